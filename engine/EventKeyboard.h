#pragma once

#include "Event.h"

inline const EventType KEYBOARD_EVENT = "__keyboard__";

// One key, with the code exactly as curses returned it (keypad translation on).
class EventKeyboard : public Event {
  public:
    // The codes of the keys that are not characters, with the numbers curses
    // gives them (its header stays out of here; the input manager checks
    // that the numbers agree).
    enum KeyCode : int {
        ESCAPE = 27,  // Esc alone, once the short wait for a sequence has passed
        ARROW_DOWN = 258,
        ARROW_UP = 259,
        ARROW_LEFT = 260,
        ARROW_RIGHT = 261,
    };

    EventKeyboard();
    explicit EventKeyboard(int key);

    int getKey() const;
    void setKey(int key);
    // The key with the letters A to Z given as a to z, for screens that take
    // a letter in either case.
    int getLowerCaseKey() const;
    // The same for a key code read without an event.
    static int toLowerCase(int key);

  private:
    int key;
};
