#pragma once

#include <string>

#include "Event.h"

inline const EventType ENEMY_ARRIVED_EVENT = "__enemy_arrived__";

// Sent through the world when an enemy of one of the kinds comes onto the
// screen: on entering the world, or made inside it (a drone).
class EventEnemyArrived : public Event {
  public:
    explicit EventEnemyArrived(std::string kind);

    // The object type of the enemy that came.
    const std::string& getKind() const;

  private:
    std::string kind;
};
