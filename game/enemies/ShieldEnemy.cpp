#include "enemies/ShieldEnemy.h"

#include <cstdlib>

#include "EventCollision.h"
#include "EventStep.h"
#include "WorldManager.h"
#include "common/HelperFunctions.h"
#include "enemies/EnemyBullet.h"
#include "enemies/Shield.h"
#include "player/Tank.h"
#include "vocabulary/ObjectTypes.h"
#include "vocabulary/SpriteLabels.h"

ShieldEnemy::ShieldEnemy(Position position) {
    setType(SHIELD_ENEMY_TYPE);
    setPosition(position);
    fireCounter = random() % 30 + 15;
    facingUp = 0;
    deployed = 0;
    shield = nullptr;
    tank = nullptr;
    setPointValue(750);
}

void ShieldEnemy::spawn() {
    tank = getTank();
    if (activate("ShieldEnemy", SHIELD_ENEMY_CYAN_SPRITE, true)) {
        setSpriteSlowdown(0);
    }
}

int ShieldEnemy::eventHandler(Event* event) {
    AbstractEnemy::eventHandler(event);
    const std::string type = event->getType();
    if (type == STEP_EVENT) {
        if (deployed) {
            fireCounter++;
            if (fireCounter > 59) {
                fireCounter = 0;
                fireFan();
            }
        } else if (tank && getPosition().getX() <= tank->getPosition().getX()) {
            deploy();
        }
        return 1;
    }
    if (type == COLLISION_EVENT) {
        if (applyAbsorbRule(static_cast<const EventCollision*>(event), deployed == 1) && shield) {
            WorldManager::getInstance().markForDelete(shield);
        }
        return 1;
    }
    return 0;
}

void ShieldEnemy::deploy() {
    setXVelocity(0);
    if (Sprite* red = lookUpSprite("ShieldEnemy", SHIELD_ENEMY_RED_SPRITE)) {
        setSprite(red, true);
        setSpriteSlowdown(0);
    }
    deployed = 1;
    if (getPosition().getY() < tank->getPosition().getY()) {
        setSpriteIndex(1);
        facingUp = 0;
    } else {
        setSpriteIndex(2);
        facingUp = 1;
    }
    shield = new Shield(getPosition(), facingUp);
}

void ShieldEnemy::fireFan() {
    const float vertical = facingUp ? -0.5 : 0.5;
    EnemyBullet::fire(this, vertical, 0);
    EnemyBullet::fire(this, vertical, 0.5);
    EnemyBullet::fire(this, vertical, -0.5);
}
