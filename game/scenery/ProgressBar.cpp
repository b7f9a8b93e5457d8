#include "scenery/ProgressBar.h"

#include "WorldManager.h"
#include "common/HelperFunctions.h"
#include "vocabulary/ObjectTypes.h"
#include "vocabulary/SpriteLabels.h"

namespace {

// The bar's middle: it spans the icon's path, columns 2 to 51.
const int MIDDLE_COLUMN = 27;
const int ROWS_ABOVE_BOTTOM = 2;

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
