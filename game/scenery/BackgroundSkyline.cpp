#include "scenery/BackgroundSkyline.h"

#include "EventStep.h"
#include "ResourceManager.h"
#include "WorldManager.h"
#include "vocabulary/ObjectTypes.h"
#include "vocabulary/SpriteLabels.h"

BackgroundSkyline::BackgroundSkyline(Position position) {
    setType(BACKGROUND_SKYLINE_TYPE);
    setSolidness(INTANGIBLE);
    setAltitude(0);
    setPosition(position);
    setXVelocity(-0.1f);
    // Without its sprite the skyline simply draws nothing.
    setSprite(ResourceManager::getInstance().getSprite(BACKGROUND_SKYLINE_SPRITE), true);
    setSpriteSlowdown(20);
    registerInterest(STEP_EVENT);
}

int BackgroundSkyline::eventHandler(Event* event) {
    if (event->getType() != STEP_EVENT) {
        return 0;
    }
    // A full screen past the left side: jump one screen right of the other skyline.
    const Box boundary = WorldManager::getInstance().getBoundary();
    const int width = boundary.getHorizontal();
    if (getPosition().getX() == -(width / 2)) {
        setPosition(Position(width / 2 + width, boundary.getVertical() / 2));
    }
    return 1;
}
