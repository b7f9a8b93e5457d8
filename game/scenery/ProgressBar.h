#pragma once

#include "Object.h"

// A fixed bar near the bottom of the screen along which the icon creeps.
class ProgressBar final : public Object {
  public:
    // The row of the bar and its icon, near the boundary's bottom.
    static int row();

    ProgressBar();
};
