// The scenery of a level stays between the walls: the counters' row, the
// message line and everything below the floor never show a piece of it.

#include <string>

#include "GameData.h"
#include "GraphicsManager.h"
#include "Terminal.h"
#include "WorldManager.h"
#include "levels/LevelManager.h"
#include "scenery/Background.h"
#include "scenery/BackgroundSkyline.h"

namespace {

// Above the ceiling (row 2) and below the floor (row 20) of a 24-row band.
const int STATUS_ROWS[] = {0, 1, 21, 22, 23};
const unsigned SEEDS[] = {1, 2, 3, 4, 5};
// Level 1 with an idle tank lasts about 1900 frames; the scenery runs on
// after the last life.
const int FRAMES = 2400;

class SceneryRows : public GameData {
  protected:
    void SetUp() override {
        GameData::SetUp();
        registerGameLevels();
        startScores("");
    }

    // The scenery alone, drawn as the world draws it (skylines first) and shown.
    static void drawScenery() {
        for (Object* piece : objectsOfClass<Object>()) {
            if (dynamic_cast<BackgroundSkyline*>(piece) || dynamic_cast<Background*>(piece)) {
                piece->draw();
            }
        }
        GraphicsManager::getInstance().swapBuffers();
    }
};

TEST_F(SceneryRows, NoPieceIsDrawnAboveTheCeilingOrBelowTheFloor) {
    const CursesTerminal terminal;
    // A frame with nothing drawn shows the erased cell; a drawn one, even a
    // blank, has the piece's colour.
    GraphicsManager::getInstance().swapBuffers();
    const Cell erased = screenCell(0, 0);
    for (const unsigned seed : SEEDS) {
        LevelManager::getInstance().setSeedSource([seed] { return seed; });
        ASSERT_EQ(LevelManager::getInstance().loadLevel("level1"), 0);
        update();
        int framesWithScenery = 0;
        for (int frame = 0; frame < FRAMES; frame++) {
            update();
            drawScenery();
            for (const int row : STATUS_ROWS) {
                for (int x = 0; x < WIDTH; x++) {
                    const Cell cell = screenCell(x, row);
                    ASSERT_TRUE(cell.character == ' ' && cell.pair == erased.pair)
                        << "seed " << seed << " frame " << frame << ": '" << cell.character
                        << "' at (" << x << ", " << row << ")";
                }
            }
            framesWithScenery += screenRow(10).find_first_not_of(' ') != std::string::npos;
        }
        EXPECT_GT(framesWithScenery, FRAMES / 2) << "seed " << seed << ": no scenery drawn";
    }
}

}  // namespace
