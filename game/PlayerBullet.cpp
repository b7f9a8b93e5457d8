/*
 * Launches a bullet from the tank, straight or diagonally, and has it deleted when it leaves the
 * world or meets a wall.
 */
#include "PlayerBullet.h"

#include "EventCollision.h"
#include "EventOut.h"
#include "HelperFunctions.h"
#include "Tank.h"
#include "Wall.h"
#include "WorldManager.h"

PlayerBullet::PlayerBullet(int direction) {
    Sprite* sprite = lookUpSprite("PlayerBullet", "player_bullet_spr");
    if (!sprite) {
        return;
    }
    setSprite(sprite, true);
    const Tank* tank = getTank();
    setType(PLAYER_BULLET_TYPE);
    setSolidness(PASSABLE);
    setAltitude(4);
    if (!tank) {
        return;
    }
    const Position at = tank->getPosition();
    setPosition(at);
    // Rows grow downwards, so orientation 1 fires up and any other fires down.
    setYVelocity(tank->getOrientation() == 1 ? -1 : 1);
    setXVelocity(0);
    // Directions 0 and 2 start one column aside and drift that way; others fly straight. From (10,
    // 20) with orientation 1, direction 0 starts at (11, 20) with velocity (1, -1).
    if (direction == 0) {
        setPosition(Position(at.getX() + 1, at.getY()));
        setXVelocity(1);
    } else if (direction == 2) {
        setPosition(Position(at.getX() - 1, at.getY()));
        setXVelocity(-1);
    }
}

int PlayerBullet::eventHandler(Event* event) {
    const std::string type = event->getType();
    if (type == OUT_EVENT) {
        WorldManager::getInstance().markForDelete(this);
        return 1;
    }
    if (type == COLLISION_EVENT) {
        if (collisionInvolves(static_cast<const EventCollision*>(event), WALL_TYPE)) {
            WorldManager::getInstance().markForDelete(this);
        }
        return 1;
    }
    return 0;
}
