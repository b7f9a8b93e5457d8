#pragma once

#include "Event.h"

inline const EventType KEYBOARD_EVENT = "__keyboard__";

// What happened to a key. A terminal that reports releases says whether a
// key went down or repeats while held, and when it comes up; any other
// terminal only says that a key was typed.
enum class KeyAction {
    TYPED,     // from a terminal that reports no releases: down, or repeated
    PRESSED,   // went down
    REPEATED,  // repeated while held
    RELEASED,  // came up; never sent to the objects as an event
};

// One key, with the code exactly as curses returns it (keypad translation on):
// a character's code, or curses' number for a key that is not a character.
class EventKeyboard : public Event {
  public:
    // The codes of the keys that are not characters, with the numbers curses
    // gives them (its header stays out of here; the input manager checks
    // that the numbers agree).
    enum KeyCode : int {
        ENTER = 13,   // carriage return: no newline translation
        ESCAPE = 27,  // Esc alone, once the short wait for a sequence has passed
        ARROW_DOWN = 258,
        ARROW_UP = 259,
        ARROW_LEFT = 260,
        ARROW_RIGHT = 261,
        HOME = 262,
        BACKSPACE = 263,
        FUNCTION_0 = 264,  // F1 is FUNCTION_0 + 1, and so on
        DELETE = 330,
        INSERT = 331,
        PAGE_DOWN = 338,
        PAGE_UP = 339,
        END = 360,
    };

    EventKeyboard();
    explicit EventKeyboard(int key, KeyAction action = KeyAction::TYPED);

    int getKey() const;
    void setKey(int key);
    // TYPED, PRESSED or REPEATED.
    KeyAction getAction() const;
    // The key with the letters A to Z given as a to z, for screens that take
    // a letter in either case.
    int getLowerCaseKey() const;
    // The same for a key code read without an event.
    static int toLowerCase(int key);

  private:
    int key;
    KeyAction action;
};
