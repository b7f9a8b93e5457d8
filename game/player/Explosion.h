#pragma once

#include "Object.h"

// A short animation left where something was destroyed; removes itself.
class Explosion final : public Object {
  public:
    Explosion();
    explicit Explosion(const Position& position);
    int eventHandler(Event* event) override;

  private:
    int timeToLive;  // steps left before the explosion removes itself
};
