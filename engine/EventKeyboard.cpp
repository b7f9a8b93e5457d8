/*
 * Carries a key's code and action; setKey changes the code alone.
 */
#include "EventKeyboard.h"

EventKeyboard::EventKeyboard() : Event(KEYBOARD_EVENT), key(0), action(KeyAction::TYPED) {}

EventKeyboard::EventKeyboard(int key, KeyAction action)
    : Event(KEYBOARD_EVENT), key(key), action(action) {}

int EventKeyboard::getKey() const { return key; }

void EventKeyboard::setKey(int newKey) { key = newKey; }

KeyAction EventKeyboard::getAction() const { return action; }

int EventKeyboard::getLowerCaseKey() const { return toLowerCase(key); }

// Only the ASCII capitals change: 'Q' (81) becomes 113, while ARROW_UP (259) comes back as it is.
int EventKeyboard::toLowerCase(int key) { return key >= 'A' && key <= 'Z' ? key - 'A' + 'a' : key; }
