#include "EventKeyboard.h"

EventKeyboard::EventKeyboard() : key(0) { setType(KEYBOARD_EVENT); }

EventKeyboard::EventKeyboard(int key) : key(key) { setType(KEYBOARD_EVENT); }

int EventKeyboard::getKey() const { return key; }

void EventKeyboard::setKey(int newKey) { key = newKey; }

int EventKeyboard::getLowerCaseKey() const {
    return key >= 'A' && key <= 'Z' ? key - 'A' + 'a' : key;
}
