#pragma once

#include <string>

// The most columns, or rows, of a frame: the largest the engine will show.
inline constexpr int MAX_FRAME_SIZE = 1000;
// A cell of this character is drawn as nothing: what lies under it shows.
inline constexpr char TRANSPARENT_CELL = '$';

// One picture: the rows of a rectangle of characters, one after another.
// An empty text marks a frame that failed to load or does not exist.
class Frame {
  public:
    Frame();
    Frame(int width, int height, std::string text);
    virtual ~Frame();

    int getWidth() const;
    void setWidth(int width);
    int getHeight() const;
    void setHeight(int height);
    const std::string& getFrame() const;
    void setFrame(std::string text);
    // The same text as getFrame().
    const std::string& getString() const;
    // The first and the last row that draws a cell; -1 for both when none
    // does.
    int getFirstDrawnRow() const;
    int getLastDrawnRow() const;

  private:
    bool drawsOnRow(int row) const;

    int width;
    int height;
    std::string text;
};
