#include "enemies/Bomb.h"

#include <cstdlib>

#include "EventCollision.h"
#include "EventStep.h"
#include "WorldManager.h"
#include "common/HelperFunctions.h"
#include "enemies/BombFlame.h"
#include "vocabulary/ObjectTypes.h"
#include "vocabulary/SpriteLabels.h"

Bomb::Bomb(Position position) : fuseCounter(0) {
    leftward = random() % 2;
    Sprite* sprite =
        lookUpSprite("Bomb", leftward == 1 ? BOMB_LEFT_SPRITE : BOMB_RIGHT_SPRITE, BOMB_SPRITES);
    if (!sprite) {
        return;
    }
    setSprite(sprite, true);
    setSolidness(PASSABLE);
    setType(BOMB_TYPE);
    setAltitude(3);
    setPosition(position);
    setYVelocity(0.5);
    setXVelocity(0);
    setSpriteSlowdown(0);
    setPointValue(0);
}

int Bomb::eventHandler(Event* event) {
    const std::string type = event->getType();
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
    setSpriteSlowdown(5);
}

void Bomb::tick() {
    fuseCounter++;
    if (fuseCounter == 60) {
        setSpriteSlowdown(4);
    } else if (fuseCounter == 90) {
        setSpriteSlowdown(2);
    }
    const Box view = WorldManager::getInstance().getView();
    const int left = view.getCorner().getX();
    const int x = getPosition().getX();
    // Outside these columns the bomb keeps ticking without going off.
    if (fuseCounter > 119 && left + 2 < x && x < left + view.getHorizontal() - 2) {
        WorldManager::getInstance().markForDelete(this);
        new BombFlame(getPosition(), leftward);
    }
}
