#include "enemies/FollowerEnemy.h"

#include "EventCollision.h"
#include "EventStep.h"
#include "ResourceManager.h"
#include "WorldManager.h"
#include "common/HelperFunctions.h"
#include "player/Tank.h"
#include "vocabulary/ObjectTypes.h"
#include "vocabulary/SpriteLabels.h"

namespace {

const int FLIP_DELAY = 45;
const float CHASE_SPEED = 0.7f;
const float FLIP_SPEED = 0.5f;

int middleRow() {
    const Box view = WorldManager::getInstance().getView();
    return view.getCorner().getY() + view.getVertical() / 2;
}

}  // namespace

FollowerEnemy::FollowerEnemy(Position position) {
    setType(FOLLOWER_ENEMY_TYPE);
    // The level's row only chooses the side: the top row 3 or the bottom row.
    const int middle = middleRow();
    const int row = position.getY() < middle ? 3 : 2 * (middle - 2);
    setPosition(Position(position.getX(), row));
    flipCounter = 0;
    tank = nullptr;
    orientation = 1;
}

void FollowerEnemy::spawn() {
    tank = getTank();
    const bool top = getPosition().getY() < middleRow();
    orientation = top ? 0 : 1;
    const std::string& label = top ? FOLLOWER_ENEMY_UP_SPRITE : FOLLOWER_ENEMY_DOWN_SPRITE;
    if (!activate("FollowerEnemy", label, true, FOLLOWER_ENEMY_SPRITES)) {
        return;
    }
    setSpriteSlowdown(3);
    if (!tank) {
        // Nothing to follow: it stays where it is.
        setXVelocity(0);
    }
}

int FollowerEnemy::eventHandler(Event* event) {
    AbstractEnemy::eventHandler(event);
    const std::string type = event->getType();
    if (type == STEP_EVENT) {
        step();
        return 1;
    }
    if (type == COLLISION_EVENT) {
        const EventCollision* collision = static_cast<const EventCollision*>(event);
        applyKillRule(collision);
        // The flip ends at the wall it reached.
        if (collisionInvolves(collision, WALL_TYPE) && getYVelocity() != 0) {
            setYVelocity(0);
        }
        return 1;
    }
    return 0;
}

void FollowerEnemy::step() {
    if (!tank) {
        return;
    }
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
    if (tank->getOrientation() == 0) {
        orientation = 0;
        setSprite(resources.getSprite(FOLLOWER_ENEMY_UP_SPRITE), true);
        setYVelocity(-FLIP_SPEED);
    } else {
        orientation = 1;
        setSprite(resources.getSprite(FOLLOWER_ENEMY_DOWN_SPRITE), true);
        setYVelocity(FLIP_SPEED);
    }
    flipCounter = 0;
}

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
