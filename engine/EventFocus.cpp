/*
 * Carries one flag, set at construction and fixed from then on.
 */
#include "EventFocus.h"

EventFocus::EventFocus(bool focused) : Event(FOCUS_EVENT), focused(focused) {}

bool EventFocus::isFocused() const { return focused; }
