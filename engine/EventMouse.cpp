/*
 * Carries one click's button and cell, each of which can be changed on its own after construction.
 */
#include "EventMouse.h"

// A default event reads as a left click at column 0, row 0, as no action stands for none.
EventMouse::EventMouse()
    : Event(MOUSE_EVENT), mouseAction(LEFT_BUTTON_CLICK), mouseX(0), mouseY(0) {}

// Column before row, as every cell in the engine.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
EventMouse::EventMouse(MouseActionList action, int x, int y)
    : Event(MOUSE_EVENT), mouseAction(action), mouseX(x), mouseY(y) {}

MouseActionList EventMouse::getMouseAction() const { return mouseAction; }

void EventMouse::setMouseAction(MouseActionList action) { mouseAction = action; }

int EventMouse::getMouseX() const { return mouseX; }

void EventMouse::setMouseX(int x) { mouseX = x; }

int EventMouse::getMouseY() const { return mouseY; }

void EventMouse::setMouseY(int y) { mouseY = y; }
