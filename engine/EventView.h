#pragma once

#include "Event.h"

inline const EventType VIEW_EVENT = "__view__";

// Changes the on-screen counter whose label equals the tag: with delta the
// value is added, without it replaces the counter's value.
class EventView : public Event {
  public:
    EventView();
    EventView(std::string tag, int value, bool delta);

    std::string getTag() const;
    void setTag(std::string tag);
    int getValue() const;
    void setValue(int value);
    bool getDelta() const;
    void setDelta(bool delta);

  private:
    std::string tag;
    int value;
    bool delta;
};
