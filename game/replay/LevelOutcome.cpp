#include "replay/LevelOutcome.h"

#include <string>

#include "WorldManager.h"
#include "player/Tank.h"
#include "utility.h"

namespace {

// What the screen shows of the world; the invisible helpers of a screen (a
// pause control, a replay's label) are no part of the level.
std::uint64_t worldFingerprint() {
    std::uint64_t sum = fingerprint("");
    for (const Object* object : WorldManager::getInstance().objectsOfClass<Object>()) {
        if (!object->getSprite()) {
            continue;
        }
        const Position at = object->getPosition();
        sum = addToFingerprint(sum, object->getType() + " " + std::to_string(at.getX()) + " " +
                                        std::to_string(at.getY()) + "\n");
    }
    return sum;
}

}  // namespace

bool LevelOutcome::operator==(const LevelOutcome& other) const {
    return steps == other.steps && score == other.score && lives == other.lives &&
           world == other.world;
}

bool LevelOutcome::operator!=(const LevelOutcome& other) const { return !(*this == other); }

LevelOutcome currentOutcome() {
    LevelOutcome outcome;
    outcome.steps = WorldManager::getInstance().getStepCount();
    if (const Tank* tank = getTank()) {
        outcome.score = tank->getPoints();
        outcome.lives = tank->getLives();
    }
    outcome.world = worldFingerprint();
    return outcome;
}
