#include "screens/BandLayout.h"

#include <algorithm>

#include "Box.h"
#include "GameManager.h"
#include "WorldManager.h"
#include "common/KeyBindings.h"
#include "screens/PauseControl.h"

namespace {

const int MIN_COLUMNS = 80;

}  // namespace

BandLayout::BandLayout(int startColumns) : width(std::max(MIN_COLUMNS, startColumns)) {}

void BandLayout::sizeWorld() const {
    const Box band(Position(0, 0), width, ROWS);
    WorldManager& world = WorldManager::getInstance();
    world.setBoundary(band);
    world.setView(band);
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
