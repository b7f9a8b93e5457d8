#pragma once

#include "Cadence.h"
#include "enemies/AbstractEnemy.h"

// Level character "x": drifts in, immune, to the middle column; there it
// stops for good, turns red and vulnerable, and launches a pair of drones at
// once and every 151 steps, alternating between the two diagonals.
class PinwheelEnemy final : public AbstractEnemy {
  public:
    static constexpr int POINTS = 750;  // for shooting one down

    explicit PinwheelEnemy(const Position& position);
    void spawn() override;

    // Launches one pair on the diagonal the frame shows and starts counting
    // towards the next pair.
    void spawnDrones();
    bool isVulnerable() const;

  private:
    void step() override;
    void collide(const EventCollision* collision) override;

    bool vulnerable;  // true once stopped
    bool launching;   // true from the first pair on: the approach is over
    Cadence pairs;    // steps towards the next pair, while launching
};
