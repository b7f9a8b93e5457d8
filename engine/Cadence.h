#pragma once

// Counts steps towards something done every period steps: the step that
// brings the count to the period is the one on which it is due, and the
// count starts again from 0.
class Cadence {
  public:
    // count: steps already counted towards the first time it is due.
    Cadence(int period, int count);

    // Counts one step; true when it is due on this one.
    bool countStep();
    // Starts counting towards the next time from 0.
    void restart();

  private:
    int period;  // steps from one time it is due to the next
    int count;   // steps counted since it was last due
};
