#include "enemies/BasicEnemy.h"

#include "EventCollision.h"
#include "vocabulary/ObjectTypes.h"
#include "vocabulary/SpriteLabels.h"

BasicEnemy::BasicEnemy(Position position) {
    setType(BASIC_ENEMY_TYPE);
    setPosition(position);
    setPointValue(500);
}

void BasicEnemy::spawn() { activate("BasicEnemy", BASIC_ENEMY_SPRITE, false); }

int BasicEnemy::eventHandler(Event* event) {
    AbstractEnemy::eventHandler(event);
    if (event->getType() == COLLISION_EVENT) {
        applyKillRule(static_cast<const EventCollision*>(event));
        return 1;
    }
    return 0;
}
