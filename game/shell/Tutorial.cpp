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

}  // namespace

Tutorial::Tutorial() {
    setSprite(ResourceManager::getInstance().getSprite(TUTORIAL_SPRITE), false);
    setSpriteSlowdown(180);
    registerInterest(TIMER_EVENT);
    setSolidness(INTANGIBLE);
    setAltitude(1);
    setXVelocity(0);
    setYVelocity(0);
    setPosition(viewCenter());
    setType(TUTORIAL_TYPE);
    new Timer(TUTORIAL_TIMER, 24, 0);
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
