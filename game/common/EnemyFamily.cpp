/*
 * Tells enemies by a cast at run time, so null is no enemy.
 */
#include "common/EnemyFamily.h"

#include "Object.h"

EnemyFamily::~EnemyFamily() = default;

bool isEnemy(const Object* object) { return dynamic_cast<const EnemyFamily*>(object) != nullptr; }
