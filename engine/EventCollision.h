#pragma once

#include "Event.h"
#include "Position.h"

class Object;

inline const EventType COLLISION_EVENT = "__collision__";

// Sent to both parties of a collision, the moving object first.
class EventCollision : public Event {
  public:
    EventCollision();
    EventCollision(Object* object1, Object* object2, const Position& position);

    Object* getObject1() const;
    Object* getObject2() const;
    Position getPosition() const;

  private:
    Position position;  // where object 1 was trying to move to
    Object* object1;    // the moving object
    Object* object2;    // the object it ran into
};
