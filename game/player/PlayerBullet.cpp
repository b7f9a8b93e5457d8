#include "player/PlayerBullet.h"

#include "common/HelperFunctions.h"
#include "player/Tank.h"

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
    setYVelocity(tank->getOrientation() == 1 ? -1 : 1);
    setXVelocity(0);
    if (direction == 0) {
        setPosition(Position(at.getX() + 1, at.getY()));
        setXVelocity(1);
    } else if (direction == 2) {
        setPosition(Position(at.getX() - 1, at.getY()));
        setXVelocity(-1);
    }
}

int PlayerBullet::eventHandler(Event* event) { return handleShotEvent(this, event); }
