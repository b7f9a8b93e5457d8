#include "screens/BandLayout.h"

#include <algorithm>

#include "Box.h"
#include "GameManager.h"
#include "GraphicsManager.h"
#include "ObjectList.h"
#include "WorldManager.h"
#include "common/KeyBindings.h"
#include "screens/PauseControl.h"

namespace {

const int MIN_COLUMNS = 80;

}  // namespace

BandLayout::BandLayout(int startColumns)
    : width(std::max(MIN_COLUMNS, startColumns)), following(true) {}

void BandLayout::sizeWorld() const {
    const Box band(Position(0, 0), width, ROWS);
    WorldManager& world = WorldManager::getInstance();
    world.setBoundary(band);
    world.setView(band);
}

void BandLayout::takeWidth(int columns) {
    width = std::max(MIN_COLUMNS, columns);
    sizeWorld();
}

void BandLayout::sizeToTerminal() { takeWidth(GraphicsManager::getInstance().getHorizontal()); }

void BandLayout::follow() { following = true; }

void BandLayout::hold() { following = false; }

// Not while a change of screen waits: it was asked for in the world as it
// is, and is built in it. The screens that follow the terminal stand in its
// middle, and stay there.
void BandLayout::terminalSized(int columns, int) {
    WorldManager& world = WorldManager::getInstance();
    if (!following || std::max(MIN_COLUMNS, columns) == width || world.isChangePending()) {
        return;
    }
    const int oldCentre = width / 2;
    takeWidth(columns);
    const int shift = width / 2 - oldCentre;
    const ObjectList all = world.getAllObjects();
    for (int index = 0; index < all.getCount(); index++) {
        Object* object = all.getObject(index);
        const Position at = object->getPosition();
        object->setPosition(Position(at.getX() + shift, at.getY()));
    }
}

bool BandLayout::fits(int columns, int rows) const { return columns >= width && rows >= ROWS; }

Position BandLayout::getViewOrigin(int, int rows) const { return Position(0, (rows - ROWS) / 2); }

std::string BandLayout::getMessage(int columns, int rows) const {
    return "Tarnwick needs a terminal of at least " + std::to_string(width) + " x " +
           std::to_string(ROWS) + " (this one is " + std::to_string(columns) + " x " +
           std::to_string(rows) + "). Enlarge it, or press " +
           KeyBindings::getInstance().firstKeyName(GameAction::QUIT) + " to quit.";
}

// The player was away from the game: it waits for them under the overlay.
void BandLayout::fitsAgain() {
    for (PauseControl* control : WorldManager::getInstance().objectsOfClass<PauseControl>()) {
        control->pause();
    }
}

void BandLayout::keyPressed(int key) {
    if (KeyBindings::getInstance().isKeyOf(GameAction::QUIT, key)) {
        GameManager::getInstance().setGameOver(true);
    }
}
