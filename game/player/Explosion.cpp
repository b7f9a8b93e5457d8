/*
 * Shows an animation for six step events, counting them down in eventHandler, and then has the
 * world delete the object.
 */
#include "player/Explosion.h"

#include "EventStep.h"
#include "ResourceManager.h"
#include "WorldManager.h"
#include "vocabulary/SpriteLabels.h"

namespace {

// Three pictures of two steps each.
const int LIFETIME_STEPS = 6;
const int ANIMATION_SLOWDOWN = 2;

}  // namespace

Explosion::Explosion() : timeToLive(LIFETIME_STEPS) {
    setSprite(ResourceManager::getInstance().getSprite(EXPLOSION_SPRITE), false);
    setSpriteSlowdown(ANIMATION_SLOWDOWN);
    registerInterest(STEP_EVENT);
    setSolidness(INTANGIBLE);
    setAltitude(1);
}

Explosion::Explosion(const Position& position) : Explosion() {
    setPosition(position);
    // The delegated constructor has set the sprite already; this starts it at its first picture.
    setSpriteIndex(0);
}

int Explosion::eventHandler(Event* event) {
    if (event->getType() != STEP_EVENT) {
        return 0;
    }
    timeToLive--;
    // The sixth step reaches 0. Testing for exactly 0 marks the object once, even if another step
    // comes before it is deleted.
    if (timeToLive == 0) {
        WorldManager::getInstance().markForDelete(this);
    }
    return 1;
}
