#include "enemies/EnemyBullet.h"

#include "common/HelperFunctions.h"
#include "vocabulary/ObjectTypes.h"
#include "vocabulary/SpriteLabels.h"

EnemyBullet::EnemyBullet(Object* firer) {
    // Without its sprite the bullet stays untyped and intangible (the default
    // of an object): harmless.
    setAltitude(0);
    if (!setSpriteOrWarn(this, "EnemyBullet", ENEMY_BULLET_SPRITE)) {
        return;
    }
    setType(ENEMY_BULLET_TYPE);
    setSolidness(PASSABLE);
    setPosition(firer->getPosition());
}

void EnemyBullet::fire(Object* firer, float yVelocity, float xVelocity) {
    EnemyBullet* bullet = new EnemyBullet(firer);
    if (!bullet) {
        return;  // the world is full
    }
    bullet->setYVelocity(yVelocity);
    bullet->setXVelocity(xVelocity);
}

int EnemyBullet::eventHandler(Event* event) { return handleShotEvent(this, event); }
