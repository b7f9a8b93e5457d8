#include "EventCollision.h"

EventCollision::EventCollision() : position(), object1(nullptr), object2(nullptr) {
    setType(COLLISION_EVENT);
}

EventCollision::EventCollision(Object* object1, Object* object2, Position position)
    : position(position), object1(object1), object2(object2) {
    setType(COLLISION_EVENT);
}

Object* EventCollision::getObject1() const { return object1; }

Object* EventCollision::getObject2() const { return object2; }

Position EventCollision::getPosition() const { return position; }
