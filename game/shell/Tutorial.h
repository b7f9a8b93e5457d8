#pragma once

#include "Object.h"

// Placed by a level: shows its pictures over the running play, a new one
// every 180 steps, and removes itself after 24 seconds.
class Tutorial final : public Object {
  public:
    Tutorial();
    int eventHandler(Event* event) override;
};
