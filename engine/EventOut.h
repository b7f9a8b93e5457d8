#pragma once

#include "Event.h"

inline const EventType OUT_EVENT = "__out__";

// Sent to an object whose box stops overlapping the world boundary.
class EventOut : public Event {
  public:
    EventOut();
};
