#pragma once

#include "Object.h"

// The floor or the ceiling: an immovable blocking bar across the screen. It
// does nothing itself; what touches it reacts to its type.
class Wall final : public Object {
  public:
    // The row of the ceiling, and that of the floor on a view of this height.
    static constexpr int CEILING_ROW = 2;
    static int floorRow(int viewHeight);

    explicit Wall(int y);
};
