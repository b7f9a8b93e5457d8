#include "player/Explosion.h"

#include "EventStep.h"
#include "ResourceManager.h"
#include "WorldManager.h"
#include "vocabulary/SpriteLabels.h"

Explosion::Explosion() : timeToLive(6) {
    setSprite(ResourceManager::getInstance().getSprite(EXPLOSION_SPRITE), false);
    setSpriteSlowdown(2);
    registerInterest(STEP_EVENT);
    setSolidness(INTANGIBLE);
    setAltitude(1);
}

Explosion::Explosion(Position position) : Explosion() {
    setPosition(position);
    setSpriteIndex(0);
}

int Explosion::eventHandler(Event* event) {
    if (event->getType() != STEP_EVENT) {
        return 0;
    }
    timeToLive--;
    if (timeToLive == 0) {
        WorldManager::getInstance().markForDelete(this);
    }
    return 1;
}
