/*
 * Works out a level's rows from the view. A view 24 rows high at the world's origin has its floor
 * on row 20 and 17 free rows, 3 to 19.
 */
#include "common/PlayField.h"

#include "WorldManager.h"

namespace {

const int FLOOR_ROWS_ABOVE_BOTTOM = 4;

}  // namespace

int PlayField::floorRow(int viewHeight) { return viewHeight - FLOOR_ROWS_ABOVE_BOTTOM; }

Box PlayField::betweenTheWalls() {
    const Box view = WorldManager::getInstance().getView();
    const Position corner = view.getCorner();
    const int firstRow = corner.getY() + CEILING_ROW + 1;
    const int floor = corner.getY() + floorRow(view.getVertical());
    return Box(Position(corner.getX(), firstRow), view.getHorizontal(), floor - firstRow);
}
