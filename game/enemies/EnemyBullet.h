#pragma once

#include "Object.h"

// The enemies' projectile: flies straight with the velocity its firer gives
// it, hurts the tank on contact (the tank knows its type) and vanishes at a
// wall or the edge of the world. Nothing else stops it.
class EnemyBullet final : public Object {
  public:
    // A bullet at the firer's position, still at rest.
    explicit EnemyBullet(Object* firer);
    int eventHandler(Event* event) override;

    // A bullet from the firer with its velocity set, vertical first.
    static void fire(Object* firer, float yVelocity, float xVelocity);
};
