#pragma once

#include "Event.h"

inline const EventType IN_EVENT = "__in__";

// Sent to an object whose box starts overlapping the world boundary again.
class EventIn : public Event {
  public:
    EventIn();
};
