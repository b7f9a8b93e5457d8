#pragma once

#include "enemies/AbstractEnemy.h"

// What a bomb leaves when it goes off: it seeks the middle row while its
// animation plays, then holds its eighth frame and sweeps sideways at two
// columns a step until it leaves the world.
class BombFlame final : public AbstractEnemy {
  public:
    // Sweeps left when sweepsLeft is non-zero, else right.
    BombFlame(const Position& position, int sweepsLeft);
    int eventHandler(Event* event) override;

  private:
    // Called from its own handler: the flame keeps none of the base's rules.
    void step() override;

    int leftward;  // non-zero: sweeps left
};
