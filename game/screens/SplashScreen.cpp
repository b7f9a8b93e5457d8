#include "screens/SplashScreen.h"

#include "EventKeyboard.h"
#include "EventStep.h"
#include "EventTimer.h"
#include "Sprite.h"
#include "Timer.h"
#include "WorldManager.h"
#include "common/HelperFunctions.h"
#include "screens/MenuObject.h"
#include "vocabulary/ObjectTypes.h"
#include "vocabulary/SpriteLabels.h"

namespace {

const char* const SPLASH_TIMER = "__splash_timer__";
const int STEPS_PER_PICTURE = 5;
const int HOLD_SECONDS = 2;  // on the last picture

}  // namespace

SplashScreen::SplashScreen() : skipRequested(false), leaving(false) {
    if (!setSpriteOrWarn(this, "SplashScreen", SPLASH_SPRITE)) {
        return;
    }
    setSpriteSlowdown(STEPS_PER_PICTURE);
    registerInterest(STEP_EVENT);
    registerInterest(KEYBOARD_EVENT);
    setSolidness(INTANGIBLE);
    setAltitude(1);
    setType(SPLASH_SCREEN_TYPE);
    setPosition(viewCenter());
}

int SplashScreen::eventHandler(Event* event) {
    const EventType type = event->getType();
    if (type == KEYBOARD_EVENT) {
        // The menu is made at the next step, so that this key does not reach
        // it too (objects made during a delivery hear the rest of it). The
        // splash keeps listening: leaving the list now would make the next
        // listener miss this key.
        skipRequested = true;
        return 1;
    }
    if (type == STEP_EVENT) {
        if (skipRequested) {
            showMenu();
        } else if (getSpriteSlowdown() != 0 &&
                   getSpriteIndex() + 1 == getSprite()->getFrameCount()) {
            // The animation has reached its last picture: hold it, then move on.
            new Timer(SPLASH_TIMER, HOLD_SECONDS, 0);
            setSpriteSlowdown(0);
            registerInterest(TIMER_EVENT);
        }
        return 1;
    }
    if (type == TIMER_EVENT &&
        static_cast<const EventTimer*>(event)->getTimerLabel() == SPLASH_TIMER) {
        showMenu();
    }
    return 0;
}

void SplashScreen::showMenu() {
    if (leaving) {
        return;
    }
    leaving = true;
    WorldManager::getInstance().markForDelete(this);
    new MenuObject();
}
