#include "enemies/BombEnemy.h"

#include <cstdlib>

#include "EventCollision.h"
#include "EventStep.h"
#include "WorldManager.h"
#include "common/HelperFunctions.h"
#include "enemies/Bomb.h"
#include "vocabulary/ObjectTypes.h"
#include "vocabulary/SpriteLabels.h"

int BombEnemy::globalBombRate = 240;

namespace {

const int DROP_INTERVAL = 299;    // the bomb timer must pass it
const int SHARED_INTERVAL = 239;  // the shared rate must pass it
const int RED_STEPS = 270;

}  // namespace

BombEnemy::BombEnemy(Position position) {
    setType(BOMB_ENEMY_TYPE);
    setPosition(position);
    bombTimer = random() % 150 + 150;
    redTimer = 0;
    vulnerable = 0;
    setPointValue(1000);
}

void BombEnemy::spawn() { activate("BombEnemy", BOMB_ENEMY_CYAN_SPRITE, true); }

int BombEnemy::eventHandler(Event* event) {
    AbstractEnemy::eventHandler(event);
    const std::string type = event->getType();
    if (type == STEP_EVENT) {
        step();
        return 1;
    }
    if (type == COLLISION_EVENT) {
        applyAbsorbRule(static_cast<const EventCollision*>(event), vulnerable == 1);
    }
    return 0;
}

void BombEnemy::step() {
    bombTimer++;
    globalBombRate++;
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

// Bombs fall only from columns 9 to W - 15.
bool BombEnemy::mayDrop() const {
    const int x = getPosition().getX();
    const int width = WorldManager::getInstance().getView().getHorizontal();
    return bombTimer > DROP_INTERVAL && x > 8 && x < width - 14 && globalBombRate > SHARED_INTERVAL;
}

void BombEnemy::drop() {
    vulnerable = 1;
    bombTimer = 0;
    globalBombRate = 0;
    new Bomb(getPosition());
    if (Sprite* red = lookUpSprite("BombEnemy", BOMB_ENEMY_RED_SPRITE)) {
        setSprite(red, true);
    }
}

void BombEnemy::recover() {
    redTimer = 0;
    vulnerable = 0;
    if (Sprite* cyan = lookUpSprite("BombEnemy", BOMB_ENEMY_CYAN_SPRITE)) {
        setSprite(cyan, true);
    }
}
