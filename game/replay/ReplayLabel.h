#pragma once

#include <string>

#include "Object.h"

// The line at the top of the screen while a replay plays: that it is one,
// how it plays and its keys. It has no picture, so it is no part of the level.
class ReplayLabel final : public Object {
  public:
    explicit ReplayLabel(std::string text);
    void setText(std::string text);
    void draw() override;

  private:
    std::string text;
};
