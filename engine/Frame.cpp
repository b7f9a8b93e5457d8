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
