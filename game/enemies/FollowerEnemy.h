#pragma once

#include "enemies/AbstractEnemy.h"

class Tank;

// Level character "f": lives on the tank's side of the screen (ceiling or
// floor), keeps to the tank's column at 0.7 a step, and follows the tank's
// flips once it has disagreed with the tank's side for 45 steps.
class FollowerEnemy final : public AbstractEnemy {
  public:
    explicit FollowerEnemy(const Position& position);
    void spawn() override;

  private:
    void step() override;
    void collide(const EventCollision* collision) override;
    void flipToTankSide();
    void chaseTankColumn();

    int flipCounter;  // steps of disagreement since the last flip; agreement does not reset it
    Tank* tank;       // not owned; taken at activation
    int orientation;  // an Orientation: the side of the screen it keeps to
};
