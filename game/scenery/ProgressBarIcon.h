#pragma once

#include <string>

#include "Object.h"

// Creeps along the progress bar from column 2 to 51 at a rate set by the
// level, so its place shows how long the level has been played. It rests
// once it passes column 50 or the play has ended.
class ProgressBarIcon final : public Object {
  public:
    // The icon of the level with this name.
    explicit ProgressBarIcon(const std::string& name);
    int eventHandler(Event* event) override;

  private:
    float progressPosition;  // the column, as a fraction
    std::string levelName;
};
