#include "scenery/ProgressBar.h"

#include "WorldManager.h"
#include "common/HelperFunctions.h"

ProgressBar::ProgressBar() {
    Sprite* sprite = lookUpSprite("ProgressBar", "progress_bar_spr");
    if (!sprite) {
        return;
    }
    setSprite(sprite, true);
    setSpriteSlowdown(0);
    setSolidness(INTANGIBLE);
    setAltitude(1);
    setType("Progress Bar");
    setPosition(Position(27, WorldManager::getInstance().getBoundary().getVertical() - 2));
}
