#pragma once

#include <string>

#include "Position.h"

class Event;
class EventCollision;
class Object;
class Sprite;
class Tank;
class TankTreads;

// The world's object of type "Tank" (the last one in the world list), or null.
Tank* getTank();
// The world's object of type "Tank Treads" (the last one), or null.
TankTreads* getTankTreads();
// True once a game-over screen exists: the play has ended.
bool isStopped();

// Whether the object hurts the tank on contact (and is cleared at a level
// end): any enemy, or an enemy bullet.
bool isHostile(const Object* object);
// Whether either object of the collision has exactly this type.
bool collisionInvolves(const EventCollision* collision, const std::string& type);
// The sprite with the label; when it is missing, logs the owner's warning
// naming reportedLabel (the label itself when empty) and returns null.
Sprite* lookUpSprite(const char* owner, const std::string& label,
                     const std::string& reportedLabel = "");
// What every shot does with its events: it vanishes when it leaves the world
// or touches a wall, and flies on through everything else. Returns the
// handler's result.
int handleShotEvent(Object* shot, const Event* event);
// The centre cell of the view, where the full-screen pictures stand.
Position viewCenter();
