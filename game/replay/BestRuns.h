#pragma once

#include <string>

#include "replay/Replay.h"

// The best run of each level is the run of the first entry of its table
// (TableManager): watched with "w" and the level's number on the menu, and
// played in turn by the menu's demo. A run that has no table (the run of
// the day) is kept by name instead, as "<name>.replay" in a directory (the
// score file's), replaced whole like the score file. And what the menu says
// about best runs.
class BestRuns {
  public:
    // Empty for the working directory.
    explicit BestRuns(std::string directory);

    std::string pathOf(const std::string& name) const;
    // Saves the run as the best run of the name; 0, or -1 after logging why
    // not and posting a notice that says so.
    int save(const LevelRecord& run, const std::string& name) const;
    // Removes what saves cut short (the process killed) left behind.
    void removeStaleTemporaries(const std::string& name) const;

    // What the menu says of a level without a best run, and of one whose
    // best run cannot be played; a new best run takes both back.
    static std::string missingNotice(const std::string& name);
    static std::string unplayableNotice(const std::string& name);
    static void withdrawNotices(const std::string& name);
    // How the notice of a best run that could not be saved starts; the
    // system's reason follows.
    static std::string unsavedNoticeStart(const std::string& name);

  private:
    std::string directory;
};
