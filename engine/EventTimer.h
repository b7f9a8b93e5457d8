#pragma once

#include "Event.h"

inline const EventType TIMER_EVENT = "__timer__";

// Sent by a timer that ran out; receivers tell timers apart by the label.
class EventTimer : public Event {
  public:
    explicit EventTimer(std::string label);

    std::string getTimerLabel() const;
    void setTimerLabel(std::string label);

  private:
    std::string timerLabel;
};
