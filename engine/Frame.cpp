/*
 * Holds a picture as one string of rows beside its size, and finds which rows draw anything. Size
 * and text are set separately and not compared, so a caller that changes one must keep the other
 * in step.
 */
#include "Frame.h"

#include <utility>

Frame::Frame() : width(0), height(0), text() {}

// Columns before rows, as every size in the engine.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
Frame::Frame(int width, int height, std::string text)
    : width(width), height(height), text(std::move(text)) {}

Frame::~Frame() = default;

int Frame::getWidth() const { return width; }

void Frame::setWidth(int newWidth) { width = newWidth; }

int Frame::getHeight() const { return height; }

void Frame::setHeight(int newHeight) { height = newHeight; }

const std::string& Frame::getFrame() const { return text; }

void Frame::setFrame(std::string newText) { text = std::move(newText); }

const std::string& Frame::getString() const { return text; }

int Frame::getFirstDrawnRow() const {
    for (int row = 0; row < height; row++) {
        if (drawsOnRow(row)) {
            return row;
        }
    }
    return -1;
}

int Frame::getLastDrawnRow() const {
    for (int row = height - 1; row >= 0; row--) {
        if (drawsOnRow(row)) {
            return row;
        }
    }
    return -1;
}

// Row r starts at r * width: with width 4, row 2 is characters 8 to 11. A row past the end of the
// text draws nothing, and returning early for it keeps substr from throwing.
bool Frame::drawsOnRow(int row) const {
    const auto start = static_cast<std::size_t>(row) * static_cast<std::size_t>(width);
    if (start >= text.size()) {
        return false;
    }
    const std::string cells = text.substr(start, static_cast<std::size_t>(width));
    // A space counts as drawn; only TRANSPARENT_CELL does not.
    return cells.find_first_not_of(TRANSPARENT_CELL) != std::string::npos;
}
