#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "EventKeyboard.h"
#include "player/TankStart.h"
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
// A level's record says how the level stood after every this many steps.
inline constexpr int CHECKPOINT_STEPS = 300;

// One key delivered to a level before one of its steps. A level keeps its
// keys one by one, as small as they come, in the order they were delivered,
// so that the keys of one step stand together. A key is typed, or, where the
// terminal reported key releases, pressed, repeated or released.
struct RecordedKey {
    int step;
    int code;
    KeyAction action = KeyAction::TYPED;
};

// One run of one level: all that its course depends on, how it stood along
// the way and how it ended. After outcome.steps steps the keys given for the
// step after them, if any, are delivered too (the level was left in the
// middle of that frame); then the level stands as the outcome says.
struct LevelRecord {
    // How the level stood after the step, before the keys of the next one:
    // its checkpoint there, or null where the record has none.
    const LevelOutcome* checkpointAt(int step) const;

    std::string levelName;
    std::string levelFile;  // SHA-256 of the level file's bytes, in hexadecimal
    unsigned seed = 0;      // of random(), at the level's start
    int worldWidth = 0;
    int worldHeight = 0;
    int bombRate = 0;               // the bomb enemies' shared rate at the start
    TankStart tankStart;            // carried over from the level before, in a run of levels
    bool keyReleases = false;       // the keys came with their releases: held keys count
    std::vector<RecordedKey> keys;  // in delivery order: steps never go down
    // After every CHECKPOINT_STEPS steps up to the end, in order.
    std::vector<LevelOutcome> checkpoints;
    LevelOutcome outcome;
};

// Whether the world stands now as the record says the level stood after
// that many steps, before the keys of the next one: the one test of a
// playback's course, for the player and for anything else that steps a
// replay. True at a step the record holds no checkpoint of.
bool standsAsRecorded(const LevelRecord& level, int steps);

// The levels of one replay, in the order they were played.
struct Replay {
    std::vector<LevelRecord> levels;
};
