#include "screens/GameScreens.h"

#include "Color.h"
#include "ObjectList.h"
#include "ViewObject.h"
#include "WorldManager.h"
#include "common/PlayField.h"
#include "enemies/BasicEnemy.h"
#include "enemies/BombEnemy.h"
#include "enemies/FollowerEnemy.h"
#include "enemies/PinwheelEnemy.h"
#include "enemies/ShieldEnemy.h"
#include "enemies/ShootingEnemy.h"
#include "enemies/SpreadEnemy.h"
#include "levels/HighScoreManager.h"
#include "levels/LevelDescription.h"
#include "levels/LevelManager.h"
#include "player/Tank.h"
#include "player/TankTreads.h"
#include "player/Wall.h"
#include "scenery/Background.h"
#include "scenery/BackgroundSkyline.h"
#include "scenery/ProgressBar.h"
#include "scenery/ProgressBarIcon.h"
#include "screens/BandLayout.h"
#include "screens/EnemyHints.h"
#include "screens/GameOver.h"
#include "screens/LevelEnd.h"
#include "screens/MenuObject.h"
#include "screens/PauseControl.h"
#include "screens/Tutorial.h"
#include "vocabulary/CounterLabels.h"

namespace {

const int BACKGROUND_PIECES = 3;
// What buildLevel makes besides the file's pieces: the tank with its lives and
// score counters, its treads, the two walls, the two skylines, the progress
// bar and its icon, the backgrounds, the level end, the high-score counter
// and the pause control with the enemy hints.
const int FIXED_LEVEL_OBJECTS = 3 + 1 + 2 + 2 + 2 + BACKGROUND_PIECES + 1 + 1 + 2;
// What a level file's character makes; the tutorial places itself.
void place(const PlacedPiece& placed) {
    const Position at = placed.at;
    switch (placed.piece) {
        case LevelPiece::BASIC_ENEMY:
            new BasicEnemy(at);
            break;
        case LevelPiece::SHOOTING_ENEMY:
            new ShootingEnemy(at);
            break;
        case LevelPiece::SPREAD_ENEMY:
            new SpreadEnemy(at);
            break;
        case LevelPiece::BOMB_ENEMY:
            new BombEnemy(at);
            break;
        case LevelPiece::SHIELD_ENEMY:
            new ShieldEnemy(at);
            break;
        case LevelPiece::PINWHEEL_ENEMY:
            new PinwheelEnemy(at);
            break;
        case LevelPiece::FOLLOWER_ENEMY:
            new FollowerEnemy(at);
            break;
        case LevelPiece::TUTORIAL:
            new Tutorial();
            break;
    }
}

}  // namespace

void GameScreens::buildMenu() { new MenuObject(); }

void GameScreens::buildLevel(const LevelDescription& level, int index) {
    for (const PlacedPiece& placed : level.pieces) {
        place(placed);
    }
    createPlayground();
    new BackgroundSkyline(BackgroundSkyline::screenPlace(0));
    new BackgroundSkyline(BackgroundSkyline::screenPlace(1));
    new ProgressBar();
    new ProgressBarIcon(level.name);
    for (int i = 0; i < BACKGROUND_PIECES; i++) {
        new Background();
    }
    new LevelEnd(level.levelEndColumn);
    new ViewObject(HIGH_SCORE_COUNTER, HighScoreManager::getInstance().getScore(index), LOWER_RIGHT,
                   false, WHITE);
    new PauseControl();
    // A replay neither shows hints nor counts what it meets.
    if (!LevelManager::getInstance().isReplaying()) {
        new EnemyHints();
    }
}

int GameScreens::getRoomForPieces() const { return MAX_OBJECTS - FIXED_LEVEL_OBJECTS - PLAY_ROOM; }

// The band is the view the walls are placed in.
int GameScreens::getFloorRow() const { return PlayField::floorRow(BandLayout::ROWS); }

void GameScreens::buildEmptyLevel() {
    createPlayground();
    // Its "m" leads out, as in every level.
    new PauseControl();
}

void GameScreens::buildGameOver() { new GameOver(); }

Tank* createPlayground() {
    Tank* tank = new Tank();
    if (tank) {
        // The play is over: the game-over picture goes up over it.
        tank->setLastLifeReport([] { LevelManager::getInstance().showGameOver(); });
    }
    new TankTreads();
    createBoundaries();
    return tank;
}

void createBoundaries() {
    const int viewHeight = WorldManager::getInstance().getView().getVertical();
    new Wall(PlayField::CEILING_ROW);
    new Wall(PlayField::floorRow(viewHeight));
}
