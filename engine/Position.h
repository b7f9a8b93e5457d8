#pragma once

// A terminal cell: x is the column, y the row (growing downward).
class Position {
  public:
    Position();
    Position(int x, int y);
    virtual ~Position();

    int getX() const;
    void setX(int x);
    int getY() const;
    void setY(int y);

  private:
    int x;
    int y;
};
