#include "screens/LevelEnd.h"

#include <cmath>

#include "EventCollision.h"
#include "EventIn.h"
#include "EventKeyboard.h"
#include "ResourceManager.h"
#include "Sprite.h"
#include "WorldManager.h"
#include "common/HelperFunctions.h"
#include "common/KeyBindings.h"
#include "enemies/AbstractEnemy.h"
#include "levels/DailyChallenge.h"
#include "levels/LevelManager.h"
#include "player/Explosion.h"
#include "player/Tank.h"
#include "replay/ReplayManager.h"
#include "screens/PictureKeys.h"
#include "screens/RunNews.h"
#include "screens/SeedLine.h"
#include "vocabulary/ObjectTypes.h"
#include "vocabulary/SpriteLabels.h"

namespace {

const int LEVEL_BONUS = 1000;
const float MARKER_SPEED = 0.5f;  // columns per step, the enemies' drift

}  // namespace

LevelEnd::LevelEnd(int x) : banner(false) {
    setSprite(ResourceManager::getInstance().getSprite(LEVEL_END_SPRITE), true);
    // Shown once it enters the world.
    setVisible(false);
    // Collides with nothing while outside the world.
    setSolidness(INTANGIBLE);
    setXVelocity(-MARKER_SPEED);
    setAltitude(1);
    setType(LEVEL_END_TYPE);
    setPosition(Position(x, viewCenter().getY()));
}

int LevelEnd::stepsToReach(int x, const Object* tank) {
    const Sprite* marker = ResourceManager::getInstance().getSprite(LEVEL_END_SPRITE);
    if (!tank || !marker) {
        return 0;
    }
    // The marker's left edge moves onto the tank's right edge.
    const Box body = tank->getWorldBox();
    const int gap =
        x - marker->getWidth() / 2 - (body.getCorner().getX() + body.getHorizontal() - 1);
    return static_cast<int>(std::ceil(static_cast<float>(gap) / MARKER_SPEED));
}

int LevelEnd::eventHandler(Event* event) {
    const EventType type = event->getType();
    if (type == IN_EVENT) {
        setSolidness(PASSABLE);
        setVisible(true);
        return 1;
    }
    if (type == COLLISION_EVENT) {
        if (collisionInvolves(static_cast<const EventCollision*>(event), TANK_TYPE)) {
            completeLevel();
        }
        return 1;
    }
    if (type == KEYBOARD_EVENT) {
        keyPress(static_cast<const EventKeyboard*>(event));
    }
    return 0;
}

void LevelEnd::completeLevel() {
    Tank* tank = getTank();
    if (!tank) {
        return;
    }
    tank->addPoints(LEVEL_BONUS);
    destroyAllEnemies();
    transform();
    const LevelManager& levels = LevelManager::getInstance();
    // A replay changes no score.
    if (levels.isReplaying()) {
        return;
    }
    // The arcade run is entered in its own table once, when its last level is done.
    if (levels.isArcadeRun()) {
        if (levels.getCurrentLevel() + 1 == levels.getLevelCount()) {
            ReplayManager::getInstance().keepArcadeRun();
        }
        return;
    }
    // The run of the day keeps its best apart from the level's.
    if (levels.isChallenge()) {
        if (DailyChallenge::getInstance().finish(tank->getPoints())) {
            ReplayManager::getInstance().keepBestRun(DAILY_RUN_NAME);
            // The day's best is the one the level was played against.
            showHighScore(tank->getPoints());
        }
        return;
    }
    // The run goes to the level's table, and a new best to the high scores.
    ReplayManager::getInstance().keepRun();
}

std::string LevelEnd::keysLine() {
    const KeyBindings& keys = KeyBindings::getInstance();
    const std::string gap = "     ";
    std::string line = keys.offer(GameAction::NEXT_LEVEL, "next level") + gap;
    // A level of the arcade run is played once: the run goes on or ends.
    if (!LevelManager::getInstance().isArcadeRun()) {
        line += keys.offer(GameAction::REPLAY, "replay") + gap;
    }
    return line + keys.offer(GameAction::MENU, "menu");
}

void LevelEnd::draw() {
    Object::draw();
    if (!banner) {
        return;
    }
    drawSeedLine(this);
    PictureKeys::draw(this, keysLine());
    drawRunNews(this);
}

void LevelEnd::transform() {
    setSprite(ResourceManager::getInstance().getSprite(LEVEL_COMPLETE_SPRITE), true);
    setPosition(viewCenter());
    setSolidness(INTANGIBLE);
    setAltitude(4);
    setOverlay(true);
    setXVelocity(0);
    setYVelocity(0);
    registerInterest(KEYBOARD_EVENT);
    banner = true;
    // The move that touched the tank does not happen: the banner stays centred.
    WorldManager::getInstance().setMove(false);
}

bool LevelEnd::isBanner() const { return banner; }

void LevelEnd::keyPress(const EventKeyboard* keyboard) {
    LevelManager& levels = LevelManager::getInstance();
    const int current = levels.getCurrentLevel();
    const KeyBindings& keys = KeyBindings::getInstance();
    const int key = keyboard->getKey();
    if (keys.isKeyOf(GameAction::NEXT_LEVEL, key)) {
        const Tank* tank = getTank();
        // The run of the day is one level: what comes next is the menu.
        if (current + 1 == levels.getLevelCount() || levels.isChallenge()) {
            levels.loadMenu();
        } else if (levels.isArcadeRun() && tank) {
            levels.continueArcadeRun({tank->getLives(), tank->getPoints()});
        } else {
            levels.loadLevel(current + 1);
        }
    } else if (keys.isKeyOf(GameAction::MENU, key)) {
        levels.loadMenu();
    } else if (keys.isKeyOf(GameAction::REPLAY, key) && !levels.isArcadeRun()) {
        levels.loadLevel(current);
    }
}

bool isLevelComplete() {
    for (const LevelEnd* end : WorldManager::getInstance().objectsOfClass<LevelEnd>()) {
        if (end->isBanner()) {
            return true;
        }
    }
    return false;
}

void destroyAllEnemies() {
    WorldManager& world = WorldManager::getInstance();
    // The explosions made on the way are reached too, and are no enemies.
    for (Object* object : world.objectsOfClass<Object>()) {
        if (!isHostile(object)) {
            continue;
        }
        if (AbstractEnemy* enemy = dynamic_cast<AbstractEnemy*>(object)) {
            enemy->setPointValue(0);
        }
        world.markForDelete(object);
        new Explosion(object->getPosition());
    }
}
