/*
 * Reads or rewrites a whole file through a descriptor the caller opened and still has to close.
 * Both directions pass explicit offsets, so the descriptor's own position is neither used nor
 * moved. Errors come back as errno values, with the step named in failedStep.
 */
#include "DescriptorFile.h"

#include <unistd.h>

#include <cerrno>

namespace {

const std::size_t CHUNK = 65536;

}  // namespace

DescriptorFile::DescriptorFile(int file) : descriptor(file), failedStep(nullptr) {}

int DescriptorFile::fail(const char* step, int error) {
    failedStep = step;
    return error;
}

int DescriptorFile::read(std::string* bytes, std::size_t limit) {
    failedStep = nullptr;
    std::string text;
    char chunk[CHUNK];
    off_t offset = 0;
    while (true) {
        const ssize_t count = pread(descriptor, chunk, sizeof chunk, offset);
        if (count < 0) {
            if (errno == EINTR) {
                // Nothing was read, so the same offset is tried again.
                continue;
            }
            return fail("reading it", errno);
        }
        if (count == 0) {
            break;
        }
        text.append(chunk, static_cast<std::size_t>(count));
        offset += count;
        // Checked after each chunk: a file of exactly limit bytes passes, and a refused one leaves
        // the caller's string untouched.
        if (text.size() > limit) {
            return fail("reading it: it is larger than its kind of file may be", EFBIG);
        }
    }
    *bytes = std::move(text);
    return 0;
}

int DescriptorFile::rewrite(const std::string& text) {
    failedStep = nullptr;
    // Emptied first, or a shorter text would leave the tail of the old one behind it.
    if (ftruncate(descriptor, 0) != 0) {
        return fail("emptying it", errno);
    }
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t count = pwrite(descriptor, text.data() + written, text.size() - written,
                                     static_cast<off_t>(written));
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return fail("writing it", errno);
        }
        written += static_cast<std::size_t>(count);
    }
    if (fsync(descriptor) != 0) {
        return fail("syncing it", errno);
    }
    return 0;
}

const char* DescriptorFile::getFailedStep() const { return failedStep; }
