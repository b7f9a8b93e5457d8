#pragma once

class Object;

// Marks the enemy family: the enemy base derives from it, so that the tank
// and the rules can tell an enemy without knowing the enemy classes (the
// enemies know the tank, so the tank may not know them).
class EnemyFamily {
  public:
    virtual ~EnemyFamily();
};

// Whether the object belongs to the enemy family, whatever its type string.
bool isEnemy(const Object* object);
