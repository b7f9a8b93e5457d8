#pragma once

#include <string>

#include "Object.h"

inline const std::string PLAYER_BULLET_TYPE = "Player Bullet";

// The tank's shot: away from the surface the tank stands on, forward-right,
// straight or forward-left. Vanishes at a wall or the edge of the world;
// enemies decide what a hit does.
class PlayerBullet : public Object {
  public:
    explicit PlayerBullet(int direction);
    int eventHandler(Event* event) override;
};
