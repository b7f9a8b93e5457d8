/*
 * Holds a corner and two extents and hands them back as they were set. Nothing is checked or
 * adjusted, so code that uses a box has to cope with zero or negative extents.
 */
#include "Box.h"

Box::Box() : corner(), horizontal(0), vertical(0) {}

// Columns before rows, as every size in the engine.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
Box::Box(const Position& corner, int horizontal, int vertical)
    : corner(corner), horizontal(horizontal), vertical(vertical) {}

Box::~Box() = default;

Position Box::getCorner() const { return corner; }

void Box::setCorner(const Position& newCorner) { corner = newCorner; }

int Box::getHorizontal() const { return horizontal; }

void Box::setHorizontal(int newHorizontal) { horizontal = newHorizontal; }

int Box::getVertical() const { return vertical; }

void Box::setVertical(int newVertical) { vertical = newVertical; }
