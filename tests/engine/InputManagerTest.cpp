#include <curses.h>

#include <chrono>
#include <string>
#include <vector>

#include "CursesFixture.h"
#include "EventKeyboard.h"
#include "EventMouse.h"
#include "GameManager.h"
#include "InputManager.h"
#include "InputWatcher.h"
#include "Probe.h"
#include "WorldManager.h"

namespace {

struct Click {
    MouseActionList action;
    int x;
    int y;
};

// Keys and clicks typed on a pseudo-terminal, read by the input manager.
class Input : public CursesFixture {
  protected:
    void SetUp() override {
        CursesFixture::SetUp();
        listener = new Probe("listener", &journal);
        listener->reaction = [this](Probe&, Event* e) {
            if (e->getType() == KEYBOARD_EVENT) {
                keys.push_back(static_cast<EventKeyboard*>(e)->getKey());
            } else if (e->getType() == MOUSE_EVENT) {
                const EventMouse* m = static_cast<EventMouse*>(e);
                clicks.push_back({m->getMouseAction(), m->getMouseX(), m->getMouseY()});
            }
        };
    }

    InputManager& input = InputManager::getInstance();
    Journal journal;
    Probe* listener = nullptr;
    std::vector<int> keys;
    std::vector<Click> clicks;
};

struct KeyCase {
    std::string typed;
    int key;
};

TEST_F(Input, KeysArriveAsCursesCodes) {
    ASSERT_EQ(listener->registerInterest(KEYBOARD_EVENT), 0);
    const KeyCase cases[] = {
        {"q", 113},
        {"Q", 81},
        {" ", 32},
        {"\r", 13},  // no newline translation
        {keySequence("kcuu1"), KEY_UP},
        {keySequence("kcud1"), KEY_DOWN},
        {keySequence("kcub1"), KEY_LEFT},
        {keySequence("kcuf1"), KEY_RIGHT},
    };
    EXPECT_EQ(KEY_UP, 259);
    EXPECT_EQ(KEY_RIGHT, 261);
    for (const KeyCase& c : cases) {
        ASSERT_FALSE(c.typed.empty());
        keys.clear();
        typeKeys(c.typed);
        input.getInput();
        EXPECT_EQ(keys, (std::vector<int>{c.key})) << "typed " << c.key;
        input.getInput();
        EXPECT_EQ(keys.size(), 1u) << "typed " << c.key;
    }
    EXPECT_TRUE(logMessages().empty());
}

struct BatchCase {
    const char* name;
    std::string typed;
    std::vector<int> delivered;
};

// Everything typed within one frame is read in that frame, in order; a run of
// one key (auto-repeat faster than the frame rate) counts once.
TEST_F(Input, AllWaitingKeysInOneFrameWithRunsCountedOnce) {
    ASSERT_EQ(listener->registerInterest(KEYBOARD_EVENT), 0);
    const BatchCase cases[] = {
        {"in order", "ab" + keySequence("kcuu1"), {'a', 'b', KEY_UP}},
        {"a held key", std::string(30, 'd'), {'d'}},
        {"a run then another key", "aab", {'a', 'b'}},
        {"a key again after another", "aba", {'a', 'b', 'a'}},
        {"case makes another key", "aAa", {'a', 'A', 'a'}},
        {"a held arrow", keySequence("kcub1") + keySequence("kcub1"), {KEY_LEFT}},
    };
    for (const BatchCase& c : cases) {
        keys.clear();
        typeKeys(c.typed);
        input.getInput();
        EXPECT_EQ(keys, c.delivered) << c.name;
        input.getInput();
        EXPECT_EQ(keys, c.delivered) << c.name << ": the next frame reads nothing more";
    }
}

// A lone Esc must not hold the frame for curses' default second.
TEST_F(Input, ALoneEscapeArrivesAfterAShortWait) {
    ASSERT_EQ(listener->registerInterest(KEYBOARD_EVENT), 0);
    typeKeys("\033");
    const auto start = std::chrono::steady_clock::now();
    input.getInput();
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(keys, (std::vector<int>{27}));
    // The escape delay (tens of ms) with room for a loaded machine.
    EXPECT_LT(waited, std::chrono::milliseconds(250));
}

TEST_F(Input, NothingPendingDeliversNothingAndLogsNothing) {
    ASSERT_EQ(listener->registerInterest(KEYBOARD_EVENT), 0);
    ASSERT_EQ(listener->registerInterest(MOUSE_EVENT), 0);
    for (int i = 0; i < 5; i++) {
        input.getInput();
    }
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(logMessages().empty());
}

TEST_F(Input, KeysNobodyWantsAreDropped) {
    typeKeys("x");
    input.getInput();
    ASSERT_EQ(listener->registerInterest(KEYBOARD_EVENT), 0);
    input.getInput();
    EXPECT_TRUE(keys.empty());
}

TEST_F(Input, AListenerRegisteredTwiceHearsEachKeyTwice) {
    ASSERT_EQ(listener->registerInterest(KEYBOARD_EVENT), 0);
    ASSERT_EQ(listener->registerInterest(KEYBOARD_EVENT), 0);
    typeKeys("m");
    input.getInput();
    EXPECT_EQ(keys, (std::vector<int>{'m', 'm'}));
}

// An xterm mouse report in the SGR encoding, with 1-based coordinates.
std::string mouseReport(int button, int x, int y, bool press) {
    return "\033[<" + std::to_string(button) + ";" + std::to_string(x + 1) + ";" +
           std::to_string(y + 1) + (press ? "M" : "m");
}

TEST_F(Input, ClicksOfTheFirstAndThirdButton) {
    ASSERT_EQ(keySequence("kmous"), "\033[<");
    ASSERT_EQ(listener->registerInterest(MOUSE_EVENT), 0);
    ASSERT_EQ(listener->registerInterest(KEYBOARD_EVENT), 0);
    typeKeys(mouseReport(0, 10, 5, true) + mouseReport(0, 10, 5, false));
    input.getInput();
    typeKeys(mouseReport(2, 79, 23, true) + mouseReport(2, 79, 23, false));
    input.getInput();
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[0].action, LEFT_BUTTON_CLICK);
    EXPECT_EQ(clicks[0].x, 10);
    EXPECT_EQ(clicks[0].y, 5);
    EXPECT_EQ(clicks[1].action, RIGHT_BUTTON_CLICK);
    EXPECT_EQ(clicks[1].x, 79);
    EXPECT_EQ(clicks[1].y, 23);
    // A click is never passed on as a key.
    EXPECT_TRUE(keys.empty());
    EXPECT_TRUE(logMessages().empty());
}

// A click keeps its place among the keys of its frame. (Curses itself drops a
// click that keys follow within the same read, so none follow it here.)
TEST_F(Input, AClickKeepsItsPlaceAmongTheKeys) {
    ASSERT_EQ(listener->registerInterest(MOUSE_EVENT), 0);
    ASSERT_EQ(listener->registerInterest(KEYBOARD_EVENT), 0);
    std::vector<std::string> order;
    listener->reaction = [&order](Probe&, Event* e) {
        order.push_back(
            e->getType() == KEYBOARD_EVENT
                ? std::string(1, static_cast<char>(static_cast<EventKeyboard*>(e)->getKey()))
                : "click");
    };
    input.getInput();  // the listener asks for the mouse: reporting goes on
    typeKeys("aab" + mouseReport(0, 1, 1, true) + mouseReport(0, 1, 1, false));
    input.getInput();
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "click"}));
    // A click between two equal keys ends the run: both are delivered.
    typeKeys("b");
    input.getInput();
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "click", "b"}));
}

TEST_F(Input, APressWithoutAClickIsIgnoredQuietly) {
    ASSERT_EQ(listener->registerInterest(MOUSE_EVENT), 0);
    ASSERT_EQ(listener->registerInterest(KEYBOARD_EVENT), 0);
    typeKeys(mouseReport(0, 3, 3, true));
    for (int i = 0; i < 3; i++) {
        input.getInput();
    }
    // The middle button's click is not one the game knows either.
    typeKeys(mouseReport(1, 4, 4, true) + mouseReport(1, 4, 4, false));
    for (int i = 0; i < 3; i++) {
        input.getInput();
    }
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(keys.empty());
    EXPECT_TRUE(logMessages().empty());
}

// The terminal's mouse-reporting switch: xterm's "\033[?1000h" to start and
// "\033[?1000l" to stop, possibly with other modes in the same sequence.
bool switchesMouse(const std::string& bytes, char onOrOff) {
    const std::string start = "\033[?";
    for (std::size_t at = bytes.find(start); at != std::string::npos;
         at = bytes.find(start, at + 1)) {
        const std::size_t end = bytes.find_first_not_of("0123456789;", at + start.size());
        if (end == std::string::npos || bytes[end] != onOrOff) {
            continue;
        }
        const std::string modes =
            ";" + bytes.substr(at + start.size(), end - at - start.size()) + ";";
        if (modes.find(";1000;") != std::string::npos) {
            return true;
        }
    }
    return false;
}

class MouseReporting : public TerminalOutput {
  protected:
    Journal journal;
};

TEST_F(MouseReporting, OnlyWhileAnObjectListensToTheMouse) {
    Probe* typist = new Probe("typist", &journal);
    ASSERT_EQ(typist->registerInterest(KEYBOARD_EVENT), 0);
    frame();
    frame();
    EXPECT_FALSE(switchesMouse(written(), 'h')) << "reporting on with nobody listening";

    Probe* clicker = new Probe("clicker", &journal);
    ASSERT_EQ(clicker->registerInterest(MOUSE_EVENT), 0);
    frame();
    const std::string whileListening = written();
    EXPECT_TRUE(switchesMouse(whileListening, 'h'));
    EXPECT_FALSE(switchesMouse(whileListening, 'l'));

    ASSERT_EQ(clicker->unregisterInterest(MOUSE_EVENT), 0);
    frame();
    const std::string afterwards = written();
    EXPECT_TRUE(switchesMouse(afterwards.substr(whileListening.size()), 'l'));
    // A world clear drops the listeners: reporting goes off with them.
    ASSERT_EQ(clicker->registerInterest(MOUSE_EVENT), 0);
    frame();
    const std::string onAgain = written();
    WorldManager::getInstance().clear();
    frame();
    EXPECT_TRUE(switchesMouse(written().substr(onAgain.size()), 'l'));
}

// Writes what the input manager tells it into the journal; keeps the key
// "x" for itself, and hands the objects a "z" of its own after the reading.
class JournalWatcher : public InputWatcher {
  public:
    explicit JournalWatcher(Journal* journal) : journal(journal) {}

    void inputStarting() override { journal->push_back("starting"); }
    bool takeTerminalKey(int key, KeyAction) override {
        journal->push_back(std::string("terminal ") + static_cast<char>(key));
        return key == 'x';
    }
    void keyDelivering(int key, KeyAction) override {
        journal->push_back(std::string("delivering ") + static_cast<char>(key));
    }
    void inputRead() override {
        journal->push_back("read");
        InputManager::getInstance().deliverKey('z');
    }

  private:
    Journal* journal;
};

TEST_F(Input, AWatcherSeesTheFrameAndMayKeepKeysFromTheObjects) {
    ASSERT_EQ(listener->registerInterest(KEYBOARD_EVENT), 0);
    JournalWatcher watcher(&journal);
    input.setInputWatcher(&watcher);
    typeKeys("aaxb");
    input.getInput();
    input.setInputWatcher(nullptr);
    EXPECT_EQ(journal, (Journal{"starting", "terminal a", "delivering a", "listener:__keyboard__",
                                "terminal x", "terminal b", "delivering b", "listener:__keyboard__",
                                "read", "delivering z", "listener:__keyboard__"}))
        << "a run of one key is offered once, and a kept key reaches no object";
    EXPECT_EQ(keys, (std::vector<int>{'a', 'b', 'z'}));
}

class InputAfterShutDown : public WorldFixture {
  protected:
    Journal journal;
};

// After curses is stopped the standard screen is gone: reading must neither
// touch it nor deliver what was still pending.
TEST_F(InputAfterShutDown, ReadsNothing) {
    Probe* listener = new Probe("listener", &journal);
    {
        PseudoTerminal terminal;
        // Starting the input manager empties its table: register afterwards.
        startCurses(terminal.output(), terminal.input(), "xterm-256color");
        ASSERT_EQ(listener->registerInterest(KEYBOARD_EVENT), 0);
        terminal.type("kk");
        InputManager::getInstance().getInput();
        EXPECT_EQ(journal, (Journal{"listener:__keyboard__"}));
        stopCurses();
    }
    InputManager::getInstance().getInput();
    EXPECT_EQ(journal.size(), 1u);
}

// A replay plays on in tests and wherever no terminal is read.
TEST_F(InputAfterShutDown, AWatcherIsStillToldOfEachFrame) {
    Probe* listener = new Probe("listener", &journal);
    ASSERT_EQ(listener->registerInterest(KEYBOARD_EVENT), 0);
    JournalWatcher watcher(&journal);
    InputManager::getInstance().setInputWatcher(&watcher);
    InputManager::getInstance().getInput();
    InputManager::getInstance().setInputWatcher(nullptr);
    EXPECT_EQ(journal, (Journal{"starting", "read", "delivering z", "listener:__keyboard__"}));
}

// Tools and tests type keys where there is no terminal: the frame reads them
// as the terminal's, watcher and all.
TEST_F(InputAfterShutDown, TypedKeysAreReadAsTheTerminals) {
    Probe* listener = new Probe("listener", &journal);
    ASSERT_EQ(listener->registerInterest(KEYBOARD_EVENT), 0);
    JournalWatcher watcher(&journal);
    InputManager& input = InputManager::getInstance();
    input.setInputWatcher(&watcher);
    for (const int key : {'a', 'a', 'x', 'b'}) {
        input.typeKey(key);
    }
    input.getInput();
    input.setInputWatcher(nullptr);
    EXPECT_EQ(journal, (Journal{"starting", "terminal a", "delivering a", "listener:__keyboard__",
                                "terminal x", "terminal b", "delivering b", "listener:__keyboard__",
                                "read", "delivering z", "listener:__keyboard__"}));
}

TEST_F(InputAfterShutDown, KeysTypedForAFrameThatEndedTheGameAreDropped) {
    Probe* listener = new Probe("listener", &journal);
    ASSERT_EQ(listener->registerInterest(KEYBOARD_EVENT), 0);
    InputManager& input = InputManager::getInstance();
    input.typeKey('a');
    input.typeKey('b');
    listener->reaction = [](Probe&, Event*) { GameManager::getInstance().setGameOver(true); };
    input.getInput();
    GameManager::getInstance().setGameOver(false);
    input.getInput();
    EXPECT_EQ(journal, (Journal{"listener:__keyboard__"})) << "b belonged to the frame that ended";
}

}  // namespace
