/*
 * Sets up a shot at the tank's position, with its course fixed by the tank's orientation and the
 * fire direction; its events go to handleShotEvent.
 */
#include "player/PlayerBullet.h"

#include "common/HelperFunctions.h"
#include "vocabulary/ObjectTypes.h"
#include "vocabulary/SpriteLabels.h"

namespace {

const float SPEED = 1;  // on each axis it moves along

}  // namespace

PlayerBullet::PlayerBullet(const Position& tankPosition, Orientation tankOrientation,
                           FireDirection direction) {
    // Without its sprite the shot gets no type, place or speed from here.
    if (!setSpriteOrWarn(this, "PlayerBullet", PLAYER_BULLET_SPRITE)) {
        return;
    }
    setType(PLAYER_BULLET_TYPE);
    setSolidness(PASSABLE);
    setAltitude(4);
    setPosition(tankPosition);
    setYVelocity(tankOrientation == ON_FLOOR ? -SPEED : SPEED);
    setXVelocity(0);
    // A diagonal shot starts one column to its side: from column 20, right starts at 21 and left
    // at 19. Any other direction keeps the tank's column and goes straight.
    if (direction == FIRE_FORWARD_RIGHT) {
        setPosition(Position(tankPosition.getX() + 1, tankPosition.getY()));
        setXVelocity(SPEED);
    } else if (direction == FIRE_FORWARD_LEFT) {
        setPosition(Position(tankPosition.getX() - 1, tankPosition.getY()));
        setXVelocity(-SPEED);
    }
}

int PlayerBullet::eventHandler(Event* event) { return handleShotEvent(this, event); }
