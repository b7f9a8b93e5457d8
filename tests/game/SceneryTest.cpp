/*
 * Tests for a side-scroller's scenery: the skylines, the drifting background pieces, the progress
 * bar with its icon, and the order in which a level builds them. Random scenery is made
 * predictable by seeding the stream, repeating the expected draws with startDraws() and
 * returnDraws(), then seeding again before the real object draws. The helpers must therefore take
 * the same number of draws, in the same order, as the code under test. Objects are driven either
 * by whole frames, which also move them, or by step(), which delivers the step event alone. Tests
 * that run several cases clear the world between them so that no object carries over.
 */
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "Color.h"
#include "EventCollision.h"
#include "EventStep.h"
#include "GameFixture.h"
#include "GraphicsManager.h"
#include "Sprite.h"
#include "Terminal.h"
#include "WorldManager.h"
#include "levels/LevelManager.h"
#include "scenery/Background.h"
#include "scenery/BackgroundSkyline.h"
#include "scenery/ProgressBar.h"
#include "scenery/ProgressBarIcon.h"
#include "screens/GameOver.h"

namespace {

// Row 22, two above the end of a 24-row world.
const int BAR_ROW = 24 - 2;
// Column 100, twenty past the right edge of an 80-column world, so a piece comes back out of
// sight.
const int RETURN_COLUMN = 80 + 20;

// What each draw c = r mod 5 makes of a background piece; -1: the slowdown
// is left as it was.
struct Look {
    const char* label;
    int slowdownAtStart;
    int slowdownOnReturn;
};
// Indexed by the draw c, so the order of the rows matters. The tests look up the expected label
// and slowdown as LOOKS[d.c].
const Look LOOKS[5] = {
    {"background_hover_car2_spr", 12, 4}, {"background_sign_spr", 20, 8},
    {"background_building_spr", -1, -1},  {"background_hover_car_spr", 15, 5},
    {"background_ufo_spr", 15, 5},
};
// Indices into LOOKS for the pieces that tests ask for by name; 0 and 4 appear there as plain
// numbers.
const int SIGN = 1;
const int BUILDING = 2;
const int HOVER_CAR = 3;

// Gives 0 to n - 1. Each call takes one number from the shared random() stream, so an extra or
// missing call shifts every later draw.
long draw(long n) { return random() % n; }

// The random draws a new background makes, in the order it makes them.
struct StartDraws {
    long k, y, x, c;
};
// One draw per statement keeps the order fixed. As arguments of a single function call they could
// be evaluated in any order.
StartDraws startDraws() {
    StartDraws d;
    d.k = draw(10);
    d.y = draw(24);
    d.x = draw(80);
    d.c = draw(5);
    return d;
}

// The random draws of a reappearance, in order.
struct ReturnDraws {
    long c, y, k;
};
// The order is the reverse of a new piece's: the picture first and the speed last. There is no
// draw for x, since a returning piece goes to RETURN_COLUMN.
ReturnDraws returnDraws() {
    ReturnDraws d;
    d.c = draw(5);
    d.y = draw(24);
    d.k = draw(10);
    return d;
}

// A draw of 0 counts as 10, which avoids a division by zero and gives the slowest speed: k = 1
// gives -1.5, k = 9 about -0.17 and k = 0 gives -0.15. The quotient is narrowed to float so that
// tests can compare it exactly with getXVelocity().
float startVelocity(long k) { return static_cast<float>(-1.5 / (k == 0 ? 10 : k)); }
// The same rule with a larger numerator, so returning pieces run from -4.0 at k = 1 to -0.4 at k =
// 0.
float returnVelocity(long k) { return static_cast<float>(-4.0 / (k == 0 ? 10 : k)); }

// A passable mover that counts the collisions it takes part in.
class Probe : public Object {
  public:
    // The box is one cell at the probe's own position, so it can touch something only on the cell
    // it stands on.
    explicit Probe(Position at) {
        setSolidness(PASSABLE);
        setPosition(at);
        setBox(Box(Position(0, 0), 1, 1));
    }
    int eventHandler(Event* event) override {
        if (event->getType() == COLLISION_EVENT) {
            collisions++;
        }
        return 0;
    }
    int collisions = 0;
};

class Scenery : public GameFixture {
  protected:
    // One delivery of the step event, without the movement of an update.
    void step() {
        EventStep event;
        WorldManager::getInstance().onEvent(&event);
    }

    // A background made from the seed, with the draws it should have made.
    Background* backgroundFrom(unsigned seed, StartDraws* expected) {
        srandom(seed);
        *expected = startDraws();
        // Winds the stream back, so the constructor receives the very numbers just recorded in
        // expected.
        srandom(seed);
        return new Background();
    }
};

// ---- Skylines ----

TEST_F(Scenery, SkylinesTakeTurnsWithoutAGap) {
    loadGameSprites();
    // The two centres are one picture width apart: at 40 the first covers columns 0 to 79, and at
    // 120 the second covers 80 to 159. Their equal pace keeps them side by side.
    BackgroundSkyline* first = new BackgroundSkyline(Position(40, 12));
    BackgroundSkyline* second = new BackgroundSkyline(Position(120, 12));
    std::vector<std::string> jumps;
    int previousFirst = 40;
    int previousSecond = 120;
    for (int f = 1; f <= 1601; f++) {
        frame();
        const int a = first->getPosition().getX();
        const int b = second->getPosition().getX();
        ASSERT_GE(a, -40) << "frame " << f;
        ASSERT_GE(b, -40) << "frame " << f;
        // The skylines drift left, so a larger column than in the frame before can only be a jump.
        // Its text records the frame, both columns and where the other skyline stood.
        if (a > previousFirst) {
            jumps.push_back("first@" + std::to_string(f) + ":" + std::to_string(previousFirst) +
                            "->" + std::to_string(a) + " other " + std::to_string(b));
        }
        if (b > previousSecond) {
            jumps.push_back("second@" + std::to_string(f) + ":" + std::to_string(previousSecond) +
                            "->" + std::to_string(b) + " other " + std::to_string(a));
        }
        previousFirst = a;
        previousSecond = b;
        // Every column of the screen shows one of the two.
        for (int column = 0; column < 80; column++) {
            const Box boxA = first->getWorldBox();
            const Box boxB = second->getWorldBox();
            // The right end is exclusive: a box with its corner at 0 and a width of 80 covers
            // columns 0 to 79.
            const bool inA = boxA.getCorner().getX() <= column &&
                             column < boxA.getCorner().getX() + boxA.getHorizontal();
            const bool inB = boxB.getCorner().getX() <= column &&
                             column < boxB.getCorner().getX() + boxB.getHorizontal();
            ASSERT_TRUE(inA || inB) << "column " << column << " uncovered at frame " << f;
        }
    }
    // One column every ten frames: the first reaches -40 after 800 frames and
    // jumps on the next step, the second 800 frames later.
    const std::vector<std::string> expected = {"first@801:-40->120 other 40",
                                               "second@1601:-40->120 other 40"};
    EXPECT_EQ(jumps, expected);
    // Back where they started.
    EXPECT_EQ(first->getPosition(), Position(40, 12));
    EXPECT_EQ(second->getPosition(), Position(120, 12));
}

// The skyline and the city fill a world of any width: the test's skyline
// picture is 80 columns wide.
TEST_F(Scenery, AWiderLevelRepeatsTheSkylineAndTheCityToFillIt) {
    loadGameSprites();
    registerGameLevels();
    startScores("");
    writeLevel("level1", "sof\neof\n");
    struct Width {
        int columns;
        int skylines;
        int pieces;
    };
    // The expected counts follow one skyline for each started 80 columns plus one spare, and three
    // pieces for each started 80 columns. At 81 columns that is 2 + 1 = 3 skylines and 2 * 3 = 6
    // pieces; at 333 it is 5 + 1 = 6 and 5 * 3 = 15.
    for (const Width& w : {Width{80, 2, 3}, Width{81, 3, 6}, Width{200, 4, 9}, Width{333, 6, 15}}) {
        SCOPED_TRACE(w.columns);
        const Box world(Position(0, 0), w.columns, HEIGHT);
        // The boundary and view are set before loading because the number of skylines and pieces
        // depends on the world's width.
        WorldManager::getInstance().setBoundary(world);
        WorldManager::getInstance().setView(world);
        ASSERT_EQ(LevelManager::getInstance().loadLevel(0), 0);
        const std::vector<Object*> skylines = objectsOfType("Background Skyline");
        EXPECT_EQ(skylines.size(), static_cast<std::size_t>(w.skylines));
        EXPECT_EQ(countOfType("Background"), w.pieces);
        // Through two turns of every skyline, every column shows one.
        for (int f = 1; f <= 1700; f++) {
            frame();
            std::vector<bool> covered(w.columns, false);
            for (const Object* skyline : skylines) {
                const Box box = skyline->getWorldBox();
                // The box is cut to the world's columns, since a skyline may stand partly or
                // wholly outside and covered has no entries there.
                for (int x = std::max(0, box.getCorner().getX());
                     x < std::min(w.columns, box.getCorner().getX() + box.getHorizontal()); x++) {
                    covered[x] = true;
                }
            }
            const auto gap = std::find(covered.begin(), covered.end(), false);
            ASSERT_EQ(gap, covered.end())
                << "column " << gap - covered.begin() << " at frame " << f;
        }
    }
}

TEST_F(Scenery, SkylineWithoutItsSpriteStillCyclesAndDrawsNothing) {
    BackgroundSkyline* skyline = new BackgroundSkyline(Position(40, 12));
    // 800 frames take it from 40 to -40 and the next one makes the jump, just as with a picture.
    // The cycle must not depend on the width of a sprite that is missing.
    frame(801);
    EXPECT_EQ(skyline->getPosition(), Position(120, 12));
    EXPECT_EQ(skyline->getSprite(), nullptr);
    EXPECT_FALSE(skyline->getVisible());
}

// ---- Backgrounds ----

TEST_F(Scenery, NewBackgroundTakesItsDrawsInOrder) {
    loadGameSprites();
    struct Case {
        const char* name;
        std::function<bool(const StartDraws&)> wanted;
    };
    // The first five cases cover the pictures with an ordinary k. The last two pin the ends of the
    // speed range and leave the picture to chance.
    const Case cases[] = {
        {"hover car 2", [](const StartDraws& d) { return d.c == 0 && d.k != 0; }},
        {"sign", [](const StartDraws& d) { return d.c == 1 && d.k != 0; }},
        {"building", [](const StartDraws& d) { return d.c == 2 && d.k != 0; }},
        {"hover car", [](const StartDraws& d) { return d.c == 3 && d.k != 0; }},
        {"ufo", [](const StartDraws& d) { return d.c == 4 && d.k != 0; }},
        {"fastest", [](const StartDraws& d) { return d.k == 1; }},
        {"k = 0, slowest", [](const StartDraws& d) { return d.k == 0; }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The predicate takes its draws with startDraws(), so the seed found is one from which a
        // new background will draw the wanted values.
        const unsigned seed = seedWhere([&] { return test.wanted(startDraws()); });
        StartDraws d;
        Background* piece = backgroundFrom(seed, &d);
        EXPECT_EQ(piece->getType(), "Background");
        EXPECT_EQ(piece->getAltitude(), 0);
        EXPECT_EQ(piece->getSolidness(), INTANGIBLE);
        EXPECT_EQ(piece->getXVelocity(), startVelocity(d.k));
        if (d.k == 0) {
            // A literal value checks the k = 0 rule independently of the formula in
            // startVelocity().
            EXPECT_EQ(piece->getXVelocity(), -0.15f);
        }
        EXPECT_EQ(piece->getPosition(), Position(d.x, d.y));
        EXPECT_EQ(spriteLabel(piece), LOOKS[d.c].label);
        const int slowdown = LOOKS[d.c].slowdownAtStart;
        // A building sets no slowdown of its own, so a new one reads 1, while a sign reads 20.
        EXPECT_EQ(piece->getSpriteSlowdown(), slowdown < 0 ? 1 : slowdown);
        EXPECT_TRUE(piece->getVisible());
        WorldManager::getInstance().clear();
    }
}

TEST_F(Scenery, BackgroundWaitsAtColumnMinusTenAndReappearsPastIt) {
    loadGameSprites();
    struct Case {
        int column;
        bool reappears;
    };
    // The two middle cases pin the limit: a piece at -10 still waits, and one at -11 is sent back.
    const Case cases[] = {{0, false}, {-10, false}, {-11, true}, {-30, true}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.column);
        srandom(5);
        Background* piece = new Background();
        const Position before(test.column, 7);
        piece->setPosition(before);
        // Starting from index 1 makes the reset to 0 on a return visible, and shows that a waiting
        // piece keeps its frame.
        piece->setSpriteIndex(1);
        const float velocity = piece->getXVelocity();
        Sprite* sprite = piece->getSprite();

        // The draws are taken once for the expectation, then the stream is wound back for the
        // step. Seeding after construction keeps the constructor's own draws out of it.
        srandom(77);
        const ReturnDraws d = returnDraws();
        srandom(77);
        step();
        if (test.reappears) {
            EXPECT_EQ(piece->getPosition(), Position(RETURN_COLUMN, d.y));
            EXPECT_EQ(spriteLabel(piece), LOOKS[d.c].label);
            EXPECT_EQ(piece->getXVelocity(), returnVelocity(d.k));
            EXPECT_EQ(piece->getSpriteIndex(), 0);
        } else {
            EXPECT_EQ(piece->getPosition(), before);
            EXPECT_EQ(piece->getXVelocity(), velocity);
            EXPECT_EQ(piece->getSprite(), sprite);
            EXPECT_EQ(piece->getSpriteIndex(), 1);
            // Nothing was drawn from the random stream.
            srandom(77);
            // The first number after the seed. If the step below took even one draw, the random()
            // after it would give a later number instead.
            const long next = random();
            srandom(77);
            step();
            EXPECT_EQ(random(), next);
        }
        WorldManager::getInstance().clear();
    }
}

TEST_F(Scenery, ReappearingPieceTakesTheReturnSlowdownAndTheBuildingKeepsItsOwn) {
    loadGameSprites();
    struct Case {
        const char* name;
        int startPiece;
        int returnPiece;
        bool slowest;  // k = 0 on the return
        int slowdown;
    };
    // A building sets no slowdown on its return either, so the value from the piece's earlier look
    // stays: 20 from a sign, 15 from a hover car, or 1 if it was a building from the start.
    const Case cases[] = {
        {"sign to sign", SIGN, SIGN, false, 8},
        {"building to hover car 2", BUILDING, 0, false, 4},
        {"building to hover car", BUILDING, HOVER_CAR, false, 5},
        {"sign to ufo", SIGN, 4, false, 5},
        {"sign to building keeps 20", SIGN, BUILDING, false, 20},
        {"hover car to building keeps 15", HOVER_CAR, BUILDING, false, 15},
        {"building to building keeps 1", BUILDING, BUILDING, false, 1},
        {"returning with k = 0", SIGN, HOVER_CAR, true, 5},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The constructor's four draws and the return's three follow each other in one stream, so
        // a single seed has to satisfy both sets.
        const unsigned seed = seedWhere([&] {
            const StartDraws start = startDraws();
            const ReturnDraws back = returnDraws();
            return start.c == test.startPiece && back.c == test.returnPiece &&
                   (back.k == 0) == test.slowest;
        });
        srandom(seed);
        // The result is dropped on purpose: the call moves the stream past the constructor's four
        // draws, so returnDraws() reads the ones the return will use.
        startDraws();
        const ReturnDraws d = returnDraws();
        srandom(seed);
        Background* piece = new Background();
        // -11 is the first column past the limit, so the very next step brings the piece back.
        piece->setPosition(Position(-11, 3));
        piece->setSpriteIndex(1);
        step();
        EXPECT_EQ(spriteLabel(piece), LOOKS[test.returnPiece].label);
        EXPECT_EQ(piece->getSpriteSlowdown(), test.slowdown);
        EXPECT_EQ(piece->getSpriteIndex(), 0);
        EXPECT_EQ(piece->getPosition(), Position(RETURN_COLUMN, d.y));
        EXPECT_EQ(piece->getXVelocity(), returnVelocity(d.k));
        if (test.slowest) {
            EXPECT_EQ(piece->getXVelocity(), -0.4f);
        }
        WorldManager::getInstance().clear();
    }
}

// The pieces drift off on the left and come back from the right on the step
// after they pass column -10, endlessly.
TEST_F(Scenery, BackgroundsCycleAcrossTheScreen) {
    loadGameSprites();
    srandom(2024);
    std::vector<Background*> pieces;
    for (int i = 0; i < 3; i++) {
        pieces.push_back(new Background());
    }
    std::vector<int> previous;
    for (Background* piece : pieces) {
        previous.push_back(piece->getPosition().getX());
    }
    std::vector<int> returns(3, 0);
    // Long enough for even the slowest piece to return twice: at 0.15 columns a frame it needs
    // about 600 frames to leave from column 79, and then at 0.4 about 280 for each crossing from
    // column 100.
    for (int f = 1; f <= 3000; f++) {
        frame();
        for (int i = 0; i < 3; i++) {
            const int x = pieces[i]->getPosition().getX();
            // Velocities are negative, so x can grow only through a return.
            if (x > previous[i]) {
                SCOPED_TRACE("piece " + std::to_string(i) + " frame " + std::to_string(f));
                EXPECT_LT(previous[i], -10);
                // Back at W + 20, less at most this update's move of four.
                EXPECT_GE(x, RETURN_COLUMN - 4);
                EXPECT_LE(x, RETURN_COLUMN);
                returns[i]++;
            } else {
                // A piece that did not return must have been at -10 or further right the frame
                // before; otherwise it missed the step that should have brought it back.
                ASSERT_GE(previous[i], -10) << "piece " << i << " stayed past -10 at frame " << f;
            }
            previous[i] = x;
        }
    }
    for (int i = 0; i < 3; i++) {
        EXPECT_GE(returns[i], 2) << "piece " << i;
    }
}

TEST_F(Scenery, DifferentSeedsGiveDifferentScenery) {
    loadGameSprites();
    // Where each piece is, how fast it goes and what it shows, at the start
    // and after some returns.
    auto scenery = [this](unsigned seed) {
        // Pieces left over from an earlier call would draw from the same stream on their returns
        // and change what this seed gives.
        WorldManager::getInstance().clear();
        srandom(seed);
        std::vector<Background*> pieces;
        for (int i = 0; i < 3; i++) {
            pieces.push_back(new Background());
        }
        std::vector<std::string> seen;
        for (int round = 0; round < 2; round++) {
            for (Background* piece : pieces) {
                seen.push_back(std::to_string(piece->getPosition().getX()) + "," +
                               std::to_string(piece->getPosition().getY()) + " " +
                               std::to_string(piece->getXVelocity()) + " " + spriteLabel(piece));
            }
            // Even the slowest start leaves the screen within about 600 frames, so the second
            // round sees each piece after at least one return.
            frame(1500);
        }
        return seen;
    };
    const std::vector<std::string> one = scenery(1);
    const std::vector<std::string> two = scenery(2);
    EXPECT_NE(one, two);
    // The same seed must give the same scenery again; otherwise the difference between seeds 1 and
    // 2 would prove nothing.
    EXPECT_EQ(scenery(1), one);
}

TEST_F(Scenery, BackgroundWithoutItsSpritesStillCyclesAndDrawsNothing) {
    srandom(3);
    Background* piece = new Background();
    EXPECT_EQ(piece->getSprite(), nullptr);
    EXPECT_FALSE(piece->getVisible());
    piece->setPosition(Position(-11, 4));
    frame();
    EXPECT_GE(piece->getPosition().getX(), RETURN_COLUMN - 4);
    EXPECT_EQ(piece->getSprite(), nullptr);
    frame(2000);  // further returns, still without a picture
    EXPECT_EQ(piece->getSprite(), nullptr);
    EXPECT_FALSE(piece->getVisible());
}

TEST_F(Scenery, PieceReturningAsAMissingSpriteDrawsNothing) {
    // The sign is the one picture loaded, so a piece that turns into a hover car finds none.
    loadTestSprite("background_sign_spr", 2, 3, 2);
    const unsigned seed =
        seedWhere([] { return startDraws().c == SIGN && returnDraws().c == HOVER_CAR; });
    srandom(seed);
    Background* piece = new Background();
    ASSERT_EQ(spriteLabel(piece), "background_sign_spr");
    piece->setPosition(Position(-11, 4));
    step();
    // The sign's picture must go as well, or the piece would come back showing its old look.
    EXPECT_EQ(piece->getSprite(), nullptr);
    EXPECT_EQ(piece->getPosition().getX(), RETURN_COLUMN);
    // In view for five draws: with a picture at the hover car's slowdown of
    // 5 its animation would have moved on.
    piece->setPosition(Position(40, 12));
    frame(5);
    EXPECT_EQ(piece->getSpriteIndex(), 0);
}

// ---- Progress bar and icon ----

// The steps until the level end reaches the tank on the game's first level
// and on its others (their ends lie further off).
const int FIRST_LEVEL_STEPS = 2728;
const int OTHER_LEVEL_STEPS = 3272;

// The icon has 49 columns to go, from 2 to 51, and the expected values fit 2 + 49 * step / steps
// rounded down. With 2728 steps, 49 * 55 = 2695 is still too little and 49 * 56 = 2744 gives
// column 3; with 3272 steps the first move comes at 67.
TEST_F(Scenery, IconReachesTheEndOfTheBarInTheStepTheLevelEnds) {
    loadGameSprites();
    struct Case {
        int steps;      // until the level end reaches the tank
        int firstMove;  // the first step that shows column 3
    };
    const Case cases[] = {
        // As the game's levels always moved: first after 56 and 67 frames.
        {FIRST_LEVEL_STEPS, 56},
        {OTHER_LEVEL_STEPS, 67},
        // A made-up level of a column a step, and one that ends at once.
        {49, 1},
        {1, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.steps);
        ProgressBarIcon* icon = new ProgressBarIcon(test.steps);
        EXPECT_EQ(icon->getPosition(), Position(2, BAR_ROW));
        frame(test.firstMove - 1);
        EXPECT_EQ(icon->getPosition(), Position(2, BAR_ROW));
        frame();
        EXPECT_GE(icon->getPosition().getX(), 3);
        // Stops one step short of the end, where the icon must still be one column short, at 50. A
        // level of a single step has no such moment: its first step already reached 51.
        frame(test.steps - test.firstMove - 1);
        if (test.steps > 1) {
            EXPECT_EQ(icon->getPosition(), Position(50, BAR_ROW));
            frame();
        }
        EXPECT_EQ(icon->getPosition(), Position(51, BAR_ROW));
        // Further steps must not carry the icon beyond the bar's last column.
        frame(1000);
        EXPECT_EQ(icon->getPosition(), Position(51, BAR_ROW));
        WorldManager::getInstance().clear();
    }
}

TEST_F(Scenery, IconOfALevelWithoutAnEndStaysAtColumnTwo) {
    loadGameSprites();
    // With zero steps there is no share of the way to work out, so the icon must neither move nor
    // jump to the end.
    ProgressBarIcon* icon = new ProgressBarIcon(0);
    frame(500);
    EXPECT_EQ(icon->getPosition(), Position(2, BAR_ROW));
}

TEST_F(Scenery, IconStopsWhenTheGameIsOver) {
    loadGameSprites();
    ProgressBarIcon* icon = new ProgressBarIcon(FIRST_LEVEL_STEPS);
    frame(55);  // one frame short of its first move
    new GameOver();
    // Without the stop the icon would have reached column 11 by step 555: 49 * 555 / 2728 is 9,
    // rounded down.
    frame(500);
    EXPECT_EQ(icon->getPosition(), Position(2, BAR_ROW));

    // Removes the first GameOver too, so the second icon starts in a game that is still running.
    WorldManager::getInstance().clear();
    icon = new ProgressBarIcon(OTHER_LEVEL_STEPS);
    frame(300);
    const Position reached = icon->getPosition();
    // 49 * 300 / 3272 is 4, rounded down, which puts the icon at 2 + 4 = 6.
    EXPECT_EQ(reached, Position(6, BAR_ROW));
    new GameOver();
    frame(500);
    EXPECT_EQ(icon->getPosition(), reached);
}

TEST_F(Scenery, BarStandsCentredOnColumnTwentySeven) {
    loadGameSprites();
    ProgressBar* bar = new ProgressBar();
    frame(10);
    // With a width of 50, a centre at 27 puts the bar on columns 2 to 51, the same range the icon
    // travels.
    EXPECT_EQ(bar->getPosition(), Position(27, BAR_ROW));
    EXPECT_EQ(bar->getSpriteSlowdown(), 0);
    EXPECT_EQ(spriteLabel(bar), "progress_bar_spr");
}

// The bar says where it ends, beside it: the word covers none of its cells.
TEST_F(Scenery, BarIsLabelledAfterItsEnd) {
    CursesTerminal terminal;
    loadGameSprites();  // a bar of 50 x's, in white
    new ProgressBar();
    WorldManager::getInstance().draw();
    GraphicsManager::getInstance().swapBuffers();
    const std::string row = screenRow(BAR_ROW);
    EXPECT_EQ(row.substr(0, 2), "  ");
    EXPECT_EQ(row.substr(2, 50), std::string(50, 'x'));
    // The bar's last cell is column 51, so a blank stands at 52 and the word starts at 53, the
    // cell whose colour is checked next.
    EXPECT_EQ(row.substr(52, 8), " finish ");
    EXPECT_EQ(screenCell(53, BAR_ROW).pair, WHITE);
}

// The bar and icon normally stand on BAR_ROW. Without a sprite each must log its warning and stay
// at (0, 0), neither drawn nor able to collide.
TEST_F(Scenery, MissingBarOrIconSpriteLeavesAnInertObject) {
    struct Case {
        const char* label;
        std::function<Object*()> make;
        const char* warning;
    };
    const Case cases[] = {
        {"progress_bar_spr", [] { return new ProgressBar(); },
         "ProgressBar::ProgressBar(): Warning! Sprite 'progress_bar_spr' not found"},
        {"progress_bar_icon_spr", [] { return new ProgressBarIcon(FIRST_LEVEL_STEPS); },
         "ProgressBarIcon::ProgressBarIcon(): Warning! Sprite 'progress_bar_icon_spr' not found"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.label);
        Object* inert = test.make();
        EXPECT_TRUE(logged(test.warning));
        // Something passing over the cell it was left on meets nothing.
        Probe* probe = new Probe(Position(1, 0));
        probe->setXVelocity(-1);
        frame(200);
        EXPECT_EQ(inert->getSprite(), nullptr);
        EXPECT_FALSE(inert->getVisible());
        EXPECT_EQ(inert->getType(), "");
        EXPECT_EQ(inert->getPosition(), Position(0, 0));
        EXPECT_EQ(probe->collisions, 0);
        // Proves that the probe really went past column 0; otherwise a count of no collisions
        // would mean little.
        EXPECT_LT(probe->getPosition().getX(), 0);
        WorldManager::getInstance().clear();
    }
}

// ---- The level's scenery ----

TEST_F(Scenery, LevelBuildsItsSceneryInOrder) {
    loadGameSprites();
    registerGameLevels();
    startScores("level1:0\r\nlevel2:0\r\n");
    writeLevel("level2", "sof\nstart\ne|\nend\neof\n");
    ASSERT_EQ(LevelManager::getInstance().loadLevel("level2"), 0);

    std::vector<Object*> order;
    const ObjectList all = WorldManager::getInstance().getAllObjects();
    for (int i = 0; i < all.getCount(); i++) {
        order.push_back(all.getObject(i));
    }
    // The scenery is expected right after the last wall in the list, so its index is the base for
    // the checks below.
    int lastWall = -1;
    for (int i = 0; i < static_cast<int>(order.size()); i++) {
        if (order[i]->getType() == "Wall") {
            lastWall = i;
        }
    }
    ASSERT_GE(lastWall, 0);
    // The eight objects checked sit at lastWall + 1 to lastWall + 8, so the list needs at least
    // lastWall + 9 entries.
    ASSERT_GE(static_cast<int>(order.size()), lastWall + 9);
    struct Expected {
        const char* type;
        int altitude;
    };
    const Expected expected[] = {
        {"Background Skyline", 0}, {"Background Skyline", 0}, {"Progress Bar", 1},
        {"Progress Bar Icon", 1},  {"Background", 0},         {"Background", 0},
        {"Background", 0},         {"LevelEnd", 1},
    };
    for (int i = 0; i < 8; i++) {
        Object* object = order[lastWall + 1 + i];
        SCOPED_TRACE(i);
        EXPECT_EQ(object->getType(), expected[i].type);
        EXPECT_EQ(object->getAltitude(), expected[i].altitude);
        // The solidness check leaves out the last object, the LevelEnd, which has to meet the
        // tank.
        if (i < 7) {
            EXPECT_EQ(object->getSolidness(), INTANGIBLE);
        }
    }
    EXPECT_EQ(order[lastWall + 1]->getPosition(), Position(40, 12));
    EXPECT_EQ(order[lastWall + 2]->getPosition(), Position(120, 12));
    EXPECT_EQ(order[lastWall + 3]->getPosition(), Position(27, BAR_ROW));
    Object* icon = order[lastWall + 4];
    EXPECT_EQ(icon->getPosition(), Position(2, BAR_ROW));
    EXPECT_EQ(countOfType("Background"), 3);
    EXPECT_EQ(countOfType("Background Skyline"), 2);

    // The icon was given the level's length: the marker (one column wide)
    // meets the tank's right edge, column 9 for the test's tank, moving a
    // column every second step.
    const int steps = 2 * (order[lastWall + 8]->getPosition().getX() - 9);
    // A marker at column 109, for example, would give 2 * (109 - 9) = 200 steps: the icon stands
    // at 50 after 199 and at 51 after the last. An icon given a different length would miss one of
    // the two columns.
    frame(steps - 1);
    EXPECT_EQ(icon->getPosition(), Position(50, BAR_ROW));
    frame();
    EXPECT_EQ(icon->getPosition(), Position(51, BAR_ROW));
}

}  // namespace
