#pragma once

#include "Object.h"

// A small piece of scenery (a sign, a building, hover cars, a UFO) drifting
// left behind the play; once off the screen on the left it comes back from
// the right as a new random piece. Drawn only between the walls.
class Background final : public Object {
  public:
    Background();
    int eventHandler(Event* event) override;

  private:
    void reappear();
};
