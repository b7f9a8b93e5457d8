#pragma once

#include <ctime>
#include <string>

// The run of the day: one of the game's levels on one seed, both worked out
// from the date in UTC alone, so that every player in the world meets the
// same run that day.
struct DailyRun {
    std::string date;  // YYYY-MM-DD, in UTC
    int levelIndex = 0;
    unsigned seed = 0;
};

// The run of the day that holds the moment, among that many levels (one at
// least).
DailyRun dailyRunAt(std::time_t moment, int levelCount);
