/*
 * Runs in two phases split by the launching flag: the approach, then a stationary launcher.
 * Reaching the middle column stops it, launches the first pair and makes it vulnerable. Launching
 * that pair sets the flag, so the arrival branch runs once and the cadence times every later pair.
 */
#include "enemies/PinwheelEnemy.h"

#include <cstdlib>

#include "ResourceManager.h"
#include "common/HelperFunctions.h"
#include "enemies/DroneEnemy.h"
#include "vocabulary/ObjectTypes.h"
#include "vocabulary/SpriteLabels.h"

namespace {

const int PAIR_PERIOD = 151;
const int FRAME_COUNT = 2;  // one frame for each diagonal

}  // namespace

PinwheelEnemy::PinwheelEnemy(const Position& position)
    : vulnerable(false), launching(false), pairs(PAIR_PERIOD, 0) {
    setType(PINWHEEL_ENEMY_TYPE);
    setPosition(position);
    setPointValue(POINTS);
}

void PinwheelEnemy::spawn() {
    if (activate("PinwheelEnemy", PINWHEEL_ENEMY_CYAN_SPRITE, true)) {
        setSpriteSlowdown(0);
        setSpriteIndex(static_cast<int>(random() % FRAME_COUNT));
    }
}

void PinwheelEnemy::collide(const EventCollision* collision) {
    applyAbsorbRule(collision, isVulnerable());
}

void PinwheelEnemy::step() {
    if (launching) {
        if (pairs.countStep()) {
            spawnDrones();
        }
    } else if (getPosition().getX() <= viewCenter().getX()) {
        setXVelocity(0);
        spawnDrones();
        vulnerable = true;
        setSprite(ResourceManager::getInstance().getSprite(PINWHEEL_ENEMY_RED_SPRITE), true);
    }
}

void PinwheelEnemy::spawnDrones() {
    const Position at = getPosition();
    // Frame 1 sends drones up-left and down-right, any other frame up-right and down-left. The
    // frame is then switched, which makes the next pair take the other diagonal.
    if (getSpriteIndex() == 1) {
        new DroneEnemy(at, -1, -1);
        new DroneEnemy(at, 1, 1);
        setSpriteIndex(0);
    } else {
        new DroneEnemy(at, 1, -1);
        new DroneEnemy(at, -1, 1);
        setSpriteIndex(1);
    }
    launching = true;
    pairs.restart();
}

bool PinwheelEnemy::isVulnerable() const { return vulnerable; }
