#include <curses.h>
#include <poll.h>

#include <string>
#include <vector>

#include "CursesFixture.h"
#include "EventKeyboard.h"
#include "EventMouse.h"
#include "InputManager.h"
#include "Probe.h"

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

TEST_F(Input, OneKeyPerFrameInTheOrderTyped) {
    ASSERT_EQ(listener->registerInterest(KEYBOARD_EVENT), 0);
    typeKeys("ab" + keySequence("kcuu1"));
    input.getInput();
    EXPECT_EQ(keys, (std::vector<int>{'a'}));
    input.getInput();
    EXPECT_EQ(keys, (std::vector<int>{'a', 'b'}));
    input.getInput();
    EXPECT_EQ(keys, (std::vector<int>{'a', 'b', KEY_UP}));
    input.getInput();
    EXPECT_EQ(keys.size(), 3u);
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
        pollfd ready{fileno(terminal.input()), POLLIN, 0};
        poll(&ready, 1, 2000);
        InputManager::getInstance().getInput();
        EXPECT_EQ(journal, (Journal{"listener:__keyboard__"}));
        stopCurses();
    }
    InputManager::getInstance().getInput();
    EXPECT_EQ(journal.size(), 1u);
}

}  // namespace
