#include "screens/PauseControl.h"

#include "EventFocus.h"
#include "EventKeyboard.h"
#include "GameManager.h"
#include "WorldManager.h"
#include "common/HelperFunctions.h"
#include "common/KeyBindings.h"
#include "levels/LevelManager.h"
#include "screens/LevelEnd.h"
#include "screens/TextPanel.h"
#include "vocabulary/ObjectTypes.h"

namespace {

// The overlay's lines, with the keys in force.
std::vector<std::string> overlayLines() {
    const KeyBindings& keys = KeyBindings::getInstance();
    return {
        "PAUSED",
        "",
        keys.offer(GameAction::PAUSE, "resume") + "   " + keys.offer(GameAction::MENU, "menu") +
            "   " + keys.offer(GameAction::QUIT, "quit"),
        keys.offer(GameAction::HELP, "help"),
    };
}

// No banner and no game-over picture, whether there is a tank or not.
bool isInPlay() { return !isStopped() && !isLevelComplete(); }

bool isKeyOf(GameAction action, const EventKeyboard* keyboard) {
    return KeyBindings::getInstance().isKeyOf(action, keyboard->getKey());
}

}  // namespace

PauseControl::PauseControl() : overlay(nullptr) {
    setType(PAUSE_CONTROL_TYPE);
    setSolidness(INTANGIBLE);
    setActiveWhilePaused(true);
    registerInterest(KEYBOARD_EVENT);
    registerInterest(FOCUS_EVENT);
}

int PauseControl::eventHandler(Event* event) {
    if (event->getType() == FOCUS_EVENT) {
        // The player has gone elsewhere; coming back resumes nothing by itself.
        if (!static_cast<const EventFocus*>(event)->isFocused()) {
            pause();
        }
        return 1;
    }
    if (event->getType() != KEYBOARD_EVENT) {
        return 0;
    }
    const auto* keyboard = static_cast<const EventKeyboard*>(event);
    if (overlay) {
        keyPressWhilePaused(keyboard);
    } else {
        keyPressInPlay(keyboard);
    }
    return 1;
}

void PauseControl::keyPressInPlay(const EventKeyboard* keyboard) {
    // A stray "q" never throws a level away: the quit is one key further.
    if (isKeyOf(GameAction::PAUSE, keyboard) || isKeyOf(GameAction::QUIT, keyboard)) {
        pause();
    } else if (HelpScreen::opensIt(keyboard) && isInPlay()) {
        // Over the pause, which stays when the help closes.
        pause();
        help.handleKey(keyboard);
    } else if (isKeyOf(GameAction::MENU, keyboard) && isInPlay()) {
        LevelManager::getInstance().loadMenu();
    }
}

void PauseControl::keyPressWhilePaused(const EventKeyboard* keyboard) {
    if (help.handleKey(keyboard)) {
        return;
    }
    if (isKeyOf(GameAction::PAUSE, keyboard)) {
        resume();
    } else if (isKeyOf(GameAction::MENU, keyboard)) {
        LevelManager::getInstance().loadMenu();
    } else if (isKeyOf(GameAction::QUIT, keyboard)) {
        GameManager::getInstance().setGameOver(true);
    }
}

void PauseControl::pause() {
    // A replay's own keys stand in for the player's pause.
    if (overlay || !isInPlay() || LevelManager::getInstance().isReplaying()) {
        return;
    }
    overlay = new TextPanel(PAUSE_OVERLAY_TYPE, overlayLines(), CENTER_JUSTIFIED);
    // In a full world there is no overlay, and so no way out of a pause.
    if (overlay) {
        WorldManager::getInstance().setPaused(true);
    }
}

void PauseControl::resume() {
    WorldManager& world = WorldManager::getInstance();
    world.markForDelete(overlay);
    overlay = nullptr;
    world.setPaused(false);
}
