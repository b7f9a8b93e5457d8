#pragma once

#include <ctime>

// A stopwatch in microseconds on the monotonic clock, which no setting of the
// wall clock moves.
class Clock {
  public:
    // How the clock reads a system clock (the signature of clock_gettime);
    // tests install their own to move or jump the clocks at will.
    using ClockReader = int (*)(clockid_t clock, std::timespec* time);
    // Replaces the reader of every clock; null restores clock_gettime.
    static void setClockReader(ClockReader reader);

    Clock();
    virtual ~Clock();

    // Microseconds since the previous time, which becomes now.
    long delta();
    // Microseconds since the previous time, which is kept.
    long split() const;

  private:
    static std::timespec now();

    std::timespec previous;
};
