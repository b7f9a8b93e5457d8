#pragma once

#include <functional>

#include "Object.h"
#include "player/PlayerBullet.h"
#include "player/TankStart.h"
#include "vocabulary/Orientation.h"

class EventCollision;
class EventKeyboard;

// What the player has had the tank do in one play, counted: the tutorial
// watches it to see a lesson done.
struct TankActions {
    int steps = 0;  // to the left or right
    int flips = 0;  // begun
    int turns = 0;  // of the turret, whether or not a shot went with it
    int shots = 0;
};

// The player's tank: drives along the floor or, flipped, the ceiling, steps
// left and right, turns its turret and fires. It keeps the lives and score of
// one play of a level, from those it starts with, and shows them through view
// events, and reports when its last life is gone; what screen follows is not
// its business.
class Tank final : public Object {
  public:
    explicit Tank(const TankStart& start = TankStart());
    ~Tank() override;
    int eventHandler(Event* event) override;

    // An Orientation: ON_FLOOR upright, ON_CEILING inverted.
    int getOrientation() const;
    // Adds to the score and shows the new total; nothing once the last life is gone.
    void addPoints(int gained);
    int getPoints() const;
    int getLives() const;
    // Takes lives away (never below 0) and shows the count.
    void decrementLives(int lost);
    const TankActions& getActions() const;
    // Called once, when the last life is gone; none by default.
    void setLastLifeReport(std::function<void()> report);

  private:
    void step();
    void collide(const EventCollision* collision);
    void destroy();
    void keyPress(const EventKeyboard* keyboard);
    // A step at once, which a held key goes on with.
    void startStepping(int columns);
    // Where the terminal reports releases: the held keys step and fire at a
    // steady pace.
    void followHeldKeys();
    void stepSideways(int columns);
    void flip();
    void aim(FireDirection direction);
    void fireWhenReady();

    FireDirection fireDirection;  // also the frame shown
    int flipCooldown;             // steps since the last flip, up to 3
    Orientation orientation;
    int lives;
    int fireCooldown;  // steps since the last shot, up to 7
    int blinkCounter;  // steps since the last hit while invulnerable
    int invulnerable;  // 1 for 90 steps after a hit
    int points;
    TankActions actions;
    int heldStepColumns;                   // where a held move key steps: -2, 2, or 0 for none
    int nextHeldStep;                      // the world's step on which it steps next
    std::function<void()> lastLifeReport;  // empty when nobody asked
};

// The world's tank: the last object of type "Tank" in the world list, or null.
// Kept by the tanks themselves, so that asking costs nothing however full the
// world is (every enemy asks as it dies).
Tank* getTank();
