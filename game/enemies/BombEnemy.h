#pragma once

#include "enemies/AbstractEnemy.h"

// Level character "b": patrols the screen and now and then drops a bomb.
// Armoured (cyan) except for 270 steps after each drop (red).
class BombEnemy : public AbstractEnemy {
  public:
    // Shared by every bomb enemy for the whole run: limits how often bombs
    // fall. Each active bomb enemy adds 1 per step; a drop resets it.
    static int globalBombRate;

    explicit BombEnemy(Position position);
    int eventHandler(Event* event) override;
    void spawn() override;

  private:
    void step();
    bool mayDrop() const;
    void drop();
    void recover();

    int bombTimer;   // steps since the last drop
    int redTimer;    // steps since the last drop while red
    int vulnerable;  // 1 while red
};
