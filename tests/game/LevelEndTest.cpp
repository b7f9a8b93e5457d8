#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Color.h"
#include "EventIn.h"
#include "GameFixture.h"
#include "GraphicsManager.h"
#include "Sprite.h"
#include "Terminal.h"
#include "ViewObject.h"
#include "WorldManager.h"
#include "common/HelperFunctions.h"
#include "common/Notices.h"
#include "enemies/BasicEnemy.h"
#include "enemies/BombFlame.h"
#include "enemies/EnemyBullet.h"
#include "levels/HighScoreManager.h"
#include "levels/LevelManager.h"
#include "player/Tank.h"
#include "replay/ReplayManager.h"
#include "screens/LevelEnd.h"
#include "vocabulary/ObjectTypes.h"

namespace {

std::string scoreFile(const std::vector<int>& values) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); i++) {
        text += GAME_LEVEL_NAMES[i] + ":" + std::to_string(values[i]) + "\r\n";
    }
    return text;
}

// Every level is an empty stretch; the tests bring the marker to the tank.
class LevelEndTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        loadGameSprites();
        registerEmptyGameLevels();
        // Runs are recorded: a finished one goes to its level's table.
        ASSERT_EQ(ReplayManager::getInstance().startUp("", "", ""), 0);
    }

    // The score file, and the tables beside it, which come to agree with it.
    void startScoresAndTables(const std::string& scores) {
        ASSERT_EQ(startScores(scores), 0);
        ASSERT_EQ(startTables(), 0);
    }

    static LevelManager& levels() { return LevelManager::getInstance(); }

    LevelEnd* marker() const {
        const std::vector<Object*> found = objectsOfType("LevelEnd");
        return found.size() == 1 ? static_cast<LevelEnd*>(found[0]) : nullptr;
    }

    static bool isBanner(const Object* end) { return end->getAltitude() == 4; }

    static std::vector<Position> positionsOf(const std::vector<Object*>& objects) {
        std::vector<Position> positions;
        for (const Object* object : objects) {
            positions.push_back(object->getPosition());
        }
        std::sort(positions.begin(), positions.end(), [](const Position& a, const Position& b) {
            return a.getX() != b.getX() ? a.getX() < b.getX() : a.getY() < b.getY();
        });
        return positions;
    }
};

TEST_F(LevelEndTest, MarkerDriftsInDormantAndTurnsSolidOnEntering) {
    startScores(scoreFile({0, 0, 0, 0, 0, 0}));
    ASSERT_EQ(levels().loadLevel(0), 0);
    LevelEnd* end = marker();
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->getPosition(), Position(280, 12));
    EXPECT_EQ(end->getSolidness(), INTANGIBLE);
    EXPECT_FLOAT_EQ(end->getXVelocity(), -0.5f);
    EXPECT_EQ(end->getAltitude(), 1);
    ASSERT_NE(end->getSprite(), nullptr);
    EXPECT_EQ(end->getSprite()->getLabel(), "level_end_spr");

    end->setPosition(Position(82, 12));
    for (int i = 0; i < 10 && end->getPosition().getX() > WIDTH; i++) {
        update();
        EXPECT_EQ(end->getSolidness(), INTANGIBLE)
            << "still outside at x " << end->getPosition().getX();
    }
    ASSERT_EQ(end->getPosition().getX(), WIDTH);
    for (int i = 0; i < 10 && end->getPosition().getX() == WIDTH; i++) {
        update();
    }
    EXPECT_EQ(end->getPosition().getX(), WIDTH - 1);
    EXPECT_EQ(end->getSolidness(), PASSABLE);
    EXPECT_TRUE(end->getVisible());
}

TEST_F(LevelEndTest, ReachingTheTankTurnsTheMarkerIntoTheBanner) {
    startScores(scoreFile({0, 0, 0, 0, 0, 0}));
    ASSERT_EQ(levels().loadLevel(0), 0);
    Tank* tank = getTank();
    ASSERT_NE(tank, nullptr);
    const Position tankAt = tank->getPosition();
    LevelEnd* end = marker();
    ASSERT_NE(end, nullptr);

    // The whole way from where the loader put it.
    for (int i = 0; i < 700 && !isBanner(end); i++) {
        update();
    }
    ASSERT_TRUE(isBanner(end));
    EXPECT_EQ(end->getPosition(), Position(40, 12));
    EXPECT_EQ(end->getSolidness(), INTANGIBLE);
    EXPECT_FLOAT_EQ(end->getXVelocity(), 0.0f);
    EXPECT_FLOAT_EQ(end->getYVelocity(), 0.0f);
    ASSERT_NE(end->getSprite(), nullptr);
    EXPECT_EQ(end->getSprite()->getLabel(), "level_complete_text_spr");
    EXPECT_EQ(end->getBox().getHorizontal(), 30);
    EXPECT_EQ(end->getBox().getVertical(), 6);
    EXPECT_EQ(tank->getPoints(), 1000);
    EXPECT_EQ(counter("Score:")->getValue(), 1000);
    EXPECT_EQ(tank->getPosition(), tankAt);

    // The banner stays where it is while the world runs on.
    update(30);
    EXPECT_EQ(end->getPosition(), Position(40, 12));
    EXPECT_EQ(tank->getPoints(), 1000) << "the bonus is given once";
}

TEST_F(LevelEndTest, TankMovingOntoTheMarkerStaysWhereItWas) {
    startScores(scoreFile({0, 0, 0, 0, 0, 0}));
    ASSERT_EQ(levels().loadLevel(0), 0);
    update();
    Tank* tank = getTank();
    LevelEnd* end = marker();
    ASSERT_NE(tank, nullptr);
    ASSERT_NE(end, nullptr);
    EventIn entered;
    end->eventHandler(&entered);
    const Position tankAt = tank->getPosition();
    end->setPosition(Position(tankAt.getX() + 4, 12));

    pressKey('d');
    EXPECT_TRUE(isBanner(end));
    EXPECT_EQ(tank->getPosition(), tankAt);
    EXPECT_EQ(end->getPosition(), Position(40, 12));
    EXPECT_EQ(tank->getPoints(), 1000);
}

TEST_F(LevelEndTest, ClearsEnemiesAndEnemyBulletsWithoutPoints) {
    startScores(scoreFile({0, 0, 0, 0, 0, 0}));
    ASSERT_EQ(levels().loadLevel(0), 0);
    Tank* tank = getTank();
    ASSERT_NE(tank, nullptr);
    // One enemy still off the screen, one active on it with a bullet in
    // flight, and a flame of the enemy family.
    new BasicEnemy(Position(150, 5));
    auto* active = new BasicEnemy(Position(60, 8));
    EventIn entered;
    active->eventHandler(&entered);
    EnemyBullet::fire(active, 0, -1);
    new BombFlame(Position(50, 12), 1);
    ASSERT_EQ(countOfType(""), 0) << "no explosions before";

    ASSERT_TRUE(completeLevel());
    ASSERT_EQ(countOfType("Basic Enemy") + countOfType("Enemy Bullet") + countOfType("Bomb Flame"),
              4)
        << "all still there, marked";
    EXPECT_EQ(countOfType(""), 4) << "one explosion each";
    EXPECT_EQ(tank->getPoints(), 1000);

    update();
    EXPECT_EQ(countOfType("Basic Enemy"), 0);
    EXPECT_EQ(countOfType("Enemy Bullet"), 0);
    EXPECT_EQ(countOfType("Bomb Flame"), 0);
    EXPECT_EQ(tank->getPoints(), 1000) << "cleared enemies award nothing";
    EXPECT_EQ(countOfType("Tank"), 1);
    EXPECT_EQ(countOfType("Tank Treads"), 1);
    EXPECT_EQ(countOfType("Wall"), 2);
    EXPECT_EQ(countOfType("Background"), 3);
}

TEST_F(LevelEndTest, ExplosionsMarkWhereTheClearedObjectsWere) {
    startScores(scoreFile({0, 0, 0, 0, 0, 0}));
    ASSERT_EQ(levels().loadLevel(0), 0);
    auto* first = new BasicEnemy(Position(60, 8));
    auto* second = new BasicEnemy(Position(150, 5));
    EnemyBullet::fire(first, 0, 0);
    const std::vector<Position> expected =
        positionsOf({first, second, objectsOfType("Enemy Bullet").at(0)});

    destroyAllEnemies();
    EXPECT_EQ(positionsOf(objectsOfType("")), expected);
    EXPECT_EQ(first->getPointValue(), 0);
    EXPECT_EQ(second->getPointValue(), 0);
}

struct RecordCase {
    const char* name;
    int stored;        // the level's best in the file
    int pointsBefore;  // the tank's points when the marker arrives
    bool newRecord;
};

const RecordCase RECORDS[] = {
    {"HigherScoreIsSaved", 3000, 2500, true},
    {"EqualScoreIsNotSaved", 3500, 2500, false},
    {"LowerScoreIsNotSaved", 9000, 2500, false},
    {"ScoreBelowZeroIsNotSavedOverZero", 0, -10000, false},
};

class LevelRecord : public LevelEndTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(LevelRecord, SavesOnlyAStrictlyBetterScore) {
    const RecordCase& record = GetParam();
    const std::string before = scoreFile({5, record.stored, 7, 0, 0, 0});
    startScoresAndTables(before);
    ASSERT_EQ(levels().loadLevel(1), 0);
    Tank* tank = getTank();
    ASSERT_NE(tank, nullptr);
    tank->addPoints(record.pointsBefore);
    ViewObject* best = counter("High Score:");
    ASSERT_NE(best, nullptr);
    ASSERT_EQ(best->getValue(), record.stored);
    // Any change of the display shows that the view event was sent.
    best->setValue(42);

    ASSERT_TRUE(completeLevel());
    const int points = record.pointsBefore + 1000;
    EXPECT_EQ(tank->getPoints(), points);
    if (record.newRecord) {
        EXPECT_EQ(readFile("scores.sco"), scoreFile({5, points, 7, 0, 0, 0}));
        EXPECT_EQ(HighScoreManager::getInstance().getScore(1), points);
        EXPECT_EQ(best->getValue(), points);
    } else {
        EXPECT_EQ(readFile("scores.sco"), before);
        EXPECT_EQ(HighScoreManager::getInstance().getScore(1), record.stored);
        EXPECT_EQ(best->getValue(), 42);
    }
}

INSTANTIATE_TEST_SUITE_P(Scores, LevelRecord, ::testing::ValuesIn(RECORDS),
                         [](const ::testing::TestParamInfo<RecordCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(LevelEndTest, WithoutAScoreFileTheFirstRecordCreatesItAndCounts) {
    ASSERT_EQ(HighScoreManager::getInstance().startUp("scores.sco"), 0);
    ASSERT_EQ(startTables(), 0);
    ASSERT_EQ(levels().loadLevel(2), 0);
    ASSERT_NE(counter("High Score:"), nullptr);
    EXPECT_EQ(counter("High Score:")->getValue(), 0);
    EXPECT_FALSE(std::filesystem::exists("scores.sco"));
    ASSERT_TRUE(completeLevel());
    EXPECT_EQ(readFile("scores.sco"), scoreFile({0, 0, 1000, 0, 0, 0}));
    EXPECT_EQ(counter("High Score:")->getValue(), 1000);

    // A replay with a lower score must not overwrite the record.
    ASSERT_EQ(levels().loadLevel(2), 0);
    EXPECT_EQ(counter("High Score:")->getValue(), 1000);
    getTank()->addPoints(-300);
    ASSERT_TRUE(completeLevel());
    EXPECT_EQ(getTank()->getPoints(), 700);
    EXPECT_EQ(readFile("scores.sco"), scoreFile({0, 0, 1000, 0, 0, 0}));
}

TEST_F(LevelEndTest, DestroyedTankIsPassedWithoutEffect) {
    startScores(scoreFile({0, 0, 0, 0, 0, 0}));
    ASSERT_EQ(levels().loadLevel(0), 0);
    loseLastLife();
    Tank* tank = getTank();
    ASSERT_EQ(tank->getSolidness(), INTANGIBLE);
    const int points = tank->getPoints();

    EXPECT_FALSE(completeLevel());
    EXPECT_EQ(tank->getPoints(), points);
    EXPECT_EQ(readFile("scores.sco"), scoreFile({0, 0, 0, 0, 0, 0}));
}

// The banner drawn on a real terminal of 80 x 24.
class BannerScreen : public LevelEndTest {
  protected:
    void SetUp() override {
        LevelEndTest::SetUp();
        terminal = std::make_unique<CursesTerminal>();
    }
    void TearDown() override {
        terminal.reset();
        LevelEndTest::TearDown();
    }

    // The row after one drawn frame.
    static std::string drawnRow(int y) {
        WorldManager::getInstance().draw();
        GraphicsManager::getInstance().swapBuffers();
        return screenRow(y);
    }

    std::unique_ptr<CursesTerminal> terminal;
};

// A record the file cannot take is kept for the session, and the player is
// told so under the banner and on the menu, until a later save writes it.
TEST_F(BannerScreen, RecordThatCannotBeSavedIsSaidUnderTheBanner) {
    const std::string before = scoreFile({5, 0, 0, 0, 0, 0});
    startScoresAndTables(before);
    std::filesystem::permissions("scores.sco", std::filesystem::perms::owner_read);
    ASSERT_EQ(levels().loadLevel(0), 0);
    ASSERT_TRUE(completeLevel());
    const std::string news = "New record!";
    const std::string line = "The new record could not be saved: Permission denied";
    // The banner of the test sprites stands on rows 9 to 14; the lines are
    // centred under it, over the scenery: the news, then what went wrong.
    EXPECT_EQ(drawnRow(15).substr(40 - news.size() / 2, news.size()), news);
    EXPECT_EQ(screenCell(40, 15).pair, GREEN);
    EXPECT_EQ(drawnRow(16).substr(40 - line.size() / 2, line.size()), line);
    EXPECT_EQ(screenCell(40, 16).pair, YELLOW);
    EXPECT_EQ(Notices::getInstance().getLines(), std::vector<std::string>{line});
    EXPECT_EQ(HighScoreManager::getInstance().getScore(0), 1000);
    EXPECT_EQ(readFile("scores.sco"), before);

    // The next record goes into a file the player made writable again, with
    // the one before it; nothing is said any more.
    std::filesystem::permissions("scores.sco", std::filesystem::perms::owner_all);
    ASSERT_EQ(levels().loadLevel(1), 0);
    ASSERT_TRUE(completeLevel());
    EXPECT_EQ(drawnRow(16).find("could not be saved"), std::string::npos);
    EXPECT_TRUE(Notices::getInstance().getLines().empty());
    EXPECT_EQ(readFile("scores.sco"), scoreFile({1000, 1000, 0, 0, 0, 0}));
}

// The seed a level started on stands on the banner and on the game-over
// picture, above their keys, for a player to pass on.
TEST_F(BannerScreen, TheBannerAndTheGameOverPictureShowTheLevelsSeed) {
    ASSERT_EQ(startScores(scoreFile({0, 0, 0, 0, 0, 0})), 0);
    levels().setSeedSource([] { return 4294967295u; });
    const auto seedRow = [] {
        for (int row = 0; row < HEIGHT; row++) {
            if (drawnRow(row).find("seed 4294967295") != std::string::npos) {
                return row;
            }
        }
        return -1;
    };
    ASSERT_EQ(levels().loadLevel(0), 0);
    frame();
    EXPECT_EQ(seedRow(), -1) << "no seed shown during play";
    ASSERT_TRUE(completeLevel());
    // The test banner stands on rows 9 to 14, its keys on row 13.
    EXPECT_EQ(seedRow(), 12);
    ASSERT_EQ(levels().loadLevel(0), 0);
    frame();
    loseLastLife();
    frame();
    ASSERT_TRUE(isInWorld(GAME_OVER_TYPE));
    EXPECT_NE(seedRow(), -1);
}

}  // namespace
