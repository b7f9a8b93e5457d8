/*
 * Starts curses on a pseudo terminal of 80 by 24, draws one string and reads the cells back from
 * the screen, then stops curses and expects drawing to fail.
 */
#include <curses.h>

#include "GraphicsManager.h"
#include "Terminal.h"
#include "WorldFixture.h"

namespace {

class Smoke : public WorldFixture {};

TEST_F(Smoke, DrawsOnARealTerminal) {
    PseudoTerminal terminal;
    startCurses(terminal.output(), terminal.input(), "xterm-256color");
    GraphicsManager& graphics = GraphicsManager::getInstance();
    EXPECT_EQ(graphics.getHorizontal(), 80);
    EXPECT_EQ(graphics.getVertical(), 24);
    // The '$' is not drawn: its cell, between 'a' and 'c', must read as a blank.
    graphics.drawString(Position(5, 3), "a$c", LEFT_JUSTIFIED, 2);
    graphics.swapBuffers();
    EXPECT_EQ(screenCell(5, 3).character, 'a');
    EXPECT_EQ(screenCell(5, 3).pair, 2);
    EXPECT_TRUE(screenCell(5, 3).bold);
    EXPECT_EQ(screenCell(6, 3).character, ' ');
    EXPECT_EQ(screenCell(7, 3).character, 'c');
    stopCurses();
    EXPECT_EQ(graphics.drawCh(Position(1, 1), 'x', 1), -1);
}

}  // namespace
