/*
 * Looks up the checkpoint recorded for a step and compares the live world with it.
 */
#include "replay/Replay.h"

const LevelOutcome* LevelRecord::checkpointAt(int step) const {
    if (step <= 0 || step % CHECKPOINT_STEPS != 0) {
        return nullptr;
    }
    // Step 300 gives index 0, step 600 index 1; step 0 has no checkpoint.
    const std::size_t index = static_cast<std::size_t>(step / CHECKPOINT_STEPS) - 1;
    if (index >= checkpoints.size() || checkpoints[index].steps != step) {
        return nullptr;
    }
    return &checkpoints[index];
}

bool standsAsRecorded(const LevelRecord& level, int steps) {
    const LevelOutcome* recorded = level.checkpointAt(steps);
    return !recorded || currentOutcome() == *recorded;
}
