#include "screens/EnemyLegend.h"

#include <algorithm>

#include "ResourceManager.h"
#include "Sprite.h"
#include "common/HelperFunctions.h"
#include "enemies/EnemyGuide.h"

namespace {

const int GAP = 2;  // blank columns between the pictures, the name, the points and the words

// One line of the legend: the pictures beside it, its words in columns.
struct LegendEntry {
    std::vector<std::pair<std::string, int>> pictures;  // sprite label and frame
    std::string name;
    std::string points;  // empty for what earns nothing
    std::string words;
};

// The frame of the picture, or null when the sprite or the frame is missing.
const Frame* frameOf(const std::pair<std::string, int>& picture) {
    const Sprite* sprite = ResourceManager::getInstance().getSprite(picture.first);
    if (!sprite || picture.second >= sprite->getFrameCount()) {
        return nullptr;
    }
    return &sprite->getFrame(picture.second);
}

// The rows of the frame that draw something.
int drawnRows(const Frame* frame) {
    return frame && frame->getFirstDrawnRow() >= 0
               ? frame->getLastDrawnRow() - frame->getFirstDrawnRow() + 1
               : 0;
}

int picturesWidth(const LegendEntry& entry) {
    int width = 0;
    for (const auto& picture : entry.pictures) {
        const Frame* frame = frameOf(picture);
        width += (frame ? frame->getWidth() : 0) + (width > 0 ? 1 : 0);
    }
    return width;
}

std::vector<LegendEntry> legendEntries() {
    std::vector<LegendEntry> entries;
    for (const EnemyKindGuide& kind : enemyKindGuides()) {
        LegendEntry entry{
            {}, titleOfHostile(kind.type), std::to_string(kind.points), kind.howToBeat};
        for (const std::string& label : kind.pictures) {
            entry.pictures.emplace_back(label, 0);
        }
        entries.push_back(entry);
    }
    for (const HazardGuide& hazard : hazardGuides()) {
        entries.push_back(
            {{{hazard.picture, hazard.frame}}, titleOfHostile(hazard.type), "", hazard.whatItDoes});
    }
    return entries;
}

}  // namespace

PanelPage enemyLegend() {
    const std::vector<LegendEntry> entries = legendEntries();
    std::size_t nameWidth = 0;
    std::size_t pointsWidth = 0;
    int picturesColumnWidth = 0;
    for (const LegendEntry& entry : entries) {
        nameWidth = std::max(nameWidth, entry.name.size());
        pointsWidth = std::max(pointsWidth, entry.points.size());
        picturesColumnWidth = std::max(picturesColumnWidth, picturesWidth(entry));
    }
    PanelPage page;
    for (const LegendEntry& entry : entries) {
        int height = 1;
        for (const auto& picture : entry.pictures) {
            height = std::max(height, drawnRows(frameOf(picture)));
        }
        const int top = static_cast<int>(page.lines.size());
        int column = 0;
        for (const auto& picture : entry.pictures) {
            const Frame* frame = frameOf(picture);
            if (!frame) {
                continue;
            }
            // Centred on the entry's rows, its transparent rows left out.
            const int line = top + (height - drawnRows(frame)) / 2 - frame->getFirstDrawnRow();
            page.pictures.push_back({picture.first, picture.second, line, column});
            column += frame->getWidth() + 1;
        }
        std::string words = std::string(static_cast<std::size_t>(picturesColumnWidth + GAP), ' ') +
                            entry.name + std::string(nameWidth - entry.name.size() + GAP, ' ') +
                            std::string(pointsWidth - entry.points.size(), ' ') + entry.points +
                            std::string(GAP, ' ') + entry.words;
        for (int row = 0; row < height; row++) {
            page.lines.emplace_back(row == (height - 1) / 2 ? words : "");
        }
    }
    return page;
}
