#pragma once

#include "enemies/AbstractEnemy.h"

// Dropped by a bomb enemy: falls until it touches a wall, lies there ticking
// faster and faster, and goes off as a flame 120 steps after landing.
class Bomb final : public AbstractEnemy {
  public:
    explicit Bomb(const Position& position);
    int eventHandler(Event* event) override;

  private:
    void land();
    void tick();

    int fuseCounter;  // steps since landing
    int leftward;     // 1: the flame will sweep left, 0: right
};
