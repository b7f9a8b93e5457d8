#include "Position.h"

Position::Position() : x(0), y(0) {}

// Column before row, as every cell in the engine.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
Position::Position(int x, int y) : x(x), y(y) {}

Position::~Position() = default;

int Position::getX() const { return x; }

void Position::setX(int newX) { x = newX; }

int Position::getY() const { return y; }

void Position::setY(int newY) { y = newY; }
