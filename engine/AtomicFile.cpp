/*
 * Replaces a file through a temporary sibling and clears away siblings that interrupted replaces
 * left behind. Both sides take the name from temporaryPrefix, so the cleaning looks for exactly
 * what the writing creates. A replace writes, sets permissions, syncs, closes and renames in that
 * order; the first step to fail is kept in failedStep with its errno, and the target is then left
 * as it was.
 */
#include "AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <map>

namespace {

const char* const TEMPORARY_MARK = ".tmp-";
const std::size_t TEMPORARY_RANDOM_LENGTH = 6;  // mkstemp's XXXXXX

std::filesystem::path directoryOf(const std::filesystem::path& file) {
    // A bare name such as "a.sco" has an empty parent path, which cannot be opened or listed as a
    // directory.
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

std::string temporaryPrefix(const std::filesystem::path& file) {
    return file.filename().string() + TEMPORARY_MARK;
}

// Whether the name is one of a replace's temporary files for the file.
bool isTemporaryName(const std::string& name, const std::string& prefix) {
    // For "a.sco" the prefix "a.sco.tmp-" has 10 characters, so only names of 16 pass; this also
    // makes the start of the range below valid.
    if (name.size() != prefix.size() + TEMPORARY_RANDOM_LENGTH || name.rfind(prefix, 0) != 0) {
        return false;
    }
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](unsigned char c) { return std::isalnum(c) != 0; });
}

// Writes all of the text to the descriptor; false on any error.
bool writeAll(int descriptor, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        // write may take fewer bytes than it is offered, so each round goes on after those already
        // taken.
        const ssize_t result = write(descriptor, text.data() + written, text.size() - written);
        if (result < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        written += static_cast<std::size_t>(result);
    }
    return true;
}

// Whether the file exists as one the player may not write or made read-only
// (errno then says why); such a file is left alone.
bool isReadOnly(const std::string& file, mode_t* mode) {
    struct stat info {};
    // With no file there yet, nothing is read-only and mode keeps the caller's default.
    if (stat(file.c_str(), &info) != 0) {
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        return false;
    }
    // The new file keeps the old one's permissions.
    *mode = info.st_mode & 07777;
    // The bits are tested apart from access, which grants root writing even where no write bit is
    // set.
    if ((info.st_mode & 0222) == 0) {
        errno = EACCES;
        return true;
    }
    return access(file.c_str(), W_OK) != 0;
}

}  // namespace

AtomicFile::AtomicFile(std::string filePath) : path(std::move(filePath)), failedStep(nullptr) {}

int AtomicFile::replace(const std::string& text) {
    failedStep = nullptr;
    mode_t mode = 0644;
    if (isReadOnly(path, &mode)) {
        failedStep = "the file is read-only";
        return errno;
    }
    const std::filesystem::path target(path);
    const std::filesystem::path directory = directoryOf(target);
    // In the target's own directory, since rename cannot move a file across file systems; mkstemp
    // puts the real name in place of the X's.
    std::string temporary = (directory / (temporaryPrefix(target) + "XXXXXX")).string();
    const int descriptor = mkstemp(temporary.data());
    if (descriptor < 0) {
        failedStep = "creating a temporary file beside it";
        return errno;
    }
    // mkstemp creates the file readable by its owner alone, hence the fchmod. The sync comes
    // before the rename, so that the new name does not reach the disk ahead of its contents.
    if (!writeAll(descriptor, text)) {
        failedStep = "writing the temporary file";
    } else if (fchmod(descriptor, mode) != 0) {
        failedStep = "setting the temporary file's permissions";
    } else if (fsync(descriptor) != 0) {
        failedStep = "syncing the temporary file";
    }
    // Saved at once, because close may change errno; a failed close counts only if nothing failed
    // earlier.
    int error = failedStep ? errno : 0;
    if (close(descriptor) != 0 && error == 0) {
        failedStep = "closing the temporary file";
        error = errno;
    }
    if (error == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) {
        failedStep = "renaming the temporary file over it";
        error = errno;
    }
    if (error != 0) {
        unlink(temporary.c_str());
        return error;
    }
    // The new file is already in place, so this only helps the rename survive a power cut, and a
    // failure here is not reported.
    const int directoryDescriptor = open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (directoryDescriptor >= 0) {
        fsync(directoryDescriptor);
        close(directoryDescriptor);
    }
    return 0;
}

const char* AtomicFile::getFailedStep() const { return failedStep; }

std::vector<std::string> AtomicFile::removeStaleTemporaries() const {
    return removeStaleTemporaries(std::vector<std::string>{path});
}

std::vector<std::string> AtomicFile::removeStaleTemporaries(const std::vector<std::string>& paths) {
    // "x/a.sco" and "x/b.sco" share the key "x" with two prefixes, so that directory is listed
    // once.
    std::map<std::filesystem::path, std::vector<std::string>> prefixesByDirectory;
    for (const std::string& file : paths) {
        const std::filesystem::path target(file);
        prefixesByDirectory[directoryOf(target)].push_back(temporaryPrefix(target));
    }
    std::vector<std::string> removed;
    for (const auto& [directory, prefixes] : prefixesByDirectory) {
        std::error_code error;
        std::filesystem::directory_iterator entry(directory, error);
        // A directory that cannot be opened sets error and is skipped; increment reports through
        // error where ++ would throw.
        for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
            const std::string name = entry->path().filename().string();
            const bool isTemporary = std::any_of(
                prefixes.begin(), prefixes.end(),
                [&name](const std::string& prefix) { return isTemporaryName(name, prefix); });
            std::error_code removal;
            if (isTemporary &&
                entry->symlink_status(error).type() == std::filesystem::file_type::regular &&
                std::filesystem::remove(entry->path(), removal)) {
                removed.push_back(entry->path().string());
            }
        }
    }
    return removed;
}
