#pragma once

#include "Event.h"

inline const EventType ALARM_EVENT = "__alarm__";

// Sent by the world to an object whose alarm has gone off: the time it set
// the alarm for has passed.
class EventAlarm : public Event {
  public:
    EventAlarm();
};
