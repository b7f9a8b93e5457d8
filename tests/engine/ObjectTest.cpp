/*
 * Tests objects from the lists that hold them up to their sprites: list order and capacity,
 * iteration over a changing list, registration for events, altitude, velocity and animation. A new
 * probe joins the world by itself, so the tests place probes, run update or draw, and read back
 * positions, indices, journal entries and log lines. Log checks compare every message of the test
 * so far, so an unexpected line fails them as surely as a missing one. SpriteObjects adds three
 * small sprites to the common fixture.
 */
#include <string>
#include <vector>

#include "EventCollision.h"
#include "EventKeyboard.h"
#include "EventMouse.h"
#include "EventStep.h"
#include "InputManager.h"
#include "Object.h"
#include "ObjectList.h"
#include "ObjectListIterator.h"
#include "Probe.h"
#include "ResourceManager.h"
#include "Sprite.h"
#include "WorldFixture.h"
#include "WorldManager.h"

namespace {

// Compared with whole log messages, so they must match the list's own wording to the letter.
const std::string LIST_FULL = "ObjectList::insert: Can't add object because list is full";
const std::string LIST_EMPTY = "ObjectList::remove: Nothing to remove! List is empty.";

class Objects : public WorldFixture {
  protected:
    // Shared by the probes of one test, which are given its address.
    Journal journal;
};

// The objects of a list, walked forward with an iterator.
std::vector<Object*> forwardWalk(const ObjectList& list) {
    std::vector<Object*> seen;
    ObjectListIterator it = list.createIterator();
    for (it.first(); !it.isDone(); it.next()) {
        seen.push_back(it.currentObject());
    }
    return seen;
}

// The list is a plain sequence: the same object may stand in it more than once, and contains stays
// true until its last occurrence is gone.
TEST_F(Objects, ListKeepsOrderDuplicatesAndCapacity) {
    Probe* a = new Probe("a", &journal);
    Probe* b = new Probe("b", &journal);
    Probe* c = new Probe("c", &journal);
    ObjectList list;
    EXPECT_TRUE(list.isEmpty());
    for (Object* o : std::vector<Object*>{a, b, a, c}) {
        ASSERT_EQ(list.insert(o), 0);
    }
    // Only the first occurrence goes; the rest keep their order.
    EXPECT_EQ(list.remove(a), 0);
    EXPECT_EQ(forwardWalk(list), (std::vector<Object*>{b, a, c}));
    EXPECT_TRUE(list.contains(a));

    // Copies are values: changing one leaves the other alone.
    ObjectList copy = list;
    copy.remove(b);
    EXPECT_EQ(list.getCount(), 3);
    EXPECT_EQ(copy.getCount(), 2);
    copy = list;
    EXPECT_EQ(forwardWalk(copy), (std::vector<Object*>{b, a, c}));

    // Not there: -1, no line. Empty: -1 with the line.
    Probe* absent = new Probe("absent", &journal);
    EXPECT_EQ(list.remove(absent), -1);
    EXPECT_TRUE(logMessages().empty());
    list.clear();
    EXPECT_TRUE(list.isEmpty());
    EXPECT_FALSE(list.contains(a));
    EXPECT_EQ(list.remove(a), -1);
    EXPECT_EQ(logMessages(), (std::vector<std::string>{LIST_EMPTY}));

    // As duplicates are allowed, one probe can fill the list. It has to be empty at this point, or
    // an insert would be refused before MAX_OBJECTS is reached.
    for (int i = 0; i < MAX_OBJECTS; i++) {
        ASSERT_EQ(list.insert(c), 0);
    }
    EXPECT_TRUE(list.isFull());
    EXPECT_EQ(list.insert(a), -1);
    // The refused insert changes nothing: the count stays at the limit and a is not in the list.
    EXPECT_EQ(list.getCount(), MAX_OBJECTS);
    EXPECT_FALSE(list.contains(a));
    EXPECT_EQ(logMessages(), (std::vector<std::string>{LIST_EMPTY, LIST_FULL}));
}

// Differs from remove only where an object occurs twice: from a, b, a, c it takes the a at index 2
// and leaves a, b, c, where remove would leave b, a, c.
TEST_F(Objects, RemovingFromTheEndTakesTheLastOccurrence) {
    Probe* a = new Probe("a", &journal);
    Probe* b = new Probe("b", &journal);
    Probe* c = new Probe("c", &journal);
    ObjectList list;
    EXPECT_EQ(list.removeFromEnd(a), -1);
    EXPECT_EQ(logMessages(), (std::vector<std::string>{LIST_EMPTY}));
    for (Object* o : std::vector<Object*>{a, b, a, c}) {
        list.insert(o);
    }
    EXPECT_EQ(list.removeFromEnd(a), 0);
    EXPECT_EQ(forwardWalk(list), (std::vector<Object*>{a, b, c}));
    EXPECT_EQ(list.removeFromEnd(c), 0);
    EXPECT_EQ(list.removeFromEnd(a), 0);
    EXPECT_EQ(forwardWalk(list), (std::vector<Object*>{b}));
    EXPECT_EQ(list.removeFromEnd(a), -1);
    // The one message is that of the call on the empty list at the start; the failed removal from
    // a list that still holds b adds none.
    EXPECT_EQ(logMessages().size(), 1u) << "not there: no line";
}

TEST_F(Objects, IteratorWalksTheLiveListBothWays) {
    Probe* a = new Probe("a", &journal);
    Probe* b = new Probe("b", &journal);
    Probe* c = new Probe("c", &journal);
    ObjectList list;
    // Made while the list is empty, yet it sees the objects inserted later: it refers to the list
    // and holds no copy, so the list must outlive it.
    ObjectListIterator it = list.createIterator();
    // Empty list: null wherever the index points.
    EXPECT_EQ(it.currentObject(), nullptr);
    EXPECT_TRUE(it.isDone());
    // On an empty list last() lands before the start, so a backward loop that tests isNegative()
    // ends without a pass.
    it.last();
    EXPECT_TRUE(it.isNegative());
    EXPECT_EQ(it.currentObject(), nullptr);

    list.insert(a);
    list.insert(b);
    list.insert(c);
    std::vector<Object*> backward;
    for (it.last(); !it.isNegative(); it.prev()) {
        backward.push_back(it.currentObject());
    }
    EXPECT_EQ(backward, (std::vector<Object*>{c, b, a}));
    EXPECT_EQ(it.currentObject(), nullptr);  // after prev() from index 0

    // Removing the current object while walking skips the one after it.
    std::vector<Object*> seen;
    for (it.first(); !it.isDone(); it.next()) {
        seen.push_back(it.currentObject());
        if (it.currentObject() == a) {
            // With a gone from index 0, b slides into its place and next() moves on to index 1,
            // which now holds c. A loop that removes as it walks forward therefore misses objects.
            list.remove(a);
        }
    }
    EXPECT_EQ(seen, (std::vector<Object*>{a, c}));
}

// The constructor enters the object in the world, in order of creation, so no test has to insert
// its probes. Visibility comes later, with a sprite.
TEST_F(Objects, NewObjectsJoinTheWorldInvisibleAndLeaveItWhenDeleted) {
    Probe* a = new Probe("a", &journal);
    Probe* b = new Probe("b", &journal);
    EXPECT_EQ(forwardWalk(WorldManager::getInstance().getAllObjects()),
              (std::vector<Object*>{a, b}));
    EXPECT_FALSE(a->getVisible());
    EXPECT_EQ(a->getPosition(), Position(0, 0));
    EXPECT_EQ(a->getBox().getHorizontal(), 0);
    EXPECT_EQ(a->getSpriteSlowdown(), 1);
    EXPECT_EQ(a->getXVelocity(), 0);

    // The destructor takes the object out of the world and of every table.
    a->registerInterest(STEP_EVENT);
    // Goes to the input manager's table while the other two go to the world's, so the destructor
    // has to clean up in both.
    a->registerInterest(KEYBOARD_EVENT);
    a->registerInterest("custom");
    WorldManager::getInstance().markForDelete(a);
    // The object is looked for again only after an update, the point by which a marked object must
    // be gone.
    update();
    EXPECT_EQ(forwardWalk(WorldManager::getInstance().getAllObjects()), (std::vector<Object*>{b}));
    EXPECT_EQ(WorldManager::getInstance().findEvent(STEP_EVENT), -1);
    EXPECT_EQ(WorldManager::getInstance().findEvent("custom"), -1);
    EXPECT_EQ(InputManager::getInstance().findEvent(KEYBOARD_EVENT), -1);
    // A key event now would reach the deleted object if the input manager still held its pointer.
    pressKey('x');
    update();
    EXPECT_TRUE(logMessages().empty());
}

// An object picks the manager by the type: keyboard and mouse go to the input manager, and the
// step event and custom types go to the world manager.
TEST_F(Objects, RegistrationGoesToTheRightManager) {
    Probe* p = new Probe("p", &journal);
    WorldManager& world = WorldManager::getInstance();
    InputManager& input = InputManager::getInstance();
    EXPECT_EQ(p->registerInterest(KEYBOARD_EVENT), 0);
    EXPECT_EQ(p->registerInterest(MOUSE_EVENT), 0);
    EXPECT_EQ(p->registerInterest(STEP_EVENT), 0);
    EXPECT_EQ(p->registerInterest("my own event"), 0);
    // Only found or not found matters here, as the position depends on what else is in the table;
    // -1 means not found.
    EXPECT_GE(input.findEvent(KEYBOARD_EVENT), 0);
    EXPECT_GE(input.findEvent(MOUSE_EVENT), 0);
    EXPECT_EQ(world.findEvent(KEYBOARD_EVENT), -1);
    EXPECT_GE(world.findEvent(STEP_EVENT), 0);
    EXPECT_GE(world.findEvent("my own event"), 0);
    EXPECT_EQ(input.findEvent(STEP_EVENT), -1);

    EXPECT_EQ(p->unregisterInterest(KEYBOARD_EVENT), 0);
    EXPECT_EQ(input.findEvent(KEYBOARD_EVENT), -1);
    EXPECT_TRUE(logMessages().empty());
}

// Collision, out and in events reach an object without any registration, so asking for them is
// refused in both directions.
TEST_F(Objects, AutomaticEventsCannotBeRegisteredButStillArrive) {
    Probe* mover = new Probe("mover", &journal, BLOCKING);
    Probe* wall = new Probe("wall", &journal, BLOCKING);
    mover->place(10, 10);
    wall->place(11, 10);
    for (const char* type : {"__collision__", "__out__", "__in__"}) {
        EXPECT_EQ(mover->registerInterest(type), -1) << type;
        EXPECT_EQ(mover->unregisterInterest(type), -1) << type;
    }
    // Three lines for six refused calls: unregistering returns -1 without a message.
    EXPECT_EQ(logMessages(),
              (std::vector<std::string>{
                  "Object::registerInterest(): Can't register for event '__collision__', because "
                  "it is handled automatically",
                  "Object::registerInterest(): Can't register for event '__out__', because it is "
                  "handled automatically",
                  "Object::registerInterest(): Can't register for event '__in__', because it is "
                  "handled automatically"}));
    // The two stood side by side at x 10 and 11; this step puts mover on the cell of wall, and
    // both are BLOCKING.
    WorldManager::getInstance().moveObject(mover, Position(11, 10));
    EXPECT_EQ(mover->count(COLLISION_EVENT), 1);
}

// The limit counts the registrations an object has ever made, not those in force. One that
// registers and unregisters again and again runs out of room after MAX_OBJ_EVENTS rounds.
TEST_F(Objects, FiftyRegistrationsPerObjectEvenAfterUnregistering) {
    Probe* p = new Probe("Counter", &journal);
    for (int i = 0; i < MAX_OBJ_EVENTS; i++) {
        ASSERT_EQ(p->registerInterest(STEP_EVENT), 0) << i;
    }
    // Unregistering does not free a record entry.
    EXPECT_EQ(p->unregisterInterest(STEP_EVENT), 0);
    EXPECT_EQ(p->registerInterest(STEP_EVENT), -1);
    EXPECT_EQ(logMessages(), (std::vector<std::string>{
                                 "Object::registerInterest(): Unable to add event to object of "
                                 "type 'Counter'. No more room"}));
    // 49 registrations remain in the list: one step reaches it 49 times.
    update();
    EXPECT_EQ(p->count(STEP_EVENT), MAX_OBJ_EVENTS - 1);
}

// A refusal by the manager is logged twice: first the manager names the event, then the object
// adds its own type.
TEST_F(Objects, RefusedRegistrationNamesEventAndType) {
    Probe* p = new Probe("Gadget", &journal);
    WorldManager& world = WorldManager::getInstance();
    for (int i = 0; i < MAX_EVENTS; i++) {
        // Registered with the manager directly. Through p itself the object's own limit of
        // MAX_OBJ_EVENTS would be met before the table is full, with another message.
        world.registerInterest(p, "filler" + std::to_string(i));
    }
    EXPECT_EQ(p->registerInterest("one more"), -1);
    EXPECT_EQ(logMessages(),
              (std::vector<std::string>{
                  "Manager::registerInterest(): Unable to add event 'one more'. At maximum "
                  "capacity. No more events",
                  "Object::registerInterest(): Unable to register event 'one more' to object of "
                  "type 'Gadget'"}));
    // Takes the filler types out of the world manager's table again.
    world.clearEvents();
}

// Both ends, 0 and 4, are allowed. A refused value is not clamped: the altitude stays at 3 after 5
// and -1.
TEST_F(Objects, AltitudeRange) {
    Probe* p = new Probe("p", &journal);
    ASSERT_EQ(p->setAltitude(3), 0);
    EXPECT_EQ(p->setAltitude(5), -1);
    EXPECT_EQ(p->setAltitude(-1), -1);
    EXPECT_EQ(p->getAltitude(), 3);
    EXPECT_EQ(p->setAltitude(0), 0);
    EXPECT_EQ(p->getAltitude(), 0);
    EXPECT_EQ(p->setAltitude(4), 0);
    EXPECT_EQ(p->getAltitude(), 4);
    EXPECT_EQ(logMessages(),
              (std::vector<std::string>{
                  "Object::setAltitude: Can't set altitude to 5, it's out of range [0, 4]",
                  "Object::setAltitude: Can't set altitude to -1, it's out of range [0, 4]"}));
}

struct VelocityCase {
    float velocity;
    std::vector<int> cells;  // returned by successive steps from a fresh countdown
};

// What is left of a cell carries over to the next step. At 0.3 the sum reaches 1.2 on the fourth
// step, giving one cell and leaving 0.2, so the next comes three steps later at 1.1. Negative
// velocities mirror the positive ones.
TEST_F(Objects, VelocityStepsAccumulateFractions) {
    const VelocityCase cases[] = {
        {1.0f, {1, 1, 1, 1}},    {0.5f, {0, 1, 0, 1, 0, 1}}, {0.25f, {0, 0, 0, 1, 0, 0, 0, 1}},
        {2.0f, {2, 2, 2}},       {1.5f, {1, 2, 1, 2, 1, 2}}, {0.3f, {0, 0, 0, 1, 0, 0, 1}},
        {-0.5f, {0, -1, 0, -1}}, {-1.5f, {-1, -2, -1, -2}},  {0.0f, {0, 0, 0}},
    };
    for (const VelocityCase& c : cases) {
        // A new probe for each row, so no fraction is left over from the row before.
        Probe* p = new Probe("p", &journal);
        p->setXVelocity(c.velocity);
        p->setYVelocity(c.velocity);
        std::vector<int> xs;
        std::vector<int> ys;
        for (std::size_t i = 0; i < c.cells.size(); i++) {
            xs.push_back(p->performXVelocityStep());
            // Called in turn with the x step on the same probe: each axis must keep its own
            // countdown, or the two rows would disturb each other.
            ys.push_back(p->performYVelocityStep());
        }
        EXPECT_EQ(xs, c.cells) << "x velocity " << c.velocity;
        EXPECT_EQ(ys, c.cells) << "y velocity " << c.velocity;
    }
}

TEST_F(Objects, SettingAVelocityRestartsItsCountdown) {
    Probe* steady = new Probe("steady", &journal);
    steady->registerInterest(STEP_EVENT);
    // Sets the value it already has. The call itself restarts the countdown, so at 0.5, which
    // needs two steps for a cell, the object never gets to move.
    steady->reaction = [](Probe& self, Event*) { self.setXVelocity(0.5f); };
    steady->setXVelocity(0.5f);
    Probe* moving = new Probe("moving", &journal);
    moving->setXVelocity(0.5f);
    moving->setYVelocity(-1.0f);
    moving->setPosition(Position(10, 10));
    update(10);
    EXPECT_EQ(steady->getPosition(), Position(0, 0));
    // Both axes step every frame.
    EXPECT_EQ(moving->getPosition(), Position(15, 0));
}

// The numbers given for a sprite are its frames, its width and its height. A failed load ends the
// set-up, and the test body is then not run.
class SpriteObjects : public Objects {
  protected:
    void SetUp() override {
        Objects::SetUp();
        ASSERT_EQ(loadTestSprite("five_by_three", 1, 5, 3), 0);
        ASSERT_EQ(loadTestSprite("four_by_two", 2, 4, 2), 0);
        ASSERT_EQ(loadTestSprite("two_frames", 2, 1, 1), 0);
    }
    Sprite* sprite(const std::string& label) {
        return ResourceManager::getInstance().getSprite(label);
    }
};

// The corner is relative to the object for getBox and in world coordinates for getWorldBox.
void expectBox(const Box& box, Position corner, int width, int height) {
    EXPECT_EQ(box.getCorner(), corner);
    EXPECT_EQ(box.getHorizontal(), width);
    EXPECT_EQ(box.getVertical(), height);
}

TEST_F(SpriteObjects, SetSpriteSizesTheBoxAndShowsTheObject) {
    Probe* p = new Probe("p", &journal);
    p->setSprite(sprite("five_by_three"), true);
    EXPECT_TRUE(p->getVisible());
    // Centred is the default, and the corner is minus half of each size, rounded toward zero: 5 /
    // 2 gives 2 and 3 / 2 gives 1.
    expectBox(p->getBox(), Position(-2, -1), 5, 3);
    p->setPosition(Position(10, 7));
    // The same box moved by the position: 10 - 2 and 7 - 1.
    expectBox(p->getWorldBox(), Position(8, 6), 5, 3);

    // The centred flag is read only when a sprite is set with its box.
    p->setCentered(false);
    expectBox(p->getBox(), Position(-2, -1), 5, 3);
    p->setSprite(sprite("four_by_two"), true);
    expectBox(p->getBox(), Position(0, 0), 4, 2);
    p->setCentered(true);
    p->setSprite(sprite("four_by_two"), true);
    // The corner equals that of the five by three sprite, because its halves round down to the
    // same 2 and 1; the sizes tell the two boxes apart.
    expectBox(p->getBox(), Position(-2, -1), 4, 2);

    // Without setBox the box stays, and a hidden object shows again.
    p->setVisible(false);
    p->setSprite(sprite("five_by_three"), false);
    expectBox(p->getBox(), Position(-2, -1), 4, 2);
    EXPECT_TRUE(p->getVisible());
    // A null sprite leaves the box alone.
    p->setSprite(nullptr, true);
    expectBox(p->getBox(), Position(-2, -1), 4, 2);
}

// The sprite indices shown by successive draws.
std::vector<int> shownIndices(Object* object, int draws) {
    // Reads the index before each draw, as the draw may advance it, so the first entry is the
    // index the caller set. The animation goes on from one call to the next.
    std::vector<int> shown;
    for (int i = 0; i < draws; i++) {
        shown.push_back(object->getSpriteIndex());
        object->draw();
    }
    return shown;
}

TEST_F(SpriteObjects, AnimationAdvancesEverySlowdownDraws) {
    Probe* p = new Probe("p", &journal);
    p->setSprite(sprite("two_frames"), true);
    // A new object has a slowdown of 1, so the frame changes with every draw and wraps from the
    // last to the first.
    EXPECT_EQ(shownIndices(p, 4), (std::vector<int>{0, 1, 0, 1}));
    p->setSpriteSlowdown(3);
    p->setSpriteIndex(0);
    EXPECT_EQ(shownIndices(p, 9), (std::vector<int>{0, 0, 0, 1, 1, 1, 0, 0, 0}));
    // A slowdown of 0 stops the animation: the object is drawn but stays at the index set here.
    p->setSpriteSlowdown(0);
    p->setSpriteIndex(1);
    EXPECT_EQ(shownIndices(p, 5), (std::vector<int>{1, 1, 1, 1, 1}));

    // An invisible object is not drawn and its animation stands still.
    p->setSpriteSlowdown(1);
    p->setVisible(false);
    EXPECT_EQ(shownIndices(p, 3), (std::vector<int>{1, 1, 1}));
}

// Lowering the slowdown below the draws already counted must not freeze the
// animation (the counter must not have to come round to exactly the slowdown).
TEST_F(SpriteObjects, LoweringTheSlowdownMidwayKeepsTheAnimationGoing) {
    Probe* p = new Probe("p", &journal);
    p->setSprite(sprite("two_frames"), true);
    p->setSpriteSlowdown(10);
    // Five of the ten draws are now counted, and the frame has not changed yet.
    EXPECT_EQ(shownIndices(p, 5), (std::vector<int>{0, 0, 0, 0, 0}));
    p->setSpriteSlowdown(2);
    // The count is already past 2, so the first draw turns the frame to 1 and starts counting
    // afresh; from there each frame lasts two draws.
    EXPECT_EQ(shownIndices(p, 5), (std::vector<int>{0, 1, 1, 0, 0}));
}

}  // namespace
