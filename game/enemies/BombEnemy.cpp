#include "enemies/BombEnemy.h"

#include <cstdlib>

#include "WorldManager.h"
#include "common/HelperFunctions.h"
#include "enemies/Bomb.h"
#include "vocabulary/ObjectTypes.h"
#include "vocabulary/SpriteLabels.h"

int BombEnemy::globalBombRate = START_BOMB_RATE;

namespace {

const int DROP_INTERVAL = 299;    // the bomb timer must pass it
const int SHARED_INTERVAL = 239;  // the shared rate must pass it
const int RED_STEPS = 270;
// The bomb timer starts at a random value from 150 to 299, so the first drop
// can come 1 to 150 steps after the enemy has come in.
const int START_TIMER_LOWEST = 150;
const int START_TIMER_RANGE = 150;
// Bombs fall only from columns 9 to W - 15.
const int FIRST_DROP_COLUMN = 9;
const int LAST_DROP_COLUMN_FROM_RIGHT = 15;

}  // namespace

BombEnemy::BombEnemy(const Position& position) : redTimer(0), vulnerable(0) {
    setType(BOMB_ENEMY_TYPE);
    setPosition(position);
    bombTimer = static_cast<int>(random() % START_TIMER_RANGE + START_TIMER_LOWEST);
    setPointValue(POINTS);
}

void BombEnemy::spawn() { activate("BombEnemy", BOMB_ENEMY_CYAN_SPRITE, true); }

void BombEnemy::collide(const EventCollision* collision) {
    applyAbsorbRule(collision, vulnerable == 1);
}

void BombEnemy::step() {
    bombTimer++;
    if (globalBombRate < MAX_BOMB_RATE) {
        globalBombRate++;
    }
    if (mayDrop()) {
        drop();
    }
    if (vulnerable) {
        redTimer++;
        if (redTimer == RED_STEPS) {
            recover();
        }
    }
    applyEdgeBounce();
}

bool BombEnemy::mayDrop() const {
    const int x = getPosition().getX();
    const int width = WorldManager::getInstance().getView().getHorizontal();
    return bombTimer > DROP_INTERVAL && x >= FIRST_DROP_COLUMN &&
           x <= width - LAST_DROP_COLUMN_FROM_RIGHT && globalBombRate > SHARED_INTERVAL;
}

void BombEnemy::drop() {
    vulnerable = 1;
    bombTimer = 0;
    globalBombRate = 0;
    new Bomb(getPosition());
    setSpriteOrWarn(this, "BombEnemy", BOMB_ENEMY_RED_SPRITE);
}

void BombEnemy::recover() {
    redTimer = 0;
    vulnerable = 0;
    setSpriteOrWarn(this, "BombEnemy", BOMB_ENEMY_CYAN_SPRITE);
}
