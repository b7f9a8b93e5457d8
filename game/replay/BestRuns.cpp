/*
 * Keeps one single-level replay file per name and words the menu's notices about it. A save
 * replaces the file through a temporary, and its result decides which notices stand: a failure
 * posts one ending in the system's reason, a success takes back those about a missing or
 * unplayable run.
 */
#include "replay/BestRuns.h"

#include <cstring>
#include <filesystem>

#include "AtomicFile.h"
#include "LogManager.h"
#include "common/Notices.h"
#include "replay/ReplayFile.h"
#include "utility.h"

namespace {

const char* const EXTENSION = ".replay";

}  // namespace

BestRuns::BestRuns(std::string runDirectory) : directory(std::move(runDirectory)) {}

std::string BestRuns::pathOf(const std::string& name) const {
    // With an empty directory the path is just the file's name, so it is resolved against the
    // working directory.
    return (std::filesystem::path(directory) / (name + EXTENSION)).string();
}

int BestRuns::save(const LevelRecord& run, const std::string& name) const {
    Replay best;
    best.levels.push_back(run);
    Notices& notices = Notices::getInstance();
    // The notice ends in a reason that differs from error to error, so an earlier one is found by
    // its start; without this a second failure could leave two.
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
    // A failed save has returned by now, so its notices about a missing or unplayable run stay up.
    withdrawNotices(name);
    return 0;
}

void BestRuns::removeStaleTemporaries(const std::string& name) const {
    logRemovedTemporaries("BestRuns::removeStaleTemporaries()",
                          AtomicFile(pathOf(name)).removeStaleTemporaries());
}

std::string BestRuns::missingNotice(const std::string& name) {
    return "No best run of " + name + " to watch yet: play it and score";
}

std::string BestRuns::unplayableNotice(const std::string& name) {
    return "The best run of " + name + " cannot be watched: " + seeTheLog();
}

void BestRuns::withdrawNotices(const std::string& name) {
    Notices& notices = Notices::getInstance();
    notices.withdraw(missingNotice(name));
    notices.withdraw(unplayableNotice(name));
}

std::string BestRuns::unsavedNoticeStart(const std::string& name) {
    return "The best run of " + name + " could not be saved: ";
}
