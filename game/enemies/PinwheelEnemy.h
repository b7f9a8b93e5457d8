#pragma once

#include "enemies/AbstractEnemy.h"

// Level character "x": drifts in, immune, to the middle column; there it
// stops for good, turns red and vulnerable, and launches a pair of drones at
// once and every 151 steps, alternating between the two diagonals.
class PinwheelEnemy : public AbstractEnemy {
  public:
    explicit PinwheelEnemy(Position position);
    int eventHandler(Event* event) override;
    void spawn() override;

    // Launches one pair on the diagonal the frame shows and restarts the timer.
    void spawnDrones();
    bool isVulnerable() const;

  private:
    void step();

    bool vulnerable;  // true once stopped
    int droneTimer;   // -1 while approaching; then steps left before the next pair
};
