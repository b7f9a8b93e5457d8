#include "replay/BestRuns.h"

#include <cstring>
#include <filesystem>

#include "AtomicFile.h"
#include "LogManager.h"
#include "common/Notices.h"
#include "replay/ReplayFile.h"

namespace {

const char* const EXTENSION = ".replay";

}  // namespace

BestRuns::BestRuns(std::string runDirectory) : directory(std::move(runDirectory)) {}

std::string BestRuns::pathOf(const std::string& levelName) const {
    return (std::filesystem::path(directory) / (levelName + EXTENSION)).string();
}

// Anything at the path counts, a link that leads nowhere too: it is refused
// when read, and the player told so.
bool BestRuns::exists(const std::string& levelName) const {
    std::error_code error;
    return std::filesystem::symlink_status(pathOf(levelName), error).type() !=
           std::filesystem::file_type::not_found;
}

int BestRuns::save(const LevelRecord& run, const std::string& name) const {
    Replay best;
    best.levels.push_back(run);
    Notices& notices = Notices::getInstance();
    notices.withdrawStartingWith(unsavedNoticeStart(name));
    AtomicFile file(pathOf(name));
    const int error = file.replace(formatReplay(best));
    if (error != 0) {
        // The player is told in the system's words, the log says the step too.
        LogManager::getInstance().writeLog("BestRuns::save(): Unable to write file '%s', %s: %s",
                                           pathOf(name).c_str(), file.getFailedStep(),
                                           std::strerror(error));
        notices.post(unsavedNoticeStart(name) + std::strerror(error));
        return -1;
    }
    notices.withdraw(missingNotice(name));
    notices.withdraw(unplayableNotice(name));
    return 0;
}

// The bounds and the range checks are the replay reader's; what is left is
// whether the run is the one the score file holds as the level's best.
// A level's name and the best, named at every call.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
int BestRuns::read(const std::string& levelName, int bestScore, Replay* run,
                   std::string* problem) const {
    Replay read;
    if (readReplay(pathOf(levelName), &read, problem) < 0) {
        return -1;
    }
    if (read.levels.size() != 1 || read.levels.front().levelName != levelName) {
        *problem = "holds no single run of " + levelName;
        return -1;
    }
    const int score = read.levels.front().outcome.score;
    if (score != bestScore) {
        *problem = "its score [" + std::to_string(score) + "] is not the level's best [" +
                   std::to_string(bestScore) + "]";
        return -1;
    }
    *run = std::move(read);
    return 0;
}

void BestRuns::removeStaleTemporaries(const std::string& levelName) const {
    for (const std::string& removed : AtomicFile(pathOf(levelName)).removeStaleTemporaries()) {
        LogManager::getInstance().writeLog(
            "BestRuns::removeStaleTemporaries(): Removed '%s', left by an interrupted save",
            removed.c_str());
    }
}

std::string BestRuns::missingNotice(const std::string& levelName) {
    return "No best run of " + levelName + " to watch yet: finish it with a new high score";
}

std::string BestRuns::unplayableNotice(const std::string& levelName) {
    return "The best run of " + levelName + " cannot be watched: " + seeTheLog();
}

std::string BestRuns::unsavedNoticeStart(const std::string& levelName) {
    return "The best run of " + levelName + " could not be saved: ";
}
