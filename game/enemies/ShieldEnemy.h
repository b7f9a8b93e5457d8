#pragma once

#include "Cadence.h"
#include "enemies/AbstractEnemy.h"

class Shield;
class Tank;

// Level character "d": drifts in, immune, until it reaches the tank's column;
// there it stops for good, turns red, puts its shield towards the tank's side
// and fires fans of three bullets that way every 60 steps.
class ShieldEnemy final : public AbstractEnemy {
  public:
    static constexpr int POINTS = 750;  // for shooting one down

    explicit ShieldEnemy(const Position& position);
    void spawn() override;

  private:
    void step() override;
    void collide(const EventCollision* collision) override;
    void deploy();
    void fireFan();

    Cadence fans;    // counted once deployed, from a random start
    int facingUp;    // 1: shield above and fans upwards (the tank is not below)
    int deployed;    // 1 once stopped: vulnerable and firing
    Shield* shield;  // not owned: the world owns it; marked when the enemy dies
    Tank* tank;      // not owned; taken at activation
};
