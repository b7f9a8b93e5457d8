#include "screens/Tutorial.h"

#include <iterator>

#include "EventStep.h"
#include "GraphicsManager.h"
#include "ResourceManager.h"
#include "Sprite.h"
#include "WorldManager.h"
#include "common/HelperFunctions.h"
#include "common/KeyBindings.h"
#include "common/PlayField.h"
#include "utility.h"
#include "vocabulary/ObjectTypes.h"
#include "vocabulary/SpriteLabels.h"

namespace {

// What each page asks of the player, in the order of the pictures: the last
// waits for a shot, not for a turn of the turret alone.
int TankActions::*const LESSONS[] = {&TankActions::steps, &TankActions::flips, &TankActions::turns,
                                     &TankActions::shots};
const int PAGES = static_cast<int>(std::size(LESSONS));
// A page the player does nothing on stays this long, about six seconds.
const int STEPS_PER_PAGE = 180;
// A lesson done at once still leaves its page up this long, a second, so the
// player sees what it said.
const int STEPS_TO_READ = 30;

}  // namespace

Tutorial::Tutorial() : page(0), stepsOnPage(0) {
    Sprite* pictures = ResourceManager::getInstance().getSprite(TUTORIAL_SPRITE);
    setSprite(pictures, false);
    setSpriteSlowdown(0);
    registerInterest(STEP_EVENT);
    setSolidness(INTANGIBLE);
    setAltitude(1);
    setXVelocity(0);
    setYVelocity(0);
    // The top of the pictures on the row under the floor: the tank, its
    // treads and its shots all stay on the floor's side of it.
    const int height = pictures ? pictures->getHeight() : 1;
    const int floor = PlayField::floorRow(WorldManager::getInstance().getView().getVertical());
    setPosition(Position(viewCenter().getX(), floor + 1 + height / 2));
    setType(TUTORIAL_TYPE);
}

int Tutorial::eventHandler(Event* event) {
    if (event->getType() != STEP_EVENT) {
        return 0;
    }
    step();
    return 1;
}

void Tutorial::draw() {
    const Sprite* pictures = getSprite();
    if (!pictures) {
        return;
    }
    const Frame& picture = pictures->getFrame(getSpriteIndex());
    const std::string& text = picture.getString();
    const std::size_t width = static_cast<std::size_t>(picture.getWidth());
    const int room = WorldManager::getInstance().getView().getHorizontal();
    const KeyBindings& keys = KeyBindings::getInstance();
    const Position center = getPosition();
    for (int row = 0; row < picture.getHeight(); row++) {
        const std::size_t start = static_cast<std::size_t>(row) * width;
        if (start >= text.size()) {
            break;
        }
        // Each row centred as the keys in force make it; a row they would
        // make wider than the view names each action's first key alone.
        const std::string marked = trimmed(text.substr(start, width));
        std::string line = keys.fillInKeys(marked, false);
        if (static_cast<int>(line.size()) > room) {
            line = keys.fillInKeys(marked, true);
        }
        const int y = center.getY() - picture.getHeight() / 2 + row;
        GraphicsManager::getInstance().drawString(Position(center.getX(), y), line,
                                                  CENTER_JUSTIFIED, pictures->getColor());
    }
}

void Tutorial::step() {
    stepsOnPage++;
    if (stepsOnPage >= STEPS_PER_PAGE || (stepsOnPage >= STEPS_TO_READ && lessonDone())) {
        turnPage();
    }
}

bool Tutorial::lessonDone() const {
    const Tank* tank = getTank();
    if (!tank) {
        return false;
    }
    int TankActions::*const lesson = LESSONS[page];
    return tank->getActions().*lesson > atPageStart.*lesson;
}

void Tutorial::turnPage() {
    page++;
    if (page == PAGES) {
        WorldManager::getInstance().markForDelete(this);
        return;
    }
    stepsOnPage = 0;
    if (const Tank* tank = getTank()) {
        atPageStart = tank->getActions();
    }
    // A tutorial of fewer pictures starts them again.
    if (const Sprite* pictures = getSprite()) {
        setSpriteIndex(page % pictures->getFrameCount());
    }
}
