/*
 * Shows a labelled number at a fixed place on the screen and keeps it current from view events.
 * The constructor turns the chosen location into a screen cell using the view's size at that
 * moment, and eventHandler changes the value when an event's tag equals the label. draw converts
 * the cell to world coordinates on each call, so the counter stays put on the screen while the
 * view moves over the world.
 */
#include "ViewObject.h"

#include <utility>

#include "Color.h"
#include "EventView.h"
#include "GraphicsManager.h"
#include "WorldManager.h"
#include "utility.h"

ViewObject::ViewObject() : ViewObject("Default", 0, UPPER_MIDDLE, true, WHITE) {}

ViewObject::ViewObject(std::string label, int value, ViewObjectLocation location, bool border,
                       int color)
    : label(std::move(label)), value(value), border(border), color(color) {
    setSolidness(INTANGIBLE);
    setAltitude(MAX_ALTITUDE);
    setType("ViewObject");
    // setLocation reads border, which the initializer list has already set by now.
    setLocation(location);
    registerInterest(VIEW_EVENT);
}

ViewObject::~ViewObject() = default;

bool ViewObject::isAlwaysDrawn() const { return true; }

void ViewObject::setLocation(ViewObjectLocation location) {
    const Box view = WorldManager::getInstance().getView();
    const double width = view.getHorizontal();
    const int height = view.getVertical();
    // A border needs a row above and below the text: in a view 24 rows high the text goes to row 1
    // or 22, leaving rows 0 and 23 for the lines.
    const int top = border ? 1 : 0;
    const int bottom = border ? height - 2 : height - 1;
    int x = 0;
    int y = 0;
    switch (location) {
        case UPPER_LEFT:
            // The columns lie at one, three and five sixths of the width, rounded down: 13, 40 and
            // 66 for a width of 80. They mark the middle of the text, which draw centres on them.
            x = static_cast<int>(width / 6);
            y = top;
            break;
        case UPPER_MIDDLE:
            x = static_cast<int>(width * 3 / 6);
            y = top;
            break;
        case UPPER_RIGHT:
            x = static_cast<int>(width * 5 / 6);
            y = top;
            break;
        case LOWER_LEFT:
            x = static_cast<int>(width / 6);
            y = bottom;
            break;
        case LOWER_MIDDLE:
            x = static_cast<int>(width * 3 / 6);
            y = bottom;
            break;
        case LOWER_RIGHT:
            x = static_cast<int>(width * 5 / 6);
            y = bottom;
            break;
    }
    setPosition(Position(x, y));
}

int ViewObject::eventHandler(Event* event) {
    if (event->getType() != VIEW_EVENT) {
        return 0;
    }
    const EventView* viewEvent = static_cast<const EventView*>(event);
    if (viewEvent->getTag() == label) {
        // A delta event adds to the value and any other replaces it: with 10 shown, an event of 5
        // gives 15 or 5.
        value = viewEvent->getDelta() ? value + viewEvent->getValue() : viewEvent->getValue();
    }
    // View events count as handled even when the tag belongs to another counter.
    return 1;
}

void ViewObject::draw() {
    GraphicsManager& graphics = GraphicsManager::getInstance();
    const Position world =
        viewToWorld(getPosition(), WorldManager::getInstance().getView().getCorner());
    std::string text = label + " " + intToString(value);
    if (border) {
        text = "|" + text + "|";
        // Measured after the bars are added, so the lines are as wide as the framed text: "|Score
        // 10|" gets ten dashes, and centring all three on one column lines up their ends.
        const std::string line(text.size(), '-');
        graphics.drawString(Position(world.getX(), world.getY() - 1), line, CENTER_JUSTIFIED,
                            color);
        graphics.drawString(Position(world.getX(), world.getY() + 1), line, CENTER_JUSTIFIED,
                            color);
    }
    graphics.drawString(world, text, CENTER_JUSTIFIED, color);
}

std::string ViewObject::getViewString() const { return label; }

void ViewObject::setViewString(std::string newLabel) { label = std::move(newLabel); }

int ViewObject::getValue() const { return value; }

void ViewObject::setValue(int newValue) { value = newValue; }

bool ViewObject::getBorder() const { return border; }

void ViewObject::setBorder(bool newBorder) { border = newBorder; }

int ViewObject::getColor() const { return color; }

void ViewObject::setColor(int newColor) { color = newColor; }
