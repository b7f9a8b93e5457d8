#include "common/MessageLine.h"

#include "Color.h"
#include "EventStep.h"
#include "GameManager.h"
#include "GraphicsManager.h"
#include "WorldManager.h"
#include "common/HelperFunctions.h"
#include "common/PlayField.h"
#include "utility.h"
#include "vocabulary/ObjectTypes.h"

namespace {

MessageLine* findMessageLine() { return findLastOfType<MessageLine>(MESSAGE_LINE_TYPE); }

}  // namespace

MessageLine::MessageLine() : stepsLeft(0) {
    setType(MESSAGE_LINE_TYPE);
    setSolidness(INTANGIBLE);
    setAltitude(MAX_ALTITUDE);
    setOverlay(true);
    registerInterest(STEP_EVENT);
}

void MessageLine::show(const std::string& line, int seconds) {
    MessageLine* messages = findMessageLine();
    // One whose line has gone is on its way out of the world.
    if (!messages || messages->text.empty()) {
        messages = new MessageLine();
    }
    // With the world full there is nowhere to show it.
    if (messages) {
        messages->setLine(line, seconds * (1000 / GameManager::getInstance().getFrameTime()));
    }
}

std::string MessageLine::shown() {
    const MessageLine* messages = findMessageLine();
    return messages ? messages->text : "";
}

void MessageLine::setLine(const std::string& line, int steps) {
    text = line;
    stepsLeft = steps;
}

int MessageLine::eventHandler(Event* event) {
    if (event->getType() != STEP_EVENT) {
        return 0;
    }
    stepsLeft--;
    // Gone once its line has, so that a screen with nothing more to say can
    // be a still world again.
    if (stepsLeft <= 0 && !text.empty()) {
        text.clear();
        WorldManager::getInstance().markForDelete(this);
    }
    return 1;
}

bool MessageLine::isAlwaysDrawn() const { return true; }

void MessageLine::draw() {
    if (text.empty()) {
        return;
    }
    const Box view = WorldManager::getInstance().getView();
    const Position centre(view.getHorizontal() / 2, PlayField::MESSAGE_ROW);
    GraphicsManager::getInstance().drawString(viewToWorld(centre, view.getCorner()), text,
                                              CENTER_JUSTIFIED, YELLOW);
}
