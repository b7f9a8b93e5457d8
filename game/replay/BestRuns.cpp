#include "replay/BestRuns.h"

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

int BestRuns::save(const LevelRecord& run) const {
    Replay best;
    best.levels.push_back(run);
    std::string problem;
    if (writeReplay(pathOf(run.levelName), best, &problem) < 0) {
        LogManager::getInstance().writeLog("BestRuns::save(): Unable to write file '%s', %s",
                                           pathOf(run.levelName).c_str(), problem.c_str());
        return -1;
    }
    Notices& notices = Notices::getInstance();
    notices.withdraw(missingNotice(run.levelName));
    notices.withdraw(unplayableNotice(run.levelName));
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
