#pragma once

#include "enemies/AbstractEnemy.h"

// Level character "e": drifts across the screen and does nothing else.
class BasicEnemy final : public AbstractEnemy {
  public:
    explicit BasicEnemy(const Position& position);
    void spawn() override;

  private:
    void collide(const EventCollision* collision) override;
};
