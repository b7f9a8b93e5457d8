/*
 * Measures elapsed time through one reader function that all clocks share, so replacing it affects
 * existing clocks too.
 */
#include "Clock.h"

namespace {

Clock::ClockReader clockReader = clock_gettime;

// From 1.9 s to 2.1 s the seconds give 1000000 and the nanoseconds -800000, together 200000.
long microsecondsBetween(const std::timespec& from, const std::timespec& to) {
    // The nanosecond difference alone is divided, truncating toward zero.
    return static_cast<long>(to.tv_sec - from.tv_sec) * 1000000L +
           static_cast<long>(to.tv_nsec - from.tv_nsec) / 1000L;
}

}  // namespace

void Clock::setClockReader(ClockReader reader) { clockReader = reader ? reader : clock_gettime; }

std::timespec Clock::now() {
    std::timespec time{};
    clockReader(CLOCK_MONOTONIC, &time);
    return time;
}

Clock::Clock() : previous(now()) {}

Clock::~Clock() = default;

long Clock::delta() {
    // A single reading ends one interval and starts the next, so no time is lost between them.
    const std::timespec current = now();
    const long elapsed = microsecondsBetween(previous, current);
    previous = current;
    return elapsed;
}

long Clock::split() const { return microsecondsBetween(previous, now()); }
