#include "scenery/ProgressBarIcon.h"

#include "EventStep.h"
#include "WorldManager.h"
#include "common/HelperFunctions.h"
#include "vocabulary/ObjectTypes.h"
#include "vocabulary/SpriteLabels.h"

namespace {

const int LAST_COLUMN = 50;

// Columns per step delivery for the level; 0 for levels the game does not know.
double rateFor(const std::string& levelName) {
    if (levelName == "level1" || levelName == "level1-hyper") {
        return 0.009;
    }
    if (levelName == "level2" || levelName == "level3" || levelName == "level2-hyper" ||
        levelName == "level3-hyper") {
        return 0.0075;
    }
    return 0;
}

int barRow() { return WorldManager::getInstance().getBoundary().getVertical() - 2; }

}  // namespace

ProgressBarIcon::ProgressBarIcon(std::string name) : progressPosition(2.0f) {
    Sprite* sprite = lookUpSprite("ProgressBarIcon", PROGRESS_BAR_ICON_SPRITE);
    if (!sprite) {
        return;
    }
    setSprite(sprite, true);
    setSpriteSlowdown(3);
    registerInterest(STEP_EVENT);
    setSolidness(INTANGIBLE);
    setAltitude(1);
    setType(PROGRESS_BAR_ICON_TYPE);
    levelName = name;
    setPosition(Position(2, barRow()));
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
    setPosition(Position(static_cast<int>(progressPosition), barRow()));
    return 1;
}
