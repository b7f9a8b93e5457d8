#pragma once

#include "enemies/AbstractEnemy.h"

// Launched in pairs by a pinwheel: flies diagonally until its next move would
// touch a wall, then runs along that wall, patrolling between the edges.
// Final: its constructor calls its own spawn().
class DroneEnemy final : public AbstractEnemy {
  public:
    static constexpr int POINTS = 250;  // for shooting one down

    // dx and dy are -1 or 1: the diagonal, at half a cell per step on each axis.
    DroneEnemy(const Position& position, int dx, int dy);
    void spawn() override;

  private:
    void step() override;
    void collide(const EventCollision* collision) override;
};
