#include "levels/DailyRun.h"

#include <algorithm>
#include <cstdint>

#include "utility.h"

// A time and a count, named at every call.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
DailyRun dailyRunAt(std::time_t moment, int levelCount) {
    std::tm utc{};
    gmtime_r(&moment, &utc);
    char date[16] = "";
    std::strftime(date, sizeof(date), "%Y-%m-%d", &utc);
    DailyRun run;
    run.date = date;
    // The same on every machine: the fingerprint is of bytes, not of a host.
    const std::uint64_t drawn = fingerprint("tarnwick daily run " + run.date);
    run.seed = static_cast<unsigned>(drawn & 0xffffffffU);
    run.levelIndex =
        static_cast<int>((drawn >> 32U) % static_cast<unsigned>(std::max(levelCount, 1)));
    return run;
}
