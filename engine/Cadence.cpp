#include "Cadence.h"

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
