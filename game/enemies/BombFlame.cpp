/*
 * Moves one row a step towards the middle row of the view, then sweeps sideways until the world
 * reports it out and it marks itself for deletion. The constructor registers for the step events
 * that drive both phases. The animation decides when the first phase ends, not the row reached.
 */
#include "enemies/BombFlame.h"

#include "EventOut.h"
#include "EventStep.h"
#include "WorldManager.h"
#include "common/HelperFunctions.h"
#include "vocabulary/ObjectTypes.h"
#include "vocabulary/SpriteLabels.h"

namespace {

const int SWEEP_FRAME = 7;
const float SWEEP_SPEED = 2;
const int ROWS_ABOVE_BOMB = 7;  // where the flame rises from

}  // namespace

BombFlame::BombFlame(const Position& position, int sweepsLeft) : leftward(0) {
    if (!setSpriteOrWarn(this, "BombFlame", BOMB_FLAME_SPRITE)) {
        return;
    }
    setSolidness(PASSABLE);
    setType(BOMB_FLAME_TYPE);
    setAltitude(2);
    // Rows grow downwards, so subtracting lifts the flame: a bomb at row 20 starts it at row 13.
    setPosition(Position(position.getX(), position.getY() - ROWS_ABOVE_BOMB));
    setXVelocity(0);
    setYVelocity(0);
    registerInterest(STEP_EVENT);
    setSpriteSlowdown(1);
    leftward = sweepsLeft;
}

int BombFlame::eventHandler(Event* event) {
    const EventType type = event->getType();
    if (type == STEP_EVENT) {
        step();
        return 1;
    }
    if (type == OUT_EVENT) {
        WorldManager::getInstance().markForDelete(this);
    }
    return 0;
}

void BombFlame::step() {
    // A slowdown of 0 freezes the animation on this frame, so each later step comes back here and
    // the row stays fixed.
    if (getSpriteIndex() == SWEEP_FRAME) {
        setSpriteSlowdown(0);
        setXVelocity(leftward ? -SWEEP_SPEED : SWEEP_SPEED);
        return;
    }
    // Placed directly: no collisions, no world-edge events on the way.
    const int middle = viewCenter().getY();
    const Position at = getPosition();
    if (at.getY() > middle) {
        setPosition(Position(at.getX(), at.getY() - 1));
    } else if (at.getY() < middle) {
        setPosition(Position(at.getX(), at.getY() + 1));
    }
}
