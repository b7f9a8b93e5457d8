#pragma once

#include "Object.h"

// A fixed bar near the bottom of the screen along which the icon creeps, with
// a word after its end saying what the end is.
class ProgressBar final : public Object {
  public:
    // The row of the bar and its icon, near the boundary's bottom.
    static int row();

    ProgressBar();
    // The bar, then its label beside it.
    void draw() override;
};
