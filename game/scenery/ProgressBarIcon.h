#pragma once

#include "Object.h"

// Creeps along the progress bar from column 2 to 51, reaching the end in the
// step the level's end reaches the tank, so its place shows how much of the
// level has been played. It rests at the end, or once the play has ended.
class ProgressBarIcon final : public Object {
  public:
    // The icon of a level whose end reaches the tank after that many steps;
    // one of no steps never moves.
    explicit ProgressBarIcon(int stepsToTheEnd);
    int eventHandler(Event* event) override;

  private:
    int stepsToEnd;
    int deliveries;  // of the step event so far: two a step
};
