#pragma once

#include "Object.h"

class Tank;

// Drawn against the tank's running surface, one row beyond the tank; it
// follows the tank every step and stops the tank's flip at a wall.
class TankTreads final : public Object {
  public:
    TankTreads();
    int eventHandler(Event* event) override;

  private:
    Tank* tank;  // not owned; found when the treads are built
};

// The world's treads: the last object of type "Tank Treads" in the world list, or null.
TankTreads* getTankTreads();
