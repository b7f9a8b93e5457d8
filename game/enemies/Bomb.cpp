#include "enemies/Bomb.h"

#include <cstdlib>

#include "EventCollision.h"
#include "EventStep.h"
#include "WorldManager.h"
#include "common/HelperFunctions.h"
#include "enemies/BombFlame.h"
#include "vocabulary/ObjectTypes.h"
#include "vocabulary/SpriteLabels.h"

namespace {

const float FALL_SPEED = 0.5f;
// The fuse ticks faster as it burns: the sprite slowdown drops at these steps
// after landing, and the bomb goes off once it is 120 steps.
const int LANDED_SLOWDOWN = 5;
const int FASTER_AT = 60;
const int FASTER_SLOWDOWN = 4;
const int FASTEST_AT = 90;
const int FASTEST_SLOWDOWN = 2;
const int FUSE_STEPS = 120;
// It goes off only right of this column of the view and left of W - 2.
const int EDGE_COLUMNS = 2;

}  // namespace

Bomb::Bomb(const Position& position) : fuseCounter(0) {
    leftward = static_cast<int>(random() % 2);
    if (!setSpriteOrWarn(this, "Bomb", leftward == 1 ? BOMB_LEFT_SPRITE : BOMB_RIGHT_SPRITE,
                         BOMB_SPRITES)) {
        return;
    }
    setSolidness(PASSABLE);
    setType(BOMB_TYPE);
    setAltitude(3);
    setPosition(position);
    setYVelocity(FALL_SPEED);
    setXVelocity(0);
    setSpriteSlowdown(0);
    setPointValue(0);
}

int Bomb::eventHandler(Event* event) {
    const EventType type = event->getType();
    if (type == COLLISION_EVENT) {
        if (collisionInvolves(static_cast<const EventCollision*>(event), WALL_TYPE)) {
            land();
        }
        return 1;
    }
    if (type == STEP_EVENT) {
        tick();
    }
    return 0;
}

void Bomb::land() {
    setYVelocity(0);
    registerInterest(STEP_EVENT);
    // From now on the tank can drive through it.
    setSolidness(INTANGIBLE);
    setSpriteSlowdown(LANDED_SLOWDOWN);
}

void Bomb::tick() {
    fuseCounter++;
    if (fuseCounter == FASTER_AT) {
        setSpriteSlowdown(FASTER_SLOWDOWN);
    } else if (fuseCounter == FASTEST_AT) {
        setSpriteSlowdown(FASTEST_SLOWDOWN);
    }
    const Box view = WorldManager::getInstance().getView();
    const int left = view.getCorner().getX();
    const int x = getPosition().getX();
    // Near either edge of the view the bomb keeps ticking without going off.
    if (fuseCounter >= FUSE_STEPS && left + EDGE_COLUMNS < x &&
        x < left + view.getHorizontal() - EDGE_COLUMNS) {
        WorldManager::getInstance().markForDelete(this);
        new BombFlame(getPosition(), leftward);
    }
}
