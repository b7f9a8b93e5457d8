/*
 * Draws characters, strings, frames, notices and objects through GraphicsManager and checks what a
 * terminal shows, and what it is sent, as a result. A draw call takes a world position, which the
 * view held by WorldManager turns into a screen cell; the drawing reaches the screen when
 * swapBuffers() or show() ends the frame, and screenCell(), cells() and screenRow() read it back
 * after that. The fixtures differ in what stands behind curses: a colour terminal, one without
 * colour, no curses at all, or a socket that counts the writes. The managers are singletons, so
 * several tests put back a setting they changed.
 */
#include <curses.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "Color.h"
#include "CursesFixture.h"
#include "Escaping.h"
#include "Frame.h"
#include "GraphicsManager.h"
#include "LogManager.h"
#include "Object.h"
#include "Probe.h"
#include "ResourceManager.h"
#include "Sprite.h"
#include "Terminal.h"
#include "ViewObject.h"
#include "WorldFixture.h"
#include "WorldManager.h"
#include "utility.h"

namespace {

class Graphics : public CursesFixture {
  protected:
    GraphicsManager& graphics = GraphicsManager::getInstance();
};

// The smallest rectangle holding every non-blank cell of the screen, as
// (left, top, right, bottom); (-1, -1, -1, -1) for a blank screen.
struct Extent {
    // The bounds are inclusive, so a single cell at (10, 10) is {10, 10, 10, 10}. The value -1
    // marks a side that has not been found yet, which works because screen columns and rows start
    // at 0.
    int left = -1;
    int top = -1;
    int right = -1;
    int bottom = -1;
};

// The foreground and background colours a cell is shown in.
std::pair<short, short> coloursOf(const Cell& cell) {
    short foreground = -1;
    short background = -1;
    pair_content(static_cast<short>(cell.pair), &foreground, &background);
    return {foreground, background};
}

// What colour 0 is shown in: the terminal's own colours, taken as white on
// black, whatever the terminal's default colours are.
const std::pair<short, short> COLOUR_ZERO(COLOR_WHITE, COLOR_BLACK);

Extent drawnExtent() {
    // Rows are scanned from the top down, so the first row with a character fixes the top and the
    // latest one is the bottom so far. Columns restart on each row and need a real minimum and
    // maximum.
    Extent e;
    for (int y = 0; y < 24; y++) {
        for (int x = 0; x < 80; x++) {
            if (screenCell(x, y).character == ' ') {
                continue;
            }
            e.left = e.left < 0 || x < e.left ? x : e.left;
            e.top = e.top < 0 ? y : e.top;
            e.right = x > e.right ? x : e.right;
            e.bottom = y;
        }
    }
    return e;
}

TEST_F(Graphics, ScreenIsTheTerminalsSize) {
    EXPECT_EQ(graphics.getHorizontal(), 80);
    EXPECT_EQ(graphics.getVertical(), 24);
}

TEST_F(Graphics, ColourNIsPairNOnBlackColourZeroWhiteOnBlackAndEverythingIsBold) {
    // Pair numbers follow the curses colour numbers: pair 1 is colour 1 on black, up to pair 7.
    // Pair 0 is left out because curses reserves it for the default colours.
    for (short pair = 1; pair <= 7; pair++) {
        short foreground = -1;
        short background = -1;
        ASSERT_EQ(pair_content(pair, &foreground, &background), OK);
        EXPECT_EQ(foreground, pair);
        EXPECT_EQ(background, COLOR_BLACK);
    }
    for (int color = 0; color <= 7; color++) {
        // Each colour gets its own column and letter, 'a' in colour 0 up to 'h' in colour 7, so a
        // mix-up shows in the character as well as in the colour.
        EXPECT_EQ(graphics.drawCh(Position(color, 0), 'a' + color, color), 0);
    }
    graphics.swapBuffers();
    for (int color = 0; color <= 7; color++) {
        const Cell cell = screenCell(color, 0);
        EXPECT_EQ(cell.character, 'a' + color);
        // Colour 0 is judged below only by the colours it is shown in; which pair number carries
        // it is left open.
        if (color > 0) {
            EXPECT_EQ(cell.pair, color);
        }
        const std::pair<short, short> expected(static_cast<short>(color), COLOR_BLACK);
        EXPECT_EQ(coloursOf(cell), color == 0 ? COLOUR_ZERO : expected) << "colour " << color;
        EXPECT_TRUE(cell.bold) << "colour " << color;
    }
}

TEST_F(Graphics, CellsOutsideTheWindowFailWithoutLeavingTheirColourOn) {
    // The three positions are one past the right edge, one before the left edge and one past the
    // bottom row, 23. Each asks for colour 3, so if a failed call left that colour switched on,
    // the 'b' drawn next in colour 0 would show it.
    EXPECT_EQ(graphics.drawCh(Position(80, 0), 'a', 3), -1);
    EXPECT_EQ(graphics.drawCh(Position(-1, 5), 'a', 3), -1);
    EXPECT_EQ(graphics.drawCh(Position(5, 24), 'a', 3), -1);
    EXPECT_EQ(graphics.drawCh(Position(1, 1), 'b', 0), 0);
    // The last cell of the screen is drawn like any other.
    graphics.drawCh(Position(79, 23), 'z', 2);
    graphics.swapBuffers();
    EXPECT_EQ(screenCell(1, 1).character, 'b');
    EXPECT_EQ(coloursOf(screenCell(1, 1)), COLOUR_ZERO);
    EXPECT_EQ(screenCell(79, 23).character, 'z');
    EXPECT_EQ(screenCell(79, 23).pair, 2);
    // A cell outside the window is reported by the return value alone; no line goes to the log.
    EXPECT_TRUE(logMessages().empty());
}

TEST_F(Graphics, DollarIsTransparentInStringsAndFrames) {
    graphics.drawString(Position(5, 3), "XYZ", LEFT_JUSTIFIED, 1);
    // A lone '$' counts as a success, although it leaves both the character and the colour of its
    // cell as they were.
    EXPECT_EQ(graphics.drawCh(Position(6, 3), '$', 2), 0);
    graphics.drawString(Position(5, 3), "a$c", LEFT_JUSTIFIED, 2);
    graphics.drawString(Position(0, 6), "12345", LEFT_JUSTIFIED, 1);
    // Over "12345" the frame keeps 1, blanks 2, keeps 3, turns 4 into '-' and keeps 5. That gives
    // "1 3-5", where only the blank and the '-' come from the frame.
    graphics.drawFrame(Position(0, 6), Frame(5, 1, "$ $-$"), false, 4);
    graphics.swapBuffers();
    // cells() takes the row first and then the first and last column, both included, while
    // screenCell() takes the column first. Here 'a' and 'c' replace X and Z in colour 2, and the Y
    // under the '$' stays in colour 1.
    EXPECT_EQ(cells(3, 5, 7), "aYc");
    EXPECT_EQ(screenCell(5, 3).pair, 2);
    EXPECT_EQ(screenCell(6, 3).pair, 1);
    // A space is drawn and blanks its cell.
    EXPECT_EQ(cells(6, 0, 4), "1 3-5");
    EXPECT_EQ(screenCell(3, 6).pair, 4);
}

TEST_F(Graphics, AStringsControlBytesAreShownEscaped) {
    // The string holds six bytes, but its escape byte is shown as the four characters \x1b, which
    // makes nine. Centring on column 40 starts at 40 - 9 / 2 = 36 and ends at 44; centring by the
    // six bytes would start at 37.
    graphics.drawString(Position(40, 2), "a\x1b[2Jb", CENTER_JUSTIFIED, 7);
    graphics.swapBuffers();
    // Centred as it is shown: nine characters.
    EXPECT_EQ(cells(2, 35, 45), " a\\x1b[2Jb ");
}

struct JustifyCase {
    const char* text;
    Justification just;
    // The column is the one handed to drawString(); firstColumn is where the first character must
    // land. Centring subtracts half the length rounded down, so "abcd" at 10 starts at 8 and "abc"
    // at 9. Right justified text ends just before its column: "abc" at 10 covers 7 to 9. A value
    // outside the enumeration is drawn as left justified.
    int column;
    int firstColumn;
};

TEST_F(Graphics, StringJustification) {
    const JustifyCase cases[] = {
        {"abcd", CENTER_JUSTIFIED, 10, 8},
        {"abc", CENTER_JUSTIFIED, 10, 9},
        {"abc", RIGHT_JUSTIFIED, 10, 7},
        {"abc", LEFT_JUSTIFIED, 10, 10},
        {"abc", static_cast<Justification>(3), 10, 10},
    };
    int row = 0;
    for (const JustifyCase& c : cases) {
        EXPECT_EQ(graphics.drawString(Position(c.column, row), c.text, c.just, 7), 0);
        // The cases lie two rows apart and share one frame; the second loop must step through the
        // rows in the same way to find them again.
        row += 2;
    }
    graphics.swapBuffers();
    row = 0;
    for (const JustifyCase& c : cases) {
        const std::string text = c.text;
        const int last = c.firstColumn + static_cast<int>(text.size()) - 1;
        // One more column on either side is read and must be blank, so text that is too long or
        // repeated is noticed too.
        EXPECT_EQ(cells(row, c.firstColumn - 1, last + 1), " " + text + " ")
            << text << " justified " << c.just << " at " << c.column;
        row += 2;
    }
}

struct PlacementCase {
    int width;
    int height;
    bool centered;
    // A centred frame starts half its size, rounded down, before its position. For 5 x 3 at (10,
    // 10) that is column 10 - 2 = 8 and row 10 - 1 = 9; for 4 x 2 it is also (8, 9), but the frame
    // ends at (11, 10). Without centring the position is the top left corner.
    Extent covered;
};

TEST_F(Graphics, FramePlacement) {
    const PlacementCase cases[] = {
        {5, 3, true, {8, 9, 12, 11}},
        {4, 2, true, {8, 9, 11, 10}},
        {1, 1, true, {10, 10, 10, 10}},
        {5, 3, false, {10, 10, 14, 12}},
    };
    for (const PlacementCase& c : cases) {
        const Frame frame(c.width, c.height, std::string(c.width * c.height, '#'));
        EXPECT_EQ(graphics.drawFrame(Position(10, 10), frame, c.centered, 2), 0);
        // The swap also starts the next frame blank, so each extent measures its own case and not
        // a union with the earlier ones.
        graphics.swapBuffers();
        const Extent e = drawnExtent();
        const std::string row = std::to_string(c.width) + "x" + std::to_string(c.height) +
                                (c.centered ? " centred" : "");
        EXPECT_EQ(e.left, c.covered.left) << row;
        EXPECT_EQ(e.top, c.covered.top) << row;
        EXPECT_EQ(e.right, c.covered.right) << row;
        EXPECT_EQ(e.bottom, c.covered.bottom) << row;
    }
}

struct AreaCase {
    const char* what;
    Box view;  // world cells the view shows
    Box area;  // world cells the frame is confined to
    // In screen cells, unlike the two boxes above it. In the case beyond the view, the frame
    // covers world columns 10 to 14 and the view starts at 12, so columns 12 to 14 are left and
    // appear as 0 to 2. The area keeps rows 11 and 12 of the frame's 10 to 13.
    Extent covered;
};

// A 5 x 4 frame with its corner at world cell (10, 10).
TEST_F(Graphics, AFrameConfinedToAnAreaDrawsOnlyItsCellsThere) {
    const Box screen(Position(0, 0), WIDTH, HEIGHT);
    const AreaCase cases[] = {
        {"inside the frame", screen, Box(Position(11, 11), 3, 2), {11, 11, 13, 12}},
        {"larger than the frame", screen, Box(Position(0, 0), 40, 40), {10, 10, 14, 13}},
        {"rows only", screen, Box(Position(0, 12), WIDTH, 1), {10, 12, 14, 12}},
        {"beyond the view",
         Box(Position(12, 0), WIDTH, HEIGHT),
         Box(Position(0, 11), 100, 2),
         {0, 11, 2, 12}},
        {"apart from the frame", screen, Box(Position(30, 0), 5, 5), {-1, -1, -1, -1}},
        {"empty", screen, Box(Position(10, 10), 0, 0), {-1, -1, -1, -1}},
    };
    for (const AreaCase& c : cases) {
        WorldManager::getInstance().setView(c.view);
        // The result is 0 even when the area shares no cell with the frame or is empty: having
        // nothing to show there is not a failure.
        EXPECT_EQ(graphics.drawFrame(Position(10, 10), Frame(5, 4, std::string(20, '#')), false, 2,
                                     c.area),
                  0);
        graphics.swapBuffers();
        const Extent e = drawnExtent();
        EXPECT_EQ(e.left, c.covered.left) << c.what;
        EXPECT_EQ(e.top, c.covered.top) << c.what;
        EXPECT_EQ(e.right, c.covered.right) << c.what;
        EXPECT_EQ(e.bottom, c.covered.bottom) << c.what;
    }
}

TEST_F(Graphics, APictureIsDrawnWithItsEmphasisAndTextStaysBold) {
    ASSERT_EQ(loadTestSprite("picture", 1, 3, 1, "cyan"), 0);
    Sprite* picture = ResourceManager::getInstance().getSprite("picture");
    EXPECT_EQ(picture->getEmphasis(), Emphasis::BOLD) << "the look of everything by default";
    Object* object = new Object();
    object->setSprite(picture, true);
    object->setPosition(Position(1, 0));
    // The three looks exclude each other on the screen: DIM is dim without bold, BOLD is bold
    // without dim, and NORMAL is neither.
    struct Case {
        Emphasis emphasis;
        bool bold;
        bool dim;
    };
    for (const Case& c : {Case{Emphasis::DIM, false, true}, Case{Emphasis::NORMAL, false, false},
                          Case{Emphasis::BOLD, true, false}}) {
        // The emphasis is changed on the sprite after the object was given it, and the next show()
        // must already use it. The object keeps using the shared sprite.
        picture->setEmphasis(c.emphasis);
        // The text is drawn before show(), which ends the frame, so that both are on the same
        // screen. DIM and NORMAL must not spill over from the picture to the text.
        graphics.drawString(Position(0, 1), "text", LEFT_JUSTIFIED, 2);
        show();
        const Cell cell = screenCell(1, 0);
        EXPECT_EQ(cell.character, 'x');
        EXPECT_EQ(cell.pair, CYAN);
        EXPECT_EQ(cell.bold, c.bold) << static_cast<int>(c.emphasis);
        EXPECT_EQ(cell.dim, c.dim) << static_cast<int>(c.emphasis);
        EXPECT_TRUE(screenCell(0, 1).bold) << "text keeps the look of everything";
    }
}

TEST_F(Graphics, AnObjectDrawsItsSpriteOnlyWithinItsDrawingArea) {
    ASSERT_EQ(loadTestSprite("block", 1, 6, 6), 0);
    Object* object = new Object();
    object->setSprite(ResourceManager::getInstance().getSprite("block"), true);
    object->setPosition(Position(20, 10));  // centred: columns 17 to 22, rows 7 to 12
    // The area covers rows 9 to 11 and the full width, so it cuts two rows off the top of the
    // block and one off the bottom but leaves its columns alone.
    object->setDrawingArea(Box(Position(0, 9), WIDTH, 3));
    show();
    const Extent e = drawnExtent();
    EXPECT_EQ(e.left, 17);
    EXPECT_EQ(e.top, 9);
    EXPECT_EQ(e.right, 22);
    EXPECT_EQ(e.bottom, 11);
}

TEST_F(Graphics, FrameTextFillsRowsInOrder) {
    // The text has no line breaks; the width of 3 alone decides that 'd' starts the second row.
    graphics.drawFrame(Position(0, 0), Frame(3, 2, "abcdef"), false, 5);
    graphics.swapBuffers();
    EXPECT_EQ(cells(0, 0, 3), "abc ");
    EXPECT_EQ(cells(1, 0, 3), "def ");
    EXPECT_EQ(screenCell(2, 1).pair, 5);
}

// Short rows are stored as they are, so a frame's text can be shorter than
// its rectangle: the drawing must stop at the end of the text. The text is
// long enough to live on the heap, where the sanitizer sees a read past it.
TEST_F(Graphics, AShortFrameTextIsNeverReadPastItsEnd) {
    // The 55 characters fill the first row of 40 and 15 cells of the second, so the third row has
    // no text at all. Both a row that ends early and a row that starts past the end are covered.
    const std::string text(40 + 15, 'o');
    graphics.drawFrame(Position(0, 0), Frame(40, 3, text), false, 7);
    graphics.swapBuffers();
    EXPECT_EQ(screenRow(0), std::string(40, 'o') + std::string(40, ' '));
    EXPECT_EQ(screenRow(1), std::string(15, 'o') + std::string(65, ' '));
    EXPECT_EQ(screenRow(2), std::string(80, ' '));
}

// The cells a short row lacks show nothing; the rows below it stay in place.
TEST_F(Graphics, ASpriteWithShortRowsKeepsItsRowsInPlace) {
    writeFile("short.spr", "frames 1\nwidth 3\nheight 2\ncolor red\nab\ncde\nend\n");
    ASSERT_EQ(ResourceManager::getInstance().loadSprite("short.spr", "short"), 0);
    Probe* p = new Probe("p", nullptr);
    // Without centring, the sprite's corner lies on the position itself, so its two rows are
    // screen rows 2 and 3 from column 2.
    p->setCentered(false);
    p->setSprite(ResourceManager::getInstance().getSprite("short"), true);
    p->setPosition(Position(2, 2));
    show();
    // The missing third cell of "ab" must stay blank and must not be filled with the 'c' of the
    // next row, which would shift the rows below.
    EXPECT_EQ(cells(2, 2, 5), "ab  ");
    EXPECT_EQ(cells(3, 2, 5), "cde ");
    EXPECT_EQ(screenCell(3, 2).pair, 1);
}

// Frames and strings are drawn a row at a time; what reaches the screen must
// be what drawing their characters one by one gives, at every edge of the
// window, around transparent runs and with characters curses interprets.
TEST_F(Graphics, RowsDrawAsTheirCharactersOneByOne) {
    // Rows of ten: a byte above 7 bits, a tab, a control character.
    const std::string text = std::string("ab$$c\x80") + "d$" + "\t$$$xyz" + "q\x01" + "r$$$$s";
    const Frame frame(10, 3, text);
    // In order: wholly inside, cut at the top left corner, cut at the right and bottom, only the
    // last column visible, only the last cell visible, and wholly outside. The string drawn from
    // the same place lies three columns right and five rows down, so it meets the edges
    // differently.
    const Position places[] = {{30, 10}, {-4, -1}, {75, 22}, {-9, 5}, {79, 23}, {120, 40}};
    std::vector<std::string> failures;
    for (const Position& at : places) {
        for (int color : {0, 3}) {
            graphics.drawFrame(at, frame, false, color);
            graphics.drawString(Position(at.getX() + 3, at.getY() + 5), text, LEFT_JUSTIFIED,
                                color);
            graphics.swapBuffers();
            // The first screen is copied here because the second drawing replaces it. The cells
            // are stored row by row, so cell (x, y) is found again at y * 80 + x.
            std::vector<Cell> byRows;
            for (int y = 0; y < 24; y++) {
                for (int x = 0; x < 80; x++) {
                    byRows.push_back(screenCell(x, y));
                }
            }
            // The text is three characters into its last row: a short row.
            for (std::size_t i = 0; i < text.size(); i++) {
                const int row = static_cast<int>(i) / 10;
                const int column = static_cast<int>(i) % 10;
                // Here each character is placed by its index: number 12, for example, goes to row
                // 1, column 2. The cells outside the window fail one by one, and their results are
                // ignored.
                graphics.drawCh(Position(at.getX() + column, at.getY() + row), text[i], color);
            }
            // A string shows its control bytes escaped.
            const std::string shown = escapeControlBytes(text);
            for (std::size_t i = 0; i < shown.size(); i++) {
                graphics.drawCh(Position(at.getX() + 3 + static_cast<int>(i), at.getY() + 5),
                                shown[i], color);
            }
            graphics.swapBuffers();
            for (int y = 0; y < 24; y++) {
                for (int x = 0; x < 80; x++) {
                    const Cell one = screenCell(x, y);
                    const Cell row = byRows[y * 80 + x];
                    if (one.character != row.character || one.pair != row.pair ||
                        one.bold != row.bold) {
                        // Differences are collected and compared once at the end, so that one
                        // wrong row gives a single failure with its cells listed instead of a
                        // flood of them.
                        failures.push_back("at " + std::to_string(x) + "," + std::to_string(y));
                    }
                }
            }
        }
    }
    EXPECT_EQ(failures, std::vector<std::string>());
}

TEST_F(Graphics, BytesAboveSevenBitsShowAsQuestionMarks) {
    graphics.drawString(Position(0, 0), "caf\xe9!", LEFT_JUSTIFIED, 7);
    // These are the lowest and the highest byte with the top bit set. Each gives one '?', so the
    // columns after such a byte do not move.
    graphics.drawCh(Position(0, 1), '\x80', 3);
    graphics.drawCh(Position(1, 1), '\xff', 3);
    graphics.swapBuffers();
    EXPECT_EQ(cells(0, 0, 5), "caf?! ");
    EXPECT_EQ(cells(1, 0, 2), "?? ");
}

TEST_F(Graphics, EmptyFramesDrawNothingAndSaySoEachTime) {
    EXPECT_EQ(graphics.drawFrame(Position(5, 5), Frame(), false, 1), -1);
    // This frame has a size but no text, and it counts as empty just like the default one.
    EXPECT_EQ(graphics.drawFrame(Position(5, 5), Frame(3, 3, ""), true, 1), -1);
    graphics.swapBuffers();
    EXPECT_EQ(drawnExtent().left, -1);
    // The second time is counted, and the count written when the log closes.
    LogManager::getInstance().shutDown();
    EXPECT_EQ(logMessages(),
              (std::vector<std::string>{
                  "GraphicsManager::drawFrame(): Can't draw empty frame",
                  "LogManager::writeLog(): The line before was repeated [1] more times"}));
}

TEST_F(Graphics, EachFrameStartsBlankAndStaysBold) {
    graphics.drawString(Position(0, 0), "first", LEFT_JUSTIFIED, 1);
    EXPECT_EQ(graphics.swapBuffers(), 0);
    EXPECT_EQ(cells(0, 0, 4), "first");
    // Drawn in colour 0, so that the bold checked below cannot come from a colour. It must have
    // survived the blanking of the screen between the frames.
    graphics.drawString(Position(0, 1), "second", LEFT_JUSTIFIED, 0);
    EXPECT_EQ(graphics.swapBuffers(), 0);
    EXPECT_EQ(cells(0, 0, 4), "     ");
    EXPECT_EQ(cells(1, 0, 5), "second");
    EXPECT_TRUE(screenCell(0, 1).bold);
}

TEST_F(Graphics, DrawingTakesWorldPositions) {
    WorldManager::getInstance().setView(Box(Position(10, 3), WIDTH, HEIGHT));
    // The view's corner (10, 3) is subtracted: world cell (12, 5) is shown at screen cell (2, 2).
    graphics.drawCh(Position(12, 5), 'w', 1);
    EXPECT_EQ(graphics.drawCh(Position(5, 5), 'x', 1), -1);  // left of the view
    graphics.swapBuffers();
    EXPECT_EQ(screenCell(2, 2).character, 'w');
}

// The world's view, resized, is what drawing shows from then on.
TEST_F(Graphics, ViewDimensions) {
    WorldManager& world = WorldManager::getInstance();
    world.setView(Box(Position(3, 4), WIDTH, HEIGHT));
    // One bad dimension refuses the whole call: the good 10 beside it is not taken over, and the
    // view keeps its full size. Zero is refused as well as negative numbers.
    world.setViewDimensions(0, 10);
    world.setViewDimensions(10, -1);
    EXPECT_EQ(world.getView().getHorizontal(), WIDTH);
    EXPECT_EQ(world.getView().getVertical(), HEIGHT);
    EXPECT_EQ(logMessages(),
              (std::vector<std::string>{
                  "WorldManager::setViewDimensions(): Must have positive column field",
                  "WorldManager::setViewDimensions(): Must have positive lines field"}));

    world.setViewDimensions(40, 12);
    EXPECT_EQ(world.getView().getCorner(), Position(3, 4));
    EXPECT_EQ(world.getView().getHorizontal(), 40);
    EXPECT_EQ(world.getView().getVertical(), 12);
    // Drawing is cut to it.
    EXPECT_EQ(graphics.drawCh(Position(3 + 39, 4 + 10), 'a', 1), 0);
    EXPECT_EQ(graphics.drawCh(Position(3 + 38, 4 + 11), 'a', 1), 0);
    EXPECT_EQ(graphics.drawCh(Position(3 + 40, 4 + 5), 'a', 1), -1);
    EXPECT_EQ(graphics.drawCh(Position(3 + 5, 4 + 12), 'a', 1), -1);
}

TEST_F(Graphics, TheViewIsShownAtItsOriginAndNothingOutsideItIsDrawn) {
    WorldManager::getInstance().setView(Box(Position(10, 0), 40, 12));
    // World cells are shifted by the view's corner and then by this origin. The first cell (10, 0)
    // appears at (3, 2), and the last one (49, 11) at (39 + 3, 11 + 2) = (42, 13).
    graphics.setViewOrigin(Position(3, 2));
    EXPECT_EQ(graphics.drawCh(Position(10, 0), 'a', 1), 0);
    EXPECT_EQ(graphics.drawCh(Position(49, 11), 'b', 1), 0);
    EXPECT_EQ(graphics.drawCh(Position(50, 5), 'c', 1), -1);   // right of the view
    EXPECT_EQ(graphics.drawCh(Position(20, 12), 'd', 1), -1);  // below it
    EXPECT_EQ(graphics.drawCh(Position(9, 5), 'e', 1), -1);    // left of it
    // A counter keeps its place in the view.
    new ViewObject("Lives:", 3, LOWER_RIGHT, false, 2);
    show();
    EXPECT_EQ(screenCell(3, 2).character, 'a');
    EXPECT_EQ(screenCell(42, 13).character, 'b');
    // The text has eight characters, so it starts four columns before the centre: 36 - 4 = 32.
    EXPECT_EQ(cells(13, 32, 39), "Lives: 3");  // centred on 40 * 5 / 6 = 33, then + 3
    const Extent e = drawnExtent();
    EXPECT_EQ(e.left, 3);
    EXPECT_EQ(e.top, 2);
    EXPECT_EQ(e.right, 42);
    EXPECT_EQ(e.bottom, 13);
}

TEST_F(Graphics, ANoticeIsCentredOnTheWholeTerminalInLinesThatFit) {
    // The view is made smaller than the terminal on purpose: a notice placed by the view would
    // land near the top left corner.
    WorldManager::getInstance().setView(Box(Position(0, 0), 20, 5));
    EXPECT_EQ(graphics.drawNotice("short"), 0);
    graphics.swapBuffers();
    // The 75 columns left over are halved and rounded down, which gives 37 on the left and 38 on
    // the right. One line among 24 rows lands on (24 - 1) / 2 = 11.
    EXPECT_EQ(screenRow(11), std::string(37, ' ') + "short" + std::string(38, ' '));

    const std::string words =
        "This terminal is far too small for the picture. Make it larger or "
        "press the key that quits, and all will be well.";
    graphics.drawNotice(words);
    graphics.swapBuffers();
    EXPECT_EQ(screenRow(10), std::string(80, ' '));
    const std::vector<std::string> lines = wrapText(words, 80);
    ASSERT_EQ(lines.size(), 2u);
    // Each line is centred by its own length, so the two start in different columns if their
    // lengths differ. The block takes rows 11 and 12, which is why rows 10 and 13 are checked to
    // be blank.
    for (int i = 0; i < 2; i++) {
        const std::size_t left = (80 - lines[i].size()) / 2;
        EXPECT_EQ(screenRow(11 + i).substr(left, lines[i].size()), lines[i]);
        // The first character of the row is at the computed column, so nothing else stands to the
        // left of the line.
        EXPECT_EQ(screenRow(11 + i).find_first_not_of(' '), left);
        EXPECT_EQ(coloursOf(screenCell(static_cast<int>(left), 11 + i)), COLOUR_ZERO);
    }
    EXPECT_EQ(screenRow(13), std::string(80, ' '));
}

class GraphicsWithoutColour : public CursesFixture {
  protected:
    // The fixture starts curses with this type. A vt100 has bold but no colours, which is what the
    // test needs.
    std::string terminalType() const override { return "vt100"; }
};

TEST_F(GraphicsWithoutColour, EverythingInTheDefaultColoursStillBold) {
    GraphicsManager& graphics = GraphicsManager::getInstance();
    // If the terminal had colours after all, the checks below would say nothing about drawing
    // without them, so the test stops here.
    ASSERT_FALSE(has_colors());
    graphics.drawString(Position(0, 0), "red", LEFT_JUSTIFIED, 1);
    graphics.drawCh(Position(0, 1), 'c', 6);
    graphics.swapBuffers();
    EXPECT_EQ(cells(0, 0, 2), "red");
    // The first and last letters of the string and the single character cover both ways of
    // drawing. Their colours 1 and 6 must both fall back to pair 0.
    for (const Cell& cell : {screenCell(0, 0), screenCell(2, 0), screenCell(0, 1)}) {
        EXPECT_EQ(cell.pair, 0);
        EXPECT_TRUE(cell.bold);
    }
    // Colours are not even tried.
    EXPECT_TRUE(logMessages().empty());
}

// NO_COLOR, the convention of terminal programs: any non-empty value takes
// every colour away; characters and bold stay.
class GraphicsNoColor : public CursesFixture {
  protected:
    void TearDown() override {
        // The variable belongs to the whole process and would take the colours from the tests that
        // follow, so it is removed even when a check has failed.
        unsetenv("NO_COLOR");
        CursesFixture::TearDown();
    }
};

struct NoColorCase {
    const char* value;  // null: not set
    bool colored;
};

TEST_F(GraphicsNoColor, ANonEmptyValueDrawsEverythingInTheDefaultColours) {
    // Only whether the value is empty counts, not what it says: "no" turns colours off just as "1"
    // does, and an empty value leaves them on like an unset one.
    const NoColorCase cases[] = {{"1", false}, {"no", false}, {"", true}, {nullptr, true}};
    for (const NoColorCase& c : cases) {
        const std::string row = c.value ? std::string("NO_COLOR='") + c.value + "'" : "unset";
        // Curses is stopped first and started again after the variable has changed, so the start
        // runs with the value of this case. The fixture's terminal is used again each time, and
        // the last start is left for TearDown() to end.
        stopCurses();
        if (c.value) {
            setenv("NO_COLOR", c.value, 1);
        } else {
            unsetenv("NO_COLOR");
        }
        startCurses(terminal->output(), terminal->input(), "xterm-256color");
        GraphicsManager& graphics = GraphicsManager::getInstance();
        graphics.drawString(Position(0, 0), "red", LEFT_JUSTIFIED, 1);
        graphics.drawCh(Position(0, 1), 'c', 6);
        graphics.swapBuffers();
        EXPECT_EQ(cells(0, 0, 2), "red") << row;
        EXPECT_EQ(screenCell(0, 1).character, 'c') << row;
        EXPECT_EQ(screenCell(0, 0).pair, c.colored ? 1 : 0) << row;
        EXPECT_EQ(screenCell(2, 0).pair, c.colored ? 1 : 0) << row;
        EXPECT_EQ(screenCell(0, 1).pair, c.colored ? 6 : 0) << row;
        EXPECT_TRUE(screenCell(0, 0).bold) << row;
        EXPECT_TRUE(screenCell(0, 1).bold) << row;
    }
}

// Builds on WorldFixture instead of CursesFixture, so curses is not running unless a test starts
// it itself.
class GraphicsNotStarted : public WorldFixture {};

TEST_F(GraphicsNotStarted, DrawingDoesNothingAndFails) {
    GraphicsManager& graphics = GraphicsManager::getInstance();
    EXPECT_EQ(graphics.drawCh(Position(1, 1), 'x', 1), -1);
    EXPECT_EQ(graphics.drawString(Position(1, 1), "text", CENTER_JUSTIFIED, 1), -1);
    EXPECT_EQ(graphics.drawFrame(Position(1, 1), Frame(2, 1, "ab"), true, 1), -1);
    EXPECT_EQ(graphics.swapBuffers(), -1);
    WorldManager::getInstance().setViewDimensions(40, 12);
    // The view is kept by the world and not by curses, so it can be resized before there is a
    // screen.
    EXPECT_EQ(WorldManager::getInstance().getView().getHorizontal(), 40);

    // Objects draw (and animate) without curses.
    ASSERT_EQ(loadTestSprite("blink", 2, 3, 1), 0);
    Probe* p = new Probe("p", nullptr);
    p->setSprite(ResourceManager::getInstance().getSprite("blink"), true);
    p->setPosition(Position(5, 5));
    frame(3);
    // The sprite has two frames, and index 1 shows that the animation moved on although nothing
    // could be drawn.
    EXPECT_EQ(p->getSpriteIndex(), 1);
    EXPECT_TRUE(logMessages().empty());
}

TEST_F(GraphicsNotStarted, UnknownTerminalFailsTheStartWithItsLine) {
    GraphicsManager& graphics = GraphicsManager::getInstance();
    graphics.setTerminal(stdout, stdin, "no-such-terminal");
    EXPECT_EQ(graphics.startUp(), -1);
    // The manager outlives the test, so the name that does not exist is taken away again; a later
    // start would otherwise fail on it.
    graphics.setTerminal(stdout, stdin, "");
    EXPECT_EQ(logMessages(),
              (std::vector<std::string>{"GraphicsManager::startUp(): Error initializing screen"}));
    EXPECT_EQ(graphics.drawCh(Position(1, 1), 'x', 1), -1);
}

// A terminal that cannot move the cursor would show nothing: refused before
// curses mode, with the reason for the player.
TEST_F(GraphicsNotStarted, ATerminalThatCannotMoveTheCursorIsRefused) {
    // This terminal ends with the test while the manager lives on, so the last line of the test
    // hands the manager the standard streams again.
    PseudoTerminal terminal;
    GraphicsManager& graphics = GraphicsManager::getInstance();
    graphics.setTerminal(terminal.output(), terminal.input(), "dumb");
    EXPECT_EQ(graphics.startUp(), -1);
    EXPECT_EQ(
        graphics.getStartUpError(),
        "terminal type 'dumb' cannot move the cursor; run the game in a full-screen terminal");
    // Curses has no screen, which shows that the terminal was refused before curses made one.
    EXPECT_EQ(stdscr, nullptr);
    EXPECT_EQ(logMessages(),
              (std::vector<std::string>{"GraphicsManager::startUp(): Error initializing screen"}));
    graphics.setTerminal(stdout, stdin, "");
}

TEST_F(GraphicsNotStarted, CursesCanBeStartedAgainAfterShutDown) {
    for (int round = 0; round < 3; round++) {
        PseudoTerminal terminal;
        startCurses(terminal.output(), terminal.input(), "xterm-256color");
        GraphicsManager& graphics = GraphicsManager::getInstance();
        EXPECT_EQ(graphics.drawCh(Position(round, 0), 'r', 2), 0) << "round " << round;
        EXPECT_EQ(graphics.swapBuffers(), 0) << "round " << round;
        EXPECT_EQ(screenCell(round, 0).character, 'r') << "round " << round;
        // Curses has to stop before the round ends, because the terminal it writes to is destroyed
        // there and the next round brings a new one.
        stopCurses();
        // The screen itself is gone, not only curses mode.
        EXPECT_EQ(stdscr, nullptr) << "round " << round;
        EXPECT_EQ(graphics.drawCh(Position(round, 0), 'r', 2), -1) << "round " << round;
    }
}

TEST_F(TerminalOutput, AStillScreenCostsNothingAndAMovingSpriteOnlyWhatItChanges) {
    // A full screen of scenery without runs of equal characters, so that a
    // repaint of the screen is expensive.
    std::string scenery = "frames 1\nwidth 80\nheight 24\ncolor blue\n";
    for (int row = 0; row < 24; row++) {
        for (int column = 0; column < 80; column++) {
            // A step of 7 letters per column keeps neighbours in a row different, and one letter
            // per row does the same for neighbours in a column. Row 0 begins a, h, o, v, c.
            scenery += static_cast<char>('a' + (row + column * 7) % 26);
        }
        scenery += "\n";
    }
    writeFile("scenery.spr", scenery + "end\n");
    ASSERT_EQ(ResourceManager::getInstance().loadSprite("scenery.spr", "scenery"), 0);
    ASSERT_EQ(loadTestSprite("block", 1, 5, 3, "green", '#'), 0);
    Probe* background = new Probe("background", nullptr);
    background->setAltitude(0);
    background->setCentered(false);
    background->setSprite(ResourceManager::getInstance().getSprite("scenery"), true);
    Probe* block = new Probe("block", nullptr);
    block->setSprite(ResourceManager::getInstance().getSprite("block"), true);
    block->setPosition(Position(20, 10));

    // The first frame paints the whole screen, which costs more than one byte for each of its 1920
    // cells.
    EXPECT_GT(frameCost(), 80 * 24);
    for (int i = 0; i < 5; i++) {
        // The objects are drawn again in each frame, but the result equals what the terminal
        // already shows, so nothing needs to be sent.
        EXPECT_EQ(frameCost(), 0) << "still frame " << i;
    }

    // Each column step changes 6 cells on 3 rows: per row a cursor move,
    // a few attribute changes and a short run of characters.
    for (int i = 1; i <= 5; i++) {
        // The block is 5 wide and centred, so at 20 it covers columns 18 to 22 and at 21 columns
        // 19 to 23. Column 18 shows scenery again and column 23 becomes '#', on three rows: six
        // cells. The limit of 240 bytes allows 80 for each row.
        block->setPosition(Position(20 + i, 10));
        const long cost = frameCost();
        EXPECT_GT(cost, 0) << "step " << i;
        EXPECT_LE(cost, 3 * 80) << "step " << i;
    }
    EXPECT_EQ(frameCost(), 0);

    // The measure does see a repaint of the whole screen.
    clearok(curscr, TRUE);
    EXPECT_GT(frameCost(), 80 * 24);
}

// Terminal output counted in write() calls: curses writes to a socket that
// keeps the bytes of each write() together as one message.
class TerminalWrites : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // A sequenced packet socket keeps the bounds between messages, so one recv() returns
        // exactly one write(). A pipe or a stream socket could join several writes and make the
        // count meaningless.
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends), 0);
        // The stream takes over this end of the pair, and closing the stream closes it. The other
        // end stays a plain descriptor and needs its own close().
        output = fdopen(ends[0], "w");
        input = std::fopen("/dev/null", "r");
        ASSERT_NE(output, nullptr);
        ASSERT_NE(input, nullptr);
        startCurses(output, input, "xterm-256color");
        // Starting curses sends bytes of its own; they are read and dropped here so that the tests
        // count only their frames.
        writesSoFar();
    }
    void TearDown() override {
        // Curses still writes to the terminal when it ends, so it must stop while the stream and
        // the reading end are both open.
        stopCurses();
        std::fclose(output);
        std::fclose(input);
        close(ends[1]);
        WorldFixture::TearDown();
    }

    // The sizes of the writes that arrived since the last call.
    std::vector<long> writesSoFar() {
        std::vector<long> sizes;
        static char buffer[1 << 16];
        // With MSG_DONTWAIT the loop ends at an empty socket instead of waiting. The rest of a
        // message longer than the buffer would be lost, so the buffer must hold the largest single
        // write. Nothing reads while curses writes, so a frame must also fit into the socket's own
        // buffer.
        for (ssize_t n; (n = recv(ends[1], buffer, sizeof(buffer), MSG_DONTWAIT)) > 0;) {
            sizes.push_back(static_cast<long>(n));
        }
        return sizes;
    }

    // The writes of one frame: draw and swap.
    std::vector<long> frameWrites() {
        // Only drawing and swapping happen here, without a step of the game, so what changes
        // between two frames is just what the test has moved.
        WorldManager::getInstance().draw();
        GraphicsManager::getInstance().swapBuffers();
        return writesSoFar();
    }

    int ends[2] = {-1, -1};
    std::FILE* output = nullptr;
    std::FILE* input = nullptr;
};

TEST_F(TerminalWrites, AFrameOfScatteredChangesGoesOutInOneWrite) {
    // Sparks all over the screen: each frame moves every one of them, so the
    // frame changes cells far apart from each other.
    ASSERT_EQ(loadTestSprite("spark", 1, 1, 1, "yellow", '*'), 0);
    std::vector<Probe*> sparks;
    for (int i = 0; i < 16; i++) {
        Probe* spark = new Probe("spark", nullptr);
        spark->setSprite(ResourceManager::getInstance().getSprite("spark"), true);
        // The columns alternate between 3 and 40, and the rows step by 5 around the 24, so the
        // sixteen sparks have a row each: (3, 0), (40, 5), (3, 10) and so on. The four steps to
        // the right keep them on the screen.
        spark->setPosition(Position(3 + (i * 37) % 74, (i * 5) % 24));
        sparks.push_back(spark);
    }
    EXPECT_EQ(frameWrites().size(), 1u);
    for (int step = 1; step <= 4; step++) {
        for (Probe* spark : sparks) {
            const Position at = spark->getPosition();
            spark->setPosition(Position(at.getX() + 1, at.getY()));
        }
        // Every spark leaves one cell and enters another, on sixteen separate rows. The cursor
        // moves and characters for all of them must still arrive as one message.
        EXPECT_EQ(frameWrites().size(), 1u) << "step " << step;
    }
    EXPECT_EQ(frameWrites().size(), 0u);  // nothing changed, nothing sent
}

// Where the terminal shows synchronized output each frame is one write,
// however large, from the begin of synchronized output to its end; a frame
// that changes nothing sends nothing at all.
TEST_F(TerminalWrites, ASynchronizedFrameIsOneWriteBetweenItsBeginAndEnd) {
    GraphicsManager& graphics = GraphicsManager::getInstance();
    graphics.setSynchronizedOutput(true);
    static char buffer[1 << 16];
    // Five cells make a tiny frame and 1920 a full screen, which is more than curses' own buffer
    // holds; both must come as a single write.
    for (const int cells : {5, 80 * 24}) {
        for (int cell = 0; cell < cells; cell++) {
            graphics.drawCh(Position(cell % 80, cell / 80),
                            static_cast<char>('a' + (cell + cells) % 26), 1 + cell % 7);
        }
        graphics.swapBuffers();
        std::vector<std::string> writes;
        for (ssize_t n; (n = recv(ends[1], buffer, sizeof(buffer), MSG_DONTWAIT)) > 0;) {
            writes.emplace_back(buffer, static_cast<std::size_t>(n));
        }
        ASSERT_EQ(writes.size(), 1u) << cells << " cells";
        // Searching backwards from index 0 can only match at the very start, so this asks whether
        // the write begins with the sequence. The end sequence is eight bytes long, hence the last
        // eight are compared.
        EXPECT_EQ(writes[0].rfind("\033[?2026h", 0), 0u) << cells << " cells";
        EXPECT_EQ(writes[0].substr(writes[0].size() - 8), "\033[?2026l") << cells << " cells";
        EXPECT_GT(writes[0].size(), static_cast<std::size_t>(cells)) << cells << " cells";
    }
    // Blank, then blank again.
    graphics.swapBuffers();
    EXPECT_EQ(writesSoFar().size(), 1u);
    graphics.swapBuffers();
    EXPECT_TRUE(writesSoFar().empty());
    // The setting belongs to the manager, which later tests share, so it is switched off again.
    graphics.setSynchronizedOutput(false);
}

TEST_F(TerminalWrites, ARepaintLargerThanCursesBufferGoesInLargePieces) {
    // Every cell in another colour than its neighbour: about 9 KB to paint.
    for (int row = 0; row < 24; row++) {
        for (int column = 0; column < 80; column++) {
            GraphicsManager::getInstance().drawCh(Position(column, row),
                                                  static_cast<char>('a' + (row + column) % 26),
                                                  1 + (column % 7));
        }
    }
    GraphicsManager::getInstance().swapBuffers();
    const std::vector<long> sizes = writesSoFar();
    long total = 0;
    for (long size : sizes) {
        total += size;
    }
    // At least three bytes per cell prove that the colour changes were really sent, and that the
    // output is several times larger than curses' buffer.
    EXPECT_GT(total, 80 * 24 * 3);
    ASSERT_FALSE(sizes.empty());
    // Only the last piece is short of curses' whole output buffer (about 2 KB).
    for (std::size_t i = 0; i + 1 < sizes.size(); i++) {
        EXPECT_GE(sizes[i], 2000) << "write " << i << " of " << sizes.size();
    }
}

}  // namespace
