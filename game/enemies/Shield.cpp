#include "enemies/Shield.h"

#include "EventCollision.h"
#include "common/HelperFunctions.h"

Shield::Shield(Position position, int facingUp) {
    if (Sprite* sprite = lookUpSprite("Shield", "shield_spr")) {
        setSprite(sprite, true);
        setType("Shield");
        setSolidness(PASSABLE);
        setAltitude(4);
        setXVelocity(0);
        setYVelocity(0);
        const int row = facingUp ? position.getY() - 1 : position.getY() + 1;
        setPosition(Position(position.getX(), row));
    }
    setPointValue(0);
}

int Shield::eventHandler(Event* event) {
    if (event->getType() == COLLISION_EVENT) {
        consumePlayerBullet(static_cast<const EventCollision*>(event));
    }
    return 0;
}
