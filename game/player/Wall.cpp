/*
 * Builds a blocking bar centred in the view on row y, whose type tells the treads to stop a flip.
 */
#include "player/Wall.h"

#include "ResourceManager.h"
#include "common/HelperFunctions.h"
#include "vocabulary/ObjectTypes.h"
#include "vocabulary/SpriteLabels.h"

Wall::Wall(int y) {
    setType(WALL_TYPE);
    setSolidness(BLOCKING);
    setPosition(Position(viewCenter().getX(), y));
    setAltitude(2);
    setSprite(ResourceManager::getInstance().getSprite(WALL_SPRITE), true);
    setSpriteSlowdown(0);
    setSpriteIndex(0);
}
