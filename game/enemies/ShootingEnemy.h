#pragma once

#include "enemies/AbstractEnemy.h"

// Level character "s": drifts across the screen firing one bullet straight up
// and one straight down every 60 steps.
class ShootingEnemy : public AbstractEnemy {
  public:
    explicit ShootingEnemy(Position position);
    int eventHandler(Event* event) override;
    void spawn() override;

  private:
    int fireCounter;  // steps towards the next volley
};
