/*
 * Draws a bordered text box centred on the panel's position. The setters only store content; draw
 * works out the size from the longest line each time, so a new page, title or footer shows at the
 * next draw without any other call. Title and footer do not widen the box.
 */
#include "screens/TextPanel.h"

#include <algorithm>
#include <utility>

#include "Color.h"
#include "ResourceManager.h"
#include "Sprite.h"
#include "WorldManager.h"
#include "common/HelperFunctions.h"

namespace {

// Columns between the border and the text, fewer on a screen too narrow.
const int PADDING = 2;

// A border line of the width with the words, if any, in its middle.
std::string borderWith(const std::string& words, int innerWidth) {
    std::string middle(static_cast<std::size_t>(innerWidth), '-');
    if (!words.empty()) {
        // Words too long for the border are cut to its width. With an inner width of 11, "Help" is
        // framed to 6 characters and starts at (11 - 6) / 2 = 2, giving "+-- Help ---+".
        const std::string framed = (" " + words + " ").substr(0, middle.size());
        middle.replace((middle.size() - framed.size()) / 2, framed.size(), framed);
    }
    return "+" + middle + "+";
}

}  // namespace

TextPanel::TextPanel(const std::string& type, std::vector<std::string> lines,
                     Justification justification)
    : lines(std::move(lines)), justification(justification) {
    setType(type);
    setSolidness(INTANGIBLE);
    setAltitude(MAX_ALTITUDE);
    setOverlay(true);
    setPosition(viewCenter());
}

void TextPanel::setTitle(const std::string& newTitle) { title = newTitle; }

void TextPanel::setFooter(const std::string& newFooter) { footer = newFooter; }

void TextPanel::setPage(PanelPage page) {
    lines = std::move(page.lines);
    pictures = std::move(page.pictures);
}

void TextPanel::draw() {
    std::size_t textWidth = 0;
    for (const std::string& line : lines) {
        textWidth = std::max(textWidth, line.size());
    }
    const int viewWidth = WorldManager::getInstance().getView().getHorizontal();
    // The 2 stands for the border columns. A 30-column text gets the full padding of 2 in a view
    // of 80, but (34 - 2 - 30) / 2 = 1 in a view of 34; a text wider than the view gets 0, never a
    // negative count.
    const int padding = std::clamp((viewWidth - 2 - static_cast<int>(textWidth)) / 2, 0, PADDING);
    const int innerWidth = static_cast<int>(textWidth) + 2 * padding;
    const int height = static_cast<int>(lines.size()) + 2;
    const Position center = getPosition();
    const int left = center.getX() - (innerWidth + 2) / 2;
    const int top = center.getY() - height / 2;
    GraphicsManager& graphics = GraphicsManager::getInstance();
    graphics.drawString(Position(left, top), borderWith(title, innerWidth), LEFT_JUSTIFIED, WHITE);
    for (std::size_t index = 0; index < lines.size(); index++) {
        const std::string& line = lines[index];
        const std::size_t before =
            justification == CENTER_JUSTIFIED ? (textWidth - line.size()) / 2 : 0;
        // Every row is filled with blanks to the same width, which keeps the right border straight
        // and covers the world behind. When centring leaves an odd column over, it goes to the
        // right.
        const std::string row = "|" + std::string(padding + before, ' ') + line +
                                std::string(textWidth - line.size() - before + padding, ' ') + "|";
        graphics.drawString(Position(left, top + 1 + static_cast<int>(index)), row, LEFT_JUSTIFIED,
                            WHITE);
    }
    graphics.drawString(Position(left, top + height - 1), borderWith(footer, innerWidth),
                        LEFT_JUSTIFIED, WHITE);
    for (const PanelPicture& picture : pictures) {
        const Sprite* sprite = ResourceManager::getInstance().getSprite(picture.label);
        // A picture whose sprite is not found, or whose frame number is past the sprite's last, is
        // left out while the text still shows.
        if (sprite && picture.frame < sprite->getFrameCount()) {
            graphics.drawFrame(
                Position(left + 1 + padding + picture.column, top + 1 + picture.line),
                sprite->getFrame(picture.frame), false, sprite->getColor());
        }
    }
}
