#pragma once

#include <ctime>

#include "Clock.h"

// Every clock of the engine reads a time that the test moves by hand, for as
// long as an instance lives; the time starts at 0. The wall clock runs with
// the monotonic one unless the test sets it apart.
class FakeClock {
  public:
    FakeClock() {
        set(0, 0);
        setWallClockAhead(0);
        Clock::setClockReader(read);
    }
    ~FakeClock() { Clock::setClockReader(nullptr); }
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    static void set(long long seconds, long long nanoseconds) {
        now = seconds * NANOSECONDS_PER_SECOND + nanoseconds;
    }
    static void advance(long long microseconds) { now += microseconds * 1000; }
    // What a time-sync step does to the wall clock.
    static void setWallClockAhead(long long seconds) {
        wallClockOffset = seconds * NANOSECONDS_PER_SECOND;
    }

  private:
    static int read(clockid_t clock, std::timespec* time) {
        const long long nanoseconds = now + (clock == CLOCK_REALTIME ? wallClockOffset : 0);
        time->tv_sec = static_cast<std::time_t>(nanoseconds / NANOSECONDS_PER_SECOND);
        time->tv_nsec = static_cast<long>(nanoseconds % NANOSECONDS_PER_SECOND);
        return 0;
    }

    static constexpr long long NANOSECONDS_PER_SECOND = 1000000000LL;
    static inline long long now = 0;              // on the monotonic clock, in nanoseconds
    static inline long long wallClockOffset = 0;  // nanoseconds the wall clock is ahead
};
