#pragma once

#include <ctime>

// A stopwatch in microseconds on the real-time clock.
class Clock {
  public:
    // Where the clock reads the time; tests install their own.
    using TimeSource = std::timespec (*)();
    // Replaces the time source of every clock; null restores the real-time clock.
    static void setTimeSource(TimeSource source);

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
