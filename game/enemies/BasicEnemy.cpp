#include "enemies/BasicEnemy.h"

#include "EventCollision.h"

BasicEnemy::BasicEnemy(Position position) {
    setType("Basic Enemy");
    setPosition(position);
    setPointValue(500);
}

void BasicEnemy::spawn() { activate("BasicEnemy", "enemy_basic_spr", false); }

int BasicEnemy::eventHandler(Event* event) {
    AbstractEnemy::eventHandler(event);
    if (event->getType() == COLLISION_EVENT) {
        applyKillRule(static_cast<const EventCollision*>(event));
        return 1;
    }
    return 0;
}
