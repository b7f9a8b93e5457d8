/*
 * Tests the on-screen counters and the timers through the world that owns them. Objects are made
 * with new and join the world by themselves; events passed to the world, or steps run with
 * update(), then change them, and the tests read back their values, positions and messages. Two
 * fixtures are used: one looks at object state, the other draws to a curses screen and compares
 * its cells. Frame time and view are shared manager state, so the order in which they are set and
 * objects are made matters.
 */
#include <string>
#include <vector>

#include "Color.h"
#include "CursesFixture.h"
#include "EventStep.h"
#include "EventTimer.h"
#include "EventView.h"
#include "GameManager.h"
#include "LogManager.h"
#include "Probe.h"
#include "Timer.h"
#include "ViewObject.h"
#include "WorldFixture.h"
#include "WorldManager.h"

namespace {

// The journal is handed by pointer to the probes, which write what they hear into it.
class Counters : public WorldFixture {
  protected:
    Journal journal;
};

// The columns fit one sixth, one half and five sixths of the view width, cut to whole cells: for
// 80 that is 13, 40 and 66. A border needs a row of its own, so it moves an upper counter from row
// 0 to 1 and a lower one from 23 to 22.
struct LocationCase {
    ViewObjectLocation location;
    bool border;
    Position expected;
};

TEST_F(Counters, LocationsOnAnEightyByTwentyFourView) {
    const LocationCase cases[] = {
        {UPPER_LEFT, false, Position(13, 0)},
        {UPPER_RIGHT, false, Position(66, 0)},
        {LOWER_RIGHT, false, Position(66, 23)},
        {UPPER_MIDDLE, true, Position(40, 1)},
        {LOWER_LEFT, true, Position(13, 22)},
        {LOWER_MIDDLE, false, Position(40, 23)},
        {static_cast<ViewObjectLocation>(7), true, Position(0, 0)},
    };
    for (const LocationCase& c : cases) {
        ViewObject* counter = new ViewObject("Lives:", 3, c.location, c.border, 2);
        EXPECT_EQ(counter->getPosition(), c.expected)
            << "location " << c.location << (c.border ? " with border" : "");
    }
}

TEST_F(Counters, LocationsFollowTheViewSizeAndTheBorderSetBefore) {
    WorldManager::getInstance().setView(Box(Position(0, 0), 100, 30));
    // The view has to be set first, because the place is worked out on construction: 5 * 100 / 6
    // gives 83, and the last row, 29, less one for the border gives 28.
    ViewObject* counter = new ViewObject("Score:", 0, LOWER_RIGHT, true, 7);
    EXPECT_EQ(counter->getPosition(), Position(83, 28));
    // Changing the border later does not move the counter; placing it again does.
    counter->setBorder(false);
    EXPECT_EQ(counter->getPosition(), Position(83, 28));
    counter->setLocation(UPPER_LEFT);
    EXPECT_EQ(counter->getPosition(), Position(16, 0));
}

TEST_F(Counters, DefaultCounter) {
    ViewObject* counter = new ViewObject();
    EXPECT_EQ(counter->getViewString(), "Default");
    EXPECT_EQ(counter->getValue(), 0);
    EXPECT_TRUE(counter->getBorder());
    EXPECT_EQ(counter->getColor(), WHITE);
    EXPECT_EQ(counter->getPosition(), Position(40, 1));
    EXPECT_EQ(counter->getType(), "ViewObject");
    // The same altitude as MAX_ALTITUDE, so a counter is drawn in the last altitude pass.
    EXPECT_EQ(counter->getAltitude(), 4);
    EXPECT_EQ(counter->getSolidness(), INTANGIBLE);
}

TEST_F(Counters, ViewEventsChangeTheCounterWithTheirLabel) {
    WorldManager& world = WorldManager::getInstance();
    ViewObject* score = new ViewObject("Score:", 5, UPPER_RIGHT, false, 7);
    ViewObject* lives = new ViewObject("Lives:", 3, UPPER_LEFT, false, 7);
    // Starts at 1 so that the default event further down shows its kind: adding 0 would leave 1,
    // setting 0 gives 0.
    ViewObject* plain = new ViewObject("__view__", 1, UPPER_MIDDLE, false, 7);

    // The last argument chooses between adding to the value (true) and replacing it (false): 5 +
    // 10 is 15, then a plain 10.
    EventView add("Score:", 10, true);
    world.onEvent(&add);
    EXPECT_EQ(score->getValue(), 15);
    EventView set("Score:", 10, false);
    world.onEvent(&set);
    EXPECT_EQ(score->getValue(), 10);
    EventView lower("Lives:", -1, true);
    world.onEvent(&lower);
    EXPECT_EQ(lives->getValue(), 2);
    // The label is compared exactly.
    EventView other("score:", 99, false);
    world.onEvent(&other);
    EXPECT_EQ(score->getValue(), 10);
    // A default view event carries the tag "__view__".
    EventView bare;
    world.onEvent(&bare);
    EXPECT_EQ(plain->getValue(), 0);
    EXPECT_EQ(score->getValue(), 10);
    EXPECT_EQ(lives->getValue(), 2);

    // Every view event counts as handled, any other event does not.
    EXPECT_EQ(score->eventHandler(&other), 1);
    EventStep step;
    // The return value tells whether the kind of event is known, not whether the value changed:
    // the event labelled "score:" gave 1 although it left this counter alone.
    EXPECT_EQ(score->eventHandler(&step), 0);
}

// Seconds become whole frames at the frame time, and the extra frames are added: 2000 / 33 gives
// 60, and 1000 / 50 + 5 gives 25. A total of zero or less does not fire: -1000 / 33 + 10 is -20.
struct TimerCase {
    int seconds;
    int frames;
    int frameTime;
    int firesOnStep;  // 0: never
};

TEST_F(Counters, TimersFireOnceAfterTheirCountAndRemoveThemselves) {
    const TimerCase cases[] = {
        {2, 0, 33, 60}, {0, 1, 33, 1}, {1, 5, 50, 25}, {0, 0, 33, 0}, {-1, 10, 33, 0},
    };
    WorldManager& world = WorldManager::getInstance();
    GameManager& game = GameManager::getInstance();
    for (const TimerCase& c : cases) {
        journal.clear();
        game.setFrameTime(c.frameTime);
        Timer* timer = new Timer("t", c.seconds, c.frames);
        EXPECT_EQ(timer->getType(), "");
        // The timer has already turned its seconds into frames. If it read the frame time later,
        // the 50 ms row would fire on step 35 instead of 25.
        game.setFrameTime(33);
        Probe* listener = new Probe("listener", &journal);
        listener->registerInterest(TIMER_EVENT);
        // A line of its own, so that the case's messages do not merge with
        // the same ones of the case before into one counted run.
        LogManager::getInstance().writeLog("case %d", c.firesOnStep);
        // Taken after the case line, so that the comparison below sees just what the run itself
        // logs.
        const std::size_t logBefore = logMessages().size();

        int firedOn = 0;
        // 100 steps go well past the longest count in the table, 60, so a timer still silent at
        // the end is taken as one that does not fire.
        for (int step = 1; step <= 100 && firedOn == 0; step++) {
            update();
            if (listener->count(TIMER_EVENT) > 0) {
                firedOn = step;
            }
        }
        const std::string row = std::to_string(c.seconds) + " s " + std::to_string(c.frames) +
                                " frames at " + std::to_string(c.frameTime) + " ms";
        EXPECT_EQ(firedOn, c.firesOnStep) << row;
        if (c.firesOnStep > 0) {
            EXPECT_EQ(messagesFrom(logMessages(), logBefore),
                      (std::vector<std::string>{"Marking for delete"}))
                << row;
            // Gone at the next update, before it could count another step.
            update();
            EXPECT_FALSE(world.getAllObjects().contains(timer)) << row;
            update(5);
            EXPECT_EQ(listener->count(TIMER_EVENT), 1) << row;
        } else {
            // A timer that did not fire has not marked itself, so it must be removed by hand or it
            // would go on into the next rows.
            world.markForDelete(timer);
        }
        world.markForDelete(listener);
        update();
    }
}

TEST_F(Counters, DefaultTimerAndEveryListenerHearsEveryTimer) {
    std::vector<std::string> heardByFirst;
    std::vector<std::string> heardBySecond;
    Probe* first = new Probe("first", &journal);
    Probe* second = new Probe("second", &journal);
    for (Probe* p : {first, second}) {
        p->registerInterest(TIMER_EVENT);
        // The lambda copies this pointer. A reference to the loop's own variable would dangle once
        // the pass is over.
        std::vector<std::string>* heard = p == first ? &heardByFirst : &heardBySecond;
        p->reaction = [heard](Probe&, Event* e) {
            // The cast relies on the probes having registered for timer events alone.
            heard->push_back(static_cast<EventTimer*>(e)->getTimerLabel());
        };
    }
    Timer* standard = new Timer();
    EXPECT_EQ(standard->getType(), "Timer");
    EXPECT_EQ(standard->getTimerLabel(), "__default_timer__");
    new Timer("short", 0, 2);
    // The default timer is silent through 32 steps and fires on the 33rd, long after the short
    // one.
    update(32);
    EXPECT_EQ(heardByFirst, (std::vector<std::string>{"short"}));
    update();
    EXPECT_EQ(heardByFirst, (std::vector<std::string>{"short", "__default_timer__"}));
    EXPECT_EQ(heardBySecond, heardByFirst);
}

class DrawnCounters : public CursesFixture {};

TEST_F(DrawnCounters, BorderedAndPlainCountersOnScreen) {
    new ViewObject("Score:", 5, UPPER_MIDDLE, true, 3);
    new ViewObject("Score:", 5, LOWER_LEFT, false, 6);
    show();
    // "|Score: 5|" is ten characters centred on column 40.
    EXPECT_EQ(cells(0, 34, 45), " ---------- ");
    EXPECT_EQ(cells(1, 34, 45), " |Score: 5| ");
    EXPECT_EQ(cells(2, 34, 45), " ---------- ");
    EXPECT_EQ(screenCell(35, 0).pair, 3);
    EXPECT_EQ(screenCell(40, 1).pair, 3);
    EXPECT_TRUE(screenCell(44, 2).bold);
    // "Score: 5" centred on column 13, with nothing above or below it.
    EXPECT_EQ(cells(23, 8, 17), " Score: 5 ");
    EXPECT_EQ(screenCell(9, 23).pair, 6);
    EXPECT_EQ(screenRow(22), std::string(80, ' '));
    EXPECT_EQ(screenRow(3), std::string(80, ' '));
}

TEST_F(DrawnCounters, CountersStayOnTheirScreenCellsWhereverTheViewIs) {
    ViewObject* counter = new ViewObject("Lives:", 3, UPPER_LEFT, false, 2);
    WorldManager::getInstance().setView(Box(Position(1000, 300), WIDTH, HEIGHT));
    // The text is built when it is drawn: "Lives: 12" has nine characters, so it starts at 13 - 4
    // = 9 and ends at 17.
    counter->setValue(12);
    show();
    EXPECT_EQ(cells(0, 8, 18), " Lives: 12 ");
}

}  // namespace
