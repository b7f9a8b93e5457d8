#include "screens/TextPanel.h"

#include <algorithm>
#include <utility>

#include "Color.h"
#include "common/HelperFunctions.h"

namespace {

const int PADDING = 2;  // columns between the border and the text

}  // namespace

TextPanel::TextPanel(const std::string& type, std::vector<std::string> lines,
                     Justification justification)
    : lines(std::move(lines)), justification(justification) {
    setType(type);
    setSolidness(INTANGIBLE);
    setAltitude(MAX_ALTITUDE);
    setPosition(viewCenter());
}

void TextPanel::draw() {
    std::size_t textWidth = 0;
    for (const std::string& line : lines) {
        textWidth = std::max(textWidth, line.size());
    }
    const int innerWidth = static_cast<int>(textWidth) + 2 * PADDING;
    const int height = static_cast<int>(lines.size()) + 2;
    const Position center = getPosition();
    const int left = center.getX() - (innerWidth + 2) / 2;
    const int top = center.getY() - height / 2;
    const std::string border = "+" + std::string(innerWidth, '-') + "+";
    const GraphicsManager& graphics = GraphicsManager::getInstance();
    graphics.drawString(Position(left, top), border, LEFT_JUSTIFIED, WHITE);
    for (std::size_t index = 0; index < lines.size(); index++) {
        const std::string& line = lines[index];
        const std::size_t before =
            justification == CENTER_JUSTIFIED ? (textWidth - line.size()) / 2 : 0;
        const std::string row = "|" + std::string(PADDING + before, ' ') + line +
                                std::string(textWidth - line.size() - before + PADDING, ' ') + "|";
        graphics.drawString(Position(left, top + 1 + static_cast<int>(index)), row, LEFT_JUSTIFIED,
                            WHITE);
    }
    graphics.drawString(Position(left, top + height - 1), border, LEFT_JUSTIFIED, WHITE);
}
