#include "replay/ReplayLabel.h"

#include "Color.h"
#include "GraphicsManager.h"
#include "WorldManager.h"
#include "common/HelperFunctions.h"
#include "vocabulary/ObjectTypes.h"

ReplayLabel::ReplayLabel(std::string labelText) : text(std::move(labelText)) {
    setType(REPLAY_LABEL_TYPE);
    setSolidness(INTANGIBLE);
    setAltitude(MAX_ALTITUDE);
    setOverlay(true);
}

void ReplayLabel::setText(std::string newText) { text = std::move(newText); }

// Between the lives at the left of the top row and the score at its right.
void ReplayLabel::draw() {
    const Position top(viewCenter().getX(),
                       WorldManager::getInstance().getView().getCorner().getY());
    GraphicsManager::getInstance().drawString(top, text, CENTER_JUSTIFIED, YELLOW);
}
