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
#include "levels/DailyChallenge.h"
#include "levels/HighScoreManager.h"
#include "levels/LevelDescription.h"
#include "levels/LevelManager.h"
#include "player/Tank.h"
#include "player/TankTreads.h"
#include "player/Wall.h"
#include "replay/TableManager.h"
#include "scenery/Background.h"
#include "scenery/BackgroundSkyline.h"
#include "scenery/ProgressBar.h"
#include "scenery/ProgressBarIcon.h"
#include "screens/BandLayout.h"
#include "screens/BestRunsScreen.h"
#include "screens/EnemyHints.h"
#include "screens/GameOver.h"
#include "screens/LevelEnd.h"
#include "screens/MenuObject.h"
#include "screens/PauseControl.h"
#include "screens/Tutorial.h"
#include "vocabulary/CounterLabels.h"
#include "vocabulary/LevelNames.h"

namespace {

// Pieces of scenery for every 80 columns, the width the levels are drawn for.
const int BACKGROUND_PIECES = 3;
const int BACKGROUND_COLUMNS = 80;
// What buildLevel makes besides the file's pieces and the scenery: the tank
// with its lives and score counters, its treads, the two walls, the progress
// bar and its icon, the level end, the high-score counter and the pause
// control with the enemy hints.
const int FIXED_LEVEL_OBJECTS = 3 + 1 + 2 + 2 + 1 + 1 + 2;

// The city repeats to fill the world.
int backgroundPieces() {
    const int width = WorldManager::getInstance().getBoundary().getHorizontal();
    return BACKGROUND_PIECES * ((width + BACKGROUND_COLUMNS - 1) / BACKGROUND_COLUMNS);
}
// The best the level is played against: the level's high score, or the
// arcade run's and the run of the day's own.
int bestToBeat(int index) {
    const LevelManager& levels = LevelManager::getInstance();
    if (levels.isArcadeRun()) {
        return TableManager::getInstance().getTable(ARCADE_RUN).getBestScore();
    }
    if (levels.isChallenge()) {
        return DailyChallenge::getInstance().getBestToday();
    }
    return HighScoreManager::getInstance().getScore(index);
}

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

GameScreens::GameScreens(BandLayout* band) : band(band) {}

void GameScreens::buildMenu() {
    if (band) {
        band->follow();
    }
    new MenuObject();
}

void GameScreens::sizeWorldForLevel() {
    if (band) {
        band->sizeToTerminal();
    }
}

void GameScreens::buildBestRuns(int levelIndex, int rank) { new BestRunsScreen(levelIndex, rank); }

void GameScreens::buildLevel(const LevelDescription& level, int index) {
    // A replay's world is sized to it; either keeps its width to the end.
    if (band) {
        band->hold();
    }
    for (const PlacedPiece& placed : level.pieces) {
        place(placed);
    }
    // A level of a run of levels goes on with what the one before left.
    const Tank* tank = createPlayground(LevelManager::getInstance().getTankStart());
    for (int i = 0; i < BackgroundSkyline::count(); i++) {
        new BackgroundSkyline(BackgroundSkyline::screenPlace(i));
    }
    new ProgressBar();
    new ProgressBarIcon(LevelEnd::stepsToReach(level.levelEndColumn, tank));
    for (int i = 0; i < backgroundPieces(); i++) {
        new Background();
    }
    new LevelEnd(level.levelEndColumn);
    new ViewObject(HIGH_SCORE_COUNTER, bestToBeat(index), LOWER_RIGHT, false, WHITE);
    new PauseControl();
    // A replay neither shows hints nor counts what it meets.
    if (!LevelManager::getInstance().isReplaying()) {
        new EnemyHints();
    }
}

// The scenery repeats to fill the world, so the room left for the file's
// pieces depends on its width.
int GameScreens::getRoomForPieces() const {
    return MAX_OBJECTS - FIXED_LEVEL_OBJECTS - BackgroundSkyline::count() - backgroundPieces() -
           PLAY_ROOM;
}

// The band is the view the walls are placed in.
int GameScreens::getFloorRow() const { return PlayField::floorRow(BandLayout::ROWS); }

void GameScreens::buildEmptyLevel() {
    createPlayground();
    // Its "m" leads out, as in every level.
    new PauseControl();
}

void GameScreens::buildGameOver() { new GameOver(); }

Tank* createPlayground(const TankStart& start) {
    Tank* tank = new Tank(start);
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
