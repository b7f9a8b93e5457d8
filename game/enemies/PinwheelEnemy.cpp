#include "enemies/PinwheelEnemy.h"

#include <cstdlib>

#include "EventCollision.h"
#include "EventStep.h"
#include "ResourceManager.h"
#include "WorldManager.h"
#include "enemies/DroneEnemy.h"
#include "vocabulary/ObjectTypes.h"
#include "vocabulary/SpriteLabels.h"

PinwheelEnemy::PinwheelEnemy(Position position) {
    setType(PINWHEEL_ENEMY_TYPE);
    setPosition(position);
    vulnerable = false;
    droneTimer = -1;
    setPointValue(750);
}

void PinwheelEnemy::spawn() {
    if (activate("PinwheelEnemy", PINWHEEL_ENEMY_CYAN_SPRITE, true)) {
        setSpriteSlowdown(0);
        setSpriteIndex(random() % 2);
    }
}

int PinwheelEnemy::eventHandler(Event* event) {
    AbstractEnemy::eventHandler(event);
    const std::string type = event->getType();
    if (type == STEP_EVENT) {
        step();
        return 1;
    }
    if (type == COLLISION_EVENT) {
        applyAbsorbRule(static_cast<const EventCollision*>(event), isVulnerable());
        return 1;
    }
    return 0;
}

void PinwheelEnemy::step() {
    if (droneTimer == 0) {
        spawnDrones();
    } else if (droneTimer > 0) {
        droneTimer--;
    } else {
        const Box view = WorldManager::getInstance().getView();
        const int middle = view.getCorner().getX() + view.getHorizontal() / 2;
        if (getPosition().getX() <= middle) {
            setXVelocity(0);
            spawnDrones();
            vulnerable = true;
            setSprite(ResourceManager::getInstance().getSprite(PINWHEEL_ENEMY_RED_SPRITE), true);
        }
    }
}

void PinwheelEnemy::spawnDrones() {
    const Position at = getPosition();
    if (getSpriteIndex() == 1) {
        new DroneEnemy(at, -1, -1);
        new DroneEnemy(at, 1, 1);
        setSpriteIndex(0);
    } else {
        new DroneEnemy(at, 1, -1);
        new DroneEnemy(at, -1, 1);
        setSpriteIndex(1);
    }
    droneTimer = 150;
}

bool PinwheelEnemy::isVulnerable() const { return vulnerable; }
