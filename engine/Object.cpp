/*
 * Gives game objects their life in the world: construction inserts them, destruction withdraws
 * their interests and removes them. Setters that change position, box or solidness report to the
 * world manager after storing the new value. Velocities are turned into whole-cell steps through a
 * countdown per axis, and drawing also moves the sprite's animation on, so the animation's pace
 * follows the number of draws.
 */
#include "Object.h"

#include <cmath>
#include <new>

#include "EventCollision.h"
#include "EventFocus.h"
#include "EventIn.h"
#include "EventKeyboard.h"
#include "EventMouse.h"
#include "EventOut.h"
#include "GraphicsManager.h"
#include "InputManager.h"
#include "LogManager.h"
#include "Sprite.h"
#include "WorldManager.h"

namespace {

bool isAutomaticEvent(const EventType& eventType) {
    return eventType == OUT_EVENT || eventType == IN_EVENT || eventType == COLLISION_EVENT;
}

// Keyboard, mouse and focus interest goes to the input manager, the rest to
// the world.
Manager& managerFor(const EventType& eventType) {
    if (eventType == KEYBOARD_EVENT || eventType == MOUSE_EVENT || eventType == FOCUS_EVENT) {
        return InputManager::getInstance();
    }
    return WorldManager::getInstance();
}

}  // namespace

// Until a subclass decides, an object takes no part in collisions, so one
// left inert (its sprite missing, say) disturbs nothing.
Object::Object()
    : type(),
      position(),
      events(),
      altitude(MAX_ALTITUDE / 2),
      xVelocity(0),
      xVelocityCountdown(1),
      yVelocity(0),
      yVelocityCountdown(1),
      solidness(INTANGIBLE),
      sprite(nullptr),
      centered(true),
      spriteIndex(0),
      spriteSlowdown(1),
      animationCounter(0),
      box(),
      visible(false),
      activeWhilePaused(false),
      overlay(false),
      confined(false),
      drawingArea() {
    // Inserted once the fields above are set, but before any subclass part exists: a virtual call
    // made on the object during the insertion would reach Object's own version.
    WorldManager::getInstance().insertObject(this);
}

Object::~Object() {
    while (!events.empty()) {
        // Copied before the pop, which destroys the list's element.
        const EventType last = events.back();
        events.pop_back();
        unregisterInterest(last);
    }
    WorldManager::getInstance().removeObject(this);
}

// Because this is noexcept, a null return makes the whole new expression give null without running
// a constructor. Whoever creates an object must therefore check the pointer, both for a full world
// and for lack of memory.
void* Object::operator new(std::size_t size) noexcept {
    if (WorldManager::getInstance().isFull()) {
        LogManager::getInstance().writeLog(
            "Object::operator new: Can't make object because the world is full");
        return nullptr;
    }
    return ::operator new(size, std::nothrow);
}

void Object::operator delete(void* memory) noexcept { ::operator delete(memory); }

int Object::eventHandler(Event*) { return 0; }

bool Object::isAlwaysDrawn() const { return false; }

int Object::registerInterest(const EventType& eventType) {
    LogManager& log = LogManager::getInstance();
    if (static_cast<int>(events.size()) == MAX_OBJ_EVENTS) {
        log.writeLog(
            "Object::registerInterest(): Unable to add event to object of type '%s'. No more room",
            type.c_str());
        return -1;
    }
    if (isAutomaticEvent(eventType)) {
        log.writeLog(
            "Object::registerInterest(): Can't register for event '%s', because it is handled "
            "automatically",
            eventType.c_str());
        return -1;
    }
    if (managerFor(eventType).registerInterest(this, eventType) < 0) {
        log.writeLog(
            "Object::registerInterest(): Unable to register event '%s' to object of type "
            "'%s'",
            eventType.c_str(), type.c_str());
        return -1;
    }
    // Recorded only after the manager has accepted, so the destructor does not try to withdraw an
    // interest that was refused.
    events.push_back(eventType);
    return 0;
}

int Object::unregisterInterest(const EventType& eventType) {
    if (isAutomaticEvent(eventType)) {
        return -1;
    }
    return managerFor(eventType).unregisterInterest(this, eventType);
}

const std::string& Object::getType() const { return type; }

void Object::setType(const std::string& newType) { type = newType; }

Position Object::getPosition() const { return position; }

void Object::setPosition(const Position& newPosition) {
    position = newPosition;
    // Comes after the assignment, so that the world sees the new position if it reads it back.
    WorldManager::getInstance().objectChanged(this);
}

int Object::getAltitude() const { return altitude; }

int Object::setAltitude(int newAltitude) {
    // Both ends are allowed; a value outside leaves the old altitude in place.
    if (newAltitude < 0 || newAltitude > MAX_ALTITUDE) {
        LogManager::getInstance().writeLog(
            "Object::setAltitude: Can't set altitude to %d, it's out of range [0, %d]", newAltitude,
            MAX_ALTITUDE);
        return -1;
    }
    altitude = newAltitude;
    return 0;
}

float Object::getXVelocity() const { return xVelocity; }

void Object::setXVelocity(float velocity) {
    xVelocity = velocity;
    // Restarting the countdown drops any part of a cell already travelled, so a velocity set anew
    // before every step may never add up to a move when it is below 1.
    xVelocityCountdown = 1;
}

float Object::getYVelocity() const { return yVelocity; }

void Object::setYVelocity(float velocity) {
    yVelocity = velocity;
    yVelocityCountdown = 1;
}

Solidness Object::getSolidness() const { return solidness; }

int Object::setSolidness(Solidness newSolidness) {
    solidness = newSolidness;
    WorldManager::getInstance().objectChanged(this);
    return 0;
}

// PASSABLE counts as solid here too, so this does not tell whether the object blocks others.
bool Object::isSolid() const { return solidness == BLOCKING || solidness == PASSABLE; }

Sprite* Object::getSprite() const { return sprite; }

void Object::setSprite(Sprite* newSprite, bool setBox) {
    sprite = newSprite;
    // Taking the sprite away keeps the box and the visible flag; draw and isAnimating test for the
    // null sprite themselves.
    if (!sprite) {
        return;
    }
    if (setBox) {
        const int width = sprite->getWidth();
        const int height = sprite->getHeight();
        // The corner is relative to the object's position. A centred 5 by 3 sprite gets (-2, -1),
        // leaving two columns and one row on either side; with an even width of 4 the corner is
        // still at -2, one column more to the left than to the right.
        const Position corner = centered ? Position(-(width / 2), -(height / 2)) : Position(0, 0);
        Object::setBox(Box(corner, width, height));
    }
    visible = true;
}

// Does not recompute the box, so call it before setSprite if the box is to follow the choice.
void Object::setCentered(bool isCentered) { centered = isCentered; }

bool Object::isCentered() const { return centered; }

int Object::getSpriteIndex() const { return spriteIndex; }

void Object::setSpriteIndex(int index) { spriteIndex = index; }

int Object::getSpriteSlowdown() const { return spriteSlowdown; }

// The number of draws each frame stays up: 3 changes the frame on every third draw, and 0 holds
// the frame still.
void Object::setSpriteSlowdown(int slowdown) { spriteSlowdown = slowdown; }

Box Object::getBox() const { return box; }

void Object::setBox(const Box& newBox) {
    box = newBox;
    WorldManager::getInstance().objectChanged(this);
}

Box Object::getWorldBox() const { return getWorldBox(position); }

// Takes the position as an argument, so the box can be worked out for a place the object has not
// moved to. A corner of (-2, -1) at (10, 5) gives (8, 4).
Box Object::getWorldBox(const Position& at) const {
    const Position corner = box.getCorner();
    return Box(Position(corner.getX() + at.getX(), corner.getY() + at.getY()), box.getHorizontal(),
               box.getVertical());
}

bool Object::getVisible() const { return visible; }

void Object::setVisible(bool isVisible) { visible = isVisible; }

bool Object::isActiveWhilePaused() const { return activeWhilePaused; }

void Object::setActiveWhilePaused(bool active) { activeWhilePaused = active; }

bool Object::isAnimating() const {
    return visible && sprite && spriteSlowdown != 0 && sprite->getFrameCount() > 1;
}

bool Object::isOverlay() const { return overlay; }

void Object::setOverlay(bool isOverlay) { overlay = isOverlay; }

void Object::setDrawingArea(const Box& area) {
    drawingArea = area;
    // From here on draw uses this area instead of the world's current view.
    confined = true;
}

int Object::performXVelocityStep() {
    return performGenericVelocityStep(xVelocity, xVelocityCountdown);
}

int Object::performYVelocityStep() {
    return performGenericVelocityStep(yVelocity, yVelocityCountdown);
}

// The countdown holds the distance left to the next cell, above 0 and at most 1 between calls. At
// 0.25 it takes four calls to reach 0 and move one cell. The speed is subtracted without its sign,
// which is put back on the cells at the end.
int performGenericVelocityStep(float& velocity, float& countdown) {
    if (velocity == 0) {
        return 0;
    }
    countdown -= std::fabs(velocity);
    if (countdown > 0) {
        return 0;
    }
    // At a velocity of 2.5 the countdown goes from 1 to -1.5, which gives floor(2.5) = 2 cells.
    int cells = static_cast<int>(std::floor(static_cast<double>(1.0f - countdown)));
    // What fmod(countdown, 1.0) gives, exactly, without the maths library,
    // which the program then need not load at all.
    const double left = static_cast<double>(countdown);
    // Carries the unused fraction over: -1.5 leaves -0.5, plus 1 is 0.5. The next call at 2.5
    // reaches -2 and moves 3 cells, so two calls make exactly 5.
    countdown = static_cast<float>(left - std::trunc(left) + 1.0);
    if (velocity < 0) {
        cells = -cells;
    }
    return cells;
}

void Object::draw() {
    if (!visible || !sprite) {
        return;
    }
    GraphicsManager::getInstance().drawFrame(
        position, sprite->getFrame(spriteIndex), centered, sprite->getColor(),
        confined ? drawingArea : WorldManager::getInstance().getView(), sprite->getEmphasis());
    // Tested after the drawing, so a paused object still shows its current frame while the counter
    // stands still.
    if (spriteSlowdown == 0 || WorldManager::getInstance().isPaused()) {
        return;
    }
    animationCounter++;
    if (animationCounter >= spriteSlowdown) {
        animationCounter = 0;
        spriteIndex++;
        if (spriteIndex >= sprite->getFrameCount()) {
            spriteIndex = 0;
        }
    }
}
