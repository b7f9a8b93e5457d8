#pragma once

#include <string>

#include "Position.h"

// How a program places its view on a terminal of any size, and what it does
// on one that cannot hold the view. The game manager asks it every frame, so
// a resize takes effect on the next frame. While the terminal does not fit,
// the world stands still and is not drawn: the message is shown in the middle
// of the terminal instead, and keys come here instead of to the world.
class ScreenLayout {
  public:
    virtual ~ScreenLayout();

    // The terminal's size, given before each placing of the view (a frame
    // boundary): a layout that follows the terminal may size the world and
    // the view here. The base does nothing.
    virtual void terminalSized(int columns, int rows);
    // Whether a terminal of this size can show the view.
    virtual bool fits(int columns, int rows) const = 0;
    // The screen cell where the view's corner is shown on a terminal that fits.
    virtual Position getViewOrigin(int columns, int rows) const = 0;
    // What a terminal of this size that does not fit shows.
    virtual std::string getMessage(int columns, int rows) const = 0;
    // A key pressed while the terminal does not fit.
    virtual void keyPressed(int key) = 0;
    // The terminal fits again after it did not: the frame about to run is
    // the first one drawn again (a game may want to hold itself here).
    virtual void fitsAgain() = 0;
};
