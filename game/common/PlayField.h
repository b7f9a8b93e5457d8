#pragma once

#include "Box.h"

// The rows of a level's screen, from the top: the counters, the message
// line, the ceiling; then the floor four rows from the bottom, and under it
// the progress bar and the high score.
class PlayField {
  public:
    static constexpr int MESSAGE_ROW = 1;
    static constexpr int CEILING_ROW = 2;
    // The floor's row on a view of this height.
    static int floorRow(int viewHeight);
    // The cells between the ceiling and the floor across the view: all that
    // the scenery may cover.
    static Box betweenTheWalls();
};
