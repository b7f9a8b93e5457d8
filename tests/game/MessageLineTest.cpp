#include <memory>
#include <string>

#include "Color.h"
#include "GameFixture.h"
#include "GraphicsManager.h"
#include "Terminal.h"
#include "WorldManager.h"
#include "common/MessageLine.h"

namespace {

// At 33 ms a frame, two seconds are 60 steps.
const int TWO_SECONDS = 60;

class MessageLineTest : public GameFixture {};

TEST_F(MessageLineTest, ShowsTheNewestLineForItsTimeThenLeavesTheWorld) {
    EXPECT_EQ(MessageLine::shown(), "");
    MessageLine::show("first");
    update(10);
    // The newest wins, and its time starts afresh.
    MessageLine::show("second");
    EXPECT_EQ(MessageLine::shown(), "second");
    EXPECT_EQ(countOfType("Message Line"), 1);
    update(TWO_SECONDS - 1);
    EXPECT_EQ(MessageLine::shown(), "second");
    update(1);
    EXPECT_EQ(MessageLine::shown(), "");
    // Gone with its line: a screen with nothing to say stands still again.
    update(1);
    EXPECT_EQ(countOfType("Message Line"), 0);
    EXPECT_TRUE(WorldManager::getInstance().isStill());

    MessageLine::show("longer", 5);
    update(5 * 30 - 1);
    EXPECT_EQ(MessageLine::shown(), "longer");
    update(1);
    EXPECT_EQ(MessageLine::shown(), "");
}

TEST_F(MessageLineTest, LineShownRightAsTheLastOneGoesIsNotLost) {
    MessageLine::show("old", 1);
    update(1);
    // The old line's object waits for deletion; the new line needs its own.
    MessageLine::show("new");
    update(1);
    EXPECT_EQ(MessageLine::shown(), "new");
    EXPECT_EQ(countOfType("Message Line"), 1);
}

TEST_F(MessageLineTest, PausedLevelKeepsItsLine) {
    MessageLine::show("while paused");
    WorldManager::getInstance().setPaused(true);
    update(10 * TWO_SECONDS);
    EXPECT_EQ(MessageLine::shown(), "while paused");
    WorldManager::getInstance().setPaused(false);
    update(TWO_SECONDS);
    EXPECT_EQ(MessageLine::shown(), "");
}

TEST_F(MessageLineTest, ChangeOfScreenTakesTheLineAway) {
    MessageLine::show("about this screen");
    WorldManager::getInstance().clear();
    EXPECT_EQ(MessageLine::shown(), "");
}

TEST_F(MessageLineTest, DrawnCentredOnTheRowUnderTheCounters) {
    const CursesTerminal terminal;
    MessageLine::show("Hit by a drone  -10000");
    WorldManager::getInstance().draw();
    GraphicsManager::getInstance().swapBuffers();
    // 22 characters centred on column 40 start at column 29.
    EXPECT_EQ(screenRow(1), std::string(29, ' ') + "Hit by a drone  -10000" + std::string(29, ' '));
    EXPECT_EQ(screenCell(29, 1).pair, YELLOW);
    EXPECT_EQ(screenRow(0), std::string(WIDTH, ' '));
}

}  // namespace
