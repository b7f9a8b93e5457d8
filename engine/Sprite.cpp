/*
 * Stores a sprite's frames in the order they are added, up to a limit fixed at construction, along
 * with its drawing attributes. The width and height are whatever the setters were given; addFrame
 * does not compare a frame with them. A full sprite or a bad frame number is logged and answered
 * with a fallback result.
 */
#include "Sprite.h"

#include <utility>

#include "Color.h"
#include "LogManager.h"

// A limit of zero or less becomes 0, so even the first addFrame is refused.
Sprite::Sprite(int maxFrames)
    : width(0),
      height(0),
      maxFrameCount(maxFrames > 0 ? maxFrames : 0),
      color(WHITE),
      emphasis(Emphasis::BOLD),
      frames(),
      label("__unlabeled__") {}

Sprite::~Sprite() = default;

int Sprite::getWidth() const { return width; }

void Sprite::setWidth(int newWidth) { width = newWidth; }

int Sprite::getHeight() const { return height; }

void Sprite::setHeight(int newHeight) { height = newHeight; }

int Sprite::getColor() const { return color; }

void Sprite::setColor(int newColor) { color = newColor; }

Emphasis Sprite::getEmphasis() const { return emphasis; }

void Sprite::setEmphasis(Emphasis newEmphasis) { emphasis = newEmphasis; }

std::string Sprite::getLabel() const { return label; }

void Sprite::setLabel(std::string newLabel) { label = std::move(newLabel); }

int Sprite::getFrameCount() const { return static_cast<int>(frames.size()); }

int Sprite::addFrame(const Frame& frame) {
    if (getFrameCount() == maxFrameCount) {
        LogManager::getInstance().writeLog(
            "Sprite::addFrame(): Unable to add frame to sprite '%s' because it's full",
            label.c_str());
        return -1;
    }
    frames.push_back(frame);
    return 0;
}

const Frame& Sprite::getFrame(int frameNumber) const {
    if (frameNumber < 0 || frameNumber >= getFrameCount()) {
        LogManager::getInstance().writeLog(
            "Sprite::getFrame(): frame number [%d] out of range. Current frame count: %d",
            frameNumber, getFrameCount());
        // Static, so that the returned reference outlives the call; failed lookups share this one
        // frame.
        static const Frame none;
        return none;
    }
    return frames[frameNumber];
}
