/*
 * Takes the lock by polling with a call that never blocks, and records the outcome in error, which
 * the destructor reads to decide whether to unlock.
 */
#include "FileLock.h"

#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace {

const long RETRY_MICROSECONDS = 5000;

// The nanosecond difference may be negative and still add up: from 1.9 s to 2.1 s is 1000 - 800 =
// 200.
long elapsedMilliseconds(const timespec& since) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long milliseconds = 1000;
    const long nanosecondsPerMillisecond = 1000000;
    return (now.tv_sec - since.tv_sec) * milliseconds +
           (now.tv_nsec - since.tv_nsec) / nanosecondsPerMillisecond;
}

}  // namespace

FileLock::FileLock(int file, Kind kind, long waitMilliseconds) : descriptor(file), error(0) {
    const int operation = (kind == EXCLUSIVE ? LOCK_EX : LOCK_SH) | LOCK_NB;
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    while (flock(descriptor, operation) != 0) {
        if (errno == EINTR) {
            continue;
        }
        // Time is checked only after a refusal, so even a wait of 0 makes one attempt.
        if (errno != EWOULDBLOCK || elapsedMilliseconds(start) >= waitMilliseconds) {
            error = errno;
            return;
        }
        usleep(RETRY_MICROSECONDS);
    }
}

FileLock::~FileLock() {
    if (error == 0) {
        flock(descriptor, LOCK_UN);
    }
}

bool FileLock::isHeld() const { return error == 0; }

int FileLock::getError() const { return error; }
