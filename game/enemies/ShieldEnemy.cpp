/*
 * Approaches until its column is at or left of the tank's, then deploys once and fires from that
 * spot. Deploying fixes the facing for good, and both the shield's row and the direction of the
 * fans follow from it. The same flag opens the enemy to bullets and starts the fan count. Without
 * a tank at activation it never deploys.
 */
#include "enemies/ShieldEnemy.h"

#include <cstdlib>

#include "WorldManager.h"
#include "common/HelperFunctions.h"
#include "enemies/EnemyBullet.h"
#include "enemies/Shield.h"
#include "player/Tank.h"
#include "vocabulary/ObjectTypes.h"
#include "vocabulary/SpriteLabels.h"

namespace {

const int FAN_PERIOD = 60;
// The start count is drawn from 15 up to 44, so the first fan comes 16 to 45
// steps after the stop.
const int START_COUNT_LOWEST = 15;
const int START_COUNT_RANGE = 30;
const float BULLET_SPEED = 0.5f;

}  // namespace

ShieldEnemy::ShieldEnemy(const Position& position)
    : fans(FAN_PERIOD, static_cast<int>(random() % START_COUNT_RANGE + START_COUNT_LOWEST)),
      facingUp(0),
      deployed(0),
      shield(nullptr),
      tank(nullptr) {
    setType(SHIELD_ENEMY_TYPE);
    setPosition(position);
    setPointValue(POINTS);
}

void ShieldEnemy::spawn() {
    tank = getTank();
    if (activate("ShieldEnemy", SHIELD_ENEMY_CYAN_SPRITE, true)) {
        setSpriteSlowdown(0);
    }
}

void ShieldEnemy::step() {
    if (deployed) {
        if (fans.countStep()) {
            fireFan();
        }
    } else if (tank && getPosition().getX() <= tank->getPosition().getX()) {
        deploy();
    }
}

void ShieldEnemy::collide(const EventCollision* collision) {
    // The absorb rule runs first, so bullets are consumed even before deployment. The shield goes
    // only when the enemy dies.
    if (applyAbsorbRule(collision, deployed == 1) && shield) {
        WorldManager::getInstance().markForDelete(shield);
    }
}

void ShieldEnemy::deploy() {
    setXVelocity(0);
    if (setSpriteOrWarn(this, "ShieldEnemy", SHIELD_ENEMY_RED_SPRITE)) {
        setSpriteSlowdown(0);
    }
    deployed = 1;
    // Smaller rows are higher: an enemy at row 5 with the tank at row 20 faces down, while equal
    // rows count as facing up.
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
    const float vertical = facingUp ? -BULLET_SPEED : BULLET_SPEED;
    EnemyBullet::fire(this, vertical, 0);
    EnemyBullet::fire(this, vertical, BULLET_SPEED);
    EnemyBullet::fire(this, vertical, -BULLET_SPEED);
}
