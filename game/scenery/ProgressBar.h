#pragma once

#include "Object.h"

// A fixed bar near the bottom of the screen along which the icon creeps.
class ProgressBar : public Object {
  public:
    ProgressBar();
};
