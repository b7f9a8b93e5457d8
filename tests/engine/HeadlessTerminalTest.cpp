// A terminal no one sees: curses drives it at the size it was given, and
// each frame's bytes are taken from it once, as curses sent them.

#include "HeadlessTerminal.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Color.h"
#include "GraphicsManager.h"
#include "InputManager.h"
#include "Terminal.h"
#include "WorldFixture.h"
#include "WorldManager.h"

namespace {

class HeadlessTerminalTest : public WorldFixture {
  protected:
    void TearDown() override {
        GraphicsManager::getInstance().shutDown();
        WorldFixture::TearDown();
    }
};

TEST_F(HeadlessTerminalTest, CursesTakesItsSizeWhateverTheEnvironmentSays) {
    // Either of these would otherwise size a terminal that cannot say its own.
    setenv("LINES", "50", 1);
    setenv("COLUMNS", "132", 1);
    HeadlessTerminal terminal(100, 30, "xterm-256color");
    ASSERT_EQ(terminal.install(), 0);
    GraphicsManager& graphics = GraphicsManager::getInstance();
    ASSERT_EQ(graphics.startUp(), 0);
    unsetenv("LINES");
    unsetenv("COLUMNS");
    EXPECT_EQ(graphics.getHorizontal(), 100);
    EXPECT_EQ(graphics.getVertical(), 30);
    const Box screen(Position(0, 0), 100, 30);
    WorldManager::getInstance().setBoundary(screen);
    WorldManager::getInstance().setView(screen);
    graphics.drawString(Position(95, 29), "end", LEFT_JUSTIFIED, WHITE);
    graphics.swapBuffers();
    // The bottom right corner of a 100 x 30 screen, where an 80 x 24 one has none.
    EXPECT_EQ(screenCell(97, 29).character, 'd');
}

TEST_F(HeadlessTerminalTest, EachFramesBytesAreTakenOnceAndAStillFrameSendsNone) {
    HeadlessTerminal terminal(80, 24, "xterm-256color");
    ASSERT_EQ(terminal.install(), 0);
    GraphicsManager& graphics = GraphicsManager::getInstance();
    ASSERT_EQ(graphics.startUp(), 0);
    ASSERT_EQ(InputManager::getInstance().startUp(), 0);
    graphics.drawString(Position(10, 5), "first", LEFT_JUSTIFIED, WHITE);
    graphics.swapBuffers();
    const std::string first = terminal.takeOutput();
    EXPECT_NE(first.find("first"), std::string::npos);
    // The start's own sequences come with the first frame: the alternate screen.
    EXPECT_NE(first.find("\033[?1049h"), std::string::npos);
    EXPECT_EQ(terminal.takeOutput(), "") << "taken twice";

    graphics.drawString(Position(10, 5), "first", LEFT_JUSTIFIED, WHITE);
    graphics.swapBuffers();
    EXPECT_EQ(terminal.takeOutput(), "") << "a frame that changes nothing sends nothing";

    graphics.drawString(Position(10, 5), "fir", LEFT_JUSTIFIED, WHITE);
    graphics.drawString(Position(13, 5), "ed", LEFT_JUSTIFIED, WHITE);
    graphics.swapBuffers();
    const std::string changed = terminal.takeOutput();
    EXPECT_NE(changed.find("ed"), std::string::npos);
    EXPECT_EQ(changed.find("first"), std::string::npos) << "only what changed is sent";
    // No key can come from it, and its input never ends.
    InputManager::getInstance().getInput();
    EXPECT_FALSE(InputManager::getInstance().hasInputEnded());
    InputManager::getInstance().shutDown();
}

}  // namespace
