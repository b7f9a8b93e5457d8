/*
 * Gives the hooks passive defaults, so a watcher that overrides none keeps no key from the
 * objects.
 */
#include "InputWatcher.h"

InputWatcher::~InputWatcher() = default;

void InputWatcher::inputStarting() {}

bool InputWatcher::takeTerminalKey(int, KeyAction) { return false; }

void InputWatcher::keyDelivering(int, KeyAction) {}

void InputWatcher::inputRead() {}
