/*
 * Moves the treads with the tank on each step, one row beyond it on its running side, and copies
 * its visibility. A wall that the treads meet ends a flip by zeroing the tank's vertical speed.
 */
#include "player/TankTreads.h"

#include "EventCollision.h"
#include "EventStep.h"
#include "WorldManager.h"
#include "common/HelperFunctions.h"
#include "player/Tank.h"
#include "vocabulary/ObjectTypes.h"
#include "vocabulary/Orientation.h"
#include "vocabulary/SpriteLabels.h"

TankTreads::TankTreads() : tank(nullptr) {
    if (!setSpriteOrWarn(this, "TankTreads", TANK_TREADS_SPRITE)) {
        return;
    }
    setSpriteSlowdown(3);
    setSolidness(PASSABLE);
    setType(TANK_TREADS_TYPE);
    // The tank must be built first: the lookup is not repeated, and while this is null the handler
    // ignores every event.
    tank = getTank();
    registerInterest(STEP_EVENT);
    setAltitude(4);
}

int TankTreads::eventHandler(Event* event) {
    if (!tank) {
        return 0;
    }
    const EventType type = event->getType();
    if (type == COLLISION_EVENT) {
        if (collisionInvolves(static_cast<const EventCollision*>(event), WALL_TYPE)) {
            tank->setYVelocity(0);
        }
        return 1;
    }
    if (type == STEP_EVENT) {
        if (getVisible() != tank->getVisible()) {
            setVisible(tank->getVisible());
        }
        const Position at = tank->getPosition();
        // Rows grow downward: a tank upright on row 19 has its treads on 20, one inverted on row 3
        // on 2.
        const int row = tank->getOrientation() == ON_FLOOR ? at.getY() + 1 : at.getY() - 1;
        WorldManager::getInstance().moveObject(this, Position(at.getX(), row));
        return 1;
    }
    return 0;
}

TankTreads* getTankTreads() { return findLastOfType<TankTreads>(TANK_TREADS_TYPE); }
