#pragma once

#include "Event.h"

inline const EventType STEP_EVENT = "__step__";

// Sent once per frame to the objects registered for it.
class EventStep : public Event {
  public:
    EventStep();
};
