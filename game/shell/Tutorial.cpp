/*
 * Shows the tutorial pictures in the middle of the view, letting the sprite's own animation turn
 * them, and deletes itself when the timer started in its constructor runs out.
 */
#include "shell/Tutorial.h"

#include "EventTimer.h"
#include "ResourceManager.h"
#include "Timer.h"
#include "WorldManager.h"
#include "common/HelperFunctions.h"
#include "vocabulary/ObjectTypes.h"
#include "vocabulary/SpriteLabels.h"

namespace {

const char* const TUTORIAL_TIMER = "__timer_tutorial__";
const int STEPS_PER_PICTURE = 180;
// Goes with the animation: four pictures of 180 steps are 720 steps, or 24 seconds at 30 steps a
// second.
const int SHOWN_SECONDS = 24;

}  // namespace

Tutorial::Tutorial() {
    setSprite(ResourceManager::getInstance().getSprite(TUTORIAL_SPRITE), false);
    setSpriteSlowdown(STEPS_PER_PICTURE);
    registerInterest(TIMER_EVENT);
    setSolidness(INTANGIBLE);
    setAltitude(1);
    setXVelocity(0);
    setYVelocity(0);
    setPosition(viewCenter());
    setType(TUTORIAL_TYPE);
    new Timer(TUTORIAL_TIMER, SHOWN_SECONDS, 0);
}

int Tutorial::eventHandler(Event* event) {
    if (event->getType() != TIMER_EVENT) {
        return 0;
    }
    if (static_cast<const EventTimer*>(event)->getTimerLabel() == TUTORIAL_TIMER) {
        WorldManager::getInstance().markForDelete(this);
    }
    return 1;
}
