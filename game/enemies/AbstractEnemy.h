#pragma once

#include <string>

#include "Object.h"
#include "common/EnemyFamily.h"

class EventCollision;

// Base of every hostile object: the level enemies, the drones they launch,
// and the bombs, flames and shields enemies put into the world. A level enemy
// drifts in from the right, dormant (invisible, intangible) until it enters
// the world, and is deleted when it leaves on the left. Its point value goes
// to the tank when it is destroyed on the screen.
class AbstractEnemy : public Object, public EnemyFamily {
  public:
    // What shooting one down earns, unless its kind sets its own.
    static constexpr int DEFAULT_POINTS = 500;

    AbstractEnemy();
    // Awards the point value when the enemy dies right of column 0.
    ~AbstractEnemy() override;
    // Activates on entering the world and deletes on leaving in the left
    // half; hands the steps and the collisions to the kind.
    int eventHandler(Event* event) override;
    // Activation; the base does nothing.
    virtual void spawn();

    int getPointValue() const;
    void setPointValue(int pointValue);

  protected:
    // What the kind does on each step and on each collision; the base does
    // nothing.
    virtual void step();
    virtual void collide(const EventCollision* collision);

    // The activation common to every kind: the sprite with its box, passable,
    // and step events when the kind needs them; the world is told that the
    // kind has come. False (with the owner's
    // warning) when the sprite is missing: the enemy then stays dormant.
    bool activate(const char* owner, const std::string& label, bool wantsSteps,
                  const std::string& reportedLabel = "");
    // A player bullet kills: both are marked and an explosion is left.
    bool applyKillRule(const EventCollision* collision);
    // A player bullet among the two objects is consumed.
    void consumePlayerBullet(const EventCollision* collision);
    // Consumes a player bullet and, while vulnerable, dies of it; true when it died.
    bool applyAbsorbRule(const EventCollision* collision, bool vulnerable);
    // Turns at columns 2 and W - 2 so the enemy patrols the screen.
    void applyEdgeBounce();
    // Marks the enemy for deletion and leaves an explosion where it was.
    void explode();

  private:
    int pointValue;
};
