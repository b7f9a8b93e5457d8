/*
 * Turns step events into a countdown that ends in one timer event. The constructors set the count
 * and register for steps; eventHandler counts down, sends the event at zero and only then marks
 * the timer for deletion.
 */
#include "Timer.h"

#include <utility>

#include "EventStep.h"
#include "EventTimer.h"
#include "GameManager.h"
#include "LogManager.h"
#include "WorldManager.h"

Timer::Timer() : count(33), label("__default_timer__") {
    setSolidness(INTANGIBLE);
    registerInterest(STEP_EVENT);
    setType("Timer");
}

// The division drops its remainder: with a frame time of 33, a second is 30 steps, so 2 seconds
// and 5 frames give 65.
Timer::Timer(std::string label, int seconds, int frames)
    : count(frames + static_cast<std::int64_t>(seconds) *
                         (1000 / GameManager::getInstance().getFrameTime())),
      label(std::move(label)) {
    setSolidness(INTANGIBLE);
    registerInterest(STEP_EVENT);
}

Timer::~Timer() = default;

int Timer::eventHandler(Event* event) {
    if (event->getType() != STEP_EVENT) {
        return 0;
    }
    count--;
    if (count != 0) {
        return 0;
    }
    EventTimer expired(label);
    WorldManager& world = WorldManager::getInstance();
    world.onEvent(&expired);
    LogManager::getInstance().writeLog("Marking for delete");
    world.markForDelete(this);
    return 1;
}

std::string Timer::getTimerLabel() const { return label; }
