#pragma once

#include <ctime>
#include <functional>
#include <string>

#include "Manager.h"
#include "levels/DailyRun.h"

// The file name stem of the daily run's replay beside the best runs.
inline const char* const DAILY_RUN_NAME = "daily";

// The run of the day, played from the menu or with --daily: its level on its
// seed, again on the banner's and the game-over picture's replay key, until
// the menu. Its best score of the day is kept apart from the levels' own, in
// a file of one line "date level seed score" that a new day replaces, and
// the run that made it is kept as the best run named "daily", to be watched
// or verified.
class DailyChallenge final : public Manager {
  public:
    using Clock = std::function<std::time_t()>;

    static DailyChallenge& getInstance();

    // Reads the day's best from the file (a missing one: none yet) and keeps
    // it there from now on; -1 (logged) when it exists but cannot be read,
    // and the day's best then lasts for the run only.
    int startUp(const std::string& path);
    // Nothing read and nothing written.
    int startUpInMemory();
    void shutDown() override;

    // Where the date comes from: the system's clock, unless a test gives
    // another (an empty one restores the system's).
    void setClock(Clock clock);
    // The run of the day as the clock stands now.
    DailyRun today() const;
    // Plays the run of the day; -1 when its level cannot be loaded.
    int start() const;
    // Today's best score of the run of the day, 0 before the first.
    int getBestToday() const;
    // The run of the day was finished with the points: true when they are
    // the day's best, which is then kept.
    bool finish(int points);

  private:
    DailyChallenge();

    // Takes the line "date level seed score"; false for any other.
    bool readLine(const std::string& line);
    void write() const;

    Clock clock;
    std::string file;  // empty: nothing is written
    DailyRun bestRun;  // the run the best score was made on
    int bestScore;
};
