#pragma once

#include <string>

#include "player/TankStart.h"

// How a level the player started began: besides the keys, all that its course
// depends on which the level manager decides.
struct LevelStart {
    int index;
    std::string name;
    unsigned seed;                // random() was seeded with it just now
    std::string fileFingerprint;  // SHA-256 of the level file the level was built from
    TankStart tank;               // what its tank starts with
    bool arcadeRun = false;       // one of the arcade run's levels, which begins with the first
};

// Told by the level manager of the runs of levels: a recorder of the keys.
class LevelRunObserver {
  public:
    virtual ~LevelRunObserver();

    // A level the player started is about to be built on the world just
    // cleared (a replayed level is not reported).
    virtual void levelStarting(const LevelStart& start) = 0;
    // The world is about to be cleared of what it shows, a level or another screen.
    virtual void worldLeaving() = 0;
};
