#include "Cadence.h"

// The period first, then how far it has come, both counts of steps.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
Cadence::Cadence(int period, int count) : period(period), count(count) {}

bool Cadence::countStep() {
    count++;
    if (count < period) {
        return false;
    }
    count = 0;
    return true;
}

void Cadence::restart() { count = 0; }
