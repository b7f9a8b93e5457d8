#pragma once

#include "enemies/AbstractEnemy.h"

// Level character "e": drifts across the screen and does nothing else.
class BasicEnemy : public AbstractEnemy {
  public:
    explicit BasicEnemy(Position position);
    int eventHandler(Event* event) override;
    void spawn() override;
};
