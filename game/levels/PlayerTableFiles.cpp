/*
 * Keeps a score table and its recorded runs as files in one directory, with every path built from
 * the table's name. Writes go through one helper that replaces a file whole, and reads are bounded
 * by a size limit. Failures are passed to the base class's fail() or failWith(), whose result the
 * int methods return. The reading and writing methods take no lock themselves: a caller that needs
 * several steps to belong together holds the result of lock() around them.
 */
#include "levels/PlayerTableFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "AtomicFile.h"
#include "BoundedFile.h"
#include "levels/ScoreTable.h"

// The directory and the table's name, named at every call.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
PlayerTableFiles::PlayerTableFiles(std::string tableDirectory, const std::string& tableName)
    : TableFiles(tableName), directory(std::move(tableDirectory)), lockDescriptor(-1) {}

PlayerTableFiles::~PlayerTableFiles() {
    // Locks handed out work on this descriptor, so they must be given up before the object goes.
    if (lockDescriptor >= 0) {
        close(lockDescriptor);
    }
}

std::string PlayerTableFiles::pathOf(const std::string& fileName) const {
    // An empty directory adds nothing, which leaves a path relative to the working directory.
    return (std::filesystem::path(directory) / fileName).string();
}

std::string PlayerTableFiles::tablePath() const { return pathOf(getTableName() + ".table"); }

std::string PlayerTableFiles::runPath(int slot) const {
    // For a table named "cup", slot 3 gives "cup-3.replay".
    return pathOf(getTableName() + "-" + std::to_string(slot) + ".replay");
}

std::unique_ptr<FileLock> PlayerTableFiles::lock(FileLock::Kind kind) {
    // The directory is what is locked: the table is replaced by another file
    // at each save, and no lock file needs to be made.
    const std::string path = directory.empty() ? "." : directory;
    // Opened once and kept for later locks; after a failed open it stays -1, so the next call
    // tries again.
    if (lockDescriptor < 0) {
        lockDescriptor = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (lockDescriptor < 0) {
            failWith("the directory '" + path + "' cannot be opened", errno);
            return nullptr;
        }
    }
    auto held = std::make_unique<FileLock>(lockDescriptor, kind, LOCK_WAIT_MILLISECONDS);
    // A lock not had within the wait is a failure with a null result, so callers must check before
    // going on.
    if (!held->isHeld()) {
        failWith("the lock of the directory '" + path + "' cannot be had", held->getError());
        return nullptr;
    }
    return held;
}

// The file's path and its new text, named at every call.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
int PlayerTableFiles::replaceFile(const std::string& path, const std::string& text) {
    AtomicFile file(path);
    const int error = file.replace(text);
    if (error != 0) {
        return failWith("'" + path + "', " + file.getFailedStep(), error);
    }
    return 0;
}

int PlayerTableFiles::readTable(std::string* text) {
    BoundedFile file(tablePath(), TABLE_LIMIT);
    if (file.read(text) == 0) {
        return 0;
    }
    // No table yet: an empty one.
    if (file.wasMissing()) {
        // Cleared because success must leave the text empty, whatever the caller's string held.
        text->clear();
        return 0;
    }
    return fail(describe() + " " + file.getProblem());
}

int PlayerTableFiles::replaceTable(const std::string& text) {
    return replaceFile(tablePath(), text);
}

int PlayerTableFiles::readRun(int slot, std::string* text, std::size_t limit) {
    BoundedFile file(runPath(slot), limit);
    // Unlike the table, a missing run is an error here; hasRun() tells beforehand whether there is
    // one.
    if (file.read(text) < 0) {
        return fail(describeRun(slot) + " " + file.getProblem());
    }
    return 0;
}

int PlayerTableFiles::writeRun(int slot, const std::string& text) {
    return replaceFile(runPath(slot), text);
}

int PlayerTableFiles::removeRun(int slot) {
    // A run that is already gone counts as removed, so the call can be repeated.
    if (unlink(runPath(slot).c_str()) != 0 && errno != ENOENT) {
        return failWith(describeRun(slot) + " cannot be removed", errno);
    }
    return 0;
}

bool PlayerTableFiles::hasRun(int slot) {
    struct stat info {};
    // lstat does not follow a symbolic link, so a link counts as a run even when its target is
    // gone. Any failure of the call reads as no run.
    return lstat(runPath(slot).c_str(), &info) == 0;
}

std::vector<std::string> PlayerTableFiles::removeTemporaries() {
    // Covers each path this class writes, and the former best run's file too; slots without a run
    // are included, since an interrupted first write could leave a temporary there.
    std::vector<std::string> files{tablePath(), formerBestRunPath()};
    for (int slot = 0; slot < ScoreTable::RUN_SLOTS; slot++) {
        files.push_back(runPath(slot));
    }
    return AtomicFile::removeStaleTemporaries(files);
}

std::string PlayerTableFiles::describe() const { return "'" + tablePath() + "'"; }

std::string PlayerTableFiles::describeRun(int slot) const { return "'" + runPath(slot) + "'"; }

std::string PlayerTableFiles::formerBestRunPath() const {
    // Has no slot number, so it cannot clash with a path from runPath().
    return pathOf(getTableName() + ".replay");
}
