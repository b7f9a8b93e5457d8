/*
 * Keeps a text in one of two slots, chosen by a one-byte marker. Both read and replace ask
 * currentSlot first; replace fills the slot not in use and turns the marker last. Errors come back
 * as errno values, with the failed step's name kept until the next call.
 */
#include "InPlaceFile.h"

#include <unistd.h>

#include <cerrno>

#include "DescriptorFile.h"

namespace {

const char SECOND_SLOT_MARK = '1';
const char FIRST_SLOT_MARK = '0';

}  // namespace

// The marker and the two slots, named at every call.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
InPlaceFile::InPlaceFile(int markerFile, int firstSlot, int secondSlot)
    : marker(markerFile), slots{firstSlot, secondSlot}, failedStep(nullptr) {}

int InPlaceFile::currentSlot() {
    char mark = FIRST_SLOT_MARK;
    ssize_t count = 0;
    do {
        count = pread(marker, &mark, 1, 0);
    } while (count < 0 && errno == EINTR);
    if (count < 0) {
        failedStep = "reading the marker";
        return -1;
    }
    // An empty marker (count 0) or a byte other than '1' gives slot 0.
    return count == 1 && mark == SECOND_SLOT_MARK ? 1 : 0;
}

int InPlaceFile::read(std::string* text, std::size_t limit) {
    failedStep = nullptr;
    const int slot = currentSlot();
    if (slot < 0) {
        return errno;
    }
    DescriptorFile file(slots[slot]);
    const int error = file.read(text, limit);
    failedStep = file.getFailedStep();
    return error;
}

int InPlaceFile::replace(const std::string& text) {
    failedStep = nullptr;
    const int slot = currentSlot();
    if (slot < 0) {
        return errno;
    }
    // With the marker at '0', slot 1 is rewritten and '1' is then stored.
    const int other = 1 - slot;
    DescriptorFile file(slots[other]);
    const int error = file.rewrite(text);
    // The marker is still unturned, so the old text stays current.
    if (error != 0) {
        failedStep = file.getFailedStep();
        return error;
    }
    // One byte is written whole or not at all: the turn to the new text.
    const char mark = other == 1 ? SECOND_SLOT_MARK : FIRST_SLOT_MARK;
    ssize_t count = 0;
    do {
        count = pwrite(marker, &mark, 1, 0);
    } while (count < 0 && errno == EINTR);
    if (count != 1) {
        failedStep = "turning the marker to the new text";
        // A write of 0 bytes sets no errno, so EIO is returned for it.
        return count < 0 ? errno : EIO;
    }
    // Readers already meet the new text by now, even if the sync fails.
    if (fsync(marker) != 0) {
        failedStep = "syncing the marker";
        return errno;
    }
    return 0;
}

const char* InPlaceFile::getFailedStep() const { return failedStep; }
