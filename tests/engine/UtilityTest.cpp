/*
 * Runs the engine's small free helpers on fixed inputs: box and position geometry, colour names,
 * number conversion, text wrapping and fingerprints. The larger tests loop over a table of cases
 * and attach the case's own text to a failure, so that a broken row can be told from its
 * neighbours. The fixture supplies the captured log, which the colour test reads to tell a name
 * that was found from one that fell back to the default.
 */
#include <climits>
#include <string>
#include <vector>

#include "Box.h"
#include "Position.h"
#include "WorldFixture.h"
#include "utility.h"

namespace {

class Utility : public WorldFixture {};

TEST_F(Utility, DefaultPositionAndBoxAreZero) {
    EXPECT_EQ(Position(), Position(0, 0));
    const Box box;
    EXPECT_EQ(box.getCorner(), Position(0, 0));
    EXPECT_EQ(box.getHorizontal(), 0);
    EXPECT_EQ(box.getVertical(), 0);
}

// A box covers its corner up to, but not including, corner + extent: 3 wide at x 0 means columns 0
// to 2, so a box at 3 misses it and one at 2 shares a column. A 0x0 box inside a larger one counts
// by its corner, yet two of them on one cell do not overlap, as neither has a cell to hold the
// other's corner.
struct OverlapCase {
    const char* what;
    Box a;
    Box b;
    bool intersects;
};

TEST_F(Utility, BoxOverlapIsInclusiveAndSymmetric) {
    const OverlapCase cases[] = {
        {"1x1 on the same cell", Box(Position(5, 5), 1, 1), Box(Position(5, 5), 1, 1), true},
        {"1x1 on neighbouring cells", Box(Position(5, 5), 1, 1), Box(Position(6, 5), 1, 1), false},
        {"edges touching", Box(Position(0, 0), 3, 3), Box(Position(3, 0), 3, 3), false},
        {"last column shared", Box(Position(0, 0), 3, 3), Box(Position(2, 2), 3, 3), true},
        {"x overlaps, y apart", Box(Position(0, 0), 5, 2), Box(Position(1, 2), 2, 2), false},
        {"one inside the other", Box(Position(0, 0), 10, 10), Box(Position(4, 4), 2, 2), true},
        // Neither corner lies in the other box: both range tests need their
        // second alternative.
        {"a cross", Box(Position(5, 0), 1, 10), Box(Position(0, 5), 10, 1), true},
        {"0x0 on a cell of a 5x5", Box(Position(2, 4), 0, 0), Box(Position(0, 0), 5, 5), true},
        {"0x0 just past a 5x5", Box(Position(5, 2), 0, 0), Box(Position(0, 0), 5, 5), false},
        {"two 0x0 on one cell", Box(Position(3, 3), 0, 0), Box(Position(3, 3), 0, 0), false},
    };
    for (const OverlapCase& c : cases) {
        EXPECT_EQ(boxIntersectsBox(c.a, c.b), c.intersects) << c.what;
        // Swapping matters most for the 0x0 rows, where just one of the two boxes can contain the
        // other's corner.
        EXPECT_EQ(boxIntersectsBox(c.b, c.a), c.intersects) << c.what << " (swapped)";
    }
}

TEST_F(Utility, PositionHelpers) {
    EXPECT_TRUE(positionsIntersect(Position(3, 4), Position(3, 4)));
    EXPECT_FALSE(positionsIntersect(Position(3, 4), Position(4, 3)));

    // Position bounds are all inclusive.
    EXPECT_TRUE(withinBoundaries(Position(0, 0), 0, 0, 10, 5));
    EXPECT_TRUE(withinBoundaries(Position(10, 5), 0, 0, 10, 5));
    // 10 passed as the upper bound itself; 11 is the first x outside.
    EXPECT_FALSE(withinBoundaries(Position(11, 5), 0, 0, 10, 5));
    EXPECT_FALSE(withinBoundaries(Position(3, -1), 0, 0, 10, 5));

    // A box's far edge is corner + extent, one past its last cell.
    EXPECT_TRUE(withinBoundaries(Box(Position(0, 0), 10, 5), 0, 0, 10, 5));
    // The far edge is 0 + 10 = 10, so a bound of 9 is one too small. The next line does the same
    // downwards, 5 against 4.
    EXPECT_FALSE(withinBoundaries(Box(Position(0, 0), 10, 5), 0, 0, 9, 5));
    EXPECT_FALSE(withinBoundaries(Box(Position(0, 0), 10, 5), 0, 0, 10, 4));
    // The far edge, -1 + 3 = 2, is well inside; the corner alone rejects this box.
    EXPECT_FALSE(withinBoundaries(Box(Position(-1, 0), 3, 3), 0, 0, 10, 5));
    EXPECT_FALSE(withinBoundaries(Box(Position(2, -1), 3, 3), 0, 0, 10, 5));
}

TEST_F(Utility, ColourNames) {
    const std::vector<std::string> names = {"black", "red",     "green", "yellow",
                                            "blue",  "magenta", "cyan",  "white"};
    for (int number = 0; number < 8; number++) {
        EXPECT_EQ(colorStringToNumber(names[number]), number) << names[number];
    }
    // White is also the fallback, so its 7 proves little by itself; the empty log shows that the
    // name was found. This must come before the unknown names, which add lines.
    EXPECT_TRUE(logMessages().empty());

    // Exact, case-sensitive comparison; anything else is white, with a line.
    EXPECT_EQ(colorStringToNumber("Red"), 7);
    EXPECT_EQ(colorStringToNumber(""), 7);
    EXPECT_EQ(colorStringToNumber("red "), 7);
    EXPECT_EQ(logMessages(),
              (std::vector<std::string>{
                  "colorStringToNumber: Unable to find string 'Red', setting default color",
                  "colorStringToNumber: Unable to find string '', setting default color",
                  "colorStringToNumber: Unable to find string 'red ', setting default color"}));
}

TEST_F(Utility, IntToString) {
    EXPECT_EQ(intToString(-42), "-42");
    EXPECT_EQ(intToString(0), "0");
    EXPECT_EQ(intToString(1234567), "1234567");
    // INT_MIN has no positive counterpart in an int, so negating it first to get the digits would
    // overflow.
    EXPECT_EQ(intToString(INT_MIN), "-2147483648");
    EXPECT_EQ(intToString(INT_MAX), "2147483647");
    EXPECT_EQ(intToString(-1), "-1");
}

// inRange is the return value expected of stringToInt: whether the number fits an int, not whether
// there was one. Text without digits therefore gives true and 0.
struct NumberCase {
    const char* text;
    bool inRange;
    int value;
};

TEST_F(Utility, StringToIntReadsLikeAtoiWithinTheIntRange) {
    const NumberCase cases[] = {
        {"42", true, 42},
        {"  -17abc", true, -17},
        {"+8", true, 8},
        {"abc", true, 0},
        {"", true, 0},
        {"12\r", true, 12},
        {"2147483647", true, INT_MAX},
        {"-2147483648", true, INT_MIN},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"4294967296", false, 0},  // wrapped, it would read as 0
        {"99999999999999999999999", false, 0},
    };
    for (const NumberCase& c : cases) {
        // Fresh for each row, so a 0 found after a rejected number cannot be left over from the
        // row before.
        int value = 0;
        EXPECT_EQ(stringToInt(c.text, &value), c.inRange) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST_F(Utility, WorldAndViewCoordinatesFollowTheViewCorner) {
    const Position corner(10, 3);
    EXPECT_EQ(worldToView(Position(12, 5), corner), Position(2, 2));
    EXPECT_EQ(viewToWorld(Position(2, 2), corner), Position(12, 5));
    // The result is a plain difference, 0 - 10 and 0 - 3, and is not clamped to the view.
    EXPECT_EQ(worldToView(Position(0, 0), corner), Position(-10, -3));
}

struct WrapCase {
    const char* what;
    const char* text;
    int width;
    std::vector<std::string> lines;
};

// The sample text is 15 characters long: at width 14 "quit" no longer fits and moves down whole.
// Only a word longer than the line is cut, and it starts on a line of its own: "abcdefgh" at width
// 3 leaves "gh", and adding " y" would make 4.
TEST_F(Utility, TextIsWrappedAtSpacesToTheWidth) {
    const WrapCase cases[] = {
        {"fits", "press q to quit", 20, {"press q to quit"}},
        {"exactly the width", "press q to quit", 15, {"press q to quit"}},
        {"one short", "press q to quit", 14, {"press q to", "quit"}},
        {"runs of spaces", "  a   b  ", 10, {"a b"}},
        {"a word longer than a line is cut", "xx abcdefgh y", 3, {"xx", "abc", "def", "gh", "y"}},
        {"a cut word fills its last line", "abcdef", 3, {"abc", "def"}},
        {"nothing to show", "   ", 10, {}},
        {"no room", "text", 0, {}},
    };
    for (const WrapCase& c : cases) {
        EXPECT_EQ(wrapText(c.text, c.width), c.lines) << c.what;
    }
}

// FNV-1a's published values, and a fingerprint taken in pieces.
TEST_F(Utility, FingerprintsOfBytes) {
    EXPECT_EQ(fingerprint(""), 0xcbf29ce484222325ULL);
    EXPECT_EQ(fingerprint("a"), 0xaf63dc4c8601ec8cULL);
    EXPECT_EQ(fingerprint("foobar"), 0x85944171f73967e8ULL);
    // The result of one piece is the starting state for the next, so a long input can be hashed in
    // parts as long as their order is kept.
    EXPECT_EQ(addToFingerprint(fingerprint("foo"), "bar"), fingerprint("foobar"));
    EXPECT_NE(fingerprint("level\n"), fingerprint("level\r\n"));
}

}  // namespace
