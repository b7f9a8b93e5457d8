#pragma once

#include "Object.h"
#include "vocabulary/Orientation.h"

// The directions of the tank's turret, numbered as the tank's frames.
enum FireDirection {
    FIRE_FORWARD_RIGHT = 0,
    FIRE_STRAIGHT = 1,
    FIRE_FORWARD_LEFT = 2,
};

// The tank's shot: away from the surface the tank stands on, forward-right,
// straight or forward-left. Vanishes at a wall or the edge of the world;
// enemies decide what a hit does.
class PlayerBullet final : public Object {
  public:
    // Fired from a tank at that position and Orientation in a FireDirection.
    // The tank hands these over, so the bullet need not know the tank.
    PlayerBullet(const Position& tankPosition, Orientation tankOrientation,
                 FireDirection direction);
    int eventHandler(Event* event) override;
};
