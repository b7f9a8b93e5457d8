/*
 * Launches a bullet from its firer's position at the given velocities and has it deleted once it
 * leaves the world or meets a wall. Other collisions are accepted without effect here.
 */
#include "EnemyBullet.h"

#include "EventCollision.h"
#include "EventOut.h"
#include "HelperFunctions.h"
#include "Wall.h"
#include "WorldManager.h"

EnemyBullet::EnemyBullet(Object* firer) {
    // Without its sprite the bullet stays untyped and intangible: harmless.
    setSolidness(INTANGIBLE);
    setAltitude(0);
    Sprite* sprite = lookUpSprite("EnemyBullet", "enemy_bullet_spr");
    if (!sprite) {
        return;
    }
    setSprite(sprite, true);
    setType(ENEMY_BULLET_TYPE);
    // Not BLOCKING, so a hit does not by itself refuse the move: moveObject needs both sides to
    // block.
    setSolidness(PASSABLE);
    setPosition(firer->getPosition());
}

void EnemyBullet::fire(Object* firer, float yVelocity, float xVelocity) {
    // The pointer is not kept, as the world manager owns every object.
    EnemyBullet* bullet = new EnemyBullet(firer);
    bullet->setYVelocity(yVelocity);
    bullet->setXVelocity(xVelocity);
}

int EnemyBullet::eventHandler(Event* event) {
    const std::string type = event->getType();
    if (type == OUT_EVENT) {
        WorldManager::getInstance().markForDelete(this);
        return 1;
    }
    if (type == COLLISION_EVENT) {
        if (collisionInvolves(static_cast<const EventCollision*>(event), WALL_TYPE)) {
            WorldManager::getInstance().markForDelete(this);
        }
        return 1;
    }
    return 0;
}
