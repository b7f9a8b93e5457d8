#include <curses.h>
#include <fcntl.h>
#include <pty.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "Clock.h"
#include "CursesFixture.h"
#include "EventAlarm.h"
#include "EventKeyboard.h"
#include "EventStep.h"
#include "EventTimer.h"
#include "FakeClock.h"
#include "GameManager.h"
#include "GraphicsManager.h"
#include "InputManager.h"
#include "LogManager.h"
#include "Probe.h"
#include "ResourceManager.h"
#include "ScreenLayout.h"
#include "Terminal.h"
#include "Timer.h"
#include "WorldFixture.h"
#include "WorldManager.h"

namespace {

const std::string OVERRUN = "Trouble keeping up with framerate!";

// A sleep that only advances the fake clock.
std::vector<long> sleeps;

void fakeSleep(long microseconds) {
    sleeps.push_back(microseconds);
    FakeClock::advance(microseconds);
}

// Installs the fake clock and sleep for the length of a test.
class FakeTime {
  public:
    FakeTime() {
        FakeClock::set(1000, 0);
        sleeps.clear();
        GameManager::getInstance().setSleeper(fakeSleep);
    }
    ~FakeTime() {
        GameManager::getInstance().setSleeper(nullptr);
        GameManager::getInstance().setGameOver(false);
        GameManager::getInstance().setFrameTime(33);
    }

  private:
    FakeClock clock;
};

struct ClockCase {
    long long fromSeconds, fromNanoseconds, toSeconds, toNanoseconds;
    long microseconds;
};

TEST(ClockTest, MicrosecondsBetweenReadings) {
    FakeTime fake;
    const ClockCase cases[] = {
        {5, 900000000, 6, 100000000, 200000},
        {7, 0, 7, 33000000, 33000},
        // The nanosecond difference alone is divided, truncating toward zero.
        {0, 1999, 1, 0, 999999},
        {3, 999, 3, 1998, 0},
        {10, 0, 9, 500000000, -500000},
    };
    for (const ClockCase& c : cases) {
        FakeClock::set(c.fromSeconds, c.fromNanoseconds);
        Clock clock;
        FakeClock::set(c.toSeconds, c.toNanoseconds);
        EXPECT_EQ(clock.split(), c.microseconds);
        EXPECT_EQ(clock.split(), c.microseconds);  // split keeps the start
        EXPECT_EQ(clock.delta(), c.microseconds);
        EXPECT_EQ(clock.split(), 0);  // delta restarts it
    }
}

TEST(ClockTest, AWallClockStepChangesNoElapsedTime) {
    FakeTime fake;
    for (long long step : {3600LL, -3600LL, -1LL, 86400LL * 365}) {
        Clock clock;
        FakeClock::advance(1500);
        FakeClock::setWallClockAhead(step);
        EXPECT_EQ(clock.split(), 1500) << "wall clock set " << step << " s ahead";
        FakeClock::advance(500);
        EXPECT_EQ(clock.delta(), 2000) << "wall clock set " << step << " s ahead";
        FakeClock::setWallClockAhead(0);
        FakeClock::advance(250);
        EXPECT_EQ(clock.delta(), 250) << "wall clock set back after " << step << " s";
    }
}

TEST(ClockTest, RealClockMeasuresForward) {
    Clock::setClockReader(nullptr);
    Clock clock;
    const long first = clock.split();
    usleep(2000);
    const long second = clock.split();
    EXPECT_GE(first, 0);
    EXPECT_GE(second, 2000);
    EXPECT_LT(second, 5000000);
}

// The frame loop without curses: each frame's work is a step handler that
// moves the fake clock, and the last frame ends the game.
class FrameLoop : public WorldFixture {
  protected:
    // The stop sequence after a loop gives the stop signals back.
    void TearDown() override {
        GameManager::getInstance().shutDown();
        WorldFixture::TearDown();
    }

    // Runs one frame per entry of work (microseconds) and returns the sleeps.
    std::vector<long> runFrames(const std::vector<long long>& work, int frameTime = 33) {
        Probe* worker = new Probe("worker", &journal);
        worker->registerInterest(STEP_EVENT);
        std::size_t frame = 0;
        worker->reaction = [&](Probe&, Event*) {
            FakeClock::advance(work[frame]);
            frame++;
            if (frame == work.size()) {
                GameManager::getInstance().setGameOver(true);
            }
        };
        GameManager::getInstance().run(frameTime);
        EXPECT_EQ(frame, work.size());
        worker->reaction = nullptr;
        WorldManager::getInstance().markForDelete(worker);
        return sleeps;
    }

    FakeTime fake;
    Journal journal;
};

struct BudgetCase {
    const char* what;
    long long work;
    std::vector<long> sleeps;
    bool overrun;
};

TEST_F(FrameLoop, SleepsTheRestOfTheBudgetOrReportsTheOverrun) {
    const BudgetCase cases[] = {
        {"under budget", 32999, {1}, false},
        {"exactly the budget", 33000, {0}, false},
        {"over budget", 33001, {}, true},
        {"no work", 0, {33000}, false},
        {"an hour-long frame", 3600000000LL, {}, true},
    };
    for (const BudgetCase& c : cases) {
        sleeps.clear();
        // A line of its own, so that an overrun does not merge with the one
        // of an earlier case into one counted run.
        LogManager::getInstance().writeLog("case %s", c.what);
        const std::size_t logBefore = logMessages().size();
        EXPECT_EQ(runFrames({c.work}), c.sleeps) << c.what;
        EXPECT_EQ(messagesFrom(logMessages(), logBefore),
                  c.overrun ? std::vector<std::string>{OVERRUN} : std::vector<std::string>{})
            << c.what;
        GameManager::getInstance().setGameOver(false);
    }
}

TEST_F(FrameLoop, AWallClockStepDuringAFrameChangesNoSleep) {
    // Each frame works for a millisecond, during which the wall clock is set
    // an hour ahead or an hour back.
    Probe* worker = new Probe("worker", &journal);
    worker->registerInterest(STEP_EVENT);
    int frames = 0;
    worker->reaction = [&](Probe&, Event*) {
        FakeClock::advance(1000);
        FakeClock::setWallClockAhead(frames % 2 == 0 ? 3600 : -3600);
        if (++frames == 4) {
            GameManager::getInstance().setGameOver(true);
        }
    };
    GameManager::getInstance().run(33);
    EXPECT_EQ(sleeps, (std::vector<long>{32000, 32000, 32000, 32000}));
    EXPECT_TRUE(logMessages().empty());
}

TEST_F(FrameLoop, FramesFollowEachOtherUntilGameOver) {
    const std::vector<long> slept = runFrames({1000, 40000, 33000, 0, 12345});
    // The frame that set game over still sleeps.
    EXPECT_EQ(slept, (std::vector<long>{32000, 0, 33000, 20655}));
    EXPECT_EQ(logMessages(), (std::vector<std::string>{OVERRUN}));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "worker:__step__"), 5);
}

// Tests, tools and the benchmark step the game through the loop's own frame,
// never a copy of its steps.
TEST_F(FrameLoop, TheFixturesFramesAreTheLoopsFrame) {
    GameManager& game = GameManager::getInstance();
    const long before = game.getFrameCount();
    runFrames({1000, 1000, 1000});
    EXPECT_EQ(game.getFrameCount(), before + 3);
    frame(2);
    loopFrame('k');
    EXPECT_EQ(game.getFrameCount(), before + 6);
}

// What need not hold up the picture waits until the frame has been run.
TEST_F(FrameLoop, ATaskForAfterTheNextFrameRunsOnceAtTheEndOfIt) {
    GameManager& game = GameManager::getInstance();
    Probe* worker = new Probe("worker", &journal);
    worker->registerInterest(STEP_EVENT);
    long ranInFrame = 0;
    game.runAfterNextFrame([&] {
        journal.push_back("task");
        ranInFrame = game.getFrameCount();
        game.runAfterNextFrame([&] { journal.push_back("the task's own"); });
    });
    EXPECT_TRUE(journal.empty()) << "nothing runs before a frame";
    const long before = game.getFrameCount();
    frame(3);
    EXPECT_EQ(ranInFrame, before + 1);
    EXPECT_EQ(journal, (Journal{"worker:__step__", "task", "worker:__step__", "the task's own",
                                "worker:__step__"}));

    game.runAfterNextFrame([&] { journal.push_back("dropped"); });
    game.shutDown();
    frame();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "dropped"), 0)
        << "a task still waiting at shutDown is dropped";
}

TEST_F(FrameLoop, ASpeedFactorShortensTheSleepsButNotTheFrameTime) {
    GameManager& game = GameManager::getInstance();
    game.setSpeedFactor(4);
    EXPECT_EQ(runFrames({1000}), (std::vector<long>{33000 / 4 - 1000}));
    EXPECT_EQ(game.getFrameTime(), 33);
    game.setSpeedFactor(0);
    EXPECT_EQ(game.getSpeedFactor(), 1) << "never slower than the frame time";
}

TEST_F(FrameLoop, TheFrameTimeGivenToRunIsKept) {
    EXPECT_EQ(runFrames({10000}, 50), (std::vector<long>{40000}));
    EXPECT_EQ(GameManager::getInstance().getFrameTime(), 50);
    // Timers made afterwards count 1000 / 50 = 20 steps per second.
    Probe* listener = new Probe("listener", &journal);
    listener->registerInterest(TIMER_EVENT);
    new Timer("second", 1, 0);
    update(19);
    EXPECT_EQ(listener->count(TIMER_EVENT), 0);
    update();
    EXPECT_EQ(listener->count(TIMER_EVENT), 1);
}

TEST_F(FrameLoop, AStopSignalEndsTheLoopAfterItsFrame) {
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction before {};
        sigaction(signalNumber, nullptr, &before);
        sleeps.clear();
        Probe* worker = new Probe("signaller", &journal);
        worker->registerInterest(STEP_EVENT);
        int frames = 0;
        worker->reaction = [&](Probe&, Event*) {
            frames++;
            FakeClock::advance(1000);
            if (frames == 2) {
                raise(signalNumber);
            }
            if (frames == 10) {
                GameManager::getInstance().setGameOver(true);  // the test's own way out
            }
        };
        GameManager::getInstance().run(33);
        EXPECT_EQ(frames, 2) << "signal " << signalNumber;
        EXPECT_EQ(sleeps, (std::vector<long>{32000, 32000})) << "signal " << signalNumber;
        EXPECT_FALSE(GameManager::getInstance().getGameOver());
        EXPECT_TRUE(logged("GameManager::run(): Stopping on signal [" +
                           std::to_string(signalNumber) + "]"));

        // The stop has begun: until its sequence is done, stop signals are
        // ignored.
        for (int stop : {SIGINT, SIGTERM, SIGHUP}) {
            struct sigaction during {};
            sigaction(stop, nullptr, &during);
            EXPECT_EQ(during.sa_handler, SIG_IGN) << "signal " << stop;
        }

        // The next run is not cut short by the old request.
        frames = 9;
        GameManager::getInstance().run(33);
        EXPECT_EQ(frames, 10) << "signal " << signalNumber;
        GameManager::getInstance().setGameOver(false);
        worker->reaction = nullptr;

        // After the stop sequence the signal's earlier disposition is back.
        GameManager::getInstance().shutDown();
        struct sigaction after {};
        sigaction(signalNumber, nullptr, &after);
        EXPECT_EQ(after.sa_handler, before.sa_handler) << "signal " << signalNumber;
        ASSERT_EQ(LogManager::getInstance().startUp(true), 0);
    }
}

// A closed terminal sends SIGHUP again while the game is stopping; the stop
// sequence must still run to its end. Runs in a child, which the second
// signal would kill.
TEST_F(FrameLoop, StopSignalsDuringTheStopSequenceAreIgnored) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto stopTwice = [this] {
        Probe* worker = new Probe("worker", &journal);
        worker->registerInterest(STEP_EVENT);
        worker->reaction = [](Probe&, Event*) { raise(SIGHUP); };
        // Deleted by the stop sequence, it signals again.
        struct LastWords : public Object {
            ~LastWords() override {
                raise(SIGHUP);
                raise(SIGTERM);
                raise(SIGINT);
            }
        };
        new LastWords();
        GameManager::getInstance().run(33);
        GameManager::getInstance().shutDown();
        const std::vector<std::string> messages = logMessages();
        const bool whole = !messages.empty() &&
                           messages.back() == "GameManager::shutDown(): Shutting down log manager";
        std::exit(whole ? 0 : 1);
    };
    EXPECT_EXIT(stopTwice(), ::testing::ExitedWithCode(0), "");
}

// With curses on a pseudo-terminal: input is read at the top of each frame.
class FrameLoopOnATerminal : public CursesFixture {
  protected:
    void TearDown() override {
        GameManager::getInstance().shutDown();
        CursesFixture::TearDown();
    }

    FakeTime fake;
    Journal journal;
};

const std::string INPUT_ENDED =
    "InputManager::getInput(): The input has ended; no key can come any more";

TEST_F(FrameLoopOnATerminal, InputThatEndsEndsTheLoop) {
    Probe* player = new Probe("player", &journal);
    player->registerInterest(STEP_EVENT);
    int frames = 0;
    player->reaction = [&](Probe&, Event*) {
        if (++frames == 3) {
            terminal->hangUp();  // the window is closed
        }
        if (frames == 20) {
            GameManager::getInstance().setGameOver(true);  // the test's own way out
        }
    };
    GameManager::getInstance().run(33);
    // The frame that noticed it was the fourth.
    EXPECT_EQ(frames, 4);
    EXPECT_FALSE(GameManager::getInstance().getGameOver());
    EXPECT_TRUE(logged(INPUT_ENDED));
    EXPECT_TRUE(InputManager::getInstance().hasInputEnded());
}

TEST_F(FrameLoopOnATerminal, KeysAndSilenceAreNoEndOfInput) {
    // Frames without keys on a live terminal, then a key.
    std::vector<int> keys;
    Probe* player = new Probe("player", &journal);
    player->registerInterest(KEYBOARD_EVENT);
    player->reaction = [&](Probe&, Event* e) {
        keys.push_back(static_cast<EventKeyboard*>(e)->getKey());
    };
    for (int frame = 0; frame < 5; frame++) {
        InputManager::getInstance().getInput();
    }
    typeKeys("k");
    InputManager::getInstance().getInput();
    EXPECT_EQ(keys, (std::vector<int>{'k'}));
    EXPECT_FALSE(InputManager::getInstance().hasInputEnded());
    EXPECT_FALSE(logged(INPUT_ENDED));
}

// Standard input at its end (a file, /dev/null) ends the loop as well.
TEST_F(FrameLoop, InputAtItsEndEndsTheLoop) {
    std::FILE* output = std::fopen("/dev/null", "w");
    std::FILE* input = std::fopen("/dev/null", "r");
    startCurses(output, input, "xterm-256color");
    Probe* player = new Probe("player", &journal);
    player->registerInterest(STEP_EVENT);
    int frames = 0;
    player->reaction = [&](Probe&, Event*) {
        if (++frames == 20) {
            GameManager::getInstance().setGameOver(true);  // the test's own way out
        }
    };
    GameManager::getInstance().run(33);
    EXPECT_EQ(frames, 1);
    EXPECT_TRUE(logged(INPUT_ENDED));
    stopCurses();
    std::fclose(output);
    std::fclose(input);
}

TEST_F(FrameLoopOnATerminal, GameOverInAKeyHandlerLeavesTheNextKeyUnread) {
    std::vector<int> keys;
    Probe* player = new Probe("player", &journal);
    player->registerInterest(KEYBOARD_EVENT);
    player->registerInterest(STEP_EVENT);
    player->reaction = [&](Probe&, Event* e) {
        if (e->getType() == KEYBOARD_EVENT) {
            keys.push_back(static_cast<EventKeyboard*>(e)->getKey());
            GameManager::getInstance().setGameOver(true);
        }
    };
    typeKeys("qz");
    GameManager::getInstance().run(33);
    EXPECT_EQ(keys, (std::vector<int>{'q'}));
    // That frame completed: update, then its sleep.
    EXPECT_EQ(player->count(STEP_EVENT), 1);
    EXPECT_EQ(sleeps.size(), 1u);
    // Typed in the same frame, yet left waiting: nothing is read once the
    // game is over.
    InputManager::getInstance().getInput();
    EXPECT_EQ(keys, (std::vector<int>{'q'}));
    GameManager::getInstance().setGameOver(false);
    InputManager::getInstance().getInput();
    EXPECT_EQ(keys, (std::vector<int>{'q', 'z'}));
}

// A layout like a game's: an 80 x 24 view at the left of the terminal,
// centred between top and bottom; smaller terminals get a message.
class ExampleLayout : public ScreenLayout {
  public:
    bool fits(int columns, int rows) const override { return columns >= 80 && rows >= 24; }
    Position getViewOrigin(int, int rows) const override { return Position(0, (rows - 24) / 2); }
    std::string getMessage(int columns, int rows) const override {
        return "too small: " + std::to_string(columns) + " by " + std::to_string(rows);
    }
    void keyPressed(int key) override {
        keys.push_back(key);
        if (key == 'q') {
            GameManager::getInstance().setGameOver(true);
        }
    }
    void fitsAgain() override { timesFittedAgain++; }

    std::vector<int> keys;
    int timesFittedAgain = 0;
};

void endAfterThisFrame(long microseconds) {
    fakeSleep(microseconds);
    GameManager::getInstance().setGameOver(true);
}

// Frames on a terminal that changes size, with the layout installed and a
// world of 80 x 24 whose bottom row holds a floor wider than the world.
class LaidOutFrames : public CursesFixture {
  protected:
    bool followsTerminalSize() const override { return true; }
    int startRows() const override { return 30; }

    void SetUp() override {
        CursesFixture::SetUp();
        GameManager::getInstance().setScreenLayout(&layout);
        ASSERT_EQ(loadTestSprite("floor", 1, 100, 1, "white", '='), 0);
        player = new Probe("player", &journal);
        player->registerInterest(STEP_EVENT);
        player->registerInterest(KEYBOARD_EVENT);
        player->setCentered(false);
        player->setSprite(ResourceManager::getInstance().getSprite("floor"), true);
        player->setPosition(Position(0, 23));
        const Box band(Position(0, 0), 80, 24);
        WorldManager::getInstance().setBoundary(band);
        WorldManager::getInstance().setView(band);
    }
    void TearDown() override {
        GameManager::getInstance().setScreenLayout(nullptr);
        CursesFixture::TearDown();
    }

    void runOneFrame() {
        GameManager& game = GameManager::getInstance();
        game.setSleeper(endAfterThisFrame);
        game.run(33);
        game.setGameOver(false);
    }

    void resizeAndRunOneFrame(int columns, int rows) {
        terminal->resize(columns, rows);
        runOneFrame();
    }

    // The rows of the screen that hold anything, as "row: text" without the
    // blanks at the right.
    std::vector<std::string> shownRows() const {
        std::vector<std::string> rows;
        for (int y = 0; y < getmaxy(curscr); y++) {
            std::string row = screenRow(y);
            row.erase(row.find_last_not_of(' ') + 1);
            if (!row.empty()) {
                rows.push_back(std::to_string(y) + ": " + row);
            }
        }
        return rows;
    }

    FakeTime fake;
    Journal journal;
    ExampleLayout layout;
    Probe* player = nullptr;
};

TEST_F(LaidOutFrames, TheViewIsCentredBetweenTopAndBottomAndCutAtItsOwnWidth) {
    runOneFrame();
    const std::string floor(80, '=');
    EXPECT_EQ(shownRows(), (std::vector<std::string>{"26: " + floor}));  // 3 + 23

    // A wider and taller terminal: the band moves down, the world keeps its
    // width, the columns to the right stay blank, and a resize is no key.
    resizeAndRunOneFrame(120, 41);
    EXPECT_EQ(getmaxx(curscr), 120);
    EXPECT_EQ(shownRows(), (std::vector<std::string>{"31: " + floor}));  // 8 + 23
    EXPECT_EQ(player->count(STEP_EVENT), 2);
    EXPECT_EQ(player->count(KEYBOARD_EVENT), 0);
    EXPECT_EQ(layout.timesFittedAgain, 0) << "it fitted all along";
}

TEST_F(LaidOutFrames, ATooSmallTerminalFreezesTheWorldAndShowsOnlyTheMessage) {
    runOneFrame();
    resizeAndRunOneFrame(60, 20);
    EXPECT_EQ(shownRows(),
              (std::vector<std::string>{"9: " + std::string(20, ' ') + "too small: 60 by 20"}));
    EXPECT_EQ(player->count(STEP_EVENT), 1);

    // Keys go to the layout, not to the world's listeners.
    typeKeys("d");
    runOneFrame();
    EXPECT_EQ(layout.keys, (std::vector<int>{'d'}));
    EXPECT_EQ(player->count(KEYBOARD_EVENT), 0);
    EXPECT_EQ(player->count(STEP_EVENT), 1);

    EXPECT_EQ(layout.timesFittedAgain, 0);

    // Large enough again: the layout hears of it once, and the world goes on
    // where it stood.
    resizeAndRunOneFrame(80, 24);
    EXPECT_EQ(layout.timesFittedAgain, 1);
    EXPECT_EQ(shownRows(), (std::vector<std::string>{"23: " + std::string(80, '=')}));
    EXPECT_EQ(player->count(STEP_EVENT), 2);
    typeKeys("d");
    runOneFrame();
    EXPECT_EQ(player->count(KEYBOARD_EVENT), 1);
    EXPECT_EQ(layout.keys, (std::vector<int>{'d'}));
    EXPECT_EQ(layout.timesFittedAgain, 1);
}

TEST_F(LaidOutFrames, TheLayoutsKeyCanEndTheLoopWhileTheTerminalIsTooSmall) {
    resizeAndRunOneFrame(79, 30);
    EXPECT_EQ(player->count(STEP_EVENT), 0);
    typeKeys("q");
    GameManager::getInstance().setSleeper(fakeSleep);
    GameManager::getInstance().run(33);
    EXPECT_EQ(layout.keys, (std::vector<int>{'q'}));
    EXPECT_EQ(sleeps.size(), 2u);  // the resize's frame, then the one frame of q
    EXPECT_EQ(player->count(STEP_EVENT), 0);
    EXPECT_EQ(player->count(KEYBOARD_EVENT), 0);
}

// With curses on a pseudo-terminal and the real clock and sleep: a still
// world waits for keys instead of waking for frames that show nothing new.
class IdleLoop : public CursesFixture {
  protected:
    using Moment = std::chrono::steady_clock::time_point;
    static Moment now() { return std::chrono::steady_clock::now(); }
    static long millisecondsBetween(Moment from, Moment to) {
        return static_cast<long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(to - from).count());
    }

    Journal journal;
};

// A menu: it waits for a key, has nothing to step, move or animate, and
// counts the frames that draw it.
class StillScreen : public Probe {
  public:
    explicit StillScreen(Journal* journal) : Probe("menu", journal) {
        registerInterest(KEYBOARD_EVENT);
    }
    void draw() override { frames++; }
    std::atomic<int> frames{0};
};

TEST_F(IdleLoop, AStillScreenWaitsForAKeyAndAnswersItInTheNextFrame) {
    StillScreen* menu = new StillScreen(&journal);
    int framesAtKey = -1;
    Moment answeredAt;
    menu->reaction = [&](Probe&, Event* event) {
        if (event->getType() == KEYBOARD_EVENT) {
            framesAtKey = menu->frames;
            answeredAt = now();
            GameManager::getInstance().setGameOver(true);
        }
    };
    int framesBeforeKey = -1;
    Moment typedAt;
    std::thread player([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        framesBeforeKey = menu->frames;
        typedAt = now();
        terminal->type("k");
    });
    GameManager::getInstance().run(33);
    player.join();

    // Half a second took a frame or two, not fifteen.
    EXPECT_GE(framesBeforeKey, 1);
    EXPECT_LE(framesBeforeKey, 2);
    // The key was read by the first frame after it came (or by one that its
    // longest wait began just before), and promptly: not when a wait ran out.
    EXPECT_GE(framesAtKey - framesBeforeKey, 0);
    EXPECT_LE(framesAtKey - framesBeforeKey, 1);
    EXPECT_LT(millisecondsBetween(typedAt, answeredAt), 250);
}

TEST_F(IdleLoop, ATimerStillStepsEvery33Milliseconds) {
    // The timer steps; nothing else in the world would.
    Probe* listener = new Probe("listener", &journal);
    listener->registerInterest(TIMER_EVENT);
    Moment firedAt;
    listener->reaction = [&](Probe&, Event*) {
        firedAt = now();
        GameManager::getInstance().setGameOver(true);
    };
    new Timer("fifteen steps", 0, 15);
    const Moment start = now();
    GameManager::getInstance().run(33);
    // It fires in the 15th frame: 14 whole frames after the start.
    EXPECT_GE(millisecondsBetween(start, firedAt), 14 * 33 - 5);
    EXPECT_LT(millisecondsBetween(start, firedAt), 14 * 33 + 500);
}

// A screen that waits for a moment in time: the loop wakes for it then, not
// at the end of its longest wait.
TEST_F(IdleLoop, AStillScreenIsWokenForItsAlarm) {
    StillScreen* menu = new StillScreen(&journal);
    Moment rangAt;
    menu->reaction = [&](Probe&, Event* event) {
        if (event->getType() == ALARM_EVENT) {
            rangAt = now();
            GameManager::getInstance().setGameOver(true);
        }
    };
    const Moment start = now();
    ASSERT_EQ(WorldManager::getInstance().setAlarm(menu, 300000), 0);
    GameManager::getInstance().run(33);
    EXPECT_GE(millisecondsBetween(start, rangAt), 300);
    EXPECT_LT(millisecondsBetween(start, rangAt), 300 + 150);
    EXPECT_LE(menu->frames, 4) << "a still screen between its frames";
}

class GameStart : public WorldFixture {
  protected:
    void TearDown() override {
        GraphicsManager::getInstance().setTerminal(stdout, stdin, "");
        WorldFixture::TearDown();
    }

    // Runs in a child process: exits 0 when the failed start and the stop
    // that follows did what they should, else says why on stderr and exits 1.
    void startWithAnUnknownTerminalAndExit();

    Journal journal;
};

const std::vector<std::string> FULL_START = {
    "GameManager::startUp: Successfully started log manager",
    "GameManager::startUp: Successfully started world manager",
    "GameManager::startUp: Successfully started resource manager",
    "GameManager::startUp: Successfully started graphics manager",
    "GameManager::startUp: Successfully started input manager",
};

const std::vector<std::string> FULL_STOP = {
    "GameManager::shutDown(): Shutting down world manager",
    "GameManager::shutDown(): World manager successfully shut down",
    "GameManager::shutDown(): Shutting down input manager",
    "GameManager::shutDown(): Input manager successfully shut down",
    "GameManager::shutDown(): Shutting down graphics manager",
    "GameManager::shutDown(): Graphics manager successfully shut down",
    "GameManager::shutDown(): Shutting down resource manager",
    "GameManager::shutDown(): Resource manager successfully shut down",
    "GameManager::shutDown(): Shutting down log manager",
};

void GameStart::startWithAnUnknownTerminalAndExit() {
    bool ok = true;
    if (GraphicsManager::getInstance().isStarted() || InputManager::getInstance().isStarted()) {
        std::cerr << "graphics or input already started in the child\n";
        ok = false;
    }
    GraphicsManager::getInstance().setTerminal(stdout, stdin, "no-such-terminal");
    GameManager& game = GameManager::getInstance();
    if (game.startUp(true) != -1 || game.getStartUpError().empty()) {
        std::cerr << "the start did not fail with a reason\n";
        ok = false;
    }
    new Probe("object", &journal);
    game.shutDown();
    const std::vector<std::string> expected = {
        "GameManager::startUp: Successfully started log manager",
        "GameManager::startUp: Successfully started world manager",
        "GameManager::startUp: Successfully started resource manager",
        "GraphicsManager::startUp(): Error initializing screen",
        "GameManager::startUp: Unable to start Graphics Manager",
        "GameManager::shutDown(): Shutting down world manager",
        "GameManager::shutDown(): World manager successfully shut down",
        "GameManager::shutDown(): Shutting down resource manager",
        "GameManager::shutDown(): Resource manager successfully shut down",
        "GameManager::shutDown(): Shutting down log manager",
    };
    const std::vector<std::string> actual = logMessages();
    if (actual != expected) {
        std::cerr << "log:\n";
        for (const std::string& line : actual) {
            std::cerr << "  " << line << "\n";
        }
        ok = false;
    }
    if (journal != Journal{"~object"}) {
        std::cerr << "the world's objects were not deleted\n";
        ok = false;
    }
    TearDown();
    std::exit(ok ? 0 : 1);
}

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(GameStart, StartsEverythingInOrderAndStopsItAgain) {
    PseudoTerminal terminal;
    termios shellModes{};
    ASSERT_EQ(tcgetattr(fileno(terminal.input()), &shellModes), 0);
    use_env(FALSE);
    GraphicsManager::getInstance().setTerminal(terminal.output(), terminal.input(),
                                               "xterm-256color");
    WorldManager& world = WorldManager::getInstance();
    world.setBoundary(Box(Position(3, 3), 10, 10));
    world.setView(Box(Position(4, 4), 5, 5));

    GameManager& game = GameManager::getInstance();
    ASSERT_EQ(game.startUp(1234L, true), 0);
    EXPECT_EQ(game.getStartUpError(), "");
    EXPECT_EQ(logMessages(), FULL_START);
    // A write past the file-size limit fails instead of killing the game.
    struct sigaction fileSizeAction {};
    sigaction(SIGXFSZ, nullptr, &fileSizeAction);
    EXPECT_EQ(fileSizeAction.sa_handler, SIG_IGN);
    for (const Box& box : {world.getBoundary(), world.getView()}) {
        EXPECT_EQ(box.getCorner(), Position(0, 0));
        EXPECT_EQ(box.getHorizontal(), 80);
        EXPECT_EQ(box.getVertical(), 24);
    }
    // The seed went to random().
    const long drawn = random();
    srandom(1234U);
    EXPECT_EQ(drawn, random());

    ASSERT_EQ(loadTestSprite("spr", 1, 1, 1), 0);
    new Probe("object", &journal);
    game.shutDown();
    EXPECT_EQ(logMessages(), joined(FULL_START, FULL_STOP));
    EXPECT_EQ(journal, (Journal{"~object"}));
    EXPECT_EQ(world.getAllObjects().getCount(), 0);

    // Nothing is written once the log is shut.
    LogManager::getInstance().writeLog("too late");
    EXPECT_EQ(ResourceManager::getInstance().getSprite("spr"), nullptr);
    EXPECT_EQ(logMessages(), joined(FULL_START, FULL_STOP));

    // The terminal is back in the modes it had before curses.
    termios afterModes{};
    ASSERT_EQ(tcgetattr(fileno(terminal.input()), &afterModes), 0);
    EXPECT_EQ(afterModes.c_lflag & (ECHO | ICANON), shellModes.c_lflag & (ECHO | ICANON));
    EXPECT_EQ(afterModes.c_iflag & ICRNL, shellModes.c_iflag & ICRNL);
}

// A place where nothing can be written still lets the game play: without a log.
TEST_F(GameStart, ALogThatCannotBeOpenedLeavesTheGameWithoutOne) {
    PseudoTerminal terminal;
    use_env(FALSE);
    GraphicsManager::getInstance().setTerminal(terminal.output(), terminal.input(),
                                               "xterm-256color");
    LogManager& log = LogManager::getInstance();
    log.shutDown();
    std::filesystem::create_directories("blocked/tarnwick.log");
    std::filesystem::current_path("blocked");
    GameManager& game = GameManager::getInstance();
    EXPECT_EQ(game.startUp(true), 0) << game.getStartUpError();
    EXPECT_FALSE(log.isOpen());
    EXPECT_EQ(log.getOpenProblem(), "Is a directory");
    EXPECT_TRUE(std::filesystem::is_empty("tarnwick.log"));
    game.shutDown();
    std::filesystem::current_path(workDirectory);
    // Nor did anything reach the log that was open before.
    EXPECT_TRUE(logMessages().empty());
}

// What the process's descriptor refers to, e.g. "/dev/null".
std::string descriptorTarget(int descriptor) {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(descriptor), error)
        .string();
}

// Closing standard descriptors changes the whole process: a child does it.
TEST_F(GameStart, ClosedStandardDescriptorsAreOpenedOnDevNullBeforeTheLog) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto startWithClosedDescriptors = [this] {
        LogManager::getInstance().shutDown();
        close(STDIN_FILENO);
        close(STDERR_FILENO);
        // Fails at the graphics, after the log has been opened.
        GraphicsManager::getInstance().setTerminal(stdout, stdin, "no-such-terminal");
        GameManager& game = GameManager::getInstance();
        game.startUp(true);
        const std::string log = std::filesystem::absolute(LOG_FILE_NAME).string();
        bool ok = descriptorTarget(STDIN_FILENO) == "/dev/null" &&
                  descriptorTarget(STDERR_FILENO) == "/dev/null" &&
                  descriptorTarget(STDOUT_FILENO) != log;
        game.shutDown();
        ok = ok && logged("GameManager::startUp: Successfully started log manager");
        std::exit(ok ? 0 : 1);
    };
    EXPECT_EXIT(startWithClosedDescriptors(), ::testing::ExitedWithCode(0), "");
}

// The graphics and input managers must never have been started for this
// test, and a started flag stays set for good: it runs in a fresh process.
TEST_F(GameStart, AFailedGraphicsStartStopsOnlyWhatHadStarted) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(startWithAnUnknownTerminalAndExit(), ::testing::ExitedWithCode(0), "");
}

// A crash while curses runs must give the terminal back before the process
// dies of the signal. The child is forked with the terminal made here, so
// the test can look at the terminal afterwards.
TEST(CrashRescue, AFatalSignalRestoresTheTerminalAndStillKills) {
    for (int signalNumber : {SIGSEGV, SIGABRT, SIGQUIT}) {
        int master = -1;
        int slave = -1;
        winsize size{};
        size.ws_row = 24;
        size.ws_col = 80;
        ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &size), 0);
        std::FILE* output = fdopen(slave, "w");
        std::FILE* input = fdopen(dup(slave), "r");
        termios shellModes{};
        ASSERT_EQ(tcgetattr(slave, &shellModes), 0);

        const auto crashInCurses = [&] {
            const rlimit noCore{0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
            startCurses(output, input, "xterm-256color");
            raise(signalNumber);
        };
        EXPECT_EXIT(crashInCurses(), ::testing::KilledBySignal(signalNumber), "");

        termios afterModes{};
        ASSERT_EQ(tcgetattr(slave, &afterModes), 0);
        EXPECT_EQ(afterModes.c_lflag & (ECHO | ICANON), shellModes.c_lflag & (ECHO | ICANON))
            << "signal " << signalNumber;
        // What reached the terminal ends by showing the cursor and leaving
        // the alternate screen.
        fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
        std::string sent;
        char buffer[4096];
        for (ssize_t n; (n = read(master, buffer, sizeof(buffer))) > 0;) {
            sent.append(buffer, static_cast<std::size_t>(n));
        }
        const std::size_t rescue = sent.rfind("\033[?25h");
        ASSERT_NE(rescue, std::string::npos) << "signal " << signalNumber;
        // After the cursor: keypad mode off, mouse reports off (the terminal's
        // own "XM" with 0), the main screen back.
        EXPECT_NE(sent.find("\033[?1l\033>", rescue), std::string::npos)
            << "signal " << signalNumber;
        EXPECT_NE(sent.find("\033[?1006;1000l", rescue), std::string::npos)
            << "signal " << signalNumber;
        EXPECT_NE(sent.find("\033[?1049l", rescue), std::string::npos) << "signal " << signalNumber;
        std::fclose(output);
        std::fclose(input);
        close(master);
    }
}

}  // namespace
