#include "scenery/BackgroundSkyline.h"

#include <algorithm>

#include "EventStep.h"
#include "ResourceManager.h"
#include "Sprite.h"
#include "WorldManager.h"
#include "common/PlayField.h"
#include "vocabulary/ObjectTypes.h"
#include "vocabulary/SpriteLabels.h"

namespace {

const float DRIFT_SPEED = 0.1f;
const int ANIMATION_SLOWDOWN = 20;

int worldWidth() { return WorldManager::getInstance().getBoundary().getHorizontal(); }

// The picture's width, or the world's without a picture (at least a column).
int widthOf(const Sprite* picture) {
    return std::max(1, picture ? picture->getWidth() : worldWidth());
}

// Enough pictures of the width to cover the world, and one more.
int countFor(int pictureWidth) { return (worldWidth() + pictureWidth - 1) / pictureWidth + 1; }

Position placeFor(int pictureWidth, int picturesRight) {
    return Position(pictureWidth / 2 + picturesRight * pictureWidth,
                    WorldManager::getInstance().getBoundary().getVertical() / 2);
}

const Sprite* skylinePicture() {
    return ResourceManager::getInstance().getSprite(BACKGROUND_SKYLINE_SPRITE);
}

}  // namespace

int BackgroundSkyline::count() { return countFor(widthOf(skylinePicture())); }

Position BackgroundSkyline::screenPlace(int picturesRight) {
    return placeFor(widthOf(skylinePicture()), picturesRight);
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
    // Wholly past the left side: on to the right of the others.
    const int width = widthOf(getSprite());
    if (getPosition().getX() == -(width / 2)) {
        setPosition(placeFor(width, countFor(width) - 1));
    }
    return 1;
}
