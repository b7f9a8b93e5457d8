#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "replay/LevelOutcome.h"

// The most bytes a replay file may hold: hours of play.
inline constexpr std::size_t MAX_REPLAY_FILE_BYTES = std::size_t{64} * 1024 * 1024;
// Bounds of what a replay holds, for the reader and the recorder alike.
inline constexpr int MAX_REPLAY_STEPS = 10000000;  // about 92 hours of one level
inline constexpr int MAX_KEYS_PER_STEP = 1024;
inline constexpr int MAX_KEY_CODE = 65535;
inline constexpr int MAX_REPLAY_LEVELS = 10000;
inline constexpr int MAX_REPLAY_LIVES = 1000;
inline constexpr int MAX_WORLD_EXTENT = 4096;

// One key delivered to a level before one of its steps. A level keeps its
// keys one by one, as small as they come, in the order they were delivered,
// so that the keys of one step stand together.
struct RecordedKey {
    int step;
    int code;
};

// One run of one level: all that its course depends on, and how it ended.
// After outcome.steps steps the keys given for the step after them, if any,
// are delivered too (the level was left in the middle of that frame); then
// the level stands as the outcome says.
struct LevelRecord {
    std::string levelName;
    std::uint64_t levelFile = 0;  // fingerprint of the level file's bytes
    unsigned seed = 0;            // of random(), at the level's start
    int worldWidth = 0;
    int worldHeight = 0;
    int bombRate = 0;               // the bomb enemies' shared rate at the start
    std::vector<RecordedKey> keys;  // in delivery order: steps never go down
    LevelOutcome outcome;
};

// The levels of one replay, in the order they were played.
struct Replay {
    std::vector<LevelRecord> levels;
};
