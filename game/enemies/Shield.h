#pragma once

#include "enemies/AbstractEnemy.h"

// Put up by a shield enemy when it stops: stands one row above or below it
// and swallows the player bullets that hit it. It cannot be destroyed by them.
class Shield final : public AbstractEnemy {
  public:
    // One row above the position when facingUp is non-zero, else one below.
    Shield(const Position& position, int facingUp);
    int eventHandler(Event* event) override;
};
