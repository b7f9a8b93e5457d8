#pragma once

#include <cstdint>

// How a level stood at some moment: what a replay is checked against.
struct LevelOutcome {
    int steps = 0;
    int score = 0;
    int lives = 0;
    // Fingerprint of every object drawn with a picture: its type and place,
    // in the world's order.
    std::uint64_t world = 0;

    bool operator==(const LevelOutcome& other) const;
    bool operator!=(const LevelOutcome& other) const;
};

// The level in the world as it stands now (score and lives 0 without a tank).
LevelOutcome currentOutcome();
