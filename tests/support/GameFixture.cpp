#include "GameFixture.h"

#include <cstdlib>

#include "EventCollision.h"
#include "EventIn.h"
#include "ViewObject.h"
#include "common/Notices.h"
#include "enemies/BasicEnemy.h"
#include "enemies/BombEnemy.h"
#include "enemies/EnemyBullet.h"
#include "levels/HighScoreManager.h"
#include "levels/LevelManager.h"
#include "player/Tank.h"
#include "player/TankTreads.h"
#include "replay/ReplayManager.h"
#include "shell/game.h"

namespace {

struct TestSprite {
    const char* label;
    int frames;
    int width;
    int height;
    const char* color;
};

// Known sizes for every label the game looks up.
const TestSprite GAME_SPRITES[] = {
    {"tank_up_spr", 3, 5, 3, "green"},
    {"tank_down_spr", 3, 5, 3, "green"},
    {"tank_treads_spr", 2, 5, 1, "green"},
    {"player_bullet_spr", 1, 1, 1, "yellow"},
    {"explosion_spr", 3, 3, 3, "yellow"},
    {"wall_spr", 1, 320, 1, "white"},
    {"bomb_flame_spr", 8, 5, 9, "red"},
    {"bomb_left_spr", 2, 1, 1, "red"},
    {"bomb_right_spr", 2, 1, 1, "red"},
    {"enemy_basic_spr", 2, 3, 1, "magenta"},
    {"enemy_bomb_red_spr", 2, 3, 1, "red"},
    {"enemy_bomb_cyan_spr", 2, 3, 1, "cyan"},
    {"enemy_drone_spr", 2, 1, 1, "yellow"},
    {"enemy_follow_up_spr", 2, 3, 1, "blue"},
    {"enemy_follow_down_spr", 2, 3, 1, "blue"},
    {"enemy_pinwheel_red_spr", 2, 3, 3, "red"},
    {"enemy_pinwheel_cyan_spr", 2, 3, 3, "cyan"},
    {"enemy_shield_red_spr", 3, 3, 1, "red"},
    {"enemy_shield_cyan_spr", 3, 3, 1, "cyan"},
    {"enemy_shoot_spr", 2, 3, 1, "magenta"},
    {"enemy_bullet_spr", 1, 1, 1, "red"},
    {"enemy_spread_spr", 2, 3, 1, "magenta"},
    {"shield_spr", 2, 5, 1, "cyan"},
    {"menu_object_spr", 1, 40, 15, "green"},
    {"game_over_spr", 1, 30, 8, "red"},
    {"splash_spr", 4, 40, 10, "white"},
    {"tutorial_spr", 4, 30, 5, "white"},
    {"level_end_spr", 1, 1, 16, "green"},
    {"level_complete_text_spr", 1, 30, 6, "green"},
    {"progress_bar_spr", 1, 50, 1, "white"},
    {"progress_bar_icon_spr", 2, 1, 1, "yellow"},
    {"background_sign_spr", 2, 3, 2, "blue"},
    {"background_building_spr", 2, 4, 4, "blue"},
    {"background_hover_car_spr", 2, 3, 1, "blue"},
    {"background_hover_car2_spr", 2, 3, 1, "blue"},
    {"background_ufo_spr", 2, 3, 1, "blue"},
    {"background_skyline_spr", 1, 80, 10, "blue"},
};

}  // namespace

void GameFixture::SetUp() {
    WorldFixture::SetUp();
    LevelManager& levels = LevelManager::getInstance();
    levels.startUp();
    levels.setCurrentLevel(0);
    levels.setDataDirectory("");
    levels.setScreenBuilder(&screens);
    // A level's seed comes from the test's own draws: a test that seeds
    // random() before a load plays the same level every time.
    levels.setSeedSource([] { return static_cast<unsigned>(random()); });
    BombEnemy::globalBombRate = BombEnemy::START_BOMB_RATE;
}

void GameFixture::TearDown() {
    // Before the world goes: a level in play ends with it.
    ReplayManager::getInstance().shutDown();
    WorldFixture::TearDown();
    HighScoreManager::getInstance().shutDown();
    LevelManager::getInstance().startUp();
    LevelManager::getInstance().setScreenBuilder(nullptr);
    LevelManager::getInstance().setSeedSource(nullptr);
    Notices::getInstance().clear();
    BombEnemy::globalBombRate = BombEnemy::START_BOMB_RATE;
}

void GameFixture::registerGameLevels() { registerLevels(); }

void GameFixture::loadGameSprites() {
    for (const TestSprite& sprite : GAME_SPRITES) {
        loadTestSprite(sprite.label, sprite.frames, sprite.width, sprite.height, sprite.color);
    }
}

void GameFixture::writeLevel(const std::string& name, const std::string& content) {
    writeFile("levels/" + name + ".lvl", content);
}

int GameFixture::startScores(const std::string& content, const std::string& file) {
    writeFile(file, content);
    return HighScoreManager::getInstance().startUp(file);
}

ViewObject* GameFixture::counter(const std::string& label) const {
    for (Object* object : objectsOfType("ViewObject")) {
        ViewObject* view = dynamic_cast<ViewObject*>(object);
        if (view && view->getViewString() == label) {
            return view;
        }
    }
    return nullptr;
}

void GameFixture::loseLastLife() {
    Tank* tank = getTank();
    ASSERT_NE(tank, nullptr);
    tank->decrementLives(4);
    auto* shooter = new BasicEnemy(Position(150, 8));
    auto* bullet = new EnemyBullet(shooter);
    EventCollision hit(bullet, tank, tank->getPosition());
    tank->eventHandler(&hit);
    ASSERT_EQ(countOfType("GameOver"), 1);
}

bool GameFixture::completeLevel() {
    const std::vector<Object*> ends = objectsOfType("LevelEnd");
    Tank* tank = getTank();
    if (ends.size() != 1 || !tank) {
        return false;
    }
    Object* end = ends[0];
    EventIn entered;
    end->eventHandler(&entered);
    end->setPosition(Position(tank->getPosition().getX() + 6, end->getPosition().getY()));
    for (int i = 0; i < 40 && end->getAltitude() != 4; i++) {
        update();
    }
    return end->getAltitude() == 4;
}
