#include "screens/GameOver.h"

#include "EventKeyboard.h"
#include "ResourceManager.h"
#include "common/HelperFunctions.h"
#include "common/KeyBindings.h"
#include "levels/LevelManager.h"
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
}

int GameOver::eventHandler(Event* event) {
    if (event->getType() != KEYBOARD_EVENT) {
        return 0;
    }
    keyPress(static_cast<const EventKeyboard*>(event));
    return 1;
}

void GameOver::draw() {
    Object::draw();
    drawSeedLine(this);
    const KeyBindings& keys = KeyBindings::getInstance();
    drawAbovePictureBottom(this, keys.offer(GameAction::REPLAY, "replay this level") + "     " +
                                     keys.offer(GameAction::MENU, "menu"));
}

void GameOver::keyPress(const EventKeyboard* keyboard) {
    LevelManager& levels = LevelManager::getInstance();
    const KeyBindings& keys = KeyBindings::getInstance();
    if (keys.isKeyOf(GameAction::REPLAY, keyboard->getKey())) {
        levels.loadLevel(levels.getCurrentLevel());
    } else if (keys.isKeyOf(GameAction::MENU, keyboard->getKey())) {
        levels.loadMenu();
    }
}
