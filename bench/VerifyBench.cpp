// The speed of --verify: a golden replay of a whole level (level1, 2750
// steps) played through the game's frames with no terminal, as the verifier
// plays it, in steps per second.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Box.h"
#include "program/HeadlessGame.h"
#include "replay/Replay.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayVerifier.h"
#include "screens/BandLayout.h"

namespace {

const std::string REPLAY = TARNWICK_SOURCE_DIR "/tests/data/replays/level1.replay";

void BM_VerifyLevel(benchmark::State& state) {
    HeadlessGame game;
    std::string problem;
    Replay replay;
    if (game.start(TARNWICK_SOURCE_DIR, &problem) < 0 ||
        readReplay(REPLAY, &replay, &problem) < 0) {
        state.SkipWithError(problem.c_str());
        return;
    }
    std::FILE* nowhere = std::fopen("/dev/null", "w");
    ReplayVerifier verifier(nowhere, nowhere,
                            Box(Position(0, 0), MAX_WORLD_EXTENT, BandLayout::ROWS));
    int status = 0;
    for (auto _ : state) {
        status |= verifier.verify({REPLAY});
    }
    std::fclose(nowhere);
    if (status != 0) {
        state.SkipWithError("the replay did not verify");
    }
    state.counters["steps"] =
        benchmark::Counter(static_cast<double>(replay.levels.front().outcome.steps) *
                               static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}
BENCHMARK(BM_VerifyLevel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
