#include "scenery/Background.h"

#include <cstdlib>

#include "EventStep.h"
#include "ResourceManager.h"
#include "WorldManager.h"
#include "vocabulary/ObjectTypes.h"
#include "vocabulary/SpriteLabels.h"

namespace {

// Sprite and slowdowns of each piece, by the draw c = r mod 5. A slowdown of
// -1 leaves the current one unchanged (the building).
struct Piece {
    std::string label;
    int slowdownAtStart;
    int slowdownOnReturn;
};

const Piece PIECES[5] = {
    {BACKGROUND_HOVER_CAR2_SPRITE, 12, 4}, {BACKGROUND_SIGN_SPRITE, 20, 8},
    {BACKGROUND_BUILDING_SPRITE, -1, -1},  {BACKGROUND_HOVER_CAR_SPRITE, 15, 5},
    {BACKGROUND_UFO_SPRITE, 15, 5},
};

const int LEFT_LIMIT = -10;
const int RETURN_DISTANCE = 20;  // columns beyond the right edge

long randomBelow(long n) { return random() % n; }

// A speed divided by the draw k; k = 0 counts as 10, the slowest piece.
float leftwardVelocity(double speed, long k) {
    return static_cast<float>(-speed / (k == 0 ? 10 : k));
}

// The sprite of piece c and the slowdown chosen by the field, unless unchanged.
void dress(Object* piece, long c, int Piece::*slowdown) {
    const Piece& chosen = PIECES[c];
    piece->setSprite(ResourceManager::getInstance().getSprite(chosen.label), true);
    if (chosen.*slowdown >= 0) {
        piece->setSpriteSlowdown(chosen.*slowdown);
    }
}

}  // namespace

Background::Background() {
    setType(BACKGROUND_TYPE);
    setSolidness(INTANGIBLE);
    setXVelocity(leftwardVelocity(1.5, randomBelow(10)));
    setAltitude(0);
    const Box boundary = WorldManager::getInstance().getBoundary();
    const int y = randomBelow(boundary.getVertical());
    const int x = randomBelow(boundary.getHorizontal());
    setPosition(Position(x, y));
    registerInterest(STEP_EVENT);
    dress(this, randomBelow(5), &Piece::slowdownAtStart);
}

int Background::eventHandler(Event* event) {
    if (event->getType() != STEP_EVENT) {
        return 0;
    }
    if (getPosition().getX() < LEFT_LIMIT) {
        reappear();
    }
    return 1;
}

void Background::reappear() {
    dress(this, randomBelow(5), &Piece::slowdownOnReturn);
    setSpriteIndex(0);
    const Box boundary = WorldManager::getInstance().getBoundary();
    const int y = randomBelow(boundary.getVertical());
    setPosition(Position(boundary.getHorizontal() + RETURN_DISTANCE, y));
    setXVelocity(leftwardVelocity(4.0, randomBelow(10)));
}
