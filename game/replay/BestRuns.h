#pragma once

#include <string>

#include "replay/Replay.h"

// The best run of each level, kept as "<level>.replay" in a directory (the
// score file's) and replaced whole, like the score file, when the level
// ends with a new best score. The two files are two saves, and a kill may
// come between them: a run is offered only while its score is the one the
// score file holds as the level's best.
class BestRuns {
  public:
    // Empty for the working directory.
    explicit BestRuns(std::string directory);

    std::string pathOf(const std::string& levelName) const;
    bool exists(const std::string& levelName) const;
    // Saves the run as its level's best; 0, or -1 after logging why not and
    // posting a notice that says so.
    int save(const LevelRecord& run, const std::string& name) const;
    // The level's best run: 0 when its file holds one run of that level
    // with the best score given; -1 with the problem otherwise (a run that
    // is no longer the best is none to watch).
    int read(const std::string& levelName, int bestScore, Replay* run, std::string* problem) const;
    // Removes what saves cut short (the process killed) left behind.
    void removeStaleTemporaries(const std::string& levelName) const;

    // What the menu says of a level without a best run, and of one whose
    // best run cannot be played; a save of the level's best run takes both back.
    static std::string missingNotice(const std::string& levelName);
    static std::string unplayableNotice(const std::string& levelName);
    // How the notice of a best run that could not be saved starts; the
    // system's reason follows.
    static std::string unsavedNoticeStart(const std::string& levelName);

  private:
    std::string directory;
};
