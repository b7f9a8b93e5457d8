#include "enemies/DroneEnemy.h"

#include "WorldManager.h"
#include "common/HelperFunctions.h"
#include "vocabulary/ObjectTypes.h"
#include "vocabulary/SpriteLabels.h"

namespace {

const float SPEED = 0.5f;  // on each axis

}  // namespace

DroneEnemy::DroneEnemy(const Position& position, int dx, int dy) {
    setType(DRONE_ENEMY_TYPE);
    setPosition(position);
    setXVelocity(static_cast<float>(dx) * SPEED);
    setYVelocity(static_cast<float>(dy) * SPEED);
    setPointValue(POINTS);
    // Created inside the world, a drone never gets the event that activates enemies.
    spawn();
}

void DroneEnemy::spawn() { activate("DroneEnemy", DRONE_ENEMY_SPRITE, true); }

void DroneEnemy::step() { applyEdgeBounce(); }

void DroneEnemy::collide(const EventCollision* collision) {
    if (collisionInvolves(collision, WALL_TYPE)) {
        // Stay just short of the wall, then run along it.
        WorldManager::getInstance().setMove(false);
        setYVelocity(0);
        setXVelocity(getXVelocity() < 0 ? -SPEED : SPEED);
        return;
    }
    applyKillRule(collision);
}
