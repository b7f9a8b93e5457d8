#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "EventKeyboard.h"
#include "GameFixture.h"
#include "GameManager.h"
#include "ViewObject.h"
#include "common/HelperFunctions.h"
#include "common/Notices.h"
#include "levels/HighScoreManager.h"
#include "levels/LevelManager.h"
#include "levels/LevelReader.h"
#include "player/Tank.h"
#include "replay/ReplayManager.h"
#include "replay/TableManager.h"
#include "screens/SingleLevelScreens.h"
#include "vocabulary/GameKeys.h"

namespace {

const char* const LEVEL_FILE = "making/practice.lvl";

// One level file played on its own, as the program does for --level: the
// file is the only level, and the scores are kept in memory.
class SingleLevel : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        loadGameSprites();
        writeFile(LEVEL_FILE, "sof\neof\n");
        LevelManager& levels = LevelManager::getInstance();
        levels.addLevel(LevelReader::nameOf(LEVEL_FILE), LEVEL_FILE);
        levels.setScreenBuilder(&screens);
        ASSERT_EQ(HighScoreManager::getInstance().startUpInMemory(), 0);
        // Its runs are recorded in memory, for a best that lasts the run.
        ASSERT_EQ(ReplayManager::getInstance().startUp("", "", ""), 0);
        ASSERT_EQ(TableManager::getInstance().startUp({}, TableManager::PLAYERS_OWN, "player"), 0);
        ASSERT_EQ(levels.loadLevel(0), 0);
        frame();
    }

    static bool programEnds() { return GameManager::getInstance().getGameOver(); }

    // What the working directory holds besides the log.
    static std::set<std::string> filesAround() {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(".")) {
            names.insert(entry.path().lexically_relative(".").string());
        }
        names.erase("tarnwick.log");
        return names;
    }

    void expectFreshLevel() const {
        EXPECT_FALSE(programEnds());
        ASSERT_NE(getTank(), nullptr);
        EXPECT_EQ(getTank()->getPoints(), 0);
        EXPECT_EQ(countOfType("GameOver"), 0);
    }

    SingleLevelScreens screens;
};

TEST_F(SingleLevel, TheFileIsTheLevelUnderItsOwnName) {
    EXPECT_EQ(LevelManager::getInstance().getLevelName(0), "practice");
    EXPECT_EQ(LevelManager::getInstance().getLevelFile(0), LEVEL_FILE);
    EXPECT_EQ(countOfType("Tank"), 1);
    EXPECT_EQ(countOfType("LevelEnd"), 1);
}

struct WayOut {
    const char* name;
    bool lose;  // the game-over picture, else the level-complete banner
    int key;
    bool ends;  // else the level starts again
};

void PrintTo(const WayOut& way, std::ostream* out) { *out << way.name; }

const WayOut WAYS_OUT[] = {
    {"BannerNext", false, NEXT_LEVEL_KEY, true}, {"BannerMenu", false, MENU_KEY, true},
    {"BannerReplay", false, REPLAY_KEY, false},  {"GameOverMenu", true, MENU_KEY, true},
    {"GameOverReplay", true, REPLAY_KEY, false},
};

class SingleLevelWayOut : public SingleLevel, public ::testing::WithParamInterface<WayOut> {};

// The banner and the game-over picture keep their keys; where they would
// lead to the menu, the program ends.
TEST_P(SingleLevelWayOut, EndsTheProgramWhereTheGameWouldShowTheMenu) {
    const WayOut& way = GetParam();
    if (way.lose) {
        loseLastLife();
    } else {
        ASSERT_TRUE(completeLevel());
        getTank()->unregisterInterest(KEYBOARD_EVENT);
    }
    frameWithKey(way.key);
    if (way.ends) {
        EXPECT_TRUE(programEnds());
        EXPECT_EQ(countOfType("Menu"), 0);
    } else {
        expectFreshLevel();
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, SingleLevelWayOut, ::testing::ValuesIn(WAYS_OUT),
                         [](const ::testing::TestParamInfo<WayOut>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(SingleLevel, TheTanksMenuKeyEndsTheProgram) {
    frameWithKey(MENU_KEY);
    EXPECT_TRUE(programEnds());
}

// The best of the run shows as the high score while it lasts; no score file
// is read or written.
TEST_F(SingleLevel, ARecordLastsForTheRunAndNoFileIsWritten) {
    const std::set<std::string> before = filesAround();
    ASSERT_NE(counter("High Score:"), nullptr);
    EXPECT_EQ(counter("High Score:")->getValue(), 0);
    ASSERT_TRUE(completeLevel());
    EXPECT_EQ(counter("High Score:")->getValue(), 1000);
    EXPECT_EQ(HighScoreManager::getInstance().getSaveError(), "");

    getTank()->unregisterInterest(KEYBOARD_EVENT);
    frameWithKey(REPLAY_KEY);
    expectFreshLevel();
    ASSERT_NE(counter("High Score:"), nullptr);
    EXPECT_EQ(counter("High Score:")->getValue(), 1000);
    EXPECT_EQ(filesAround(), before);
}

// Edited between two plays into a file the game cannot build, the level is
// not started again: the program ends and keeps the notice to say why.
TEST_F(SingleLevel, AFileBrokenBetweenPlaysEndsTheProgramWithANotice) {
    ASSERT_TRUE(completeLevel());
    getTank()->unregisterInterest(KEYBOARD_EVENT);
    writeFile(LEVEL_FILE, "sof\nstart\n");
    frameWithKey(REPLAY_KEY);
    frame();
    EXPECT_TRUE(programEnds());
    EXPECT_EQ(Notices::getInstance().getLines(),
              std::vector<std::string>{"Level 'practice' could not be loaded: see tarnwick.log"});
}

}  // namespace
