#pragma once

#include <string>
#include <vector>

#include "GraphicsManager.h"
#include "Object.h"

// A box of text in the middle of the screen, drawn over whatever lies under
// it: a border, and the lines on a blank ground.
class TextPanel final : public Object {
  public:
    TextPanel(const std::string& type, std::vector<std::string> lines, Justification justification);
    void draw() override;

  private:
    std::vector<std::string> lines;
    Justification justification;  // of the lines within the box: left or centred
};
