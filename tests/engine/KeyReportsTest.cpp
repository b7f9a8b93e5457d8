#include <curses.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "EventFocus.h"
#include "EventKeyboard.h"
#include "GraphicsManager.h"
#include "InputManager.h"
#include "Probe.h"
#include "Terminal.h"
#include "WorldFixture.h"
#include "WorldManager.h"

namespace {

using Clock = std::chrono::steady_clock;

const std::string ESC = "\033";
const std::string PUSH_FLAGS = ESC + "[>15u";
const std::string POP_FLAGS = ESC + "[<u";
const std::string FOCUS_ON = ESC + "[?1004h";
const std::string FOCUS_OFF = ESC + "[?1004l";
const std::string ALTERNATE_SCREEN = ESC + "[?1049h";
const std::string MAIN_SCREEN = ESC + "[?1049l";
const std::string SYNC_BEGIN = ESC + "[?2026h";
const std::string SYNC_END = ESC + "[?2026l";

// Keys of the keyboard protocol: press, repeat and release of a key code.
std::string pressOf(int code) { return ESC + "[" + std::to_string(code) + "u"; }
std::string repeatOf(int code) { return ESC + "[" + std::to_string(code) + ";1:2u"; }
std::string releaseOf(int code) { return ESC + "[" + std::to_string(code) + ";1:3u"; }

// Whether the texts come in this order in the bytes, each after the last.
bool inOrder(const std::string& bytes, const std::vector<std::string>& texts) {
    std::size_t at = 0;
    for (const std::string& text : texts) {
        at = bytes.find(text, at);
        if (at == std::string::npos) {
            return false;
        }
        at += text.size();
    }
    return true;
}

// Curses on a pseudo-terminal that answers the start's questions as the
// test says: a terminal that reports key releases unless a test says otherwise.
class KeyReports : public WorldFixture {
  protected:
    void start(const std::string& answers) {
        terminal = std::make_unique<PseudoTerminal>(80, 24, answers);
        startCurses(terminal->output(), terminal->input(), "xterm-256color");
        listener = new Probe("listener", &journal);
        listener->reaction = [this](Probe&, Event* e) {
            if (e->getType() == KEYBOARD_EVENT) {
                const auto* keyboard = static_cast<EventKeyboard*>(e);
                keys.push_back({keyboard->getKey(), keyboard->getAction()});
            } else if (e->getType() == FOCUS_EVENT) {
                focus.push_back(static_cast<EventFocus*>(e)->isFocused());
            }
        };
        ASSERT_EQ(listener->registerInterest(KEYBOARD_EVENT), 0);
        ASSERT_EQ(listener->registerInterest(FOCUS_EVENT), 0);
    }
    void TearDown() override {
        if (terminal) {
            stopCurses();
            terminal.reset();
        }
        WorldFixture::TearDown();
    }

    // Types the bytes and reads them as one frame's input.
    void frameOf(const std::string& bytes) {
        terminal->type(bytes);
        input.getInput();
    }

    struct Key {
        int code;
        KeyAction action;
        bool operator==(const Key& other) const {
            return code == other.code && action == other.action;
        }
    };

    InputManager& input = InputManager::getInstance();
    std::unique_ptr<PseudoTerminal> terminal;
    Journal journal;
    Probe* listener = nullptr;
    std::vector<Key> keys;
    std::vector<bool> focus;
};

TEST_F(KeyReports, ATerminalThatSpeaksTheProtocolIsSwitchedToItAfterEnteringItsScreen) {
    const Clock::time_point before = Clock::now();
    start(KEY_REPORTING_TERMINAL_ANSWERS);
    // The answer ends the wait long before its bound.
    EXPECT_LT(Clock::now() - before, std::chrono::milliseconds(90));
    EXPECT_TRUE(input.terminalReportsKeyReleases());
    EXPECT_TRUE(input.reportsKeyReleases());
    EXPECT_TRUE(inOrder(terminal->received(), {ALTERNATE_SCREEN, ESC + "[?u", ESC + "[?2026$p",
                                               ESC + "[c", PUSH_FLAGS, FOCUS_ON}));
}

struct AnswerCase {
    const char* name;
    std::string answers;
    bool answered;  // the wait ends early
};

TEST_F(KeyReports, OtherTerminalsAndSilentOnesKeepTypedKeysAndTheWaitStaysBounded) {
    const AnswerCase cases[] = {
        {"a terminal that answers only the last question", PLAIN_TERMINAL_ANSWERS, true},
        {"a terminal that knows synchronized output only",
         ESC + "[?2026;1$y" + PLAIN_TERMINAL_ANSWERS, true},
        {"a terminal that never answers", "", false},
    };
    for (const AnswerCase& c : cases) {
        const Clock::time_point before = Clock::now();
        start(c.answers);
        const auto waited = Clock::now() - before;
        EXPECT_FALSE(input.reportsKeyReleases()) << c.name;
        const std::string sent = terminal->received();
        EXPECT_EQ(sent.find(PUSH_FLAGS), std::string::npos) << c.name;
        EXPECT_TRUE(inOrder(sent, {ESC + "[c", FOCUS_ON})) << c.name;
        // At most a tenth of a second, with room for a loaded machine.
        EXPECT_LT(waited, std::chrono::milliseconds(c.answered ? 90 : 250)) << c.name;
        if (!c.answered) {
            EXPECT_GE(waited, std::chrono::milliseconds(100)) << c.name;
        }
        frameOf("d");
        EXPECT_EQ(keys, (std::vector<Key>{{'d', KeyAction::TYPED}})) << c.name;
        EXPECT_FALSE(input.isKeyHeld('d')) << c.name;
        keys.clear();
        stopCurses();
        terminal.reset();
    }
}

TEST_F(KeyReports, KeysAreHeldFromTheirPressToTheirReleaseAndTwoAtOnce) {
    start(KEY_REPORTING_TERMINAL_ANSWERS);
    frameOf(pressOf('d'));
    EXPECT_TRUE(input.isKeyHeld('d'));
    EXPECT_TRUE(input.isKeyHeld('D')) << "a letter in either case is one key";
    frameOf(repeatOf('d') + repeatOf('d') + pressOf(27) + ESC + "[1;1:1C");
    EXPECT_TRUE(input.isKeyHeld('d'));
    EXPECT_TRUE(input.isKeyHeld(EventKeyboard::ARROW_RIGHT));
    frameOf(releaseOf('d'));
    EXPECT_FALSE(input.isKeyHeld('d'));
    EXPECT_TRUE(input.isKeyHeld(EventKeyboard::ARROW_RIGHT));
    frameOf(ESC + "[1;1:3C");
    EXPECT_FALSE(input.isKeyHeld(EventKeyboard::ARROW_RIGHT));
    // Presses and repeats are events (repeats within a frame count once);
    // releases are none.
    EXPECT_EQ(keys, (std::vector<Key>{{'d', KeyAction::PRESSED},
                                      {'d', KeyAction::REPEATED},
                                      {27, KeyAction::PRESSED},
                                      {EventKeyboard::ARROW_RIGHT, KeyAction::PRESSED}}));
}

TEST_F(KeyReports, AShiftedKeyIsReleasedByItsOwnKeyAndATapWithinAFrameHoldsNothing) {
    start(KEY_REPORTING_TERMINAL_ANSWERS);
    // "?" goes down with shift; shift comes up first, then "/".
    frameOf(ESC + "[47:63;2u" + ESC + "[57441;1:3u");
    EXPECT_TRUE(input.isKeyHeld('?'));
    frameOf(releaseOf('/'));
    EXPECT_FALSE(input.isKeyHeld('?'));
    frameOf(pressOf('a') + releaseOf('a'));
    EXPECT_FALSE(input.isKeyHeld('a'));
    EXPECT_EQ(keys, (std::vector<Key>{{'?', KeyAction::PRESSED}, {'a', KeyAction::PRESSED}}));
}

TEST_F(KeyReports, APressThePausedWorldDoesNotHearHoldsNothing) {
    start(KEY_REPORTING_TERMINAL_ANSWERS);
    WorldManager::getInstance().setPaused(true);
    frameOf(pressOf('d'));
    EXPECT_FALSE(input.isKeyHeld('d'));
    WorldManager::getInstance().setPaused(false);
    // Once the world runs, the key's repeats say it is down.
    frameOf(repeatOf('d'));
    EXPECT_TRUE(input.isKeyHeld('d'));
}

TEST_F(KeyReports, FocusReportsComeAsEventsAndALostFocusReleasesEveryKey) {
    for (const std::string& answers : {KEY_REPORTING_TERMINAL_ANSWERS, PLAIN_TERMINAL_ANSWERS}) {
        start(answers);
        frameOf(pressOf('d') + ESC + "[O");
        EXPECT_FALSE(input.isKeyHeld('d'));
        frameOf(ESC + "[I");
        EXPECT_EQ(focus, (std::vector<bool>{false, true}));
        // Nothing of the reports reaches the objects as a key, not even Esc.
        for (const Key& key : keys) {
            EXPECT_NE(key.code, 27);
        }
        focus.clear();
        keys.clear();
        stopCurses();
        terminal.reset();
    }
}

TEST_F(KeyReports, LateAnswersAndBrokenSequencesReachNoObject) {
    for (const std::string& answers : {KEY_REPORTING_TERMINAL_ANSWERS, PLAIN_TERMINAL_ANSWERS}) {
        start(answers);
        frameOf(ESC + "[?62;22c" + ESC + "[?0u" + ESC + "[?2026;2$y" + ESC + "[12" + ESC + "[2Jx");
        EXPECT_EQ(keys.size(), 1u);
        EXPECT_EQ(keys.back().code, 'x');
        keys.clear();
        stopCurses();
        terminal.reset();
    }
}

TEST_F(KeyReports, ATooSmallTerminalGetsTypedKeysUntilItFitsAgain) {
    start(KEY_REPORTING_TERMINAL_ANSWERS);
    frameOf(pressOf('d'));
    input.setKeyReportsActive(false);
    EXPECT_FALSE(input.isKeyHeld('d'));
    EXPECT_TRUE(inOrder(terminal->received(), {PUSH_FLAGS, POP_FLAGS}));
    // Curses reads the keys again: an arrow in its legacy form.
    keys.clear();
    frameOf(keySequence("kcub1"));
    EXPECT_EQ(keys, (std::vector<Key>{{EventKeyboard::ARROW_LEFT, KeyAction::TYPED}}));
    input.setKeyReportsActive(true);
    EXPECT_TRUE(inOrder(terminal->received(), {PUSH_FLAGS, POP_FLAGS, PUSH_FLAGS}));
    frameOf(pressOf('a'));
    EXPECT_TRUE(input.isKeyHeld('a'));
}

TEST_F(KeyReports, TheNormalWayOutPopsTheFlagsAndStopsFocusReportsBeforeLeavingTheScreen) {
    start(KEY_REPORTING_TERMINAL_ANSWERS);
    input.shutDown();
    stopCurses();
    const std::string sent = terminal->received();
    EXPECT_TRUE(inOrder(sent, {PUSH_FLAGS, POP_FLAGS, FOCUS_OFF, MAIN_SCREEN}));
    EXPECT_EQ(sent.rfind(POP_FLAGS), sent.find(POP_FLAGS)) << "popped once";
    terminal.reset();
    // Curses left alone (as by a failed start) gives the same.
    start(KEY_REPORTING_TERMINAL_ANSWERS);
    stopCurses();
    EXPECT_TRUE(inOrder(terminal->received(), {PUSH_FLAGS, POP_FLAGS, FOCUS_OFF, MAIN_SCREEN}));
}

// A frame that changes something goes out in one piece between the begin
// and the end of synchronized output; on other terminals nothing is added.
TEST_F(KeyReports, FramesAreWrappedOnlyWhereTheTerminalAnnouncesSynchronizedOutput) {
    for (const std::string& answers : {KEY_REPORTING_TERMINAL_ANSWERS, PLAIN_TERMINAL_ANSWERS}) {
        start(answers);
        const bool announced = answers == KEY_REPORTING_TERMINAL_ANSWERS;
        GraphicsManager& graphics = GraphicsManager::getInstance();
        graphics.drawString(Position(3, 3), "frame", LEFT_JUSTIFIED, 2);
        graphics.swapBuffers();
        graphics.drawString(Position(3, 3), "frame", LEFT_JUSTIFIED, 2);
        graphics.swapBuffers();
        const std::string sent = terminal->received();
        EXPECT_EQ(inOrder(sent, {SYNC_BEGIN, "frame", SYNC_END}), announced);
        EXPECT_EQ(sent.find(SYNC_BEGIN) != std::string::npos, announced);
        EXPECT_EQ(sent.find(SYNC_BEGIN), sent.rfind(SYNC_BEGIN))
            << "the unchanged second frame sends nothing";
        stopCurses();
        terminal.reset();
    }
}

struct BackgroundCase {
    const char* name;
    std::string answers;
    bool onTerminalsOwn;  // the colours are drawn on the terminal's own background
};

// Where the terminal says its own background is black the colours are drawn
// on it, which looks the same there, and curses sets no background when the
// colour changes; any other answer, or none, keeps them on black, byte for
// byte.
TEST_F(KeyReports, ColoursAreDrawnOnTheTerminalsOwnBackgroundOnlyWhereItIsBlack) {
    const BackgroundCase cases[] = {
        {"no answer", PLAIN_TERMINAL_ANSWERS, false},
        {"black", BLACK_BACKGROUND_TERMINAL_ANSWERS, true},
        {"black in two digits, ended by BEL", ESC + "]11;rgb:00/00/00\a" + PLAIN_TERMINAL_ANSWERS,
         true},
        {"white", ESC + "]11;rgb:ffff/ffff/ffff" + ESC + "\\" + PLAIN_TERMINAL_ANSWERS, false},
    };
    std::string onBlack;  // the frame as it is sent where the colours are on black
    for (const BackgroundCase& c : cases) {
        start(c.answers);
        const std::size_t startBytes = terminal->received().size();
        GraphicsManager& graphics = GraphicsManager::getInstance();
        // Colours side by side and apart, and colour 0.
        graphics.drawString(Position(3, 3), "red", LEFT_JUSTIFIED, 1);
        graphics.drawString(Position(6, 3), "green", LEFT_JUSTIFIED, 2);
        graphics.drawString(Position(20, 3), "blue", LEFT_JUSTIFIED, 4);
        graphics.drawString(Position(30, 5), "plain", LEFT_JUSTIFIED, 0);
        graphics.swapBuffers();
        const std::string frame = terminal->received().substr(startBytes);
        EXPECT_NE(frame.find("green"), std::string::npos) << c.name;
        EXPECT_EQ(frame.find(ESC + "[40m") == std::string::npos, c.onTerminalsOwn) << c.name;
        for (short pair = 1; pair <= 8; pair++) {
            short foreground = 0;
            short background = 0;
            pair_content(pair, &foreground, &background);
            EXPECT_EQ(background, c.onTerminalsOwn ? -1 : COLOR_BLACK)
                << c.name << " pair " << pair;
        }
        if (!c.onTerminalsOwn) {
            if (onBlack.empty()) {
                onBlack = frame;
            }
            EXPECT_EQ(frame, onBlack) << c.name;
        } else {
            EXPECT_LT(frame.size(), onBlack.size()) << c.name;
        }
        stopCurses();
        terminal.reset();
    }
}

// A child of its own process group on a terminal made here, which answers
// as a terminal that reports key releases.
class Child {
  public:
    explicit Child(PseudoTerminal* terminal) : terminal(terminal) {}

    template <typename Body>
    void start(Body body) {
        pid = fork();
        if (pid == 0) {
            setpgid(0, 0);
            signal(SIGTSTP, SIG_DFL);
            const rlimit noCore{0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
            startCurses(terminal->output(), terminal->input(), "xterm-256color");
            body();
            _exit(0);
        }
    }
    // Waits until the terminal has received the texts in order.
    bool waitForOutput(const std::vector<std::string>& texts) {
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(5);
        while (!inOrder(terminal->received(), texts)) {
            if (Clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    int waitForStatus(int options = 0) {
        int status = 0;
        waitpid(pid, &status, options);
        return status;
    }

    PseudoTerminal* terminal;
    pid_t pid = -1;
};

TEST(KeyReportsOnTheWayOut, AFatalSignalPopsTheFlagsBeforeTheScreenIsLeft) {
    PseudoTerminal terminal(80, 24, KEY_REPORTING_TERMINAL_ANSWERS);
    Child child(&terminal);
    child.start([] { raise(SIGSEGV); });
    const int status = child.waitForStatus();
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    EXPECT_TRUE(child.waitForOutput({PUSH_FLAGS, FOCUS_ON, POP_FLAGS, FOCUS_OFF, MAIN_SCREEN}));
}

TEST(KeyReportsOnTheWayOut, AStopPopsTheFlagsAndTheContinuePushesThemAgain) {
    PseudoTerminal terminal(80, 24, KEY_REPORTING_TERMINAL_ANSWERS);
    Child child(&terminal);
    child.start([] {
        for (;;) {
            pause();
        }
    });
    ASSERT_TRUE(child.waitForOutput({PUSH_FLAGS, FOCUS_ON}));
    kill(child.pid, SIGTSTP);
    const int stopped = child.waitForStatus(WUNTRACED);
    EXPECT_TRUE(WIFSTOPPED(stopped));
    const std::vector<std::string> out = {PUSH_FLAGS, FOCUS_ON, POP_FLAGS, FOCUS_OFF, MAIN_SCREEN};
    EXPECT_TRUE(child.waitForOutput(out));
    kill(child.pid, SIGCONT);
    std::vector<std::string> back = out;
    back.insert(back.end(), {ALTERNATE_SCREEN, PUSH_FLAGS, FOCUS_ON});
    EXPECT_TRUE(child.waitForOutput(back)) << "after the continue";
    kill(child.pid, SIGKILL);
    child.waitForStatus();
}

struct SignalKeyCase {
    const char* name;
    std::string typed;
    int signalNumber;
};

// In the protocol Ctrl-C and its kind come as keys, not as signals: the
// input manager sends the signals the terminal would have sent.
TEST(KeyReportsOnTheWayOut, TheTerminalsSignalKeysStillSendTheirSignals) {
    const SignalKeyCase cases[] = {
        {"Ctrl-C", ESC + "[99;5u", SIGINT},
        {"Ctrl-\\", ESC + "[92;5u", SIGQUIT},
        {"Ctrl-Z", ESC + "[122;5u", SIGTSTP},
    };
    for (const SignalKeyCase& c : cases) {
        PseudoTerminal terminal(80, 24, KEY_REPORTING_TERMINAL_ANSWERS);
        Child child(&terminal);
        const int signalNumber = c.signalNumber;
        child.start([signalNumber] {
            signal(signalNumber, [](int) { _exit(42); });
            const Clock::time_point deadline = Clock::now() + std::chrono::seconds(5);
            while (Clock::now() < deadline) {
                InputManager::getInstance().getInput();
                usleep(10000);
            }
        });
        ASSERT_TRUE(child.waitForOutput({PUSH_FLAGS})) << c.name;
        terminal.typeForChild(c.typed);
        const int status = child.waitForStatus();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 42) << c.name;
    }
}

}  // namespace
