#pragma once

#include "Cadence.h"
#include "enemies/AbstractEnemy.h"

// Level character "s": drifts across the screen firing one bullet straight up
// and one straight down every 60 steps.
class ShootingEnemy final : public AbstractEnemy {
  public:
    explicit ShootingEnemy(const Position& position);
    void spawn() override;

  private:
    void step() override;
    void collide(const EventCollision* collision) override;

    Cadence volleys;  // started at a random count, so enemies fire out of step
};
