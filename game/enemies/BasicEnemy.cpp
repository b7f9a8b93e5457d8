/*
 * Sets up an enemy with the base drift that takes no step events and dies to a single player
 * bullet.
 */
#include "enemies/BasicEnemy.h"

#include "vocabulary/ObjectTypes.h"
#include "vocabulary/SpriteLabels.h"

BasicEnemy::BasicEnemy(const Position& position) {
    setType(BASIC_ENEMY_TYPE);
    setPosition(position);
}

void BasicEnemy::spawn() { activate("BasicEnemy", BASIC_ENEMY_SPRITE, false); }

void BasicEnemy::collide(const EventCollision* collision) { applyKillRule(collision); }
