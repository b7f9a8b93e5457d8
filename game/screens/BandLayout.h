#pragma once

#include <string>

#include "Position.h"
#include "ScreenLayout.h"

// The game on a terminal of any size: the world is a band 24 rows high, as
// wide as the terminal was at start (at least 80 columns, the width the
// levels are drawn for), shown at the left of the terminal and centred between
// top and bottom. A terminal that cannot hold the band gets a message saying
// so, and "q" quits from it; a level goes on under the pause overlay once the
// terminal holds the band again.
class BandLayout final : public ScreenLayout {
  public:
    static constexpr int ROWS = 24;

    explicit BandLayout(int startColumns);

    // Makes the band the world boundary and the view.
    void sizeWorld() const;

    bool fits(int columns, int rows) const override;
    Position getViewOrigin(int columns, int rows) const override;
    std::string getMessage(int columns, int rows) const override;
    void keyPressed(int key) override;
    void fitsAgain() override;

  private:
    int width;  // columns of the band, fixed at start
};
