#pragma once

#include "Object.h"

// A skyline picture drifting slowly left behind the play, drawn only between
// the walls. Enough of them to cover the world stand side by side, and one
// more: the one that has drifted out on the left takes its turn again right
// of the others, so the skyline never ends, at any width.
class BackgroundSkyline final : public Object {
  public:
    // How many stand side by side in the world.
    static int count();
    // Where the skyline stands that many pictures right of the world's first
    // (0: the first itself).
    static Position screenPlace(int picturesRight);

    explicit BackgroundSkyline(const Position& position);
    int eventHandler(Event* event) override;
};
