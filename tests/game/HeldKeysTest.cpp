#include <memory>
#include <random>
#include <string>
#include <vector>

#include "EventKeyboard.h"
#include "GameFixture.h"
#include "InputManager.h"
#include "Terminal.h"
#include "WorldManager.h"
#include "levels/LevelManager.h"
#include "player/PlayerBullet.h"
#include "player/Tank.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayManager.h"
#include "replay/ReplayPlayer.h"
#include "screens/GameScreens.h"
#include "vocabulary/ObjectTypes.h"

namespace {

const int RIGHT = 'd';
const int LEFT = 'a';
const int FIRE = EventKeyboard::ARROW_RIGHT;

// The tank on a terminal that reports key releases, with keys pressed,
// repeated and released between frames as the input manager hands them on.
class HeldKeys : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        loadGameSprites();
        input().setReportsKeyReleases(true);
        tank = createPlayground();
        ASSERT_NE(tank, nullptr);
    }

    static InputManager& input() { return InputManager::getInstance(); }
    static void press(int key) { input().deliverKey(key, KeyAction::PRESSED); }
    static void repeat(int key) { input().deliverKey(key, KeyAction::REPEATED); }
    static void release(int key) { input().deliverKey(key, KeyAction::RELEASED); }

    int column() const { return tank->getPosition().getX(); }

    // The tank's column after each of the frames.
    std::vector<int> columnsOver(int frames) {
        std::vector<int> columns;
        for (int i = 0; i < frames; i++) {
            frame();
            columns.push_back(column());
        }
        return columns;
    }

    Tank* tank = nullptr;
};

TEST_F(HeldKeys, AHeldMoveKeyStepsAtOnceThenEveryTwoStepsAndTheReleaseStopsIt) {
    press(RIGHT);
    // Two columns in the frame of the press, then two every other frame:
    // no gap of a repeat delay, and no rush.
    EXPECT_EQ(columnsOver(8), (std::vector<int>{9, 9, 11, 11, 13, 13, 15, 15}));
    release(RIGHT);
    // The tank stands still from the frame after the release.
    EXPECT_EQ(columnsOver(6), (std::vector<int>(6, 15)));
}

TEST_F(HeldKeys, TheTerminalsRepeatsChangeNothing) {
    press(RIGHT);
    std::vector<int> columns;
    for (int i = 0; i < 8; i++) {
        repeat(RIGHT);
        repeat(RIGHT);
        frame();
        columns.push_back(column());
    }
    EXPECT_EQ(columns, (std::vector<int>{9, 9, 11, 11, 13, 13, 15, 15}));
}

TEST_F(HeldKeys, ATapWithinOneFrameIsOneStep) {
    press(RIGHT);
    release(RIGHT);
    EXPECT_EQ(columnsOver(4), (std::vector<int>(4, 9)));
}

TEST_F(HeldKeys, AMoveAndTheFireKeyHeldTogetherBothWork) {
    press(RIGHT);
    press(FIRE);
    std::vector<int> shotFrames;
    for (int i = 1; i <= 22; i++) {
        const std::size_t before = objectsOfClass<PlayerBullet>().size();
        frame();
        if (objectsOfClass<PlayerBullet>().size() > before) {
            shotFrames.push_back(i);
        }
    }
    // The gun fires whenever it is ready (a new tank's first after 7 steps),
    // a shot every 7 steps, while the tank goes on stepping.
    EXPECT_EQ(shotFrames, (std::vector<int>{7, 14, 21}));
    EXPECT_EQ(column(), 7 + 2 * 11);
    EXPECT_EQ(tank->getSpriteIndex(), FIRE_FORWARD_RIGHT);
}

TEST_F(HeldKeys, TheSidePressedLastGoesOnAndTheOtherWhenOnlyItIsHeld) {
    press(RIGHT);
    frame(3);
    ASSERT_EQ(column(), 11);
    press(LEFT);
    frame();
    EXPECT_EQ(column(), 9) << "the press steps at once";
    EXPECT_EQ(columnsOver(4), (std::vector<int>{9, 7, 7, 5}));
    release(LEFT);
    EXPECT_EQ(columnsOver(4), (std::vector<int>{5, 7, 7, 9}));
}

TEST_F(HeldKeys, HeldAimKeysTurnTheTurretToTheOneHeld) {
    press(EventKeyboard::ARROW_UP);
    press(EventKeyboard::ARROW_LEFT);
    frame();
    EXPECT_EQ(tank->getSpriteIndex(), FIRE_FORWARD_LEFT) << "the last one pressed";
    release(EventKeyboard::ARROW_LEFT);
    frame();
    EXPECT_EQ(tank->getSpriteIndex(), FIRE_STRAIGHT) << "the one still held";
}

TEST_F(HeldKeys, WithoutReleaseReportsEveryKeyIsOneStepAsBefore) {
    input().setReportsKeyReleases(false);
    input().deliverKey(RIGHT);
    EXPECT_EQ(columnsOver(4), (std::vector<int>(4, 9)));
    for (int i = 0; i < 3; i++) {
        input().deliverKey(RIGHT);
        frame();
    }
    EXPECT_EQ(column(), 15);
}

TEST_F(HeldKeys, ADestroyedTankNoLongerFollowsTheKeys) {
    press(RIGHT);
    frame();
    loseLastLife();
    const int wreck = column();
    EXPECT_EQ(columnsOver(6), (std::vector<int>(6, wreck)));
}

// A level played on a terminal that reports releases, its keys typed as the
// terminal sends them, is recorded with its presses, repeats and releases,
// and plays back state for state where no terminal reports anything.
class HeldKeysReplayed : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        loadGameSprites();
        registerGameLevels();
        writeLevel("level1", "sof\nstart\ne s  e  b|\n  b   e|\nend\neof\n");
        ASSERT_EQ(startScores("level1:0\r\n"), 0);
    }
    void TearDown() override {
        terminal.reset();
        GameFixture::TearDown();
    }

    std::unique_ptr<CursesTerminal> terminal;
};

std::string sequence(int code, int event) {
    return "\033[" + std::to_string(code) + ";1:" + std::to_string(event) + "u";
}

TEST_F(HeldKeysReplayed, ARunWithHeldKeysPlaysBackStepForStep) {
    LevelManager::getInstance().setSeedSource(nullptr);
    terminal = std::make_unique<CursesTerminal>(KEY_REPORTING_TERMINAL_ANSWERS);
    ReplayManager& replays = ReplayManager::getInstance();
    ASSERT_EQ(replays.startUp("", "", "run.replay"), 0);
    LevelManager::getInstance().loadMenu();
    terminal->type(sequence('1', 1) + sequence('1', 3));
    loopFrame();
    // The level was built and took its first step in the frame of "1".
    std::vector<std::string> recorded = {levelState()};
    // Keys go down, repeat and come up at random; a pause now and then,
    // with a key held into it and released under it.
    const int keys[] = {'d', 'a', ' ', EventKeyboard::ARROW_UP};
    const std::string arrowUp[] = {"\033[A", "\033[1;1:2A", "\033[1;1:3A"};
    std::mt19937 draws(5);
    for (int frame = 0; frame < 400; frame++) {
        std::string typed;
        if (draws() % 6 == 0) {
            const int key = keys[draws() % 4];
            const int event = 1 + static_cast<int>(draws() % 3);
            typed += key == EventKeyboard::ARROW_UP ? arrowUp[event - 1] : sequence(key, event);
        }
        if (frame % 97 == 50 || frame % 97 == 60) {
            typed += sequence('p', 1) + sequence('p', 3);
        }
        // A key held into a pause and released under it.
        if (frame % 97 == 45 || frame % 97 == 55) {
            typed += sequence('d', frame % 97 == 45 ? 1 : 3);
        }
        if (!typed.empty()) {
            terminal->type(typed);
        }
        const int before = WorldManager::getInstance().getStepCount();
        loopFrame();
        if (WorldManager::getInstance().getStepCount() != before) {
            recorded.push_back(levelState());
        }
    }
    replays.shutDown();
    // The input stops before curses, as at the program's end.
    InputManager::getInstance().shutDown();
    terminal.reset();

    Replay replay;
    std::string problem;
    ASSERT_EQ(readReplay("run.replay", &replay, &problem), 0) << problem;
    ASSERT_EQ(replay.levels.size(), 1u);
    EXPECT_TRUE(replay.levels[0].keyReleases);
    const std::string text = formatReplay(replay);
    EXPECT_NE(text.find("key-releases\n"), std::string::npos);
    EXPECT_NE(text.find("+"), std::string::npos) << "a repeat";
    EXPECT_NE(text.find("-"), std::string::npos) << "a release";

    ASSERT_EQ(InputManager::getInstance().reportsKeyReleases(), false);
    ASSERT_EQ(replays.startUp("", "", ""), 0);
    replays.playFromCommandLine(replay);
    const ReplayPlayer* player = replays.getPlayer();
    std::vector<std::string> played;
    for (int frame = 0; frame < 2000 && !player->isHolding(); frame++) {
        const int before = WorldManager::getInstance().getStepCount();
        loopFrame();
        if (WorldManager::getInstance().getStepCount() != before && player->getOutcomes().empty()) {
            played.push_back(levelState());
        }
    }
    ASSERT_TRUE(player->isHolding());
    EXPECT_TRUE(player->hasEndedAsRecorded());
    ASSERT_EQ(played.size(), recorded.size());
    for (std::size_t step = 0; step < played.size(); step++) {
        ASSERT_EQ(played[step], recorded[step]) << "step " << step + 1;
    }
    EXPECT_TRUE(InputManager::getInstance().reportsKeyReleases()) << "as the level was played";
    loopFrame('q');
    EXPECT_TRUE(player->isOver());
    EXPECT_FALSE(InputManager::getInstance().reportsKeyReleases())
        << "the terminal's own answer is back after the playback";
    replays.shutDown();
}

}  // namespace
