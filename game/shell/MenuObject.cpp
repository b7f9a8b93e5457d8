/*
 * Draws the title with a numbered line per level and turns key presses into a level load or the
 * end of the program. The constructor has updateLevelInfo compose the lines and take the level
 * count; draw prints the stored lines, and keyPress checks digits against the same count. A score
 * that changes later shows only after another call of updateLevelInfo.
 */
#include "shell/MenuObject.h"

#include "EventKeyboard.h"
#include "GameManager.h"
#include "GraphicsManager.h"
#include "ResourceManager.h"
#include "WorldManager.h"
#include "levels/HighScoreManager.h"
#include "levels/LevelManager.h"

namespace {

// Half of the title's 40 columns: places its left edge here and finds its middle again in draw.
const int TITLE_HALF_WIDTH = 20;
const int FIRST_LINE_OFFSET = 15;  // rows from the title's top to the first level line

}  // namespace

MenuObject::MenuObject() : levelCount(0) {
    setSprite(ResourceManager::getInstance().getSprite("menu_object_spr"), false);
    setCentered(false);
    setSpriteIndex(0);
    setSpriteSlowdown(0);
    setSolidness(INTANGIBLE);
    setAltitude(4);
    setXVelocity(0);
    setYVelocity(0);
    registerInterest(KEYBOARD_EVENT);
    setType("Menu");
    const Box view = WorldManager::getInstance().getView();
    // Centring is off, so this is the title's top left corner: in a view of 80 columns from column
    // 0 it is 0 + 40 - 20 = 20.
    setPosition(Position(view.getCorner().getX() + view.getHorizontal() / 2 - TITLE_HALF_WIDTH, 1));
    updateLevelInfo();
}

void MenuObject::updateLevelInfo() {
    const LevelManager& levels = LevelManager::getInstance();
    const HighScoreManager& scores = HighScoreManager::getInstance();
    levelCount = levels.getLevelCount();
    const std::string* names = levels.getLevels();
    // Cleared first so that a repeated call replaces the lines.
    entries.clear();
    for (int index = 0; index < levelCount; index++) {
        entries.push_back("[" + std::to_string(index + 1) + "] " + names[index] +
                          " - High Score: " + std::to_string(scores.getScore(index)));
    }
}

int MenuObject::eventHandler(Event* event) {
    if (event->getType() != KEYBOARD_EVENT) {
        return 0;
    }
    // A level load deletes the menu: nothing after it.
    keyPress(static_cast<const EventKeyboard*>(event));
    return 1;
}

void MenuObject::keyPress(const EventKeyboard* keyboard) {
    const int key = keyboard->getKey();
    if (key == 'q' || key == 'Q') {
        GameManager::getInstance().setGameOver(true);
        return;
    }
    // '3' gives 3 and loads index 2; '0' gives 0 and is ignored, as is a number above the level
    // count.
    const int number = key - '0';
    if (number >= 1 && number <= levelCount) {
        LevelManager::getInstance().loadLevel(number - 1);
    }
}

void MenuObject::draw() {
    Object::draw();
    const GraphicsManager& graphics = GraphicsManager::getInstance();
    const Position at = getPosition();
    for (std::size_t line = 0; line < entries.size(); line++) {
        graphics.drawString(Position(at.getX() + TITLE_HALF_WIDTH,
                                     at.getY() + FIRST_LINE_OFFSET + static_cast<int>(line)),
                            entries[line], CENTER_JUSTIFIED, 7);
    }
}
