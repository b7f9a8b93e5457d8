#include "InputManager.h"

#include <curses.h>

#include "EventKeyboard.h"
#include "EventMouse.h"
#include "LogManager.h"

static_assert(EventKeyboard::ARROW_DOWN == KEY_DOWN && EventKeyboard::ARROW_UP == KEY_UP &&
                  EventKeyboard::ARROW_LEFT == KEY_LEFT && EventKeyboard::ARROW_RIGHT == KEY_RIGHT,
              "the keyboard event's key codes are those of curses");

InputManager::InputManager() = default;

InputManager::~InputManager() = default;

InputManager& InputManager::getInstance() {
    static InputManager inputMan;
    return inputMan;
}

bool InputManager::isValid(std::string eventType) {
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
    mousemask(0xfffffff, nullptr);
    return Manager::startUp();
}

void InputManager::shutDown() {}

int InputManager::readInput() {
    if (!stdscr) {
        return NO_KEY;
    }
    const int key = wgetch(stdscr);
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
    const int key = readInput();
    if (key == NO_KEY) {
        return;
    }
    if (key != KEY_MOUSE) {
        EventKeyboard keyboard(key);
        onEvent(&keyboard);
        return;
    }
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
