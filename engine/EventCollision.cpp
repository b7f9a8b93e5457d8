/*
 * Carries the two objects of a collision and its position; the objects are not owned, and a
 * default-built event returns null for both.
 */
#include "EventCollision.h"

EventCollision::EventCollision()
    : Event(COLLISION_EVENT), position(), object1(nullptr), object2(nullptr) {}

EventCollision::EventCollision(Object* object1, Object* object2, const Position& position)
    : Event(COLLISION_EVENT), position(position), object1(object1), object2(object2) {}

Object* EventCollision::getObject1() const { return object1; }

Object* EventCollision::getObject2() const { return object2; }

Position EventCollision::getPosition() const { return position; }
