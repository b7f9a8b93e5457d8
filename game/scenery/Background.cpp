#include "scenery/Background.h"

#include <cstdlib>

#include "EventStep.h"
#include "ResourceManager.h"
#include "WorldManager.h"
#include "common/PlayField.h"
#include "vocabulary/ObjectTypes.h"
#include "vocabulary/SpriteLabels.h"

namespace {

// Sprite and slowdowns of each kind of piece, chosen by a random draw. A
// slowdown of -1 leaves the current one unchanged (the building).
struct Piece {
    std::string label;
    int slowdownAtStart;
    int slowdownOnReturn;
};

const Piece PIECES[] = {
    {BACKGROUND_HOVER_CAR2_SPRITE, 12, 4}, {BACKGROUND_SIGN_SPRITE, 20, 8},
    {BACKGROUND_BUILDING_SPRITE, -1, -1},  {BACKGROUND_HOVER_CAR_SPRITE, 15, 5},
    {BACKGROUND_UFO_SPRITE, 15, 5},
};
const long PIECE_KINDS = sizeof(PIECES) / sizeof(PIECES[0]);

const int LEFT_LIMIT = -10;
const int RETURN_DISTANCE = 20;  // columns beyond the right edge
// The fastest speed of a piece, in columns per step, when it starts and when
// it comes back; it is divided by a random whole number below SLOWNESS_RANGE.
const double START_SPEED = 1.5;
const double RETURN_SPEED = 4.0;
const long SLOWNESS_RANGE = 10;

long randomBelow(long n) { return random() % n; }

// The speed divided by a random slowness; a slowness of 0 counts as
// SLOWNESS_RANGE, for a piece slower than any other.
float leftwardVelocity(double fastest) {
    const long slowness = randomBelow(SLOWNESS_RANGE);
    return static_cast<float>(-fastest /
                              static_cast<double>(slowness == 0 ? SLOWNESS_RANGE : slowness));
}

// Dresses the piece as a random kind, with the slowdown the field chooses
// unless it is unchanged.
void dress(Object* piece, int Piece::*slowdown) {
    const Piece& chosen = PIECES[randomBelow(PIECE_KINDS)];
    piece->setSprite(ResourceManager::getInstance().getSprite(chosen.label), true);
    if (chosen.*slowdown >= 0) {
        piece->setSpriteSlowdown(chosen.*slowdown);
    }
}

// A random row of the boundary.
int randomRow(const Box& boundary) { return static_cast<int>(randomBelow(boundary.getVertical())); }

}  // namespace

Background::Background() {
    setType(BACKGROUND_TYPE);
    setSolidness(INTANGIBLE);
    setXVelocity(leftwardVelocity(START_SPEED));
    setAltitude(0);
    const Box boundary = WorldManager::getInstance().getBoundary();
    const int y = randomRow(boundary);
    const int x = static_cast<int>(randomBelow(boundary.getHorizontal()));
    setPosition(Position(x, y));
    registerInterest(STEP_EVENT);
    setDrawingArea(PlayField::betweenTheWalls());
    dress(this, &Piece::slowdownAtStart);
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
    dress(this, &Piece::slowdownOnReturn);
    setSpriteIndex(0);
    const Box boundary = WorldManager::getInstance().getBoundary();
    setPosition(Position(boundary.getHorizontal() + RETURN_DISTANCE, randomRow(boundary)));
    setXVelocity(leftwardVelocity(RETURN_SPEED));
}
