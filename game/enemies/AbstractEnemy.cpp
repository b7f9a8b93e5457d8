/*
 * Gives enemies their common life: they drift left, take up play through activate, and pay the
 * tank points when destroyed. The event handler passes events on to spawn, step and collide, which
 * do nothing here. The kill, absorb and bounce rules are helpers for such hooks to call; the
 * handler itself applies none of them.
 */
#include "enemies/AbstractEnemy.h"

#include "EventCollision.h"
#include "EventIn.h"
#include "EventOut.h"
#include "EventStep.h"
#include "WorldManager.h"
#include "common/HelperFunctions.h"
#include "enemies/EventEnemyArrived.h"
#include "player/Explosion.h"
#include "player/Tank.h"
#include "vocabulary/ObjectTypes.h"

namespace {

// Half a column per step means a new column every second step.
const float SPEED = 0.5f;   // the drift in and the patrol, in columns per step
const int EDGE_COLUMN = 2;  // the patrol turns here and at W - 2

}  // namespace

AbstractEnemy::AbstractEnemy() : pointValue(DEFAULT_POINTS) {
    setType(ABSTRACT_ENEMY_TYPE);
    // It stays intangible until activate has found its sprite.
    setSolidness(INTANGIBLE);
    setXVelocity(-SPEED);
    setAltitude(4);
}

AbstractEnemy::~AbstractEnemy() {
    // Points are paid on destruction, whatever caused it. A value of 0 removes an enemy without a
    // score, and one that has reached column 0 or less pays nothing.
    if (pointValue == 0 || getPosition().getX() <= 0) {
        return;
    }
    if (Tank* tank = getTank()) {
        tank->addPoints(pointValue);
    }
}

int AbstractEnemy::eventHandler(Event* event) {
    const EventType type = event->getType();
    if (type == IN_EVENT) {
        spawn();
        return 1;
    }
    if (type == OUT_EVENT) {
        // Leaving through the left edge ends the enemy; elsewhere it waits off screen.
        const int width = WorldManager::getInstance().getView().getHorizontal();
        // On a view 80 columns wide, an enemy that goes out at a column below 40 is deleted; from
        // 40 on it is kept.
        if (getPosition().getX() < width / 2) {
            WorldManager::getInstance().markForDelete(this);
            return 1;
        }
        return 0;
    }
    if (type == STEP_EVENT) {
        step();
        return 1;
    }
    if (type == COLLISION_EVENT) {
        collide(static_cast<const EventCollision*>(event));
        return 1;
    }
    return 0;
}

void AbstractEnemy::spawn() {}

void AbstractEnemy::step() {}

void AbstractEnemy::collide(const EventCollision*) {}

int AbstractEnemy::getPointValue() const { return pointValue; }

void AbstractEnemy::setPointValue(int newPointValue) { pointValue = newPointValue; }

bool AbstractEnemy::activate(const char* owner, const std::string& label, bool wantsSteps,
                             const std::string& reportedLabel) {
    // Failing here leaves the enemy as it was: intangible, not registered for steps, and its
    // arrival not announced.
    if (!setSpriteOrWarn(this, owner, label, reportedLabel)) {
        return false;
    }
    setSolidness(PASSABLE);
    if (wantsSteps) {
        registerInterest(STEP_EVENT);
    }
    EventEnemyArrived arrived(getType());
    WorldManager::getInstance().onEvent(&arrived);
    return true;
}

bool AbstractEnemy::applyKillRule(const EventCollision* collision) {
    if (!collisionInvolves(collision, PLAYER_BULLET_TYPE)) {
        return false;
    }
    // Marked objects live until the world's update ends, so the position can still be read below.
    // The points follow from the destructor.
    WorldManager& world = WorldManager::getInstance();
    world.markForDelete(collision->getObject1());
    world.markForDelete(collision->getObject2());
    new Explosion(getPosition());
    return true;
}

void AbstractEnemy::consumePlayerBullet(const EventCollision* collision) {
    WorldManager& world = WorldManager::getInstance();
    if (collision->getObject1()->getType() == PLAYER_BULLET_TYPE) {
        world.markForDelete(collision->getObject1());
    } else if (collision->getObject2()->getType() == PLAYER_BULLET_TYPE) {
        world.markForDelete(collision->getObject2());
    }
}

// The bullet is used up even when the enemy is not vulnerable; the result says only whether the
// enemy died. The type test still works after the bullet is marked, because marking does not
// destroy it yet.
bool AbstractEnemy::applyAbsorbRule(const EventCollision* collision, bool vulnerable) {
    consumePlayerBullet(collision);
    if (!vulnerable || !collisionInvolves(collision, PLAYER_BULLET_TYPE)) {
        return false;
    }
    explode();
    return true;
}

void AbstractEnemy::applyEdgeBounce() {
    const int x = getPosition().getX();
    const int width = WorldManager::getInstance().getView().getHorizontal();
    // Comparing for the exact column relies on moving less than one column per step; a faster
    // enemy could jump over it. With a width of 80 the turns are at 2 and 78, and an enemy
    // standing still is left alone.
    if (x == EDGE_COLUMN && getXVelocity() < 0) {
        setXVelocity(SPEED);
    } else if (x == width - EDGE_COLUMN && getXVelocity() > 0) {
        setXVelocity(-SPEED);
    }
}

// Removes only this enemy, so a bullet that hit it must be consumed separately, as applyAbsorbRule
// does.
void AbstractEnemy::explode() {
    WorldManager::getInstance().markForDelete(this);
    new Explosion(getPosition());
}
