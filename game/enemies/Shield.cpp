/*
 * Places a motionless shield beside the given position and uses up player bullets that collide
 * with it.
 */
#include "enemies/Shield.h"

#include "EventCollision.h"
#include "common/HelperFunctions.h"
#include "vocabulary/ObjectTypes.h"
#include "vocabulary/SpriteLabels.h"

Shield::Shield(const Position& position, int facingUp) {
    if (setSpriteOrWarn(this, "Shield", SHIELD_SPRITE)) {
        setType(SHIELD_TYPE);
        setSolidness(PASSABLE);
        setAltitude(4);
        setXVelocity(0);
        setYVelocity(0);
        const int row = facingUp ? position.getY() - 1 : position.getY() + 1;
        setPosition(Position(position.getX(), row));
    }
    // Set outside the sprite check, so a shield that failed to load its sprite is worth nothing
    // either.
    setPointValue(0);
}

int Shield::eventHandler(Event* event) {
    if (event->getType() == COLLISION_EVENT) {
        consumePlayerBullet(static_cast<const EventCollision*>(event));
    }
    return 0;
}
