#pragma once

#include "Position.h"

// A rectangle of cells: the corner is its upper-left cell. Extents are not
// validated; zero or negative extents are stored as given.
class Box {
  public:
    Box();
    Box(const Position& corner, int horizontal, int vertical);
    virtual ~Box();

    Position getCorner() const;
    void setCorner(const Position& corner);
    int getHorizontal() const;
    void setHorizontal(int horizontal);
    int getVertical() const;
    void setVertical(int vertical);

  private:
    Position corner;
    int horizontal;  // width in cells
    int vertical;    // height in cells
};
