/*
 * Brings the game's singletons to a known state before a test, clears them after it, and gives
 * tests shortcuts to situations that would take long to play to. SetUp and TearDown mirror one
 * another, since the managers and static values outlive a single fixture. Levels are registered
 * before their table files are built, because startTables asks LevelManager for their names. The
 * play helpers act on the tank and objects of the loaded level, often by handing an event straight
 * to a handler, while levelState turns the world into text that two runs can be compared by.
 */
#include "GameFixture.h"

#include <cstdlib>
#include <memory>
#include <sstream>

#include "EventCollision.h"
#include "EventIn.h"
#include "ViewObject.h"
#include "WorldManager.h"
#include "common/KeyBindings.h"
#include "common/Notices.h"
#include "enemies/BasicEnemy.h"
#include "enemies/BombEnemy.h"
#include "enemies/EnemyBullet.h"
#include "levels/DailyChallenge.h"
#include "levels/HighScoreManager.h"
#include "levels/LevelManager.h"
#include "levels/PlayerTableFiles.h"
#include "player/Explosion.h"
#include "player/PlayerBullet.h"
#include "player/Tank.h"
#include "replay/ReplayManager.h"
#include "replay/TableManager.h"
#include "screens/HintMemory.h"
#include "screens/LevelEnd.h"
#include "vocabulary/ObjectTypes.h"

// The numbers are frames, width and height, in the order loadGameSprites passes them: tutorial_spr
// is four frames of 30 by 1. Rows may share the second string, as the red and cyan enemy_bomb do,
// but the first must differ because sprites are loaded under it.
const std::vector<GameSprite> GAME_SPRITES = {
    {"tank_up_spr", "tank_up", 3, 5, 3, "green"},
    {"tank_treads_spr", "tank_treads", 2, 5, 1, "green"},
    {"tank_down_spr", "tank_down", 3, 5, 3, "green"},
    {"player_bullet_spr", "player_bullet", 1, 1, 1, "yellow"},
    {"explosion_spr", "explosion", 3, 3, 3, "yellow"},
    {"wall_spr", "wall", 1, 320, 1, "white"},
    {"bomb_flame_spr", "bomb_flame", 8, 5, 9, "red"},
    {"bomb_left_spr", "bomb_left", 2, 1, 1, "red"},
    {"bomb_right_spr", "bomb_right", 2, 1, 1, "red"},
    {"enemy_basic_spr", "enemy_basic", 2, 3, 1, "magenta"},
    {"enemy_bomb_red_spr", "enemy_bomb", 2, 3, 1, "red"},
    {"enemy_bomb_cyan_spr", "enemy_bomb", 2, 3, 1, "cyan"},
    {"enemy_drone_spr", "enemy_drone", 2, 1, 1, "yellow"},
    {"enemy_follow_up_spr", "enemy_follow_up", 2, 3, 1, "blue"},
    {"enemy_follow_down_spr", "enemy_follow_down", 2, 3, 1, "blue"},
    {"enemy_pinwheel_red_spr", "enemy_pinwheel", 2, 3, 3, "red"},
    {"enemy_pinwheel_cyan_spr", "enemy_pinwheel", 2, 3, 3, "cyan"},
    {"enemy_shield_red_spr", "enemy_shield", 3, 3, 1, "red"},
    {"enemy_shield_cyan_spr", "enemy_shield", 3, 3, 1, "cyan"},
    {"enemy_shoot_spr", "enemy_shoot", 2, 3, 1, "magenta"},
    {"enemy_bullet_spr", "enemy_bullet", 1, 1, 1, "red"},
    {"enemy_spread_spr", "enemy_spread", 2, 3, 1, "magenta"},
    {"shield_spr", "shield", 2, 5, 1, "cyan"},
    {"menu_object_spr", "menu_object", 1, 40, 15, "green"},
    {"game_over_spr", "game_over", 1, 30, 8, "red"},
    {"splash_spr", "splash", 4, 40, 10, "white"},
    {"tutorial_spr", "tutorial", 4, 30, 1, "white"},
    {"level_end_spr", "level_end", 1, 1, 16, "green"},
    {"level_complete_text_spr", "level_complete_text", 1, 30, 6, "green"},
    {"progress_bar_spr", "progress_bar", 1, 50, 1, "white"},
    {"progress_bar_icon_spr", "progress_bar_icon", 2, 1, 1, "yellow"},
    {"background_sign_spr", "background_sign", 2, 3, 2, "blue"},
    {"background_building_spr", "background_building", 2, 4, 4, "blue"},
    {"background_hover_car_spr", "background_hover_car", 2, 3, 1, "blue"},
    {"background_hover_car2_spr", "background_hover_car2", 2, 3, 1, "blue"},
    {"background_ufo_spr", "background_ufo", 2, 3, 1, "blue"},
    {"background_skyline_spr", "background_skyline", 1, 80, 10, "blue"},
};

// registerEmptyGameLevels writes one file for each name here, so a level registered under a name
// missing from this list gets no file from it.
const std::vector<std::string> GAME_LEVEL_NAMES = {"level1",       "level2",       "level3",
                                                   "level1-hyper", "level2-hyper", "level3-hyper"};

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
    // This rate is static, so a value changed by one test would carry over into the next; TearDown
    // resets it as well.
    BombEnemy::globalBombRate = BombEnemy::START_BOMB_RATE;
}

void GameFixture::TearDown() {
    // Before the world goes: a level in play ends with it.
    ReplayManager::getInstance().shutDown();
    TableManager::getInstance().shutDown();
    WorldFixture::TearDown();
    HighScoreManager::getInstance().shutDown();
    HintMemory::getInstance().shutDown();
    DailyChallenge::getInstance().shutDown();
    DailyChallenge::getInstance().setClock(nullptr);
    LevelManager::getInstance().startUp();
    // The builder set in SetUp is the fixture's own, and googletest makes a new fixture for each
    // test, so the pointer would dangle if it stayed.
    LevelManager::getInstance().setScreenBuilder(nullptr);
    LevelManager::getInstance().setSeedSource(nullptr);
    Notices::getInstance().clear();
    BombEnemy::globalBombRate = BombEnemy::START_BOMB_RATE;
    // Assigning a fresh object over the singleton drops whatever keys the test rebound.
    KeyBindings::getInstance() = KeyBindings();
}

void GameFixture::registerGameLevels() { registerLevels(); }

void GameFixture::registerEmptyGameLevels() {
    registerGameLevels();
    for (const std::string& name : GAME_LEVEL_NAMES) {
        writeLevel(name, "sof\neof\n");
    }
}

void GameFixture::loadGameSprites() {
    for (const GameSprite& sprite : GAME_SPRITES) {
        loadTestSprite(sprite.label, sprite.frames, sprite.width, sprite.height, sprite.color);
    }
}

void GameFixture::writeLevel(const std::string& name, const std::string& content) {
    writeFile("levels/" + name + ".lvl", content);
}

// The file is written first because startUp is given its name; the result is handed back
// unchecked, so a test can also try bad content.
int GameFixture::startScores(const std::string& content, const std::string& file) {
    writeFile(file, content);
    return HighScoreManager::getInstance().startUp(file);
}

// Builds one entry per registered level in index order, then arcade last: with six levels, arcade
// is entry 6. The count is read at the call, so levels registered later get no entry. Ownership of
// the entries passes to TableManager.
int GameFixture::startTables(const std::string& playerName) {
    std::vector<std::unique_ptr<TableFiles>> files;
    const LevelManager& levels = LevelManager::getInstance();
    files.reserve(static_cast<std::size_t>(levels.getLevelCount()) + 1);
    for (int index = 0; index < levels.getLevelCount(); index++) {
        files.push_back(std::make_unique<PlayerTableFiles>("", levels.getLevelName(index)));
    }
    files.push_back(std::make_unique<PlayerTableFiles>("", "arcade"));
    return TableManager::getInstance().startUp(std::move(files), TableManager::PLAYERS_OWN,
                                               playerName);
}

// Finds the first counter whose text equals the label exactly, colon included, or null if there is
// none.
ViewObject* GameFixture::counter(const std::string& label) const {
    for (Object* object : objectsOfType("ViewObject")) {
        ViewObject* view = dynamic_cast<ViewObject*>(object);
        if (view && view->getViewString() == label) {
            return view;
        }
    }
    return nullptr;
}

// -1 means that no such counter exists, which keeps it apart from a counter showing 0.
int GameFixture::livesShown() const {
    const ViewObject* lives = counter("Lives:");
    return lives ? lives->getValue() : -1;
}

int GameFixture::scoreShown() const {
    const ViewObject* score = counter("Score:");
    return score ? score->getValue() : -1;
}

std::vector<Position> GameFixture::explosions() const {
    std::vector<Position> found;
    for (const Explosion* explosion : objectsOfClass<Explosion>()) {
        found.push_back(explosion->getPosition());
    }
    return found;
}

// The bullet starts two columns right of the target on the same row. Its velocity is set after
// construction, replacing the one from its firing direction, so it flies level to the left, one
// column a step.
void GameFixture::shootFromRight(const Object* target) {
    const Position at = target->getPosition();
    PlayerBullet* bullet =
        new PlayerBullet(Position(at.getX() + 2, at.getY()), ON_FLOOR, FIRE_STRAIGHT);
    bullet->setXVelocity(-1);
    bullet->setYVelocity(0);
}

// The hit goes directly to the tank's handler, so no frame has to run and the bullet need not
// touch the tank. A failed ASSERT leaves this helper but not the test that called it.
void GameFixture::loseLastLife() {
    Tank* tank = getTank();
    ASSERT_NE(tank, nullptr);
    // Leaves exactly one life for the hit to take: with three lives, two are removed here.
    tank->decrementLives(tank->getLives() - 1);
    auto* shooter = new BasicEnemy(Position(150, 8));
    auto* bullet = new EnemyBullet(shooter);
    EventCollision hit(bullet, tank, tank->getPosition());
    tank->eventHandler(&hit);
    ASSERT_EQ(countOfType("GameOver"), 1);
}

bool GameFixture::completeLevel(int budget) {
    const std::vector<Object*> ends = objectsOfType("LevelEnd");
    Tank* tank = getTank();
    // Without exactly one level end and a tank there is nothing to complete, so the level is left
    // untouched.
    if (ends.size() != 1 || !tank) {
        return false;
    }
    auto* end = static_cast<LevelEnd*>(ends[0]);
    // The level end is told that it has come into view before it is moved, as it need not have
    // scrolled in yet.
    EventIn entered;
    end->eventHandler(&entered);
    // Six columns ahead of the tank, on the level end's own row, so the budget is not spent on the
    // rest of the level.
    end->setPosition(Position(tank->getPosition().getX() + 6, end->getPosition().getY()));
    for (int i = 0; i < budget && !end->isBanner(); i++) {
        update();
    }
    // The next frame's input: a run recorded goes to its table then.
    InputManager::getInstance().getInput();
    return end->isBanner();
}

// Tries seeds upwards from 1, reseeding before each call of wanted. The draws made by wanted have
// moved the generator on, so the caller must pass the result to srandom to get them again. If no
// seed fits, the test is marked failed but continues with seed 1.
unsigned GameFixture::seedWhere(const std::function<bool()>& wanted) {
    for (unsigned seed = 1; seed < 100000; seed++) {
        srandom(seed);
        if (wanted()) {
            return seed;
        }
    }
    ADD_FAILURE() << "no seed gives the wanted draws";
    return 1;
}

// Looks at the first draw alone: seedDrawing(4, 3) gives the lowest seed whose first random()
// leaves 3 when divided by 4. The value must lie between 0 and modulus - 1, or the search runs
// through all its seeds and fails.
unsigned GameFixture::seedDrawing(long modulus, long value) {
    return seedWhere([modulus, value] { return random() % modulus == value; });
}

// Writes one line per object in the order the world lists them, so two states match only if that
// order does too.
std::string levelState() {
    std::ostringstream state;
    for (const Object* object : WorldManager::getInstance().objectsOfClass<Object>()) {
        const std::string type = object->getType();
        // These types are left out, so a run that shows them can still equal one that does not.
        if (type == PAUSE_CONTROL_TYPE || type == REPLAY_LABEL_TYPE || type == ENEMY_HINTS_TYPE ||
            type == MESSAGE_LINE_TYPE) {
            continue;
        }
        state << type << " at " << object->getPosition().getX() << ","
              << object->getPosition().getY() << " frame " << object->getSpriteIndex()
              << (object->getVisible() ? " shown" : " hidden");
        // A counter's number is not visible in its place or frame, so it is added to the line, for
        // example as Lives:3.
        if (const auto* counter = dynamic_cast<const ViewObject*>(object)) {
            state << " " << counter->getViewString() << counter->getValue();
        }
        state << "\n";
    }
    return state.str();
}
