#include "player/Tank.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "Color.h"
#include "EventCollision.h"
#include "EventKeyboard.h"
#include "EventStep.h"
#include "EventView.h"
#include "InputManager.h"
#include "ResourceManager.h"
#include "ViewObject.h"
#include "WorldManager.h"
#include "common/HelperFunctions.h"
#include "common/KeyBindings.h"
#include "common/MessageLine.h"
#include "player/Explosion.h"
#include "vocabulary/CounterLabels.h"
#include "vocabulary/ObjectTypes.h"
#include "vocabulary/SpriteLabels.h"

namespace {

const int FLIP_READY = 3;
const int FIRE_READY = 7;
const int INVULNERABLE_STEPS = 90;
const int BLINK_STEPS = 3;  // while invulnerable, shown and hidden by turns
const int HIT_PENALTY = 10000;
// Where the tank starts: near the left edge, standing on the floor.
const int START_COLUMN = 7;
const int START_ROWS_ABOVE_BOTTOM = 5;
const int STEP_COLUMNS = 2;
// Where the terminal reports releases, a held move key steps at once and
// then every this many steps: 30 columns a second, twice the enemies' pace.
const int HELD_STEP_EVERY = 2;
const float FLIP_SPEED = 0.5f;
// The last explosion's cells lie this far on each side of the tank.
const int WRECK_SPREAD = 3;

void showCounter(const std::string& label, int value) {
    EventView view(label, value, false);
    WorldManager::getInstance().onEvent(&view);
}

// The aim keys and the turret's direction each gives.
struct Aim {
    GameAction action;
    FireDirection direction;
};
const Aim AIMS[] = {
    {GameAction::AIM_LEFT, FIRE_FORWARD_LEFT},
    {GameAction::AIM_STRAIGHT, FIRE_STRAIGHT},
    {GameAction::AIM_RIGHT, FIRE_FORWARD_RIGHT},
};

// The object of the collision that hurts the tank, or null.
const Object* hostileOf(const EventCollision* collision) {
    for (const Object* object : {collision->getObject1(), collision->getObject2()}) {
        if (isHostile(object)) {
            return object;
        }
    }
    return nullptr;
}

// The tanks in the world that carry their type, in the world list's order
// (creation order): the last is the world's tank.
std::vector<Tank*>& tanksInWorld() {
    static std::vector<Tank*> tanks;
    return tanks;
}

}  // namespace

Tank::Tank(const TankStart& start)
    : fireDirection(FIRE_FORWARD_RIGHT),
      flipCooldown(0),
      orientation(ON_FLOOR),
      lives(start.lives),
      fireCooldown(0),
      blinkCounter(0),
      invulnerable(0),
      points(start.points),
      heldStepColumns(0),
      nextHeldStep(0) {
    if (!setSpriteOrWarn(this, "Tank", TANK_UP_SPRITE)) {
        return;
    }
    setSpriteSlowdown(0);
    registerInterest(KEYBOARD_EVENT);
    registerInterest(STEP_EVENT);
    setSolidness(PASSABLE);
    setAltitude(4);
    setType(TANK_TYPE);
    // Made at all, it is in the world: a full world makes no object.
    tanksInWorld().push_back(this);
    setPosition(Position(START_COLUMN, WorldManager::getInstance().getBoundary().getVertical() -
                                           START_ROWS_ABOVE_BOTTOM));
    setXVelocity(0);
    setYVelocity(0);
    new ViewObject(LIVES_COUNTER, lives, UPPER_LEFT, false, WHITE);
    new ViewObject(SCORE_COUNTER, points, UPPER_RIGHT, false, WHITE);
}

Tank::~Tank() {
    std::vector<Tank*>& tanks = tanksInWorld();
    tanks.erase(std::remove(tanks.begin(), tanks.end(), this), tanks.end());
}

int Tank::eventHandler(Event* event) {
    const EventType type = event->getType();
    if (type == STEP_EVENT) {
        step();
    } else if (type == COLLISION_EVENT) {
        collide(static_cast<const EventCollision*>(event));
    } else if (type == KEYBOARD_EVENT) {
        keyPress(static_cast<const EventKeyboard*>(event));
        return 1;
    }
    return 0;
}

int Tank::getOrientation() const { return orientation; }

void Tank::addPoints(int gained) {
    // The total stands once the last life is gone, whatever the world still does.
    if (lives == 0) {
        return;
    }
    points += gained;
    showCounter(SCORE_COUNTER, points);
}

int Tank::getPoints() const { return points; }

int Tank::getLives() const { return lives; }

void Tank::decrementLives(int lost) {
    lives -= lost;
    if (lives < 0) {
        lives = 0;
    }
    showCounter(LIVES_COUNTER, lives);
}

void Tank::setLastLifeReport(std::function<void()> report) { lastLifeReport = std::move(report); }

const TankActions& Tank::getActions() const { return actions; }

void Tank::step() {
    if (flipCooldown < FLIP_READY) {
        flipCooldown++;
    }
    if (fireCooldown < FIRE_READY) {
        fireCooldown++;
    }
    if (lives > 0 && InputManager::getInstance().reportsKeyReleases()) {
        followHeldKeys();
    }
    if (invulnerable) {
        blinkCounter++;
        if (blinkCounter % BLINK_STEPS == 0) {
            setVisible(!getVisible());
        }
        if (blinkCounter == INVULNERABLE_STEPS) {
            blinkCounter = 0;
            invulnerable = 0;
            setVisible(true);
        }
    }
}

void Tank::collide(const EventCollision* collision) {
    const Object* hurting = hostileOf(collision);
    // Once destroyed the tank takes no more hits, not even the other
    // collisions of the move that destroyed it.
    if (!hurting || invulnerable || lives == 0) {
        return;
    }
    // Taken, and shown, before the last life goes: then the total stands.
    addPoints(-HIT_PENALTY);
    decrementLives(1);
    invulnerable = 1;
    setVisible(false);
    new Explosion(getPosition());
    MessageLine::show("Hit by " + nameOfHostile(hurting) + "  -" + std::to_string(HIT_PENALTY));
    if (lives == 0) {
        destroy();
    }
}

void Tank::destroy() {
    if (lastLifeReport) {
        lastLifeReport();
    }
    const Position center = getPosition();
    for (int column = center.getX() - WRECK_SPREAD; column <= center.getX() + WRECK_SPREAD;
         column += WRECK_SPREAD) {
        for (int row = center.getY() - WRECK_SPREAD; row <= center.getY() + WRECK_SPREAD;
             row += WRECK_SPREAD) {
            if (random() & 1) {
                new Explosion(Position(column, row));
            }
        }
    }
    setVisible(false);
    setSolidness(INTANGIBLE);
    invulnerable = 0;
    unregisterInterest(KEYBOARD_EVENT);
}

void Tank::keyPress(const EventKeyboard* keyboard) {
    // Where the terminal reports releases a held key is followed from step
    // to step (followHeldKeys); its repeats change nothing.
    if (keyboard->getAction() == KeyAction::REPEATED) {
        return;
    }
    const KeyBindings& keys = KeyBindings::getInstance();
    const int key = keyboard->getKey();
    if (keys.isKeyOf(GameAction::RIGHT, key)) {
        startStepping(STEP_COLUMNS);
    } else if (keys.isKeyOf(GameAction::LEFT, key)) {
        startStepping(-STEP_COLUMNS);
    } else if (keys.isKeyOf(GameAction::FLIP, key)) {
        flip();
    } else {
        for (const Aim& aimKey : AIMS) {
            if (keys.isKeyOf(aimKey.action, key)) {
                aim(aimKey.direction);
                return;
            }
        }
    }
}

void Tank::startStepping(int columns) {
    stepSideways(columns);
    heldStepColumns = columns;
    // This frame's step is the first; held, the key steps again after the next few.
    nextHeldStep = WorldManager::getInstance().getStepCount() + 1 + HELD_STEP_EVERY;
}

void Tank::followHeldKeys() {
    const KeyBindings& keys = KeyBindings::getInstance();
    const bool right = keys.isHeld(GameAction::RIGHT);
    const bool left = keys.isHeld(GameAction::LEFT);
    // The side pressed last goes on while it is held, then the other one.
    const bool goingOn = heldStepColumns > 0 ? right : heldStepColumns < 0 && left;
    if (!goingOn) {
        heldStepColumns = right ? STEP_COLUMNS : left ? -STEP_COLUMNS : 0;
    }
    const int now = WorldManager::getInstance().getStepCount();
    if (heldStepColumns != 0 && now >= nextHeldStep) {
        stepSideways(heldStepColumns);
        nextHeldStep = now + HELD_STEP_EVERY;
    }
    // An aim key held fires whenever the gun is ready: the turret's own
    // direction while its key is held, else the first one held.
    const Aim* held = nullptr;
    for (const Aim& aimKey : AIMS) {
        if (keys.isHeld(aimKey.action) && (!held || aimKey.direction == fireDirection)) {
            held = &aimKey;
        }
    }
    if (held && held->direction != fireDirection) {
        aim(held->direction);
    } else if (held) {
        fireWhenReady();
    }
}

void Tank::stepSideways(int columns) {
    WorldManager& world = WorldManager::getInstance();
    const Position target(getPosition().getX() + columns, getPosition().getY());
    const bool allowed =
        columns > 0 ? target.getX() <= world.getBoundary().getHorizontal() - 2 : target.getX() >= 0;
    if (allowed && world.moveObject(this, target) == 0) {
        actions.steps++;
    }
}

void Tank::flip() {
    if (flipCooldown != FLIP_READY) {
        return;
    }
    flipCooldown = 0;
    actions.flips++;
    ResourceManager& resources = ResourceManager::getInstance();
    if (orientation == ON_FLOOR) {
        setSprite(resources.getSprite(TANK_DOWN_SPRITE), true);
        setYVelocity(-FLIP_SPEED);
        orientation = ON_CEILING;
    } else {
        setSprite(resources.getSprite(TANK_UP_SPRITE), true);
        setYVelocity(FLIP_SPEED);
        orientation = ON_FLOOR;
    }
}

// The turret turns at once; the shot waits for the fire cooldown.
void Tank::aim(FireDirection direction) {
    setSpriteIndex(direction);
    fireDirection = direction;
    actions.turns++;
    fireWhenReady();
}

void Tank::fireWhenReady() {
    if (fireCooldown == FIRE_READY) {
        new PlayerBullet(getPosition(), orientation, fireDirection);
        fireCooldown = 0;
        actions.shots++;
    }
}

Tank* getTank() { return tanksInWorld().empty() ? nullptr : tanksInWorld().back(); }
