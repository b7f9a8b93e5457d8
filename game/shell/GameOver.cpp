/*
 * Shows a still picture in the middle of the view and, through eventHandler and keyPress, answers
 * r by loading the current level again and m by loading the menu, in upper or lower case.
 */
#include "shell/GameOver.h"

#include "EventKeyboard.h"
#include "ResourceManager.h"
#include "common/HelperFunctions.h"
#include "levels/LevelManager.h"

GameOver::GameOver() {
    setSprite(ResourceManager::getInstance().getSprite("game_over_spr"), false);
    setSpriteSlowdown(0);
    setSpriteIndex(0);
    registerInterest(KEYBOARD_EVENT);
    setSolidness(INTANGIBLE);
    setAltitude(4);
    setXVelocity(0);
    setYVelocity(0);
    setPosition(viewCenter());
    setType(GAME_OVER_TYPE);
}

int GameOver::eventHandler(Event* event) {
    if (event->getType() != KEYBOARD_EVENT) {
        return 0;
    }
    // A load deletes this object: nothing after it.
    keyPress(static_cast<const EventKeyboard*>(event));
    return 1;
}

// Each load is followed by an immediate return, as the object is gone by then; other keys leave
// the picture up.
void GameOver::keyPress(const EventKeyboard* keyboard) {
    LevelManager& levels = LevelManager::getInstance();
    switch (keyboard->getKey()) {
        case 'r':
        case 'R':
            levels.loadLevel(levels.getCurrentLevel());
            return;
        case 'm':
        case 'M':
            levels.loadMenu();
            return;
        default:
            return;
    }
}
