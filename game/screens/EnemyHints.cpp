/*
 * Turns enemy arrivals into hints, at most one for each kind in a level, and records the kinds
 * met.
 */
#include "screens/EnemyHints.h"

#include "common/HelperFunctions.h"
#include "common/MessageLine.h"
#include "enemies/EnemyGuide.h"
#include "enemies/EventEnemyArrived.h"
#include "screens/HintMemory.h"
#include "vocabulary/ObjectTypes.h"

EnemyHints::EnemyHints() {
    setType(ENEMY_HINTS_TYPE);
    setSolidness(INTANGIBLE);
    registerInterest(ENEMY_ARRIVED_EVENT);
}

int EnemyHints::eventHandler(Event* event) {
    if (event->getType() != ENEMY_ARRIVED_EVENT) {
        return 0;
    }
    const std::string& kind = static_cast<const EventEnemyArrived*>(event)->getKind();
    const EnemyKindGuide* guide = findEnemyKindGuide(kind);
    // A kind without a guide is neither noted nor remembered; a repeated one stops at the failed
    // insert.
    if (!guide || !cameInThisLevel.insert(kind).second) {
        return 1;
    }
    HintMemory& memory = HintMemory::getInstance();
    // Asked before met() counts this level, so that only earlier levels decide.
    if (memory.isAnnounced(kind)) {
        MessageLine::show(titleOfHostile(kind) + ": " + guide->hint, HINT_SECONDS);
    }
    memory.met(kind);
    return 1;
}
