#include "ProgressBar.h"

#include "HelperFunctions.h"
#include "WorldManager.h"

ProgressBar::ProgressBar() {
    // Intangible first: a bar whose sprite failed to load stays in the world
    // and must not block anything passing its cell.
    setSolidness(INTANGIBLE);
    Sprite* sprite = lookUpSprite("ProgressBar", "progress_bar_spr");
    if (!sprite) {
        return;
    }
    setSprite(sprite, true);
    setSpriteSlowdown(0);
    setAltitude(1);
    setType("Progress Bar");
    setPosition(Position(27, WorldManager::getInstance().getBoundary().getVertical() - 2));
}
