#include "InputManager.h"

#include <curses.h>
#include <poll.h>
#include <sys/ioctl.h>

#include "EventKeyboard.h"
#include "EventMouse.h"
#include "GameManager.h"
#include "GraphicsManager.h"
#include "InputWatcher.h"
#include "LogManager.h"
#include "Object.h"
#include "WorldManager.h"

static_assert(EventKeyboard::ARROW_DOWN == KEY_DOWN && EventKeyboard::ARROW_UP == KEY_UP &&
                  EventKeyboard::ARROW_LEFT == KEY_LEFT && EventKeyboard::ARROW_RIGHT == KEY_RIGHT,
              "the keyboard event's key codes are those of curses");

namespace {

// How long a lone Esc waits for the rest of an escape sequence: long enough
// for arrow keys to arrive whole, short enough never to stall a frame.
const int ESCAPE_DELAY_MS = 25;

// A bound on one frame's work however fast input arrives; the rest waits.
const int MAX_INPUTS_PER_FRAME = 256;

}  // namespace

InputManager::InputManager()
    : mouseReporting(false), inputEnded(false), inputMayBePending(false), watcher(nullptr) {}

InputManager::~InputManager() = default;

InputManager& InputManager::getInstance() {
    static InputManager inputMan;
    return inputMan;
}

bool InputManager::isValid(const EventType& eventType) {
    if (eventType == KEYBOARD_EVENT || eventType == MOUSE_EVENT) {
        return true;
    }
    LogManager::getInstance().writeLog("InputManager::isValid: Event '%s' is not recognized",
                                       eventType.c_str());
    return false;
}

int InputManager::startUp() {
    noecho();
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    cbreak();
    nonl();
    curs_set(0);
    keypad(stdscr, TRUE);
    set_escdelay(ESCAPE_DELAY_MS);
    // A new screen reports no mouse until an object asks for it.
    mouseReporting = false;
    inputEnded = false;
    return Manager::startUp();
}

void InputManager::shutDown() {}

bool InputManager::shouldDeliverTo(const Object* object) const {
    return !WorldManager::getInstance().isPaused() || object->isActiveWhilePaused();
}

int InputManager::readInput() {
    if (!typedKeys.empty()) {
        const int key = typedKeys.front();
        typedKeys.pop_front();
        return key;
    }
    if (!stdscr) {
        return NO_KEY;
    }
    const int key = wgetch(stdscr);
    inputMayBePending = key != ERR;
    if (key == ERR) {
        checkForEndOfInput();
    }
    return key == ERR || key == KEY_RESIZE ? NO_KEY : key;
}

int InputManager::getKey() {
    const int key = readInput();
    if (key == KEY_MOUSE) {
        MEVENT dropped;
        getmouse(&dropped);
        return NO_KEY;
    }
    return key;
}

void InputManager::getInput() {
    const GameManager& game = GameManager::getInstance();
    if (watcher) {
        watcher->inputStarting();
    }
    readTerminalInput();
    // What was typed for this frame and not read (the game ended) is no
    // input of the next.
    typedKeys.clear();
    if (watcher && !game.getGameOver()) {
        watcher->inputRead();
    }
}

void InputManager::readTerminalInput() {
    if (stdscr) {
        matchMouseReporting();
    }
    const GameManager& game = GameManager::getInstance();
    int previousKey = NO_KEY;
    for (int count = 0; count < MAX_INPUTS_PER_FRAME && !game.getGameOver(); count++) {
        // After a resize the rest waits for the next frame, when the screen
        // has been laid out for the new size.
        const int key = readInput();
        if (key == NO_KEY) {
            return;
        }
        if (key == KEY_MOUSE) {
            deliverMouseReport();
        } else if (key != previousKey && !isTakenByWatcher(key)) {
            // Auto-repeat faster than the frame rate never queues up.
            deliverKey(key);
        }
        previousKey = key;
    }
}

void InputManager::matchMouseReporting() {
    const bool wanted = findEvent(MOUSE_EVENT) >= 0;
    if (wanted != mouseReporting) {
        mousemask(wanted ? ALL_MOUSE_EVENTS : 0, nullptr);
        mouseReporting = wanted;
    }
}

bool InputManager::isTakenByWatcher(int key) const {
    return watcher && watcher->takeTerminalKey(key);
}

void InputManager::deliverKey(int key) {
    if (watcher) {
        watcher->keyDelivering(key);
    }
    EventKeyboard keyboard(key);
    onEvent(&keyboard);
}

void InputManager::typeKey(int key) { typedKeys.push_back(key); }

void InputManager::deliverMouseReport() {
    MEVENT report;
    if (getmouse(&report) == ERR) {
        LogManager::getInstance().writeLog(
            "InputManager::getInput(): Unable to get mouse event information");
        return;
    }
    MouseActionList action;
    if (report.bstate & BUTTON1_CLICKED) {
        action = LEFT_BUTTON_CLICK;
    } else if (report.bstate & BUTTON3_CLICKED) {
        action = RIGHT_BUTTON_CLICK;
    } else {
        return;
    }
    EventMouse mouse(action, report.x, report.y);
    onEvent(&mouse);
}

bool InputManager::hasInputEnded() const { return inputEnded; }

void InputManager::setInputWatcher(InputWatcher* newWatcher) { watcher = newWatcher; }

// curses gives ERR both when no key is pending and when the input has ended;
// only the descriptor tells them apart: hung up, or ready to read with
// nothing in it (end of file).
void InputManager::checkForEndOfInput() {
    const int descriptor = GraphicsManager::getInstance().getInputDescriptor();
    pollfd ready{descriptor, POLLIN, 0};
    if (inputEnded || descriptor < 0 || poll(&ready, 1, 0) <= 0) {
        return;
    }
    bool ended = (ready.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
    if (!ended) {
        // Bytes that arrived since curses looked are keys for the next frame;
        // a file (no count to ask for) is at its end.
        int pending = 0;
        ended = ioctl(descriptor, FIONREAD, &pending) != 0 || pending == 0;
    }
    if (ended) {
        inputEnded = true;
        LogManager::getInstance().writeLog(
            "InputManager::getInput(): The input has ended; no key can come any more");
    }
}

void InputManager::waitForInput(long microseconds) {
    const int descriptor = GraphicsManager::getInstance().getInputDescriptor();
    if (descriptor < 0 || inputMayBePending) {
        return;
    }
    pollfd keys{descriptor, POLLIN, 0};
    poll(&keys, 1, static_cast<int>(microseconds / 1000));
}
