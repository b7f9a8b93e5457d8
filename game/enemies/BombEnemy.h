#pragma once

#include "enemies/AbstractEnemy.h"

// Level character "b": patrols the screen and now and then drops a bomb.
// Armoured (cyan) except for 270 steps after each drop (red).
class BombEnemy final : public AbstractEnemy {
  public:
    static constexpr int POINTS = 1000;  // for shooting one down

    // Shared by every bomb enemy for the whole run: limits how often bombs
    // fall. Each active bomb enemy adds 1 per step; a drop resets it.
    static int globalBombRate;
    // Its value when the program starts: the first bomb enemy ready drops at once.
    static constexpr int START_BOMB_RATE = 240;
    // It grows no further: far past the count a drop waits for, so that no
    // drop changes, and far below where an int would overflow.
    static constexpr int MAX_BOMB_RATE = 1000000000;

    explicit BombEnemy(const Position& position);
    void spawn() override;

  private:
    void step() override;
    void collide(const EventCollision* collision) override;
    bool mayDrop() const;
    void drop();
    void recover();

    int bombTimer;   // steps since the last drop
    int redTimer;    // steps since the last drop while red
    int vulnerable;  // 1 while red
};
