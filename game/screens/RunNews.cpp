/*
 * Reads the news and the save problem from TableManager at each draw and stacks those that are not
 * empty under the picture, moving down a row only after a line is drawn.
 */
#include "screens/RunNews.h"

#include "Color.h"
#include "GraphicsManager.h"
#include "Object.h"
#include "Sprite.h"
#include "replay/TableManager.h"

void drawRunNews(const Object* picture) {
    const TableManager& tables = TableManager::getInstance();
    const Sprite* sprite = picture->getSprite();
    // Rows from the centre to just below: a height of 7 gives 7 - 3 = 4.
    const int below = sprite ? sprite->getHeight() - sprite->getHeight() / 2 : 1;
    const Position center = picture->getPosition();
    GraphicsManager& graphics = GraphicsManager::getInstance();
    int row = center.getY() + below;
    for (const auto& [line, color] : {std::make_pair(tables.getNews(), GREEN),
                                      std::make_pair(tables.getSaveProblem(), YELLOW)}) {
        if (!line.empty()) {
            graphics.drawString(Position(center.getX(), row++), line, CENTER_JUSTIFIED, color);
        }
    }
}
