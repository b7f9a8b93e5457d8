#pragma once

#include "Event.h"

inline const EventType MOUSE_EVENT = "__mouse__";

enum MouseActionList {
    LEFT_BUTTON_CLICK = 0,   // first button clicked
    RIGHT_BUTTON_CLICK = 2,  // third button clicked
};

// A click, in screen cells as curses reports them.
class EventMouse : public Event {
  public:
    EventMouse();
    EventMouse(MouseActionList action, int x, int y);

    MouseActionList getMouseAction() const;
    void setMouseAction(MouseActionList action);
    int getMouseX() const;
    void setMouseX(int x);
    int getMouseY() const;
    void setMouseY(int y);

  private:
    MouseActionList mouseAction;
    int mouseX;
    int mouseY;
};
