#include "Frame.h"

Frame::Frame() : width(0), height(0), text() {}

Frame::Frame(int width, int height, std::string text) : width(width), height(height), text(text) {}

Frame::~Frame() = default;

int Frame::getWidth() const { return width; }

void Frame::setWidth(int newWidth) { width = newWidth; }

int Frame::getHeight() const { return height; }

void Frame::setHeight(int newHeight) { height = newHeight; }

const std::string& Frame::getFrame() const { return text; }

void Frame::setFrame(std::string newText) { text = newText; }

const std::string& Frame::getString() const { return text; }
