#pragma once

#include <string>
#include <vector>

#include "GraphicsManager.h"
#include "Object.h"

// A picture inside a panel: a frame of a sprite, looked up when the panel is
// drawn, with its transparent cells showing the panel's text under it.
struct PanelPicture {
    std::string label;  // of the sprite
    int frame;
    int line;    // the line of text the frame's top row stands on
    int column;  // within the text, from its left edge
};

// The lines and pictures of a panel.
struct PanelPage {
    std::vector<std::string> lines;
    std::vector<PanelPicture> pictures;
};

// A box of text in the middle of the screen, drawn over the whole world: a
// border, which may hold a title at its top and a footer at its
// bottom, and the lines on a blank ground, with pictures over them.
class TextPanel final : public Object {
  public:
    TextPanel(const std::string& type, std::vector<std::string> lines, Justification justification);
    // In place of the lines and pictures it shows.
    void setPage(PanelPage page);
    void setTitle(const std::string& title);
    void setFooter(const std::string& footer);
    void draw() override;

  private:
    std::vector<std::string> lines;
    Justification justification;  // of the lines within the box: left or centred
    std::string title;
    std::string footer;
    std::vector<PanelPicture> pictures;
};
