#include "enemies/SpreadEnemy.h"

#include <cstdlib>

#include "enemies/EnemyBullet.h"
#include "vocabulary/ObjectTypes.h"
#include "vocabulary/SpriteLabels.h"

namespace {

const int VOLLEY_PERIOD = 120;
// The start count is drawn below this: the first volley comes at least 16
// steps after the enemy has come in.
const int START_COUNT_RANGE = 105;
const float SPEED = 0.75;

// Vertical and horizontal velocity of each bullet of a volley, in firing order.
const float VOLLEY[8][2] = {
    {-SPEED, 0},    {SPEED, 0},       {0, SPEED},      {0, -SPEED},
    {SPEED, SPEED}, {-SPEED, -SPEED}, {-SPEED, SPEED}, {SPEED, -SPEED},
};

}  // namespace

SpreadEnemy::SpreadEnemy(const Position& position)
    : volleys(VOLLEY_PERIOD, static_cast<int>(random() % START_COUNT_RANGE)) {
    setType(SPREAD_ENEMY_TYPE);
    setPosition(position);
}

void SpreadEnemy::spawn() { activate("SpreadEnemy", SPREAD_ENEMY_SPRITE, true); }

void SpreadEnemy::step() {
    if (volleys.countStep()) {
        for (const auto& velocity : VOLLEY) {
            EnemyBullet::fire(this, velocity[0], velocity[1]);
        }
    }
    applyEdgeBounce();
}

void SpreadEnemy::collide(const EventCollision* collision) { applyKillRule(collision); }
