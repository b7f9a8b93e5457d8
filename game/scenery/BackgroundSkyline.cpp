#include "scenery/BackgroundSkyline.h"

#include "EventStep.h"
#include "ResourceManager.h"
#include "WorldManager.h"
#include "common/PlayField.h"
#include "vocabulary/ObjectTypes.h"
#include "vocabulary/SpriteLabels.h"

namespace {

const float DRIFT_SPEED = 0.1f;
const int ANIMATION_SLOWDOWN = 20;

}  // namespace

Position BackgroundSkyline::screenPlace(int screensRight) {
    const Box boundary = WorldManager::getInstance().getBoundary();
    const int width = boundary.getHorizontal();
    return Position(width / 2 + screensRight * width, boundary.getVertical() / 2);
}

BackgroundSkyline::BackgroundSkyline(const Position& position) {
    setType(BACKGROUND_SKYLINE_TYPE);
    setSolidness(INTANGIBLE);
    setAltitude(0);
    setPosition(position);
    setXVelocity(-DRIFT_SPEED);
    // Without its sprite the skyline simply draws nothing.
    setSprite(ResourceManager::getInstance().getSprite(BACKGROUND_SKYLINE_SPRITE), true);
    setSpriteSlowdown(ANIMATION_SLOWDOWN);
    setDrawingArea(PlayField::betweenTheWalls());
    registerInterest(STEP_EVENT);
}

int BackgroundSkyline::eventHandler(Event* event) {
    if (event->getType() != STEP_EVENT) {
        return 0;
    }
    // A full screen past the left side: jump one screen right of the other skyline.
    const int width = WorldManager::getInstance().getBoundary().getHorizontal();
    if (getPosition().getX() == -(width / 2)) {
        setPosition(screenPlace(1));
    }
    return 1;
}
