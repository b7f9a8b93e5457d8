#pragma once

#include "Object.h"

// A screen-wide skyline drifting slowly left behind the play. Two of them,
// one screen apart, take turns so the skyline never ends.
class BackgroundSkyline : public Object {
  public:
    explicit BackgroundSkyline(Position position);
    int eventHandler(Event* event) override;
};
