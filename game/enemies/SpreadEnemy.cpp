#include "enemies/SpreadEnemy.h"

#include <cstdlib>

#include "EventCollision.h"
#include "EventStep.h"
#include "enemies/EnemyBullet.h"
#include "vocabulary/ObjectTypes.h"
#include "vocabulary/SpriteLabels.h"

namespace {

const float SPEED = 0.75;

// Vertical and horizontal velocity of each bullet of a volley, in firing order.
const float VOLLEY[8][2] = {
    {-SPEED, 0},    {SPEED, 0},       {0, SPEED},      {0, -SPEED},
    {SPEED, SPEED}, {-SPEED, -SPEED}, {-SPEED, SPEED}, {SPEED, -SPEED},
};

}  // namespace

SpreadEnemy::SpreadEnemy(Position position) {
    setType(SPREAD_ENEMY_TYPE);
    setPosition(position);
    fireCounter = random() % 105;
}

void SpreadEnemy::spawn() { activate("SpreadEnemy", SPREAD_ENEMY_SPRITE, true); }

int SpreadEnemy::eventHandler(Event* event) {
    AbstractEnemy::eventHandler(event);
    const std::string type = event->getType();
    if (type == STEP_EVENT) {
        fireCounter++;
        if (fireCounter > 119) {
            fireCounter = 0;
            for (const auto& velocity : VOLLEY) {
                EnemyBullet::fire(this, velocity[0], velocity[1]);
            }
        }
        applyEdgeBounce();
        return 1;
    }
    if (type == COLLISION_EVENT) {
        applyKillRule(static_cast<const EventCollision*>(event));
        return 1;
    }
    return 0;
}
