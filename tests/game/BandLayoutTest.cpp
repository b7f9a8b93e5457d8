/*
 * Checks how a band 24 rows high is fitted to a terminal: whether it can be shown, on which row it
 * starts, and how wide the world behind it becomes. Terminal sizes are handed to the layout as
 * plain numbers, and the effect is read back from the layout itself and from the shared
 * WorldManager. The world's width follows the terminal on the menu but stays fixed while a level
 * is in play. A terminal too small yields a message and a quit key, and a level waits paused once
 * the terminal fits again.
 */
#include <string>

#include "GameFixture.h"
#include "GameManager.h"
#include "WorldManager.h"
#include "levels/LevelManager.h"
#include "player/Tank.h"
#include "screens/BandLayout.h"
#include "screens/GameScreens.h"

namespace {

class Band : public GameFixture {
  protected:
    void TearDown() override {
        // The quit keys set this flag on the one shared GameManager, and the last of them leaves
        // it set, so it is cleared here before it can reach the next test.
        GameManager::getInstance().setGameOver(false);
        GameFixture::TearDown();
    }
};

struct TerminalCase {
    int columns;
    int rows;
    bool fits;
    int originRow;  // where the band's top row is shown, when it fits
};

TEST_F(Band, ShownAtTheLeftAndCentredBetweenTopAndBottomOnAnyTerminalThatHoldsIt) {
    const BandLayout layout(80);
    // The origin row is half the spare rows, rounded down: 27 rows leave 3 spare and give row 1,
    // 41 leave 17 and give row 8. Spare columns never move the band from column 0, and one column
    // or row too few is enough not to fit.
    const TerminalCase cases[] = {
        {80, 24, true, 0},   {81, 25, true, 0},   {80, 26, true, 1},  {80, 27, true, 1},
        {80, 30, true, 3},   {80, 40, true, 8},   {121, 41, true, 8}, {200, 50, true, 13},
        {79, 24, false, 0},  {80, 23, false, 0},  {79, 23, false, 0}, {60, 20, false, 0},
        {79, 100, false, 0}, {300, 23, false, 0}, {1, 1, false, 0},
    };
    for (const TerminalCase& c : cases) {
        const std::string size = std::to_string(c.columns) + " x " + std::to_string(c.rows);
        EXPECT_EQ(layout.fits(c.columns, c.rows), c.fits) << size;
        if (c.fits) {
            EXPECT_EQ(layout.getViewOrigin(c.columns, c.rows), Position(0, c.originRow)) << size;
        }
    }
}

TEST_F(Band, TheWorldIsTwentyFourRowsAsWideAsTheTerminalButNoNarrowerThanEighty) {
    WorldManager& world = WorldManager::getInstance();
    for (const int startColumns : {80, 200, 60}) {
        BandLayout(startColumns).sizeWorld();
        // Only the lower limit changes the number: 60 columns give a world of 80, while 80 and 200
        // are taken as they are.
        const int width = startColumns < 80 ? 80 : startColumns;
        for (const Box& box : {world.getBoundary(), world.getView()}) {
            EXPECT_EQ(box.getCorner(), Position(0, 0)) << startColumns;
            EXPECT_EQ(box.getHorizontal(), width) << startColumns;
            EXPECT_EQ(box.getVertical(), 24) << startColumns;
        }
    }
    // A narrower terminal cannot show the world, however tall.
    const BandLayout wide(200);
    EXPECT_FALSE(wide.fits(199, 60));
    EXPECT_TRUE(wide.fits(200, 24));
}

TEST_F(Band, BetweenLevelsTheWorldFollowsTheTerminalAndALevelKeepsItsWidth) {
    registerGameLevels();
    loadGameSprites();
    writeLevel("level1", "sof\neof\n");
    BandLayout layout(80);
    layout.sizeWorld();
    GameScreens screens(&layout);
    LevelManager& levels = LevelManager::getInstance();
    levels.setScreenBuilder(&screens);
    WorldManager& world = WorldManager::getInstance();
    ASSERT_EQ(levels.loadMenu(), 0);
    // Taken once and used after each resize below, so the test relies on the menu being moved in
    // place, not deleted and built again.
    const Object* menu = objectsOfType("Menu").front();

    struct Resize {
        int columns;
        int width;        // of the world
        int titleColumn;  // the menu's picture, centred: half the width less 20
    };
    // The sizes are applied one after another to the same menu. At 60 columns the world stops at
    // 80 and the terminal no longer fits; at 81 the half is rounded down, 40 less 20, so the
    // picture stands at column 20 as it does at 80.
    for (const Resize& r : {Resize{200, 200, 80}, Resize{120, 120, 40}, Resize{60, 80, 20},
                            Resize{81, 81, 20}, Resize{100, 100, 30}}) {
        layout.terminalSized(r.columns, 24);
        EXPECT_EQ(world.getBoundary().getHorizontal(), r.width) << r.columns;
        EXPECT_EQ(world.getView().getHorizontal(), r.width) << r.columns;
        EXPECT_EQ(menu->getPosition(), Position(r.titleColumn, 0)) << r.columns;
        EXPECT_EQ(layout.fits(r.columns, 24), r.columns >= 80) << r.columns;
    }

    // A level asked for is built in the world it was read for, whatever the
    // terminal does before the next frame; then it keeps that width.
    pressKey('1');
    layout.terminalSized(150, 24);
    update();
    ASSERT_NE(getTank(), nullptr);
    // The width is read from the world so that the checks below compare against what the level
    // really got. Of the widths tried, 200 and 300 are above both the 100 and the 150 columns last
    // reported and 90 is below both, so fits has to give both answers.
    const int levelWidth = world.getBoundary().getHorizontal();
    for (const int columns : {200, 90, 300}) {
        layout.terminalSized(columns, 24);
        EXPECT_EQ(world.getBoundary().getHorizontal(), levelWidth) << columns;
        EXPECT_EQ(layout.fits(columns, 24), columns >= levelWidth) << columns;
    }

    // Back on the menu, it follows again.
    frameWithKey('m');
    layout.terminalSized(140, 24);
    EXPECT_EQ(world.getBoundary().getHorizontal(), 140);
}

TEST_F(Band, ATerminalTooSmallSaysWhatIsNeededAndQQuits) {
    BandLayout layout(80);
    EXPECT_EQ(layout.getMessage(60, 20),
              "Tarnwick needs a terminal of at least 80 x 24 (this one is 60 x 20). Enlarge it, "
              "or press q to quit.");
    EXPECT_EQ(BandLayout(150).getMessage(120, 40),
              "Tarnwick needs a terminal of at least 150 x 24 (this one is 120 x 40). Enlarge it, "
              "or press q to quit.");
    GameManager& game = GameManager::getInstance();
    for (const int key : {int('d'), int('m'), int('1'), 27, int('p')}) {
        layout.keyPressed(key);
        EXPECT_FALSE(game.getGameOver()) << key;
    }
    for (const int key : {int('q'), int('Q')}) {
        // Cleared for each key, or the flag set by the small letter would let the capital pass
        // without doing anything.
        game.setGameOver(false);
        layout.keyPressed(key);
        EXPECT_TRUE(game.getGameOver()) << key;
    }
}

// Back from a terminal too small, a level waits under the pause overlay; the
// other screens simply go on.
TEST_F(Band, ALevelWaitsUnderThePauseOnceTheTerminalFitsAgain) {
    registerGameLevels();
    loadGameSprites();
    writeLevel("level1", "sof\neof\n");
    BandLayout layout(80);
    WorldManager& world = WorldManager::getInstance();
    LevelManager& levels = LevelManager::getInstance();

    ASSERT_EQ(levels.loadMenu(), 0);
    layout.fitsAgain();
    EXPECT_FALSE(world.isPaused());

    ASSERT_EQ(levels.loadLevel(0), 0);
    // The second call finds the level already paused: it must neither lift the pause nor lay a
    // second overlay, so one press of the pause key is enough to resume.
    layout.fitsAgain();
    EXPECT_TRUE(world.isPaused());
    layout.fitsAgain();
    EXPECT_EQ(countOfType("Pause Overlay"), 1);
    pressKey('p');
    EXPECT_FALSE(world.isPaused());

    loseLastLife();
    layout.fitsAgain();
    EXPECT_FALSE(world.isPaused());
}

}  // namespace
