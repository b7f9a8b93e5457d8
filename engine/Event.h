#pragma once

#include <string>

#include "EventType.h"

inline const EventType UNDEFINED_EVENT = "__undefined__";

// Base of every event: a value built on the sender's stack and handed to
// handlers by pointer for the length of one delivery.
class Event {
  public:
    Event();
    virtual ~Event();

    const EventType& getType() const;
    void setType(const EventType& type);

  protected:
    // For the kinds, which each name their own type.
    explicit Event(const EventType& type);

  private:
    EventType type;
};
