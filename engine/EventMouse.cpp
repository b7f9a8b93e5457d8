#include "EventMouse.h"

EventMouse::EventMouse() : mouseAction(LEFT_BUTTON_CLICK), mouseX(0), mouseY(0) {
    setType(MOUSE_EVENT);
}

EventMouse::EventMouse(MouseActionList action, int x, int y)
    : mouseAction(action), mouseX(x), mouseY(y) {
    setType(MOUSE_EVENT);
}

MouseActionList EventMouse::getMouseAction() const { return mouseAction; }

void EventMouse::setMouseAction(MouseActionList action) { mouseAction = action; }

int EventMouse::getMouseX() const { return mouseX; }

void EventMouse::setMouseX(int x) { mouseX = x; }

int EventMouse::getMouseY() const { return mouseY; }

void EventMouse::setMouseY(int y) { mouseY = y; }
