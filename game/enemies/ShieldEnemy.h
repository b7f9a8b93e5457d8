#pragma once

#include "enemies/AbstractEnemy.h"

class Shield;
class Tank;

// Level character "d": drifts in, immune, until it reaches the tank's column;
// there it stops for good, turns red, puts its shield towards the tank's side
// and fires fans of three bullets that way every 60 steps.
class ShieldEnemy : public AbstractEnemy {
  public:
    explicit ShieldEnemy(Position position);
    int eventHandler(Event* event) override;
    void spawn() override;

  private:
    void deploy();
    void fireFan();

    int fireCounter;  // steps towards the next fan, counted once deployed
    int facingUp;     // 1: shield above and fans upwards (the tank is not below)
    int deployed;     // 1 once stopped: vulnerable and firing
    Shield* shield;   // not owned: the world owns it; marked when the enemy dies
    Tank* tank;       // not owned; taken at activation
};
