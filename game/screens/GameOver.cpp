#include "screens/GameOver.h"

#include "EventKeyboard.h"
#include "ResourceManager.h"
#include "common/HelperFunctions.h"
#include "common/KeyBindings.h"
#include "levels/LevelManager.h"
#include "replay/ReplayManager.h"
#include "screens/PictureKeys.h"
#include "screens/RunNews.h"
#include "screens/SeedLine.h"
#include "vocabulary/ObjectTypes.h"
#include "vocabulary/SpriteLabels.h"

GameOver::GameOver() {
    setSprite(ResourceManager::getInstance().getSprite(GAME_OVER_SPRITE), false);
    setSpriteSlowdown(0);
    setSpriteIndex(0);
    registerInterest(KEYBOARD_EVENT);
    setSolidness(INTANGIBLE);
    setAltitude(4);
    // Nothing the world still does shows inside the picture.
    setOverlay(true);
    setXVelocity(0);
    setYVelocity(0);
    setPosition(viewCenter());
    setType(GAME_OVER_TYPE);
    // A lost run counts too: its points may enter the level's table, or
    // those of the arcade run, which ends here, its own. A replay changes no
    // score, and the run of the day keeps none there.
    const LevelManager& levels = LevelManager::getInstance();
    if (levels.isArcadeRun()) {
        ReplayManager::getInstance().keepArcadeRun();
    } else if (!levels.isReplaying() && !levels.isChallenge()) {
        ReplayManager::getInstance().keepRun();
    }
}

int GameOver::eventHandler(Event* event) {
    if (event->getType() != KEYBOARD_EVENT) {
        return 0;
    }
    keyPress(static_cast<const EventKeyboard*>(event));
    return 1;
}

std::string GameOver::keysLine() {
    const KeyBindings& keys = KeyBindings::getInstance();
    const bool arcade = LevelManager::getInstance().isArcadeRun();
    return keys.offer(GameAction::REPLAY, arcade ? "new arcade run" : "replay this level") +
           "     " + keys.offer(GameAction::MENU, "menu");
}

void GameOver::draw() {
    Object::draw();
    drawSeedLine(this);
    PictureKeys::draw(this, keysLine());
    drawRunNews(this);
}

void GameOver::keyPress(const EventKeyboard* keyboard) {
    LevelManager& levels = LevelManager::getInstance();
    const KeyBindings& keys = KeyBindings::getInstance();
    const int key = keyboard->getKey();
    if (keys.isKeyOf(GameAction::REPLAY, key)) {
        // The arcade run is over: it begins again from its first level.
        if (levels.isArcadeRun()) {
            levels.loadArcadeRun();
        } else {
            levels.loadLevel(levels.getCurrentLevel());
        }
    } else if (keys.isKeyOf(GameAction::MENU, key) || keys.isKeyOf(GameAction::QUIT, key) ||
               key == EventKeyboard::ESCAPE) {
        // The keys that leave the other screens leave this one too.
        levels.loadMenu();
    }
}
