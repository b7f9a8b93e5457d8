#pragma once

// What a tank starts a level with: a fresh one 5 lives and no points; in a
// run of levels, what the level before was left with.
struct TankStart {
    static constexpr int FRESH_LIVES = 5;

    int lives = FRESH_LIVES;
    int points = 0;

    bool isFresh() const;
    bool operator==(const TankStart& other) const;
};
