/*
 * Builds the arrival event, moving the by-value kind into its own string.
 */
#include "enemies/EventEnemyArrived.h"

#include <utility>

EventEnemyArrived::EventEnemyArrived(std::string kind)
    : Event(ENEMY_ARRIVED_EVENT), kind(std::move(kind)) {}

const std::string& EventEnemyArrived::getKind() const { return kind; }
