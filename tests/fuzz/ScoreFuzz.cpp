// Fuzz target for the score reader: the input is a score file, read for the
// game's six levels. Whatever it holds, the table read from it must survive
// a round trip: written out and read back, it gives the same scores.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "levels/HighScoreManager.h"
#include "levels/LevelManager.h"

namespace {

const char* const INPUT_FILE = "fuzz-input.sco";
const char* const ROUND_TRIP_FILE = "fuzz-round-trip.sco";

std::vector<int> table() {
    std::vector<int> scores;
    for (int index = 0; index < LevelManager::getInstance().getLevelCount(); index++) {
        scores.push_back(HighScoreManager::getInstance().getScore(index));
    }
    return scores;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    startLevelList();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    writeFuzzInput(INPUT_FILE, data, size);
    HighScoreManager& scores = HighScoreManager::getInstance();
    if (scores.startUp(INPUT_FILE) != 0) {
        return 0;
    }
    const std::vector<int> read = table();
    if (scores.writeScores(ROUND_TRIP_FILE) != 0) {
        return 0;
    }
    if (scores.startUp(ROUND_TRIP_FILE) != 0 || table() != read) {
        __builtin_trap();
    }
    return 0;
}
