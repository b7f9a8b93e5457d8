// The cost of reading a huge malformed score file against a bare read of the
// same file, line by line: a run of one line over and over, so that every
// line but the first two is a repeat of a skipped one. The log goes to a
// file, flushed after every entry, as in the game. The size in megabytes is
// the argument; run by hand, for example with --benchmark_filter=LoadScores.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "LogManager.h"
#include "levels/HighScoreManager.h"
#include "levels/LevelManager.h"

namespace {

const long MEGABYTE = 1024L * 1024;

// Lines that each end as the ones before: the level's second score line
// over and over, a line without a colon, a level that does not exist.
const char* const LINES[] = {"level1:5\r\n", "no colon here\r\n", "bogus:1\r\n"};

std::string fileOf(long megabytes, const std::string& line) {
    std::string name = "/tmp/score-bench-" + std::to_string(getpid()) + ".sco";
    std::ofstream file(name, std::ios::binary);
    const std::string block = [&line] {
        std::string lines;
        while (lines.size() + line.size() <= static_cast<std::size_t>(MEGABYTE)) {
            lines += line;
        }
        return lines;
    }();
    for (long written = 0; written < megabytes; written++) {
        file << block;
    }
    return name;
}

void BM_BareRead(benchmark::State& state) {
    const std::string name = fileOf(state.range(0), LINES[state.range(1)]);
    for (auto _ : state) {
        std::ifstream input(name);
        std::string line;
        long lines = 0;
        while (std::getline(input, line)) {
            lines++;
        }
        benchmark::DoNotOptimize(lines);
    }
    std::remove(name.c_str());
}

void BM_LoadScores(benchmark::State& state) {
    const std::string name = fileOf(state.range(0), LINES[state.range(1)]);
    HighScoreManager& scores = HighScoreManager::getInstance();
    for (auto _ : state) {
        LogManager::getInstance().startUp(true);
        benchmark::DoNotOptimize(scores.startUp(name));
    }
    std::remove(name.c_str());
}

// A score file larger than its limit (1 MB) is refused before it is read.
const std::vector<std::vector<int64_t>> SIZES_AND_LINES = {{1}, {0, 1, 2}};

BENCHMARK(BM_BareRead)
    ->ArgNames({"megabytes", "line"})
    ->ArgsProduct(SIZES_AND_LINES)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadScores)
    ->ArgNames({"megabytes", "line"})
    ->ArgsProduct(SIZES_AND_LINES)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    LogManager::getInstance().setLogFile("/tmp/score-bench-" + std::to_string(getpid()) + ".log");
    LevelManager::getInstance().startUp();
    registerLevels();
    benchmark::RunSpecifiedBenchmarks();
    std::remove(LogManager::getInstance().getLogFile().c_str());
    return 0;
}
