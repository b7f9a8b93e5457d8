#include <memory>
#include <string>
#include <vector>

#include "Color.h"
#include "EventKeyboard.h"
#include "GameFixture.h"
#include "GameManager.h"
#include "GraphicsManager.h"
#include "InputManager.h"
#include "ObjectList.h"
#include "Terminal.h"
#include "ViewObject.h"
#include "WorldManager.h"
#include "common/HelperFunctions.h"
#include "common/Notices.h"
#include "levels/HighScoreManager.h"
#include "levels/LevelManager.h"
#include "player/Tank.h"
#include "replay/ReplayManager.h"
#include "replay/TableManager.h"
#include "screens/MenuObject.h"
#include "screens/SplashScreen.h"
#include "screens/Tutorial.h"

namespace {

// The game's six levels, each an empty stretch, with known high scores.
class ScreenFlow : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        registerEmptyGameLevels();
        startScores(
            "level1:4200\r\nlevel2:0\r\nlevel3:30\r\nlevel1-hyper:0\r\n"
            "level2-hyper:0\r\nlevel3-hyper:60\r\n");
        // The runs the player finishes go to the tables, and a record with them.
        ASSERT_EQ(ReplayManager::getInstance().startUp("", "", ""), 0);
        ASSERT_EQ(startTables(), 0);
    }

    static LevelManager& levels() { return LevelManager::getInstance(); }
    static bool gameOver() { return GameManager::getInstance().getGameOver(); }

    Object* only(const std::string& type) const {
        const std::vector<Object*> found = objectsOfType(type);
        return found.size() == 1 ? found[0] : nullptr;
    }

    // A level just started: a fresh tank with 5 lives and no points, and the
    // level end still a marker far off the screen.
    void expectFreshLevel(int index) const {
        EXPECT_EQ(levels().getCurrentLevel(), index);
        EXPECT_EQ(countOfType("Menu"), 0);
        ASSERT_EQ(countOfType("Tank"), 1);
        EXPECT_EQ(getTank()->getPoints(), 0);
        ASSERT_NE(counter("Lives:"), nullptr);
        EXPECT_EQ(counter("Lives:")->getValue(), 5);
        ASSERT_NE(only("LevelEnd"), nullptr);
        EXPECT_EQ(only("LevelEnd")->getPosition(), Position(280, 12));
        EXPECT_EQ(countOfType("GameOver"), 0);
    }

    void expectMenu() const {
        EXPECT_EQ(levels().getCurrentLevel(), -1);
        EXPECT_EQ(countOfType("Menu"), 1);
        EXPECT_EQ(countOfType("Tank"), 0);
        EXPECT_EQ(countOfType("LevelEnd"), 0);
    }
};

TEST_F(ScreenFlow, SplashPlaysOnceThenHoldsSixtyStepsBeforeTheMenu) {
    loadGameSprites();  // a splash of four frames
    // Anything already in the world stays there.
    (new Object())->setType("Bystander");
    auto* splash = new SplashScreen();
    EXPECT_EQ(splash->getType(), "SplashScreen");
    EXPECT_EQ(splash->getPosition(), Position(40, 12));
    EXPECT_EQ(splash->getAltitude(), 1);
    EXPECT_EQ(splash->getSolidness(), INTANGIBLE);

    // Each picture for five steps; the timer only once the last one shows.
    for (int step = 1; step <= 15; step++) {
        frame();
        ASSERT_EQ(splash->getSpriteIndex(), step / 5) << "after step " << step;
        ASSERT_EQ(countOfType(""), 0) << "no timer yet after step " << step;
    }
    frame();
    EXPECT_EQ(splash->getSpriteSlowdown(), 0);
    EXPECT_EQ(countOfType(""), 1) << "the hold has begun";

    // The step that started the hold is the first of its sixty.
    for (int step = 2; step < 60; step++) {
        frame();
        ASSERT_EQ(countOfType("Menu"), 0) << "hold step " << step;
        ASSERT_EQ(splash->getSpriteIndex(), 3) << "the last picture stays";
    }
    frame();
    EXPECT_EQ(countOfType("Menu"), 1);
    frame();
    EXPECT_EQ(countOfType("SplashScreen"), 0);
    EXPECT_EQ(countOfType(""), 0) << "the timer is gone too";
    EXPECT_EQ(countOfType("Menu"), 1);
    EXPECT_EQ(countOfType("Bystander"), 1)
        << "the menu follows the splash without clearing the world";
    EXPECT_EQ(levels().getCurrentLevel(), 0);
    frame(100);
    EXPECT_EQ(countOfType("Menu"), 1) << "exactly one menu";
}

TEST_F(ScreenFlow, SplashOfOnePictureHoldsFromTheFirstStep) {
    loadTestSprite("splash_spr", 1, 20, 4);
    loadGameSprites();
    auto* splash = new SplashScreen();
    frame();
    EXPECT_EQ(splash->getSpriteSlowdown(), 0);
    EXPECT_EQ(countOfType(""), 1);
    frame(58);
    EXPECT_EQ(countOfType("Menu"), 0);
    frame();
    EXPECT_EQ(countOfType("Menu"), 1);
}

// Any key leads straight to the menu, without acting on the menu itself.
TEST_F(ScreenFlow, AnyKeyOnTheSplashShowsTheMenuAtTheNextStep) {
    loadGameSprites();
    const int keys[] = {'1', 'q', 'x', EventKeyboard::ARROW_RIGHT};
    for (int key : keys) {
        WorldManager::getInstance().clear();
        new SplashScreen();
        frame(3);
        pressKey(key);
        frame();
        EXPECT_EQ(countOfType("Menu"), 1) << "key " << key;
        frame();
        EXPECT_EQ(countOfType("SplashScreen"), 0) << "key " << key;
        EXPECT_EQ(countOfType("Tank"), 0) << "key " << key;
        EXPECT_FALSE(gameOver()) << "key " << key;
    }
}

// A key during the hold, with the splash's timer running: still one menu.
TEST_F(ScreenFlow, AKeyDuringTheHoldMakesOneMenu) {
    loadGameSprites();
    new SplashScreen();
    frame(16);
    ASSERT_EQ(countOfType(""), 1) << "the hold has begun";
    frame(58);
    pressKey('x');
    frame(100);
    EXPECT_EQ(countOfType("Menu"), 1);
    EXPECT_EQ(countOfType("SplashScreen"), 0);
}

// Between the menu's arrival and the splash's deletion both hear the keys:
// the menu must get them all the same.
TEST_F(ScreenFlow, AKeyRightAfterTheMenuAppearsReachesIt) {
    loadGameSprites();
    new SplashScreen();
    frame(75);
    ASSERT_EQ(countOfType("Menu"), 1);
    ASSERT_EQ(countOfType("SplashScreen"), 1) << "deleted only at the next update";
    frameWithKey('2');
    EXPECT_EQ(levels().getCurrentLevel(), 1);
    EXPECT_EQ(countOfType("Tank"), 1);
}

TEST_F(ScreenFlow, SplashWithoutItsPictureStaysInert) {
    new SplashScreen();
    EXPECT_TRUE(logged("SplashScreen::SplashScreen(): Warning! Sprite 'splash_spr' not found"));
    frame(200);
    EXPECT_EQ(WorldManager::getInstance().getAllObjects().getCount(), 1)
        << "no timer and no menu ever";
}

struct MenuKeyCase {
    const char* name;
    int key;
    int level;  // the level started, -1 for none
    bool quits;
    bool arcade = false;  // the level is the first of the arcade run
};

void PrintTo(const MenuKeyCase& key, std::ostream* out) { *out << key.name; }

const MenuKeyCase MENU_KEYS[] = {
    {"One", '1', 0, false},
    {"Three", '3', 2, false},
    {"Six", '6', 5, false},
    // The number after the last level's.
    {"Seven", '7', 0, false, true},
    {"Eight", '8', -1, false},
    {"Zero", '0', -1, false},
    {"Letter", 'a', -1, false},
    {"Arrow", EventKeyboard::ARROW_RIGHT, -1, false},
    {"Colon", ':', -1, false},
    {"LowerQ", 'q', -1, true},
    {"UpperQ", 'Q', -1, true},
};

class MenuKeys : public ScreenFlow, public ::testing::WithParamInterface<MenuKeyCase> {};

TEST_P(MenuKeys, DigitStartsItsLevelAndQEndsTheGame) {
    const MenuKeyCase& key = GetParam();
    loadGameSprites();
    ASSERT_EQ(levels().loadMenu(), 0);
    frameWithKey(key.key);
    if (key.level >= 0) {
        expectFreshLevel(key.level);
    } else {
        expectMenu();
    }
    EXPECT_EQ(levels().isArcadeRun(), key.arcade);
    EXPECT_EQ(gameOver(), key.quits);
}

INSTANTIATE_TEST_SUITE_P(Keys, MenuKeys, ::testing::ValuesIn(MENU_KEYS),
                         [](const ::testing::TestParamInfo<MenuKeyCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ScreenFlow, KeysAfterNineSelectTheLaterLevels) {
    loadGameSprites();
    for (int i = 7; i <= 10; i++) {
        levels().addLevel("extra" + std::to_string(i));
        writeLevel("extra" + std::to_string(i), "sof\neof\n");
    }
    ASSERT_EQ(levels().loadMenu(), 0);
    frameWithKey(':');
    EXPECT_EQ(levels().getCurrentLevel(), 9);
    EXPECT_EQ(countOfType("Tank"), 1);
}

TEST_F(ScreenFlow, MenuIsTheTitleAtTheTopOfTheScreen) {
    loadGameSprites();
    ASSERT_EQ(levels().loadMenu(), 0);
    Object* menu = only("Menu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getPosition(), Position(20, 0));
    EXPECT_FALSE(menu->isCentered());
    EXPECT_EQ(menu->getAltitude(), 4);
    EXPECT_EQ(menu->getSolidness(), INTANGIBLE);
    EXPECT_EQ(menu->getSpriteSlowdown(), 0);
    EXPECT_EQ(menu->getSpriteIndex(), 0);
}

struct BannerKeyCase {
    const char* name;
    int level;  // the level completed
    int key;
    int next;  // the level started, -1 for the menu, -2 for the banner staying
};

void PrintTo(const BannerKeyCase& key, std::ostream* out) { *out << key.name; }

const BannerKeyCase BANNER_KEYS[] = {
    {"NextLevel", 0, 'n', 1},
    {"NextLevelUpper", 3, 'N', 4},
    {"NextAfterTheLastIsTheMenu", 5, 'n', -1},
    {"Replay", 2, 'r', 2},
    {"ReplayUpper", 5, 'R', 5},
    {"Menu", 2, 'm', -1},
    {"MenuUpper", 2, 'M', -1},
    {"QDoesNothing", 2, 'q', -2},
    {"DigitDoesNothing", 2, '1', -2},
};

class BannerKeys : public ScreenFlow, public ::testing::WithParamInterface<BannerKeyCase> {};

TEST_P(BannerKeys, LeadOnFromTheLevelComplete) {
    const BannerKeyCase& key = GetParam();
    loadGameSprites();
    ASSERT_EQ(levels().loadLevel(key.level), 0);
    ASSERT_TRUE(completeLevel());
    // Only the banner reads the keys here: the tank has its own "m".
    getTank()->unregisterInterest(KEYBOARD_EVENT);
    frameWithKey(key.key);
    if (key.next >= 0) {
        expectFreshLevel(key.next);
    } else if (key.next == -1) {
        expectMenu();
    } else {
        EXPECT_EQ(levels().getCurrentLevel(), key.level);
        ASSERT_NE(only("LevelEnd"), nullptr);
        EXPECT_EQ(only("LevelEnd")->getAltitude(), 4);
        EXPECT_EQ(countOfType("Tank"), 1);
    }
    EXPECT_FALSE(gameOver());
}

INSTANTIATE_TEST_SUITE_P(Keys, BannerKeys, ::testing::ValuesIn(BANNER_KEYS),
                         [](const ::testing::TestParamInfo<BannerKeyCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ScreenFlow, MarkerIgnoresKeysBeforeItBecomesTheBanner) {
    loadGameSprites();
    ASSERT_EQ(levels().loadLevel(1), 0);
    // Only the marker hears them: the play's own "m" is the pause control's.
    getTank()->unregisterInterest(KEYBOARD_EVENT);
    only("Pause Control")->unregisterInterest(KEYBOARD_EVENT);
    for (int key : {'n', 'r', 'm'}) {
        frameWithKey(key);
    }
    EXPECT_EQ(levels().getCurrentLevel(), 1);
    EXPECT_EQ(countOfType("Menu"), 0);
    EXPECT_EQ(only("LevelEnd")->getAltitude(), 1);
}

struct GameOverKeyCase {
    const char* name;
    int key;
    int next;  // -1 for the menu, -2 for the picture staying
};

void PrintTo(const GameOverKeyCase& key, std::ostream* out) { *out << key.name; }

const GameOverKeyCase GAME_OVER_KEYS[] = {
    {"Replay", 'r', 3},
    {"ReplayUpper", 'R', 3},
    {"Menu", 'm', -1},
    {"MenuUpper", 'M', -1},
    {"NDoesNothing", 'n', -2},
    // What leaves the other screens leaves this one too.
    {"QLeavesForTheMenu", 'q', -1},
    {"EscLeavesForTheMenu", 27, -1},
};

class GameOverKeys : public ScreenFlow, public ::testing::WithParamInterface<GameOverKeyCase> {};

TEST_P(GameOverKeys, ReplayOrMenu) {
    const GameOverKeyCase& key = GetParam();
    loadGameSprites();
    ASSERT_EQ(levels().loadLevel(3), 0);
    loseLastLife();
    getTank()->addPoints(500);
    frameWithKey(key.key);
    if (key.next >= 0) {
        expectFreshLevel(key.next);
    } else if (key.next == -1) {
        expectMenu();
    } else {
        EXPECT_EQ(countOfType("GameOver"), 1);
        EXPECT_EQ(levels().getCurrentLevel(), 3);
    }
    EXPECT_FALSE(gameOver());
}

INSTANTIATE_TEST_SUITE_P(Keys, GameOverKeys, ::testing::ValuesIn(GAME_OVER_KEYS),
                         [](const ::testing::TestParamInfo<GameOverKeyCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ScreenFlow, MDuringPlayReturnsToTheMenu) {
    loadGameSprites();
    ASSERT_EQ(levels().loadMenu(), 0);
    frameWithKey('2');
    expectFreshLevel(1);
    update(10);
    frameWithKey('m');
    expectMenu();
    frameWithKey('q');
    EXPECT_TRUE(gameOver());
}

TEST_F(ScreenFlow, TutorialLeftAloneShowsFourPicturesOverTheLevelThenLeaves) {
    loadGameSprites();  // a tutorial of four pictures
    writeLevel("level1", "sof\nstart\nt|\nend\neof\n");
    ASSERT_EQ(levels().loadLevel(0), 0);
    Object* tutorial = only("Tutorial");
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->getPosition(), Position(40, 21));
    EXPECT_EQ(tutorial->getAltitude(), 1);
    EXPECT_EQ(tutorial->getSolidness(), INTANGIBLE);

    for (int picture = 0; picture < 4; picture++) {
        ASSERT_EQ(tutorial->getSpriteIndex(), picture);
        frame(180);
    }
    // 720 steps: marked in the last of them, gone at the next.
    EXPECT_EQ(countOfType("Tutorial"), 1);
    frame();
    EXPECT_EQ(countOfType("Tutorial"), 0);
    EXPECT_EQ(countOfType("Tank"), 1) << "the level goes on";
}

TEST_F(ScreenFlow, SecondTutorialStacksWithItsOwnPages) {
    loadGameSprites();
    writeLevel("level1", "sof\nstart\nt|\nend\nstart\nt|\nend\neof\n");
    ASSERT_EQ(levels().loadLevel(0), 0);
    EXPECT_EQ(countOfType("Tutorial"), 2);
    update(720);
    EXPECT_EQ(countOfType("Tutorial"), 2);
    update();
    EXPECT_EQ(countOfType("Tutorial"), 0);
}

TEST_F(ScreenFlow, KeyThatStartsALevelLeavesTheMenuUntilTheFrameBoundary) {
    loadGameSprites();
    ASSERT_EQ(levels().loadMenu(), 0);
    Object* menu = only("Menu");
    ASSERT_NE(menu, nullptr);
    pressKey('1');
    // The handler has returned with its menu alive; the level waits.
    EXPECT_EQ(only("Menu"), menu);
    EXPECT_EQ(countOfType("Tank"), 0);
    EXPECT_EQ(levels().getCurrentLevel(), -1);
    update();
    expectFreshLevel(0);
}

struct BrokenNextCase {
    const char* name;
    bool lost;  // from the game-over picture, else from the level-complete banner
    int key;
};

void PrintTo(const BrokenNextCase& c, std::ostream* out) { *out << c.name; }

class BrokenLevelFromPlay : public ScreenFlow,
                            public ::testing::WithParamInterface<BrokenNextCase> {};

// Away from the menu, a level that cannot be played leads to the menu, which
// says why.
TEST_P(BrokenLevelFromPlay, LeadsToTheMenuWithTheNotice) {
    const BrokenNextCase& c = GetParam();
    loadGameSprites();
    ASSERT_EQ(levels().loadLevel(0), 0);
    if (c.lost) {
        loseLastLife();
    } else {
        ASSERT_TRUE(completeLevel());
        getTank()->unregisterInterest(KEYBOARD_EVENT);
    }
    writeLevel("level1", "sof\nstart\n");
    writeLevel("level2", "no sof\n");
    frameWithKey(c.key);
    expectMenu();
    const std::string broken = c.key == 'n' ? "level2" : "level1";
    EXPECT_EQ(
        Notices::getInstance().getLines(),
        std::vector<std::string>{"Level '" + broken + "' could not be loaded: see tarnwick.log"});
}

INSTANTIATE_TEST_SUITE_P(Keys, BrokenLevelFromPlay,
                         ::testing::Values(BrokenNextCase{"BannerNext", false, 'n'},
                                           BrokenNextCase{"BannerReplay", false, 'r'},
                                           BrokenNextCase{"GameOverReplay", true, 'r'}),
                         [](const ::testing::TestParamInfo<BrokenNextCase>& info) {
                             return std::string(info.param.name);
                         });

// The menu drawn on a real terminal of 80 x 24.
class MenuScreen : public ScreenFlow {
  protected:
    void SetUp() override {
        ScreenFlow::SetUp();
        terminal = std::make_unique<CursesTerminal>();
        loadGameSprites();
    }
    void TearDown() override {
        terminal.reset();
        ScreenFlow::TearDown();
    }

    // Screen rows 16 to 21 after one drawn frame, each with the column where
    // its text starts.
    std::vector<std::pair<int, std::string>> levelLines() {
        WorldManager::getInstance().draw();
        GraphicsManager::getInstance().swapBuffers();
        std::vector<std::pair<int, std::string>> lines;
        for (int y = 15; y < 21; y++) {
            const std::string row = screenRow(y);
            const std::size_t first = row.find_first_not_of(' ');
            const std::size_t last = row.find_last_not_of(' ');
            lines.emplace_back(
                first == std::string::npos ? -1 : static_cast<int>(first),
                first == std::string::npos ? "" : row.substr(first, last - first + 1));
        }
        return lines;
    }

    static std::vector<std::pair<int, std::string>> centred(const std::vector<std::string>& texts) {
        std::vector<std::pair<int, std::string>> lines;
        for (const std::string& text : texts) {
            lines.emplace_back(40 - static_cast<int>(text.size()) / 2, text);
        }
        return lines;
    }

    std::unique_ptr<CursesTerminal> terminal;
};

TEST_F(MenuScreen, ListsEveryLevelWithItsHighScoreCentredFromRow15) {
    ASSERT_EQ(levels().loadMenu(), 0);
    EXPECT_EQ(levelLines(),
              centred({"[1] level1 - High Score: 4200", "[2] level2 - High Score: 0",
                       "[3] level3 - High Score: 30", "[4] level1-hyper - High Score: 0",
                       "[5] level2-hyper - High Score: 0", "[6] level3-hyper - High Score: 60"}));
    // Under them the arcade run and the run of the day, and nothing below
    // that: the row of the notices.
    EXPECT_NE(screenRow(21).find("[7] arcade run: the 6 levels in a row - Best: 0"),
              std::string::npos)
        << screenRow(21);
    EXPECT_NE(screenRow(22).find("[d] daily run "), std::string::npos) << screenRow(22);
    EXPECT_EQ(screenRow(23).find_first_not_of(' '), std::string::npos) << "nothing below";
}

TEST_F(MenuScreen, WithoutAScoreFileEveryLevelShowsZero) {
    ASSERT_EQ(HighScoreManager::getInstance().startUp("absent.sco"), 0);
    ASSERT_EQ(levels().loadMenu(), 0);
    const std::vector<std::pair<int, std::string>> lines = levelLines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].second, "[1] level1 - High Score: 0");
    EXPECT_EQ(lines[5].second, "[6] level3-hyper - High Score: 0");
}

TEST_F(MenuScreen, NewRecordShowsWhenTheBannerLeadsBackToTheMenu) {
    ASSERT_EQ(levels().loadMenu(), 0);
    // Updates only: drawing is what the test itself does, on the real screen.
    pressKey('3');
    update();
    ASSERT_EQ(levels().getCurrentLevel(), 2);
    ASSERT_TRUE(completeLevel());
    pressKey('m');
    update();
    ASSERT_EQ(countOfType("Menu"), 1);
    const std::vector<std::pair<int, std::string>> lines = levelLines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[2].second, "[3] level3 - High Score: 1000");
    EXPECT_EQ(lines[0].second, "[1] level1 - High Score: 4200");
}

// A run lost with points enters the level's table too, and the game-over
// picture says where; its keys stay the picture's.
TEST_F(MenuScreen, ALostRunWithPointsIsAnEntryToo) {
    ASSERT_EQ(levels().loadMenu(), 0);
    pressKey('2');
    update();
    getTank()->addPoints(30000);
    loseLastLife();
    InputManager::getInstance().getInput();
    const ScoreTable table = TableManager::getInstance().getTable("level2");
    ASSERT_EQ(table.getEntries().size(), 1U);
    EXPECT_EQ(table.getEntries()[0].score, 20000);
    EXPECT_EQ(table.getEntries()[0].lives, 0);
    // The picture of the test sprites stands on rows 8 to 15.
    levelLines();
    EXPECT_EQ(screenRow(16).find("New record!"), 35U) << "centred: " << screenRow(16);
    EXPECT_EQ(counter("High Score:")->getValue(), 20000);
    pressKey('r');
    update();
    expectFreshLevel(1);
}

// The frame in which the key arrives already shows the new screen.
TEST_F(MenuScreen, FrameOfTheDigitShowsTheLevel) {
    ASSERT_EQ(levels().loadMenu(), 0);
    pressKey('2');
    update();
    levelLines();
    EXPECT_NE(screenRow(0).find("Lives: 5"), std::string::npos) << screenRow(0);
    EXPECT_NE(screenRow(23).find("High Score: 0"), std::string::npos) << screenRow(23);
    EXPECT_EQ(screenRow(15).find("[1] level1"), std::string::npos) << "the menu is gone";
}

TEST_F(MenuScreen, LevelThatCannotBeLoadedLeavesTheMenuWithANoticeAtTheBottom) {
    writeLevel("level2", "sof\nstart\ne|\n");
    ASSERT_EQ(levels().loadMenu(), 0);
    pressKey('2');
    update();
    const std::vector<std::pair<int, std::string>> lines = levelLines();
    EXPECT_EQ(lines[1].second, "[2] level2 - High Score: 0");
    const std::string notice = "Level 'level2' could not be loaded: see tarnwick.log";
    const std::string bottom = screenRow(23);
    EXPECT_EQ(bottom.substr(40 - notice.size() / 2, notice.size()), notice) << bottom;
    EXPECT_EQ(screenCell(40, 23).pair, YELLOW);
    EXPECT_NE(screenRow(22).find("[d] daily run "), std::string::npos) << "one line";

    // The menu goes on working, with the notice still there.
    pressKey('3');
    update();
    EXPECT_EQ(levels().getCurrentLevel(), 2);
}

}  // namespace
