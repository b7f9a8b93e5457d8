#pragma once

#include "Event.h"

inline const EventType FOCUS_EVENT = "__focus__";

// The terminal's window gained or lost the keyboard's focus, for terminals
// that report it.
class EventFocus : public Event {
  public:
    explicit EventFocus(bool focused);

    // True when the window has the focus now.
    bool isFocused() const;

  private:
    bool focused;
};
