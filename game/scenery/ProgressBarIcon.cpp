#include "scenery/ProgressBarIcon.h"

#include "EventStep.h"
#include "common/HelperFunctions.h"
#include "scenery/ProgressBar.h"
#include "vocabulary/ObjectTypes.h"
#include "vocabulary/SpriteLabels.h"

namespace {

const int FIRST_COLUMN = 2;
const int LAST_COLUMN = 51;
const int ANIMATION_SLOWDOWN = 3;
// The step event comes twice a step (see the constructor).
const int DELIVERIES_PER_STEP = 2;

}  // namespace

ProgressBarIcon::ProgressBarIcon(int stepsToTheEnd) : stepsToEnd(stepsToTheEnd), deliveries(0) {
    if (!setSpriteOrWarn(this, "ProgressBarIcon", PROGRESS_BAR_ICON_SPRITE)) {
        return;
    }
    setSpriteSlowdown(ANIMATION_SLOWDOWN);
    registerInterest(STEP_EVENT);
    setSolidness(INTANGIBLE);
    setAltitude(1);
    setType(PROGRESS_BAR_ICON_TYPE);
    setPosition(Position(FIRST_COLUMN, ProgressBar::row()));
    // Registered twice on purpose: the icon moves on both deliveries of each step.
    registerInterest(STEP_EVENT);
}

int ProgressBarIcon::eventHandler(Event* event) {
    if (event->getType() != STEP_EVENT) {
        return 0;
    }
    if (stepsToEnd <= 0 || getPosition().getX() == LAST_COLUMN || isStopped()) {
        return 1;
    }
    deliveries++;
    // Counted in whole deliveries, so that the last column comes exactly
    // with the last step.
    const long travelled = static_cast<long>(LAST_COLUMN - FIRST_COLUMN) * deliveries /
                           (static_cast<long>(DELIVERIES_PER_STEP) * stepsToEnd);
    setPosition(Position(FIRST_COLUMN + static_cast<int>(travelled), ProgressBar::row()));
    return 1;
}
