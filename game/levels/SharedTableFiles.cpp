/*
 * Serves a table and its runs through descriptors that open acquires once and the destructor
 * closes. open, the constructor and runDescriptor all rely on the order of fileNames to know which
 * descriptor is which. The table's text goes through one InPlaceFile kept for the object's life,
 * each run through a DescriptorFile made for the call. The read and write methods take no lock
 * themselves: the caller keeps the one from lock alive around them. Failures pass through
 * failWith, which stores the words and gives -1.
 */
#include "levels/SharedTableFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "DescriptorFile.h"
#include "levels/ScoreTable.h"

namespace {

// Places in descriptors, matching the order of fileNames. The runs come last, so slot 10 is at 3 +
// 10 = 13, the last of 14. The constructor uses these places to set up table, which works because
// descriptors is declared before it.
const std::size_t LOCK_FILE = 0;
const std::size_t FIRST_TABLE_SLOT = 1;
const std::size_t SECOND_TABLE_SLOT = 2;
const std::size_t FIRST_RUN = 3;

void closeAll(const std::vector<int>& descriptors) {
    for (const int descriptor : descriptors) {
        close(descriptor);
    }
}

}  // namespace

std::vector<std::string> SharedTableFiles::fileNames(const std::string& tableName) {
    std::vector<std::string> names = {tableName + ".lock", tableName + ".table-0",
                                      tableName + ".table-1"};
    for (int slot = 0; slot < ScoreTable::RUN_SLOTS; slot++) {
        names.push_back(tableName + "-" + std::to_string(slot) + ".replay");
    }
    return names;
}

// The open directory, its path (for what is said), and the table's name.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
std::unique_ptr<SharedTableFiles> SharedTableFiles::open(int directory,
                                                         const std::string& directoryPath,
                                                         const std::string& tableName,
                                                         std::string* problem) {
    std::vector<int> descriptors;
    for (const std::string& name : fileNames(tableName)) {
        // No link is followed and nothing is made: the package made every file.
        const int descriptor = openat(directory, name.c_str(),
                                      O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        struct stat info {};
        std::string why;
        // fstat asks about the file actually opened, not about whatever its name leads to later.
        // It is skipped when openat failed, so errno still belongs to the call that went wrong.
        if (descriptor < 0 || fstat(descriptor, &info) != 0) {
            why = std::strerror(errno);
        } else if (!S_ISREG(info.st_mode)) {
            why = "not a regular file";
        }
        if (!why.empty()) {
            // This descriptor is not in the list yet, so closeAll would miss it.
            if (descriptor >= 0) {
                close(descriptor);
            }
            // One bad file gives up the whole table: those opened before it are closed, and no
            // object exists to do it later.
            closeAll(descriptors);
            *problem = "'" + directoryPath;
            *problem += "/" + name;
            *problem += "' cannot be opened for writing: " + why;
            return nullptr;
        }
        descriptors.push_back(descriptor);
    }
    // The constructor is private, so std::make_unique cannot reach it. From here the object owns
    // the descriptors.
    return std::unique_ptr<SharedTableFiles>(
        new SharedTableFiles(directoryPath, tableName, std::move(descriptors)));
}

// The directory's path and the table's name, named at every call.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
SharedTableFiles::SharedTableFiles(std::string path, const std::string& tableName,
                                   std::vector<int> files)
    : TableFiles(tableName),
      directoryPath(std::move(path)),
      descriptors(std::move(files)),
      table(descriptors[LOCK_FILE], descriptors[FIRST_TABLE_SLOT], descriptors[SECOND_TABLE_SLOT]) {
}

SharedTableFiles::~SharedTableFiles() { closeAll(descriptors); }

// The slot is not checked: it must be from 0 to RUN_SLOTS - 1, or the index falls on another file
// or outside the list.
int SharedTableFiles::runDescriptor(int slot) const {
    return descriptors[FIRST_RUN + static_cast<std::size_t>(slot)];
}

std::unique_ptr<FileLock> SharedTableFiles::lock(FileLock::Kind kind) {
    // Waits up to two seconds for the lock. The caller holds it for as long as it keeps the
    // returned pointer.
    auto held = std::make_unique<FileLock>(descriptors[LOCK_FILE], kind, LOCK_WAIT_MILLISECONDS);
    if (!held->isHeld()) {
        // The error is taken from the lock object before the return destroys it.
        failWith("the lock of " + describe() + " cannot be had", held->getError());
        return nullptr;
    }
    return held;
}

int SharedTableFiles::readTable(std::string* text) {
    // The text is limited to TABLE_LIMIT bytes. On failure the message joins the table's place,
    // the step that failed and the system's words.
    const int error = table.read(text, TABLE_LIMIT);
    if (error != 0) {
        return failWith(describe() + ", " + table.getFailedStep(), error);
    }
    return 0;
}

int SharedTableFiles::replaceTable(const std::string& text) {
    const int error = table.replace(text);
    if (error != 0) {
        return failWith(describe() + ", " + table.getFailedStep(), error);
    }
    return 0;
}

int SharedTableFiles::readRun(int slot, std::string* text, std::size_t limit) {
    DescriptorFile run(runDescriptor(slot));
    const int error = run.read(text, limit);
    if (error != 0) {
        return failWith(describeRun(slot) + ", " + run.getFailedStep(), error);
    }
    return 0;
}

int SharedTableFiles::writeRun(int slot, const std::string& text) {
    DescriptorFile run(runDescriptor(slot));
    // Rewrites the slot's own file in place, so the table should not name this slot while it
    // happens.
    const int error = run.rewrite(text);
    if (error != 0) {
        return failWith(describeRun(slot) + ", " + run.getFailedStep(), error);
    }
    return 0;
}

int SharedTableFiles::removeRun(int slot) {
    // The file stays, made by the package: empty, it holds no run.
    if (ftruncate(runDescriptor(slot), 0) != 0) {
        return failWith(describeRun(slot) + " cannot be emptied", errno);
    }
    return 0;
}

bool SharedTableFiles::hasRun(int slot) {
    struct stat info {};
    // Size alone decides: removeRun leaves an empty file, which counts as no run. A failing fstat
    // counts as no run too and records no problem.
    return fstat(runDescriptor(slot), &info) == 0 && info.st_size > 0;
}

std::vector<std::string> SharedTableFiles::removeTemporaries() {
    // Nothing is written beside the files: there is nothing to remove.
    return {};
}

std::string SharedTableFiles::describe() const {
    return "the shared table '" + directoryPath + "/" + getTableName() + "'";
}

std::string SharedTableFiles::describeRun(int slot) const {
    return "the run of slot [" + std::to_string(slot) + "] of " + describe();
}
