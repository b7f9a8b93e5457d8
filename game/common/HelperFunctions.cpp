#include "common/HelperFunctions.h"

#include "EventCollision.h"
#include "EventOut.h"
#include "LogManager.h"
#include "ObjectList.h"
#include "ResourceManager.h"
#include "WorldManager.h"
#include "enemies/AbstractEnemy.h"
#include "enemies/EnemyBullet.h"
#include "player/Tank.h"
#include "player/TankTreads.h"
#include "player/Wall.h"
#include "shell/GameOver.h"

namespace {

// The last object of the world list with the type and the class.
template <typename T>
T* findLast(const std::string& type) {
    const ObjectList all = WorldManager::getInstance().getAllObjects();
    T* found = nullptr;
    for (int index = 0; index < all.getCount(); index++) {
        Object* object = all.getObject(index);
        if (object->getType() == type) {
            if (T* match = dynamic_cast<T*>(object)) {
                found = match;
            }
        }
    }
    return found;
}

}  // namespace

Tank* getTank() { return findLast<Tank>(TANK_TYPE); }

TankTreads* getTankTreads() { return findLast<TankTreads>(TANK_TREADS_TYPE); }

bool isStopped() {
    const ObjectList all = WorldManager::getInstance().getAllObjects();
    for (int index = 0; index < all.getCount(); index++) {
        if (all.getObject(index)->getType() == GAME_OVER_TYPE) {
            return true;
        }
    }
    return false;
}

bool isHostile(const Object* object) {
    return isEnemy(object) || object->getType() == ENEMY_BULLET_TYPE;
}

bool collisionInvolves(const EventCollision* collision, const std::string& type) {
    return collision->getObject1()->getType() == type || collision->getObject2()->getType() == type;
}

Sprite* lookUpSprite(const char* owner, const std::string& label,
                     const std::string& reportedLabel) {
    Sprite* sprite = ResourceManager::getInstance().getSprite(label);
    if (!sprite) {
        LogManager::getInstance().writeLog("%s::%s(): Warning! Sprite '%s' not found", owner, owner,
                                           (reportedLabel.empty() ? label : reportedLabel).c_str());
    }
    return sprite;
}

int handleShotEvent(Object* shot, const Event* event) {
    const std::string type = event->getType();
    if (type == OUT_EVENT) {
        WorldManager::getInstance().markForDelete(shot);
        return 1;
    }
    if (type == COLLISION_EVENT) {
        if (collisionInvolves(static_cast<const EventCollision*>(event), WALL_TYPE)) {
            WorldManager::getInstance().markForDelete(shot);
        }
        return 1;
    }
    return 0;
}

Position viewCenter() {
    const Box view = WorldManager::getInstance().getView();
    const Position corner = view.getCorner();
    return Position(corner.getX() + view.getHorizontal() / 2,
                    corner.getY() + view.getVertical() / 2);
}
