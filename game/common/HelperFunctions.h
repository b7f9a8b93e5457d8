#pragma once

#include <string>

#include "Object.h"
#include "Position.h"
#include "WorldManager.h"

class Event;
class EventCollision;

// The last object of the world list with the type that is also of class T,
// or null: how the game finds its one tank, its treads.
template <typename T>
T* findLastOfType(const std::string& type) {
    T* found = nullptr;
    for (T* match : WorldManager::getInstance().objectsOfType<T>(type)) {
        found = match;
    }
    return found;
}

// Whether an object of exactly this type is in the world.
bool isInWorld(const std::string& type);
// True once a game-over screen exists: the play has ended.
bool isStopped();

// Whether the object hurts the tank on contact (and is cleared at a level
// end): any enemy, or an enemy bullet.
bool isHostile(const Object* object);
// What the player calls the hostile object, with its article: "a bomb flame".
std::string nameOfHostile(const Object* object);
// What the player calls things of the type, as a line starts: "Bomb flame".
std::string titleOfHostile(const std::string& type);
// Whether either object of the collision has exactly this type.
bool collisionInvolves(const EventCollision* collision, const std::string& type);
// Gives the object the sprite with the label, with its box; when it is
// missing, logs the owner's warning naming reportedLabel (the label itself
// when empty) and leaves the object as it is. Whether it had the sprite.
bool setSpriteOrWarn(Object* object, const char* owner, const std::string& label,
                     const std::string& reportedLabel = "");
// What every shot does with its events: it vanishes when it leaves the world
// or touches a wall, and flies on through everything else. Returns the
// handler's result.
int handleShotEvent(Object* shot, const Event* event);
// The "High Score:" counter of the level shown says the score: the new best
// that the level is played against.
void showHighScore(int score);
// The centre cell of the view, where the full-screen pictures stand.
Position viewCenter();
// Draws the text centred on the row above the bottom edge of the object's
// centred picture (where a full-screen picture leaves room for its keys), or
// that many rows higher, in the picture's colour.
void drawAbovePictureBottom(const Object* object, const std::string& text, int rowsHigher = 0);
