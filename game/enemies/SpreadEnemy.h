#pragma once

#include "enemies/AbstractEnemy.h"

// Level character "p": patrols the screen between columns 2 and W - 2 and
// every 120 steps fires eight bullets along the axes and the diagonals.
class SpreadEnemy : public AbstractEnemy {
  public:
    explicit SpreadEnemy(Position position);
    int eventHandler(Event* event) override;
    void spawn() override;

  private:
    int fireCounter;  // steps towards the next volley
};
