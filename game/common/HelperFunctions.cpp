/*
 * Answers small questions and does small chores that the game's objects share. It asks the world
 * which types are present, names hostile things from one table, decides how a shot answers its
 * events, and places text on full-screen pictures. Apart from enemies, which are known by class,
 * objects are told apart by their type strings.
 */
#include "common/HelperFunctions.h"

#include <cctype>

#include "EventCollision.h"
#include "EventOut.h"
#include "EventView.h"
#include "GraphicsManager.h"
#include "LogManager.h"
#include "ResourceManager.h"
#include "Sprite.h"
#include "common/EnemyFamily.h"
#include "vocabulary/CounterLabels.h"
#include "vocabulary/HostileNames.h"
#include "vocabulary/ObjectTypes.h"

bool isInWorld(const std::string& type) {
    return !WorldManager::getInstance().objectsOfType(type).isEmpty();
}

bool isStopped() { return isInWorld(GAME_OVER_TYPE); }

bool isHostile(const Object* object) {
    // The enemy test copes with null, but the type test after it needs a real object.
    return isEnemy(object) || object->getType() == ENEMY_BULLET_TYPE;
}

namespace {

const HostileName& hostileNamed(const std::string& type) {
    for (const HostileName& hostile : HOSTILE_NAMES) {
        if (hostile.type == type) {
            return hostile;
        }
    }
    // An unlisted type gets this general entry, so callers need no check for a missing name.
    return SOME_HOSTILE;
}

}  // namespace

std::string nameOfHostile(const Object* object) {
    const HostileName& hostile = hostileNamed(object->getType());
    return hostile.article + " " + hostile.name;
}

std::string titleOfHostile(const std::string& type) {
    std::string title = hostileNamed(type).name;
    // The title is a copy, so the table keeps its lower case. The cast matters because toupper is
    // undefined for negative char values.
    title[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(title[0])));
    return title;
}

bool collisionInvolves(const EventCollision* collision, const std::string& type) {
    return collision->getObject1()->getType() == type || collision->getObject2()->getType() == type;
}

bool setSpriteOrWarn(Object* object, const char* owner, const std::string& label,
                     const std::string& reportedLabel) {
    Sprite* sprite = ResourceManager::getInstance().getSprite(label);
    if (!sprite) {
        // The owner fills both places, which names its constructor: "Tank" is logged as
        // "Tank::Tank()".
        LogManager::getInstance().writeLog("%s::%s(): Warning! Sprite '%s' not found", owner, owner,
                                           (reportedLabel.empty() ? label : reportedLabel).c_str());
        return false;
    }
    object->setSprite(sprite, true);
    return true;
}

int handleShotEvent(Object* shot, const Event* event) {
    const EventType type = event->getType();
    if (type == OUT_EVENT) {
        WorldManager::getInstance().markForDelete(shot);
        return 1;
    }
    if (type == COLLISION_EVENT) {
        if (collisionInvolves(static_cast<const EventCollision*>(event), WALL_TYPE)) {
            WorldManager::getInstance().markForDelete(shot);
        }
        // A collision counts as handled even when no wall was in it and the shot flies on.
        return 1;
    }
    return 0;
}

void showHighScore(int score) {
    EventView best(HIGH_SCORE_COUNTER, score, false);
    WorldManager::getInstance().onEvent(&best);
}

Position viewCenter() {
    const Box view = WorldManager::getInstance().getView();
    const Position corner = view.getCorner();
    // Adding the corner turns a view offset into a world position: an 80 by 24 view at (0, 0)
    // gives (40, 12).
    return Position(corner.getX() + view.getHorizontal() / 2,
                    corner.getY() + view.getVertical() / 2);
}

void drawAbovePictureBottom(const Object* object, const std::string& text, int rowsHigher) {
    const Sprite* picture = object->getSprite();
    if (!picture) {
        return;
    }
    // A centred picture of 24 rows reaches from 12 above its centre to 11 below. This gives 24 -
    // 12 - 2 = 10, the row above the bottom one; rowsHigher 1 gives 9.
    const int row = picture->getHeight() - picture->getHeight() / 2 - 2 - rowsHigher;
    const Position center = object->getPosition();
    GraphicsManager::getInstance().drawString(Position(center.getX(), center.getY() + row), text,
                                              CENTER_JUSTIFIED, picture->getColor());
}
