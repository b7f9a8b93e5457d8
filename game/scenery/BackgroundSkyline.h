#pragma once

#include "Object.h"

// A screen-wide skyline drifting slowly left behind the play, drawn only
// between the walls. Two of them, one screen apart, take turns so the
// skyline never ends.
class BackgroundSkyline final : public Object {
  public:
    // Where a skyline stands that shows on the screen that many screens to
    // the right of the world's first (0: the first itself).
    static Position screenPlace(int screensRight);

    explicit BackgroundSkyline(const Position& position);
    int eventHandler(Event* event) override;
};
