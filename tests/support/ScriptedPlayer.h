#pragma once

#include "InputManager.h"

// A fixed, simple player for tests of the game's levels. Each frame it looks
// at the screen as a person does (what is drawn where, in which colour, and
// which way it moves from one frame to the next) and answers with at most one
// of the game's keys: it steps or flips out of the way of anything that would
// touch the tank soon, fires when a shot would hit an enemy it can hurt, goes
// after an enemy that has stopped (over to the other wall if need be), and
// otherwise walks back to its home column. It never adapts to a level, so a
// level it does worse on is a harder level; and the same world always gives
// the same keys, so a run can be recorded and replayed.
class ScriptedPlayer {
  public:
    // The key to press this frame, or NO_KEY. Called once per frame before
    // the world's update, where the input manager delivers keys.
    int chooseKey();

  private:
    int framesSinceKey = 0;  // the player looks again after its reaction time
    int framesSinceShot = 0;
    int framesSinceFlip = 0;
};
