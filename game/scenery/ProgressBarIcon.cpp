#include "scenery/ProgressBarIcon.h"

#include "EventStep.h"
#include "common/HelperFunctions.h"
#include "scenery/ProgressBar.h"
#include "vocabulary/LevelNames.h"
#include "vocabulary/ObjectTypes.h"
#include "vocabulary/SpriteLabels.h"

namespace {

const int FIRST_COLUMN = 2;
const int LAST_COLUMN = 50;
const int ANIMATION_SLOWDOWN = 3;

// Columns per step delivery for the level; 0 for levels the game does not know.
double rateFor(const std::string& levelName) {
    if (levelName == LEVEL_1 || levelName == LEVEL_1_HYPER) {
        return 0.009;
    }
    if (levelName == LEVEL_2 || levelName == LEVEL_3 || levelName == LEVEL_2_HYPER ||
        levelName == LEVEL_3_HYPER) {
        return 0.0075;
    }
    return 0;
}

}  // namespace

ProgressBarIcon::ProgressBarIcon(const std::string& name) : progressPosition(FIRST_COLUMN) {
    if (!setSpriteOrWarn(this, "ProgressBarIcon", PROGRESS_BAR_ICON_SPRITE)) {
        return;
    }
    setSpriteSlowdown(ANIMATION_SLOWDOWN);
    registerInterest(STEP_EVENT);
    setSolidness(INTANGIBLE);
    setAltitude(1);
    setType(PROGRESS_BAR_ICON_TYPE);
    levelName = name;
    setPosition(Position(FIRST_COLUMN, ProgressBar::row()));
    // Registered twice on purpose: the icon moves on both deliveries of each step.
    registerInterest(STEP_EVENT);
}

int ProgressBarIcon::eventHandler(Event* event) {
    if (event->getType() != STEP_EVENT) {
        return 0;
    }
    if (getPosition().getX() > LAST_COLUMN || isStopped()) {
        return 1;
    }
    progressPosition = static_cast<float>(progressPosition + rateFor(levelName));
    setPosition(Position(static_cast<int>(progressPosition), ProgressBar::row()));
    return 1;
}
