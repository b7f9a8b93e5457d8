#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Box.h"
#include "Position.h"

// True when both coordinates are equal.
bool positionsIntersect(const Position& a, const Position& b);

// Inclusive overlap test; a box with a zero extent still overlaps a box that
// holds its corner cell.
bool boxIntersectsBox(const Box& a, const Box& b);

// The cells a box is taken to cover by boxIntersectsBox: from its corner to
// the corner plus the extent less one on each axis (so a far edge before the
// corner for an extent of 0 or less).
struct CellSpan {
    int left;
    int top;
    int right;
    int bottom;
};
CellSpan cellSpanOf(const Box& box);
// boxIntersectsBox of the boxes the spans were taken from. Defined here, so
// that the collision search, which asks it of every candidate, inlines it.
inline bool spansOverlap(const CellSpan& a, const CellSpan& b) {
    const auto rangesOverlap = [](int aLow, int aHigh, int bLow, int bHigh) {
        return (bLow <= aLow && aLow <= bHigh) || (aLow <= bLow && bLow <= aHigh);
    };
    return rangesOverlap(a.left, a.right, b.left, b.right) &&
           rangesOverlap(a.top, a.bottom, b.top, b.bottom);
}

// All four bounds inclusive.
bool withinBoundaries(const Position& p, int left, int top, int right, int bottom);

// The far edges are corner + extent (one past the last cell).
bool withinBoundaries(const Box& b, int left, int top, int right, int bottom);

// The curses number of a colour name; unknown names log and give WHITE.
int colorStringToNumber(const std::string& name);
// The curses number of a colour name, or -1 for a name that is none of the
// eight; nothing is logged.
int findColor(const std::string& name);
// What colorStringToNumber logs for a name that is no colour (the name is the
// argument).
inline const char* const UNKNOWN_COLOR_MESSAGE =
    "colorStringToNumber: Unable to find string '%s', setting default color";

// Conversions between world cells and the cells of a view, whose corner is
// the world cell shown at its top left.
Position worldToView(const Position& world, const Position& viewCorner);
Position viewToWorld(const Position& view, const Position& viewCorner);

std::string intToString(int n);

// The text without the spaces and tabs at its ends.
std::string trimmed(const std::string& text);

// The text in lines of at most width characters, broken at spaces; a word
// longer than a line is cut.
std::vector<std::string> wrapText(const std::string& text, int width);

// Reads a decimal number the way atoi does (leading white space, a sign,
// digits up to the first non-digit; no digits give 0), but gives false,
// leaving the value alone, when the number lies outside the range of an int.
bool stringToInt(const std::string& text, int* value);

// Logs each file removed as a temporary that an interrupted save left behind,
// one line each, as said by the origin ("Class::operation()").
void logRemovedTemporaries(const char* origin, const std::vector<std::string>& removed);

// A 64-bit fingerprint of the bytes (FNV-1a): equal bytes give equal
// fingerprints, and a change of any byte almost surely another.
std::uint64_t fingerprint(const std::string& bytes);
// Adds the bytes to a fingerprint begun with fingerprint("") or an earlier call.
std::uint64_t addToFingerprint(std::uint64_t sum, const std::string& bytes);
