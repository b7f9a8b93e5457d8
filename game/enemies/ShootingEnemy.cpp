#include "enemies/ShootingEnemy.h"

#include <cstdlib>

#include "EventCollision.h"
#include "EventStep.h"
#include "enemies/EnemyBullet.h"
#include "vocabulary/ObjectTypes.h"
#include "vocabulary/SpriteLabels.h"

ShootingEnemy::ShootingEnemy(Position position) {
    setType(SHOOTING_ENEMY_TYPE);
    setPosition(position);
    fireCounter = random() % 60;
}

void ShootingEnemy::spawn() { activate("ShootingEnemy", SHOOTING_ENEMY_SPRITE, true); }

int ShootingEnemy::eventHandler(Event* event) {
    AbstractEnemy::eventHandler(event);
    const std::string type = event->getType();
    if (type == STEP_EVENT) {
        fireCounter++;
        if (fireCounter > 59) {
            fireCounter = 0;
            EnemyBullet::fire(this, -0.5, 0);
            EnemyBullet::fire(this, 0.5, 0);
        }
        return 1;
    }
    if (type == COLLISION_EVENT) {
        applyKillRule(static_cast<const EventCollision*>(event));
        return 1;
    }
    return 0;
}
