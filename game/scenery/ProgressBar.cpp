#include "scenery/ProgressBar.h"

#include "WorldManager.h"
#include "common/HelperFunctions.h"
#include "vocabulary/ObjectTypes.h"
#include "vocabulary/SpriteLabels.h"

ProgressBar::ProgressBar() {
    Sprite* sprite = lookUpSprite("ProgressBar", PROGRESS_BAR_SPRITE);
    if (!sprite) {
        return;
    }
    setSprite(sprite, true);
    setSpriteSlowdown(0);
    setSolidness(INTANGIBLE);
    setAltitude(1);
    setType(PROGRESS_BAR_TYPE);
    setPosition(Position(27, WorldManager::getInstance().getBoundary().getVertical() - 2));
}
