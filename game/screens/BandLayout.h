#pragma once

#include <string>

#include "Position.h"
#include "ScreenLayout.h"

// The game on a terminal of any size: the world is a band 24 rows high, as
// wide as the terminal (at least 80 columns, the width the levels are drawn
// for), shown at the left of the terminal and centred between top and bottom.
// Between levels (the splash, the menu) the band follows the terminal's
// width; a level keeps the width it started with until it is left. A
// terminal that cannot hold the band gets a message saying so, and "q" quits
// from it; a level goes on under the pause overlay once the terminal holds the
// band again.
class BandLayout final : public ScreenLayout {
  public:
    static constexpr int ROWS = 24;

    // A band of that many columns (or 80), following the terminal.
    explicit BandLayout(int startColumns);

    // Makes the band the world boundary and the view.
    void sizeWorld() const;
    // The band takes the terminal's width now, and the world with it.
    void sizeToTerminal();
    // From now on the band follows the terminal's width, or keeps its own.
    void follow();
    void hold();

    void terminalSized(int columns, int rows) override;
    bool fits(int columns, int rows) const override;
    Position getViewOrigin(int columns, int rows) const override;
    std::string getMessage(int columns, int rows) const override;
    void keyPressed(int key) override;
    void fitsAgain() override;

  private:
    // Takes that width (or 80) and sizes the world to it.
    void takeWidth(int columns);

    int width;  // columns of the band
    bool following;
};
