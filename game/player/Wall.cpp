#include "player/Wall.h"

#include "ResourceManager.h"
#include "WorldManager.h"
#include "vocabulary/ObjectTypes.h"
#include "vocabulary/SpriteLabels.h"

Wall::Wall(int y) {
    setType(WALL_TYPE);
    setSolidness(BLOCKING);
    const Box view = WorldManager::getInstance().getView();
    setPosition(Position(view.getCorner().getX() + view.getHorizontal() / 2, y));
    setAltitude(2);
    setSprite(ResourceManager::getInstance().getSprite(WALL_SPRITE), true);
    setSpriteSlowdown(0);
    setSpriteIndex(0);
}
