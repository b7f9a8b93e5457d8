#pragma once

#include "Object.h"

// The floor or the ceiling: an immovable blocking bar across the screen. It
// does nothing itself; what touches it reacts to its type.
class Wall final : public Object {
  public:
    explicit Wall(int y);
};
