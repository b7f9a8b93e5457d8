#include "EventKeyboard.h"

EventKeyboard::EventKeyboard() : Event(KEYBOARD_EVENT), key(0) {}

EventKeyboard::EventKeyboard(int key) : Event(KEYBOARD_EVENT), key(key) {}

int EventKeyboard::getKey() const { return key; }

void EventKeyboard::setKey(int newKey) { key = newKey; }

int EventKeyboard::getLowerCaseKey() const { return toLowerCase(key); }

int EventKeyboard::toLowerCase(int key) { return key >= 'A' && key <= 'Z' ? key - 'A' + 'a' : key; }
