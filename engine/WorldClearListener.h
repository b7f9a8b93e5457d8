#pragma once

// Told by the world manager when it has cleared the world: every object is
// gone, so whatever still holds objects lets go of them.
class WorldClearListener {
  public:
    virtual ~WorldClearListener();

    virtual void worldCleared() = 0;
};
