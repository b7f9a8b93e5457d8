/*
 * Fires one bullet up and one down each time its cadence comes due, and dies to one player bullet.
 */
#include "enemies/ShootingEnemy.h"

#include <cstdlib>

#include "enemies/EnemyBullet.h"
#include "vocabulary/ObjectTypes.h"
#include "vocabulary/SpriteLabels.h"

namespace {

const int VOLLEY_PERIOD = 60;
const float BULLET_SPEED = 0.5f;

}  // namespace

// The count starts between 0 and 59, so the first volley comes 60 to 1 steps after activation.
ShootingEnemy::ShootingEnemy(const Position& position)
    : volleys(VOLLEY_PERIOD, static_cast<int>(random() % VOLLEY_PERIOD)) {
    setType(SHOOTING_ENEMY_TYPE);
    setPosition(position);
}

void ShootingEnemy::spawn() { activate("ShootingEnemy", SHOOTING_ENEMY_SPRITE, true); }

void ShootingEnemy::step() {
    if (volleys.countStep()) {
        EnemyBullet::fire(this, -BULLET_SPEED, 0);
        EnemyBullet::fire(this, BULLET_SPEED, 0);
    }
}

void ShootingEnemy::collide(const EventCollision* collision) { applyKillRule(collision); }
