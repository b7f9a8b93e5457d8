#include "scenery/ProgressBar.h"

#include "GraphicsManager.h"
#include "Sprite.h"
#include "WorldManager.h"
#include "common/HelperFunctions.h"
#include "vocabulary/ObjectTypes.h"
#include "vocabulary/SpriteLabels.h"

namespace {

// The bar's middle: it spans the icon's path, columns 2 to 51.
const int MIDDLE_COLUMN = 27;
const int ROWS_ABOVE_BOTTOM = 2;
// Where the icon's way ends: where the level end reaches the tank.
const char* const LABEL = "finish";
const int LABEL_GAP = 1;  // blank columns between the bar's end and its label

}  // namespace

int ProgressBar::row() {
    return WorldManager::getInstance().getBoundary().getVertical() - ROWS_ABOVE_BOTTOM;
}

ProgressBar::ProgressBar() {
    if (!setSpriteOrWarn(this, "ProgressBar", PROGRESS_BAR_SPRITE)) {
        return;
    }
    setSpriteSlowdown(0);
    setSolidness(INTANGIBLE);
    setAltitude(1);
    setType(PROGRESS_BAR_TYPE);
    setPosition(Position(MIDDLE_COLUMN, row()));
}

void ProgressBar::draw() {
    Object::draw();
    const Sprite* bar = getSprite();
    if (!bar || !getVisible()) {
        return;
    }
    const Position centre = getPosition();
    const int afterEnd = centre.getX() - bar->getWidth() / 2 + bar->getWidth() + LABEL_GAP;
    GraphicsManager::getInstance().drawString(Position(afterEnd, centre.getY()), LABEL,
                                              LEFT_JUSTIFIED, bar->getColor());
}
