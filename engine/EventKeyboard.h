#pragma once

#include "Event.h"

inline const std::string KEYBOARD_EVENT = "__keyboard__";

// One key, with the code exactly as curses returned it (keypad translation on).
class EventKeyboard : public Event {
  public:
    EventKeyboard();
    explicit EventKeyboard(int key);

    int getKey() const;
    void setKey(int key);

  private:
    int key;
};
