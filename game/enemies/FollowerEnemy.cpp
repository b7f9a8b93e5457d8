/*
 * Keeps an enemy on the tank's side of the screen and in its column. Activation stores the tank
 * and the side; each step then either counts disagreement with the tank's side, starts a flip, or
 * chases the column. A flip clears the horizontal velocity and sets a vertical one, and the wall
 * collision clears that again. Zero vertical velocity is thus the sign that chasing may go on.
 */
#include "enemies/FollowerEnemy.h"

#include "ResourceManager.h"
#include "common/HelperFunctions.h"
#include "player/Tank.h"
#include "vocabulary/ObjectTypes.h"
#include "vocabulary/Orientation.h"
#include "vocabulary/SpriteLabels.h"

namespace {

const int FLIP_DELAY = 45;
const float CHASE_SPEED = 0.7f;
const float FLIP_SPEED = 0.5f;
const int TOP_ROW = 3;  // just below the ceiling
const int ANIMATION_SLOWDOWN = 3;

}  // namespace

FollowerEnemy::FollowerEnemy(const Position& position) {
    setType(FOLLOWER_ENEMY_TYPE);
    // The level's row only chooses the side: the top row or the bottom row.
    const int middle = viewCenter().getY();
    // With the middle at row 12, a level row of 5 becomes 3 and a level row of 12 or more becomes
    // 20.
    const int row = position.getY() < middle ? TOP_ROW : 2 * (middle - 2);
    setPosition(Position(position.getX(), row));
    flipCounter = 0;
    tank = nullptr;
    orientation = ON_FLOOR;
}

void FollowerEnemy::spawn() {
    tank = getTank();
    const bool top = getPosition().getY() < viewCenter().getY();
    orientation = top ? ON_CEILING : ON_FLOOR;
    const std::string& label = top ? FOLLOWER_ENEMY_UP_SPRITE : FOLLOWER_ENEMY_DOWN_SPRITE;
    if (!activate("FollowerEnemy", label, true, FOLLOWER_ENEMY_SPRITES)) {
        return;
    }
    setSpriteSlowdown(ANIMATION_SLOWDOWN);
    if (!tank) {
        // Nothing to follow: it stays where it is.
        setXVelocity(0);
    }
}

void FollowerEnemy::collide(const EventCollision* collision) {
    applyKillRule(collision);
    // The flip ends at the wall it reached.
    if (collisionInvolves(collision, WALL_TYPE) && getYVelocity() != 0) {
        setYVelocity(0);
    }
}

void FollowerEnemy::step() {
    if (!tank) {
        return;
    }
    // The counter grows only on steps of disagreement and a flip resets it, so it meets the delay
    // exactly, on the 45th such step.
    const bool disagree = orientation != tank->getOrientation();
    if (disagree) {
        flipCounter++;
    }
    if (flipCounter == FLIP_DELAY && disagree) {
        flipToTankSide();
    } else if (getYVelocity() == 0) {
        chaseTankColumn();
    }
}

void FollowerEnemy::flipToTankSide() {
    setXVelocity(0);
    ResourceManager& resources = ResourceManager::getInstance();
    if (tank->getOrientation() == ON_CEILING) {
        orientation = ON_CEILING;
        setSprite(resources.getSprite(FOLLOWER_ENEMY_UP_SPRITE), true);
        setYVelocity(-FLIP_SPEED);
    } else {
        orientation = ON_FLOOR;
        setSprite(resources.getSprite(FOLLOWER_ENEMY_DOWN_SPRITE), true);
        setYVelocity(FLIP_SPEED);
    }
    flipCounter = 0;
}

// Changes the velocity only when it is zero or points away from the tank, or when the columns
// match. One already heading for the tank keeps its speed, so the drift it came in with can last
// until it has to stop or turn.
void FollowerEnemy::chaseTankColumn() {
    const int tankColumn = tank->getPosition().getX();
    const int column = getPosition().getX();
    const float velocity = getXVelocity();
    if (velocity <= 0 && tankColumn > column) {
        setXVelocity(CHASE_SPEED);
    } else if (velocity >= 0 && tankColumn < column) {
        setXVelocity(-CHASE_SPEED);
    } else if (velocity != 0 && tankColumn == column) {
        setXVelocity(0);
    }
}
