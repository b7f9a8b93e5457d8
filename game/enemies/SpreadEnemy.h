#pragma once

#include "Cadence.h"
#include "enemies/AbstractEnemy.h"

// Level character "p": patrols the screen between columns 2 and W - 2 and
// every 120 steps fires eight bullets along the axes and the diagonals.
class SpreadEnemy final : public AbstractEnemy {
  public:
    explicit SpreadEnemy(const Position& position);
    void spawn() override;

  private:
    void step() override;
    void collide(const EventCollision* collision) override;

    Cadence volleys;  // started at a random count, so enemies fire out of step
};
