#pragma once

#include "enemies/AbstractEnemy.h"

// Launched in pairs by a pinwheel: flies diagonally until its next move would
// touch a wall, then runs along that wall, patrolling between the edges.
class DroneEnemy : public AbstractEnemy {
  public:
    // dx and dy are -1 or 1: the diagonal, at half a cell per step on each axis.
    DroneEnemy(Position position, int dx, int dy);
    int eventHandler(Event* event) override;
    void spawn() override;
};
