#pragma once

#include <string>
#include <vector>

#include "Emphasis.h"
#include "Frame.h"

// The equally sized frames of one animation, with one colour, the emphasis
// its characters are drawn with (bold unless set), and the label by which
// the resource manager finds it.
class Sprite {
  public:
    explicit Sprite(int maxFrames);
    virtual ~Sprite();

    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    int getWidth() const;
    void setWidth(int width);
    int getHeight() const;
    void setHeight(int height);
    int getColor() const;
    void setColor(int color);
    Emphasis getEmphasis() const;
    void setEmphasis(Emphasis emphasis);
    std::string getLabel() const;
    void setLabel(std::string label);
    int getFrameCount() const;
    // Copies the frame into the next free slot; -1 when the sprite is full.
    int addFrame(const Frame& frame);
    // The frame, or an empty frame when the number is out of range. Valid
    // until the next addFrame.
    const Frame& getFrame(int frameNumber) const;

  private:
    int width;
    int height;
    int maxFrameCount;
    int color;
    Emphasis emphasis;
    // Filled as frames are added, so that a file claiming a huge frame count
    // costs nothing until its frames are actually read.
    std::vector<Frame> frames;
    std::string label;
};
