#include "InputWatcher.h"

InputWatcher::~InputWatcher() = default;

void InputWatcher::inputStarting() {}

bool InputWatcher::takeTerminalKey(int) { return false; }

void InputWatcher::keyDelivering(int) {}

void InputWatcher::inputRead() {}
