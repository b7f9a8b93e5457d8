#include "enemies/DroneEnemy.h"

#include "EventCollision.h"
#include "EventStep.h"
#include "WorldManager.h"
#include "common/HelperFunctions.h"
#include "vocabulary/ObjectTypes.h"
#include "vocabulary/SpriteLabels.h"

DroneEnemy::DroneEnemy(Position position, int dx, int dy) {
    setType(DRONE_ENEMY_TYPE);
    setPosition(position);
    setXVelocity(dx * 0.5f);
    setYVelocity(dy * 0.5f);
    setPointValue(250);
    // Created inside the world, a drone never gets the event that activates enemies.
    spawn();
}

void DroneEnemy::spawn() { activate("DroneEnemy", DRONE_ENEMY_SPRITE, true); }

int DroneEnemy::eventHandler(Event* event) {
    AbstractEnemy::eventHandler(event);
    const std::string type = event->getType();
    if (type == STEP_EVENT) {
        applyEdgeBounce();
        return 1;
    }
    if (type != COLLISION_EVENT) {
        return 0;
    }
    const EventCollision* collision = static_cast<const EventCollision*>(event);
    if (collisionInvolves(collision, WALL_TYPE)) {
        // Stay just short of the wall, then run along it.
        WorldManager::getInstance().setMove(false);
        setYVelocity(0);
        setXVelocity(getXVelocity() < 0 ? -0.5 : 0.5);
        return 1;
    }
    if (collisionInvolves(collision, PLAYER_BULLET_TYPE)) {
        applyKillRule(collision);
        return 1;
    }
    return 0;
}
