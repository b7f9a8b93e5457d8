/*
 * Exercises the table that links event types to the objects registered for them, mostly through
 * the world manager, and then the event types and key codes as plain values. The InterestTable
 * tests let probes write "name:type" entries into one journal, hand events to onEvent, and compare
 * the journal and the log's messages with the exact rows expected. The managers are singletons, so
 * registrations made through them are shared state within a test. The EventKinds tests need no
 * world and run without the fixture.
 */
#include <memory>
#include <string>
#include <vector>

#include "Event.h"
#include "EventAlarm.h"
#include "EventCollision.h"
#include "EventIn.h"
#include "EventKeyboard.h"
#include "EventMouse.h"
#include "EventOut.h"
#include "EventStep.h"
#include "EventTimer.h"
#include "EventView.h"
#include "GraphicsManager.h"
#include "InputManager.h"
#include "LogManager.h"
#include "Probe.h"
#include "WorldFixture.h"
#include "WorldManager.h"

namespace {

const std::string CAPACITY_PREFIX = "Manager::registerInterest(): Unable to add event '";
const std::string CAPACITY_SUFFIX = "'. At maximum capacity. No more events";

// The whole line as the log holds it, since the tests compare complete messages: "custom" gives
// the prefix, then custom, then the suffix that starts with the closing quote.
std::string capacityLine(const std::string& type) {
    return CAPACITY_PREFIX + type + CAPACITY_SUFFIX;
}

class InterestTable : public WorldFixture {
  protected:
    // The probes get its address and append to it on delivery. Each test has its own fixture
    // object, so each starts with an empty journal.
    Journal journal;
};

// Registration appends without looking for an earlier entry of the same object, so the list is
// first, second, first, and one event walks it in that order.
TEST_F(InterestTable, DeliversToRegisteredObjectsInOrderAndTwiceWhenRegisteredTwice) {
    WorldManager& world = WorldManager::getInstance();
    Probe* first = new Probe("first", &journal);
    Probe* second = new Probe("second", &journal);
    Probe* bystander = new Probe("bystander", &journal);
    ASSERT_EQ(world.registerInterest(first, "ping"), 0);
    ASSERT_EQ(world.registerInterest(second, "ping"), 0);
    ASSERT_EQ(world.registerInterest(first, "ping"), 0);
    ASSERT_EQ(world.registerInterest(bystander, "other"), 0);

    Event ping;
    ping.setType("ping");
    world.onEvent(&ping);
    EXPECT_EQ(journal, (Journal{"first:ping", "second:ping", "first:ping"}));

    // A type nobody asked for reaches nobody and logs nothing.
    Event nobody;
    nobody.setType("nobody");
    world.onEvent(&nobody);
    EXPECT_EQ(journal.size(), 3u);
    EXPECT_TRUE(logMessages().empty());
}

// What findEvent returns is a position in the table, not a lasting handle: it can change whenever
// another type leaves. Code must not keep it across an unregistration.
TEST_F(InterestTable, TypesLeaveTheTableWithTheirLastObjectAndLaterOnesMoveDown) {
    WorldManager& world = WorldManager::getInstance();
    Probe* a = new Probe("a", &journal);
    Probe* b = new Probe("b", &journal);
    world.registerInterest(a, "one");
    world.registerInterest(a, "two");
    world.registerInterest(b, "two");
    world.registerInterest(a, "three");
    ASSERT_EQ(world.findEvent("one"), 0);
    ASSERT_EQ(world.findEvent("two"), 1);
    ASSERT_EQ(world.findEvent("three"), 2);

    // "two" still has b: it stays where it is.
    EXPECT_EQ(world.unregisterInterest(a, "two"), 0);
    EXPECT_EQ(world.findEvent("two"), 1);

    // Here a was the only object under "one", so the type goes with it and the later ones close
    // the gap: "two" from 1 to 0, "three" from 2 to 1.
    EXPECT_EQ(world.unregisterInterest(a, "one"), 0);
    EXPECT_EQ(world.findEvent("one"), -1);
    EXPECT_EQ(world.findEvent("two"), 0);
    EXPECT_EQ(world.findEvent("three"), 1);

    // Registered again, the type joins at the end of the table.
    world.registerInterest(b, "one");
    EXPECT_EQ(world.findEvent("one"), 2);

    // The lists moved with their types.
    Event three;
    three.setType("three");
    world.onEvent(&three);
    Event two;
    two.setType("two");
    world.onEvent(&two);
    // If only the names had moved, each type would now reach the objects of another slot. Only b
    // hears "two", because a left that list above.
    EXPECT_EQ(journal, (Journal{"a:three", "b:two"}));
    EXPECT_TRUE(logMessages().empty());
}

// Both failures return -1, so a caller can't tell them apart by the result. Only the unknown type
// leaves a line in the log.
TEST_F(InterestTable, UnregisterFailures) {
    WorldManager& world = WorldManager::getInstance();
    Probe* a = new Probe("a", &journal);
    Probe* b = new Probe("b", &journal);
    world.registerInterest(a, "known");

    // Not registered for an existing type: -1 and no line.
    EXPECT_EQ(world.unregisterInterest(b, "known"), -1);
    EXPECT_TRUE(logMessages().empty());

    EXPECT_EQ(world.unregisterInterest(a, "unknown"), -1);
    EXPECT_EQ(logMessages(), (std::vector<std::string>{
                                 "Manager::unregisterInterest(): Unable to find event 'unknown'"}));
}

// The limit counts distinct types, not registrations, so a single object is enough to fill the
// table.
TEST_F(InterestTable, HundredTypesAtMost) {
    WorldManager& world = WorldManager::getInstance();
    Probe* a = new Probe("a", &journal);
    for (int i = 0; i < MAX_EVENTS; i++) {
        ASSERT_EQ(world.registerInterest(a, "type" + std::to_string(i)), 0) << i;
    }
    EXPECT_TRUE(logMessages().empty());
    // The world accepts every type, but the table is full.
    EXPECT_EQ(world.registerInterest(a, "one too many"), -1);
    // A refused type must leave no entry behind, not even one without objects.
    EXPECT_EQ(world.findEvent("one too many"), -1);
    // An existing type still takes more objects.
    EXPECT_EQ(world.registerInterest(a, "type7"), 0);
    EXPECT_EQ(logMessages(), (std::vector<std::string>{capacityLine("one too many")}));
}

// A type the manager does not accept ends in the same capacity line as a full table, so that line
// alone does not prove that the table is full.
TEST_F(InterestTable, ManagersThatAcceptNothingRefuseWithTheCapacityLine) {
    Probe* a = new Probe("a", &journal);
    EXPECT_EQ(LogManager::getInstance().registerInterest(a, STEP_EVENT), -1);
    EXPECT_EQ(GraphicsManager::getInstance().registerInterest(a, "custom"), -1);
    // The input manager takes keyboard and mouse only, and says why.
    InputManager& input = InputManager::getInstance();
    EXPECT_EQ(input.registerInterest(a, STEP_EVENT), -1);
    EXPECT_EQ(input.registerInterest(a, KEYBOARD_EVENT), 0);
    EXPECT_EQ(input.registerInterest(a, MOUSE_EVENT), 0);
    // The order matters: the input manager gives its own reason first and the capacity line
    // follows. The two accepted registrations add nothing.
    EXPECT_EQ(logMessages(),
              (std::vector<std::string>{capacityLine("__step__"), capacityLine("custom"),
                                        "InputManager::isValid: Event '__step__' is not recognized",
                                        capacityLine("__step__")}));
    // Undoes the two registrations that succeeded, as the input manager is shared with the other
    // tests.
    input.unregisterInterest(a, KEYBOARD_EVENT);
    input.unregisterInterest(a, MOUSE_EVENT);
}

// The started flag does not say whether the log is open: it is still true after shutDown, and
// startUp succeeds all the same.
TEST_F(InterestTable, StartedFlagSurvivesShutDownAndClearingAnEmptyTableIsHarmless) {
    LogManager& log = LogManager::getInstance();
    EXPECT_TRUE(log.isStarted());
    log.shutDown();
    EXPECT_TRUE(log.isStarted());
    ASSERT_EQ(log.startUp(true), 0);

    WorldManager& world = WorldManager::getInstance();
    world.clearEvents();
    // The second call is the one sure to meet an empty table.
    world.clearEvents();
    EXPECT_EQ(world.findEvent(STEP_EVENT), -1);
    Probe* a = new Probe("a", &journal);
    EXPECT_EQ(world.registerInterest(a, STEP_EVENT), 0);
    // The first type after clearing takes slot 0 again, so the count went back to zero and not
    // just the entries.
    EXPECT_EQ(world.findEvent(STEP_EVENT), 0);
}

// Handlers may change the very list being delivered.
TEST_F(InterestTable, DeliveryWalksTheLiveList) {
    WorldManager& world = WorldManager::getInstance();
    Probe* remover = new Probe("remover", &journal);
    Probe* skipped = new Probe("skipped", &journal);
    Probe* last = new Probe("last", &journal);
    Probe* latecomer = new Probe("latecomer", &journal);
    // The order of registration fixes the positions the walk below depends on: remover 0, skipped
    // 1, last 2.
    for (Probe* p : {remover, skipped, last}) {
        world.registerInterest(p, "ping");
    }
    remover->reaction = [](Probe& self, Event*) {
        // Removing itself shifts the rest down: the next object is skipped.
        WorldManager::getInstance().unregisterInterest(&self, "ping");
    };
    bool added = false;
    last->reaction = [&](Probe&, Event*) {
        // An object appended during the walk is reached in the same walk.
        if (!added) {
            WorldManager::getInstance().registerInterest(latecomer, "ping");
            added = true;
        }
    };
    Event ping;
    ping.setType("ping");
    world.onEvent(&ping);
    // At index 0 remover leaves, so skipped moves to 0 and last to 1. The walk goes on at index 1
    // with last, which appends latecomer at index 2, where the walk finds it next.
    EXPECT_EQ(journal, (Journal{"remover:ping", "last:ping", "latecomer:ping"}));
}

TEST_F(InterestTable, DeliveryStopsWhenItsTypeLeavesTheTable) {
    WorldManager& world = WorldManager::getInstance();
    Probe* only = new Probe("only", &journal);
    Probe* other = new Probe("other", &journal);
    world.registerInterest(only, "first");
    world.registerInterest(other, "second");
    // The second entry gives the test its point: after one delivery the walk would go on at index
    // 1, and with a single entry in the list that moves in it would stop there anyway.
    world.registerInterest(other, "second");
    only->reaction = [](Probe& self, Event*) {
        WorldManager::getInstance().unregisterInterest(&self, "first");
    };
    // The entry of "second" moves into the slot being walked; its objects
    // must not get the "first" event.
    Event first;
    first.setType("first");
    world.onEvent(&first);
    EXPECT_EQ(journal, (Journal{"only:first"}));
    // Shows that "second" really moved from slot 1 into slot 0, the one being walked.
    EXPECT_EQ(world.findEvent("second"), 0);
}

// Equality goes by the whole text: a trailing space or a single capital makes another type.
TEST(EventKinds, ATypeIsTheSameWhateverStringItIsMadeFromAndReadsAsItsText) {
    // Made at run time from pieces, not from the constant's own text.
    const std::string step = std::string("__st") + "ep__";
    EXPECT_TRUE(EventType(step) == STEP_EVENT);
    EXPECT_TRUE(EventType("a custom type") == EventType(std::string("a custom ") + "type"));
    EXPECT_FALSE(EventType("__step__ ") == STEP_EVENT);
    EXPECT_FALSE(EventType("__Step__") == STEP_EVENT);
    EXPECT_TRUE(EventType("") != UNDEFINED_EVENT);
    EXPECT_EQ(STEP_EVENT.getName(), "__step__");
    EXPECT_EQ("mover:" + COLLISION_EVENT, "mover:__collision__");
    Event renamed;
    renamed.setType(step);
    EXPECT_TRUE(renamed.getType() == STEP_EVENT);
}

// The texts are spelled out instead of using the constants, so a change to a constant's text fails
// here. Each constructor is tried, as each has to set the type itself.
TEST(EventKinds, TypeStringsAndDefaults) {
    EXPECT_EQ(Event().getType(), "__undefined__");
    EXPECT_EQ(EventStep().getType(), "__step__");
    EXPECT_EQ(EventCollision().getType(), "__collision__");
    EXPECT_EQ(EventOut().getType(), "__out__");
    EXPECT_EQ(EventIn().getType(), "__in__");
    EXPECT_EQ(EventTimer("t").getType(), "__timer__");
    EXPECT_EQ(EventAlarm().getType(), "__alarm__");
    EXPECT_EQ(EventMouse().getType(), "__mouse__");
    EXPECT_EQ(EventMouse(RIGHT_BUTTON_CLICK, 3, 4).getType(), "__mouse__");
    EXPECT_EQ(EventKeyboard().getType(), "__keyboard__");
    EXPECT_EQ(EventKeyboard(113).getType(), "__keyboard__");
    EXPECT_EQ(EventView().getType(), "__view__");
    EXPECT_EQ(EventView("Score:", 5, true).getType(), "__view__");

    const EventView view;
    EXPECT_EQ(view.getTag(), "__view__");
    EXPECT_EQ(view.getValue(), 0);
    EXPECT_FALSE(view.getDelta());

    const EventCollision empty;
    EXPECT_EQ(empty.getObject1(), nullptr);
    EXPECT_EQ(empty.getObject2(), nullptr);
    EXPECT_EQ(LEFT_BUTTON_CLICK, 0);
    EXPECT_EQ(RIGHT_BUTTON_CLICK, 2);
}

// A key and the code expected for it; the two are equal where the key must pass through unchanged.
struct LowerCaseCase {
    int key;
    int lower;
};

TEST(EventKinds, KeysInLowerCaseChangeOnlyTheLettersAToZ) {
    const LowerCaseCase cases[] = {
        {'A', 'a'},
        {'Q', 'q'},
        {'Z', 'z'},
        {'q', 'q'},
        // The neighbours of the capitals are no letters.
        {'@', '@'},
        {'[', '['},
        {'1', '1'},
        {EventKeyboard::ESCAPE, EventKeyboard::ESCAPE},
        // A key code beyond the characters whose low byte is a capital.
        {EventKeyboard::ARROW_LEFT, EventKeyboard::ARROW_LEFT},
        {'A' + 256, 'A' + 256},
    };
    for (const LowerCaseCase& c : cases) {
        // The static function and the event's own getter must agree. For 'A' + 256, which is 321,
        // the low byte is 65, so a conversion that first narrowed the key to a char would wrongly
        // see a capital.
        EXPECT_EQ(EventKeyboard::toLowerCase(c.key), c.lower) << "key " << c.key;
        EXPECT_EQ(EventKeyboard(c.key).getLowerCaseKey(), c.lower) << "key " << c.key;
    }
}

}  // namespace
