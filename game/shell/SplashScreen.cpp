/*
 * Plays the splash animation once, holds its last picture, then replaces itself with the menu.
 * Step events watch for the last picture and start a timer, whose event marks this object for
 * deletion and creates the MenuObject. A nonzero sprite slowdown stands for "still playing".
 */
#include "shell/SplashScreen.h"

#include "EventStep.h"
#include "EventTimer.h"
#include "Sprite.h"
#include "Timer.h"
#include "WorldManager.h"
#include "common/HelperFunctions.h"
#include "shell/MenuObject.h"
#include "vocabulary/ObjectTypes.h"
#include "vocabulary/SpriteLabels.h"

namespace {

const char* const SPLASH_TIMER = "__splash_timer__";

}  // namespace

SplashScreen::SplashScreen() {
    Sprite* sprite = lookUpSprite("SplashScreen", SPLASH_SPRITE);
    if (!sprite) {
        return;
    }
    setSprite(sprite, true);
    setSpriteSlowdown(5);
    // Registered only with a sprite in place, since the step handler reads its frame count through
    // getSprite().
    registerInterest(STEP_EVENT);
    setSolidness(INTANGIBLE);
    setAltitude(1);
    setType(SPLASH_SCREEN_TYPE);
    setPosition(viewCenter());
}

int SplashScreen::eventHandler(Event* event) {
    const std::string type = event->getType();
    if (type == STEP_EVENT) {
        // The animation has reached its last picture: hold it, then move on.
        if (getSpriteSlowdown() != 0 && getSpriteIndex() + 1 == getSprite()->getFrameCount()) {
            new Timer(SPLASH_TIMER, 2, 0);
            // Zero makes the test above fail on later steps, so just one timer is started.
            setSpriteSlowdown(0);
            registerInterest(TIMER_EVENT);
        }
        return 1;
    }
    if (type == TIMER_EVENT &&
        static_cast<const EventTimer*>(event)->getTimerLabel() == SPLASH_TIMER) {
        WorldManager::getInstance().markForDelete(this);
        new MenuObject();
    }
    return 0;
}
