/*
 * Pins down the rules of the world manager: how a move collides, what an update does and in which
 * order, and when objects, events, alarms and whole-world changes take effect. The tests put
 * probes into the world, which owns them from then on, and drive it with moveObject, onEvent,
 * pressKey, update and draw. Probes write each event they hear and their own deletion into a
 * shared journal, so comparing the journal checks the order as well as the content. Reactions set
 * on probes let a test call back into the world in the middle of a delivery, which is where many
 * of the rules matter. The world is a single shared instance, so tables of cases remove their
 * objects before the next row.
 */
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "EventAlarm.h"
#include "EventCollision.h"
#include "EventIn.h"
#include "EventKeyboard.h"
#include "EventOut.h"
#include "EventStep.h"
#include "FakeClock.h"
#include "InputManager.h"
#include "Probe.h"
#include "ResourceManager.h"
#include "Sprite.h"
#include "Timer.h"
#include "ViewObject.h"
#include "WorldClearListener.h"
#include "WorldFixture.h"
#include "WorldManager.h"
#include "utility.h"

namespace {

// Probes keep a pointer to the journal and write "~name" into it when they are deleted, so it has
// to outlive them.
class World : public WorldFixture {
  protected:
    WorldManager& world = WorldManager::getInstance();
    Journal journal;
};

// Used for failure messages; whatever is neither BLOCKING nor PASSABLE is shown as INTANGIBLE.
const char* solidnessName(Solidness s) {
    return s == BLOCKING ? "BLOCKING" : s == PASSABLE ? "PASSABLE" : "INTANGIBLE";
}

// Two rules give the whole table: an INTANGIBLE object on either side means no event, and the move
// fails only when both sides are BLOCKING.
struct SolidnessCase {
    Solidness mover;
    Solidness other;
    bool events;
    bool moves;
};

TEST_F(World, CollisionOutcomeBySolidness) {
    const SolidnessCase cases[] = {
        {BLOCKING, BLOCKING, true, false},     {BLOCKING, PASSABLE, true, true},
        {BLOCKING, INTANGIBLE, false, true},   {PASSABLE, BLOCKING, true, true},
        {PASSABLE, PASSABLE, true, true},      {PASSABLE, INTANGIBLE, false, true},
        {INTANGIBLE, BLOCKING, false, true},   {INTANGIBLE, PASSABLE, false, true},
        {INTANGIBLE, INTANGIBLE, false, true},
    };
    for (const SolidnessCase& c : cases) {
        // Deleting the probes at the end of a row writes "~mover" and "~other", so each row starts
        // by emptying the journal.
        journal.clear();
        Probe* mover = new Probe("mover", &journal, c.mover);
        Probe* other = new Probe("other", &journal, c.other);
        mover->place(10, 10);
        other->place(11, 10);
        // moveObject returns 0 when the object has moved and -1 when it was held back.
        const int result = world.moveObject(mover, Position(11, 10));

        const std::string row =
            std::string(solidnessName(c.mover)) + " onto " + solidnessName(c.other);
        EXPECT_EQ(result, c.moves ? 0 : -1) << row;
        EXPECT_EQ(mover->getPosition(), c.moves ? Position(11, 10) : Position(10, 10)) << row;
        if (c.events) {
            // The mover hears first; both get the same event.
            EXPECT_EQ(journal, (Journal{"mover:__collision__", "other:__collision__"})) << row;
            for (Probe* p : {mover, other}) {
                ASSERT_EQ(p->collisions.size(), 1u) << row;
                EXPECT_EQ(p->collisions[0].getObject1(), mover) << row;
                EXPECT_EQ(p->collisions[0].getObject2(), other) << row;
                // The event carries the cell the mover wants to enter, not the one it is still
                // standing on while the handlers run.
                EXPECT_EQ(p->collisions[0].getPosition(), Position(11, 10)) << row;
            }
        } else {
            EXPECT_EQ(journal, Journal{}) << row;
        }
        // Left in place, this pair would be hit by the mover of the next row, which uses the same
        // cells.
        world.markForDelete(mover);
        world.markForDelete(other);
        update();
    }
}

// A blocking hit does not cut the round short: second stops the move, and third still gets its
// event. The order is that in which the objects were made, and ghost is passed over because it is
// INTANGIBLE.
TEST_F(World, OneEventPerObjectHitInWorldOrder) {
    Probe* mover = new Probe("mover", &journal, BLOCKING);
    Probe* first = new Probe("first", &journal, PASSABLE);
    Probe* ghost = new Probe("ghost", &journal, INTANGIBLE);
    Probe* second = new Probe("second", &journal, BLOCKING);
    Probe* third = new Probe("third", &journal, PASSABLE);
    mover->place(0, 5);
    first->place(3, 5);
    ghost->place(3, 5);
    // A box of 3x3 from (2, 4) covers columns 2 to 4 and rows 4 to 6, so it holds the target (3,
    // 5) although its corner is elsewhere.
    second->place(2, 4, 3, 3);
    third->place(3, 5);
    EXPECT_EQ(world.moveObject(mover, Position(3, 5)), -1);
    EXPECT_EQ(journal,
              (Journal{"mover:__collision__", "first:__collision__", "mover:__collision__",
                       "second:__collision__", "mover:__collision__", "third:__collision__"}));
    EXPECT_EQ(mover->getPosition(), Position(0, 5));
}

// The outcome of a move stays open while its collisions are delivered: setMove from a handler
// overrides what was decided so far, and a pair is judged by its solidness after its handlers have
// run. Each group of objects has a row of its own, so the groups do not touch each other.
TEST_F(World, HandlersCanChangeTheOutcome) {
    // A veto keeps a passable mover in place.
    Probe* bullet = new Probe("bullet", &journal, PASSABLE);
    Probe* wall = new Probe("wall", &journal, BLOCKING);
    bullet->place(10, 10);
    wall->place(11, 10);
    // Without the veto this passable mover would go through, as the PASSABLE onto BLOCKING row of
    // the table above does.
    wall->reaction = [this](Probe&, Event*) { world.setMove(false); };
    EXPECT_EQ(world.moveObject(bullet, Position(11, 10)), -1);
    EXPECT_EQ(bullet->getPosition(), Position(10, 10));

    // Solidness is read after both handlers ran.
    Probe* tank = new Probe("tank", &journal, BLOCKING);
    Probe* door = new Probe("door", &journal, BLOCKING);
    tank->place(10, 12);
    door->place(11, 12);
    // Both start as BLOCKING, which would stop the tank. The door opens in its own handler, in
    // time for this same move.
    door->reaction = [](Probe& self, Event*) { self.setSolidness(PASSABLE); };
    EXPECT_EQ(world.moveObject(tank, Position(11, 12)), 0);

    // A later pair's handler may allow what an earlier pair blocked.
    Probe* truck = new Probe("truck", &journal, BLOCKING);
    Probe* rock = new Probe("rock", &journal, BLOCKING);
    Probe* ramp = new Probe("ramp", &journal, PASSABLE);
    truck->place(10, 14);
    rock->place(11, 14);
    ramp->place(11, 14);
    // The ramp was made after the rock, so its pair comes later and has the last word. Made in the
    // other order, the rock would block again.
    ramp->reaction = [this](Probe&, Event*) { world.setMove(true); };
    EXPECT_EQ(world.moveObject(truck, Position(11, 14)), 0);
    EXPECT_EQ(truck->getPosition(), Position(11, 14));

    // A blocked move sends no out event, even towards the outside.
    Probe* edge = new Probe("edge", &journal, BLOCKING);
    Probe* post = new Probe("post", &journal, BLOCKING);
    // From column 79 to 80 is the step that would leave the world, so a move that went through
    // would send the out event.
    edge->place(79, 3);
    post->place(80, 3);
    EXPECT_EQ(world.moveObject(edge, Position(80, 3)), -1);
    EXPECT_EQ(edge->count(OUT_EVENT), 0);
}

// A handler may move an object itself: that move's collisions come in the
// middle, and the move that was being delivered goes on with its own hits.
TEST_F(World, AMoveInsideACollisionHandlerLeavesTheOuterMovesHits) {
    // The inner move has three hits and the outer one two. If both kept their hits in one shared
    // list, the inner move would overwrite what the outer one has still to deliver, and "second"
    // would be missed.
    Probe* mover = new Probe("mover", &journal, PASSABLE);
    Probe* first = new Probe("first", &journal, PASSABLE);
    Probe* second = new Probe("second", &journal, PASSABLE);
    Probe* pusher = new Probe("pusher", &journal, PASSABLE);
    Probe* near = new Probe("near", &journal, PASSABLE);
    Probe* far = new Probe("far", &journal, PASSABLE);
    Probe* farther = new Probe("farther", &journal, PASSABLE);
    mover->place(0, 5);
    first->place(3, 5);
    second->place(3, 5);
    pusher->place(20, 5);
    near->place(21, 5);
    far->place(21, 5);
    farther->place(21, 5);
    first->reaction = [this, pusher](Probe&, Event*) {
        // Lets the inner move happen just once: afterwards the pusher stands on (21, 5).
        if (pusher->getPosition() == Position(20, 5)) {
            world.moveObject(pusher, Position(21, 5));
        }
    };
    EXPECT_EQ(world.moveObject(mover, Position(3, 5)), 0);
    // The three pairs of the inner move stand between the outer move's first pair and its second.
    EXPECT_EQ(journal,
              (Journal{"mover:__collision__", "first:__collision__", "pusher:__collision__",
                       "near:__collision__", "pusher:__collision__", "far:__collision__",
                       "pusher:__collision__", "farther:__collision__", "mover:__collision__",
                       "second:__collision__"}));
}

TEST_F(World, FastObjectsSkipOverThinObstacles) {
    Probe* fast = new Probe("fast", &journal, BLOCKING);
    Probe* wall = new Probe("wall", &journal, BLOCKING);
    fast->place(10, 10);
    wall->place(11, 10);
    // Collisions are tested at the target cell alone: the step goes from 10 straight to 12, and
    // the wall on 11 is not noticed.
    fast->setXVelocity(2);
    update();
    EXPECT_EQ(fast->getPosition(), Position(12, 10));
    EXPECT_EQ(journal, Journal{});
}

// Out and in events mark a crossing, not a state. Columns up to 79 are inside, so the box at 79
// still has one cell there and at 80 has none; moving on further outside sends nothing again.
TEST_F(World, OutAndInWhenTheLastCellLeavesAndTheFirstReturns) {
    Probe* p = new Probe("p", &journal);
    // Three cells wide, corner on the position: columns 78 to 80, half out.
    p->place(78, 5, 3, 1);
    std::vector<Position> seenAtOut;
    p->reaction = [&](Probe& self, Event* e) {
        if (e->getType() == OUT_EVENT) {
            seenAtOut.push_back(self.getPosition());
        }
    };
    p->setXVelocity(1);
    update(4);  // 79: still in; 80: out; 81, 82: nothing more
    EXPECT_EQ(p->received, (std::vector<std::string>{OUT_EVENT}));
    // The handler runs before the position changes.
    EXPECT_EQ(seenAtOut, (std::vector<Position>{Position(79, 5)}));

    // The object has gone on to 82 by now, so three steps back bring it to 79.
    p->setXVelocity(-1);
    update(3);  // 81, 80: nothing; 79: one cell back in
    EXPECT_EQ(p->received, (std::vector<std::string>{OUT_EVENT, IN_EVENT}));
    EXPECT_EQ(p->getPosition(), Position(79, 5));
}

// With no box, the position itself decides. (79, 23) is the last cell inside and (0, 0) the first,
// so each of the five moves crosses the edge once and the events alternate.
TEST_F(World, AnObjectWithoutABoxIsInsideWhereItsCellIs) {
    Probe* p = new Probe("p", &journal);
    p->setPosition(Position(79, 23));
    world.moveObject(p, Position(80, 23));
    world.moveObject(p, Position(79, 23));
    world.moveObject(p, Position(79, 24));
    world.moveObject(p, Position(0, 0));
    world.moveObject(p, Position(-1, 0));
    EXPECT_EQ(p->received,
              (std::vector<std::string>{OUT_EVENT, IN_EVENT, OUT_EVENT, IN_EVENT, OUT_EVENT}));
}

// The order within one update is what this test holds. The doomed probe had asked for steps but is
// deleted before they are sent, and the walker still sees x 0 in its step because velocities are
// applied last.
TEST_F(World, UpdateDeletesThenStepsThenMoves) {
    Probe* doomed = new Probe("doomed", &journal);
    Probe* walker = new Probe("walker", &journal);
    Probe* idle = new Probe("idle", &journal);
    walker->registerInterest(STEP_EVENT);
    doomed->registerInterest(STEP_EVENT);
    walker->setXVelocity(1);
    walker->reaction = [&](Probe& self, Event*) {
        journal.push_back("walker at " + std::to_string(self.getPosition().getX()));
    };
    world.markForDelete(doomed);
    update();
    EXPECT_EQ(journal, (Journal{"~doomed", "walker:__step__", "walker at 0"}));
    EXPECT_EQ(walker->getPosition(), Position(1, 0));
    // A probe that has not registered for the step event gets none, even though it is in the
    // world.
    EXPECT_EQ(idle->count(STEP_EVENT), 0);
}

// The marks are made in the order a, c, b and worked off backwards as b, c, a. Marking a again
// still returns 0 but adds no second entry; with one, a would be deleted twice.
TEST_F(World, DeletionIsDeferredOnceAndLastMarkedFirst) {
    Probe* a = new Probe("a", &journal);
    Probe* b = new Probe("b", &journal);
    Probe* c = new Probe("c", &journal);
    EXPECT_EQ(world.markForDelete(a), 0);
    EXPECT_EQ(world.markForDelete(c), 0);
    EXPECT_EQ(world.markForDelete(b), 0);
    EXPECT_EQ(world.markForDelete(a), 0);
    // Still in the world until the next update.
    EXPECT_EQ(world.getAllObjects().getCount(), 3);
    update();
    EXPECT_EQ(journal, (Journal{"~b", "~c", "~a"}));
    EXPECT_EQ(world.getAllObjects().getCount(), 0);
    // Nothing may be left on the deletion list: a second pass over it would use objects that are
    // already gone.
    update();
    EXPECT_EQ(journal.size(), 3u);
}

// An update works off the marks it found at its start. One added while it deletes is kept for the
// next update, neither lost nor carried out at once.
TEST_F(World, AnObjectMarkedByADestructorWaitsForTheNextUpdate) {
    struct Chain : Probe {
        Chain(Object* next, Journal* j) : Probe("chain", j), next(next) {}
        // This body runs before the destructor of Probe, so the follower is already marked when
        // "~chain" is written.
        ~Chain() override { WorldManager::getInstance().markForDelete(next); }
        Object* next;
    };
    Probe* follower = new Probe("follower", &journal);
    Chain* chain = new Chain(follower, &journal);
    world.markForDelete(chain);
    update();
    EXPECT_EQ(journal, (Journal{"~chain"}));
    update();
    EXPECT_EQ(journal, (Journal{"~chain", "~follower"}));
}

// The movement walk reaches objects added behind it. The spawned probe is made at row 10 while the
// mover is being moved, and is at row 11 when that same update ends.
TEST_F(World, ObjectsMadeDuringMovementMoveInTheSameWalk) {
    Probe* mover = new Probe("mover", &journal, PASSABLE);
    Probe* target = new Probe("target", &journal, PASSABLE);
    mover->place(0, 0);
    target->place(1, 0);
    mover->setXVelocity(1);
    Probe* spawned = nullptr;
    target->reaction = [&](Probe&, Event*) {
        // Makes one object however often the target is hit.
        if (!spawned) {
            spawned = new Probe("spawned", &journal);
            spawned->setPosition(Position(40, 10));
            spawned->setYVelocity(1);
        }
    };
    update();
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->getPosition(), Position(40, 11));
}

// A probe of a class of its own, to be told from the others by class.
class Marker : public Probe {
  public:
    using Probe::Probe;
};

// Collects a walk into plain pointers, so that walks over different classes can be compared with
// one kind of list.
template <typename T>
std::vector<Object*> walked(const ObjectsOfClass<T>& objects) {
    return std::vector<Object*>(objects.begin(), objects.end());
}

// The name given to a probe serves as its type here. Two objects share the type "rock" and differ
// in class, so the three searches must give three different answers: by class, by type, and by
// both at once.
TEST_F(World, ObjectsAreFoundByClassAndByTypeInWorldOrder) {
    Probe* rock = new Probe("rock", &journal);
    Marker* markedRock = new Marker("rock", &journal);
    Marker* tree = new Marker("tree", &journal);
    Probe* nameless = new Probe("", &journal);
    EXPECT_EQ(walked(world.objectsOfClass<Marker>()), (std::vector<Object*>{markedRock, tree}));
    EXPECT_EQ(walked(world.objectsOfType("rock")), (std::vector<Object*>{rock, markedRock}));
    EXPECT_EQ(walked(world.objectsOfType<Marker>("rock")), (std::vector<Object*>{markedRock}));
    // The empty type is a type like any other (an explosion's), not "any".
    EXPECT_EQ(walked(world.objectsOfType("")), (std::vector<Object*>{nameless}));
    EXPECT_TRUE(world.objectsOfType("sky").isEmpty());
    EXPECT_FALSE(world.objectsOfClass<Marker>().isEmpty());
}

// The walk copies nothing: what a step of it makes is reached in it.
TEST_F(World, AWalkReachesTheObjectsMadeDuringIt) {
    new Marker("first", &journal);
    std::vector<std::string> names;
    for (Marker* marker : world.objectsOfClass<Marker>()) {
        names.push_back(marker->getType());
        // Without this condition each marker met would make another one, and the walk would keep
        // finding new objects. The "other" probe is skipped because it is not a Marker.
        if (names.size() == 1) {
            new Probe("other", &journal);
            new Marker("second", &journal);
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"first", "second"}));
}

// What else holds objects hears of a clear after the objects are gone, and
// hears nothing once it has left.
TEST_F(World, AClearTellsItsListenersUntilTheyLeave) {
    // Notes how many objects the world still holds at the moment it is told. A 0 means the call
    // came after the deletions, and the number of entries tells how many clears were heard.
    struct Listener : public WorldClearListener {
        void worldCleared() override {
            objectsLeft.push_back(WorldManager::getInstance().getAllObjects().getCount());
        }
        std::vector<int> objectsLeft;
    } listener;
    new Probe("plain", &journal);
    world.addClearListener(&listener);
    world.clear();
    // The listener lives on this function's stack, so it must leave before the test ends;
    // otherwise the world would keep a pointer to something gone.
    world.removeClearListener(&listener);
    world.clear();
    EXPECT_EQ(listener.objectsLeft, (std::vector<int>{0}));
}

// Clearing the world deletes its objects and also takes their registrations out, both from the
// world's own event table and from the input manager's. Left behind, an entry would lead the next
// event to a deleted object.
TEST_F(World, ClearDeletesEverythingAndEmptiesBothTables) {
    Probe* keyed = new Probe("keyed", &journal);
    keyed->registerInterest(KEYBOARD_EVENT);
    new Probe("plain", &journal);
    Probe* marked = new Probe("marked", &journal);
    marked->registerInterest(STEP_EVENT);
    // The first entry on the deletion list, so the last to be worked off. The clear then adds
    // keyed and plain behind it, which gives plain, keyed, marked.
    world.markForDelete(marked);
    new ViewObject();
    new Timer();
    world.clear();
    // Each deleted once, the one marked before too; the deletion list runs
    // backwards.
    EXPECT_EQ(journal, (Journal{"~plain", "~keyed", "~marked"}));
    EXPECT_EQ(world.getAllObjects().getCount(), 0);
    // findEvent gives -1 for an event that nobody is registered for.
    EXPECT_EQ(world.findEvent(STEP_EVENT), -1);
    EXPECT_EQ(world.findEvent("__view__"), -1);
    EXPECT_EQ(InputManager::getInstance().findEvent(KEYBOARD_EVENT), -1);
    // A step and a key are sent into the empty world: no line may be added to the journal and none
    // to the log.
    update();
    pressKey('q');
    EXPECT_EQ(journal.size(), 3u);
    EXPECT_TRUE(logMessages().empty());

    // The world goes on working afterwards.
    Probe* fresh = new Probe("fresh", &journal);
    fresh->registerInterest(STEP_EVENT);
    update();
    EXPECT_EQ(fresh->count(STEP_EVENT), 1);
}

// A new screen of two keyboard listeners, put up by a key handler: what
// clearing the world in the middle of the key's delivery would break.
class WorldChange : public World {
  protected:
    // The old screen: one listener whose key handler asks for the new screen.
    Probe* oldScreen() {
        Probe* asker = new Probe("asker", &journal);
        asker->registerInterest(KEYBOARD_EVENT);
        asker->reaction = [this](Probe&, Event* event) {
            if (event->getType() == KEYBOARD_EVENT) {
                // The function captures the fixture and not the asker, because running it deletes
                // the asker together with this reaction.
                world.changeWorld([this] { newScreen(); });
                journal.push_back("asker returns");
            }
        };
        return asker;
    }

    // Clears first and then builds, so the old listeners are gone before the new ones register.
    // The listeners vector only grows here, so its size also tells how often this has run: two for
    // each run.
    void newScreen() {
        world.clear();
        for (const char* name : {"first", "second"}) {
            listeners.push_back(new Probe(name, &journal));
            listeners.back()->registerInterest(KEYBOARD_EVENT);
        }
    }

    std::vector<Probe*> listeners;
};

// Asked for during a delivery, the change is held back until the next update. Made at once, it
// would delete the asker while its handler is still running, and the new listeners could hear the
// same key that called them up.
TEST_F(WorldChange, AskedForByAHandlerItWaitsForTheNextUpdate) {
    oldScreen();
    pressKey('x');
    EXPECT_EQ(journal, (Journal{"asker:__keyboard__", "asker returns"}))
        << "the handler ran to its end, its object alive";
    EXPECT_TRUE(listeners.empty());

    // This update makes the change, which is why "~asker" shows up only now.
    update();
    EXPECT_EQ(journal, (Journal{"asker:__keyboard__", "asker returns", "~asker"}));
    ASSERT_EQ(listeners.size(), 2u);
    for (Probe* listener : listeners) {
        EXPECT_EQ(listener->count(KEYBOARD_EVENT), 0) << listener->name;
        EXPECT_EQ(listener->count(STEP_EVENT), 0) << "the new screen starts with no steps";
    }

    pressKey('y');
    for (Probe* listener : listeners) {
        EXPECT_EQ(listener->count(KEYBOARD_EVENT), 1) << listener->name << " hears one key once";
    }
}

// With no delivery under way there is nothing to protect, so the function has run by the time
// changeWorld returns.
TEST_F(WorldChange, OutsideADeliveryItIsMadeAtOnce) {
    world.changeWorld([this] { newScreen(); });
    EXPECT_EQ(listeners.size(), 2u);
}

// One change can wait at a time. The asker was registered first and hears the key first, so its
// request is kept and that of the second asker is dropped.
TEST_F(WorldChange, TheFirstChangeOfAFrameIsMade) {
    oldScreen();
    Probe* second = new Probe("second asker", &journal);
    second->registerInterest(KEYBOARD_EVENT);
    int made = 0;
    second->reaction = [this, &made](Probe&, Event*) { world.changeWorld([&made] { made++; }); };
    pressKey('x');
    update();
    EXPECT_EQ(listeners.size(), 2u);
    EXPECT_EQ(made, 0) << "a later change in the same frame is dropped";
    // Another update shows that the second request was really dropped and not put off by a frame.
    update();
    EXPECT_EQ(made, 0);
}

// A change made directly is the newer decision, so the one still waiting must not run over it at
// the next update. No listeners afterwards means newScreen was not called.
TEST_F(WorldChange, AChangeMadeAtOnceDropsTheOneThatWaits) {
    oldScreen();
    pressKey('x');
    int made = 0;
    world.changeWorld([&made] { made++; });
    EXPECT_EQ(made, 1);
    update();
    EXPECT_TRUE(listeners.empty());
}

// Time moves on only through FakeClock::advance, so the times left can be compared exactly.
class Alarms : public World {
  protected:
    FakeClock clock;
};

// An alarm keeps a still world still until it is due, then rings once in
// the next update; a handler may set it again, and the world waits again.
TEST_F(Alarms, AnAlarmRingsOnceAtItsTime) {
    Probe* menu = new Probe("menu", &journal);
    menu->reaction = [this](Probe& self, Event* event) {
        if (event->getType() == ALARM_EVENT) {
            // Sets the alarm again from inside its own delivery; the ring being handled must not
            // wipe out the new one.
            world.setAlarm(&self, 500);
        }
    };
    // -1 stands for no alarm, as 0 already means that one is due.
    EXPECT_EQ(world.getTimeToNextAlarm(), -1);
    ASSERT_EQ(world.setAlarm(menu, 1000), 0);
    FakeClock::advance(400);
    // 1000 less the 400 that have passed.
    EXPECT_EQ(world.getTimeToNextAlarm(), 600);
    EXPECT_TRUE(world.isStill());
    // Updating early is harmless: the alarm goes by the clock and not by the number of updates.
    update();
    EXPECT_EQ(menu->count(ALARM_EVENT), 0);
    FakeClock::advance(600);
    EXPECT_EQ(world.getTimeToNextAlarm(), 0);
    EXPECT_FALSE(world.isStill()) << "the frame of the alarm is not to be waited through";
    update();
    EXPECT_EQ(menu->count(ALARM_EVENT), 1);
    EXPECT_EQ(world.getTimeToNextAlarm(), 500) << "set again by its handler";
    EXPECT_TRUE(world.isStill());
    // The new alarm still has its whole 500 to run, since the clock has not moved, so this update
    // must not ring it.
    update();
    EXPECT_EQ(menu->count(ALARM_EVENT), 1);
    EXPECT_EQ(menu->count(STEP_EVENT), 0) << "an alarm needs no steps";
}

// An object has one alarm: the later call wins even when it is due later, so 3000 is left and not
// 1000. Deleting the object or clearing the world takes the alarm away too, so that none rings for
// an object that is gone.
TEST_F(Alarms, ANewAlarmReplacesTheOldAndEndsWithItsObjectOrTheWorld) {
    Probe* menu = new Probe("menu", &journal);
    world.setAlarm(menu, 1000);
    world.setAlarm(menu, 3000);
    EXPECT_EQ(world.getTimeToNextAlarm(), 3000);
    world.markForDelete(menu);
    update();
    EXPECT_EQ(world.getTimeToNextAlarm(), -1);

    Probe* other = new Probe("other", &journal);
    world.setAlarm(other, 1000);
    world.clear();
    EXPECT_EQ(world.getTimeToNextAlarm(), -1);

    // A paused world rings nothing, and is still, until it runs again.
    Probe* waiting = new Probe("waiting", &journal);
    world.setAlarm(waiting, 10);
    // The alarm is due after 10, so it has passed by now. The pause holds it back without losing
    // it, and it rings in the first update after the pause.
    FakeClock::advance(20);
    world.setPaused(true);
    EXPECT_TRUE(world.isStill());
    update();
    EXPECT_EQ(waiting->count(ALARM_EVENT), 0);
    world.setPaused(false);
    update();
    EXPECT_EQ(waiting->count(ALARM_EVENT), 1);
}

// A step is an update that sent the step event; handlers see the one under way.
TEST_F(World, StepsAreCountedFromTheLastClear) {
    Probe* stepper = new Probe("stepper", &journal);
    stepper->registerInterest(STEP_EVENT);
    std::vector<int> seen;
    // Reads the counter during the step: the first value seen is 1, so the count goes up before
    // the event is sent.
    stepper->reaction = [&seen, this](Probe&, Event*) { seen.push_back(world.getStepCount()); };
    EXPECT_EQ(world.getStepCount(), 0);
    update(3);
    EXPECT_EQ(world.getStepCount(), 3);
    world.setPaused(true);
    update(5);
    EXPECT_EQ(world.getStepCount(), 3) << "a paused update is no step";
    world.setPaused(false);
    update();
    // The five paused updates leave no gap: 3 is followed by 4.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4}));
    world.clear();
    EXPECT_EQ(world.getStepCount(), 0);
    // The stepper went with the clear, yet this update counts as a step: it does not take a
    // listener to make one.
    update();
    EXPECT_EQ(world.getStepCount(), 1);
}

// The centre is what is asked for, the corner what the view ends up with.
struct ViewCase {
    Box boundary;
    Box view;
    Position centre;
    Position corner;
};

// The corner is the centre less half the view, (40, 12), and is then held inside the boundary.
// With a boundary 100 wide it may be at most 100 - 80 = 20: centre 95 gives 55 and is cut to 20,
// centre 10 gives -30 and is raised to 0, and centre 50 gives 10 and stays.
TEST_F(World, ViewPositionIsCentredThenClampedRightFirst) {
    const ViewCase cases[] = {
        {Box(Position(0, 0), 100, 24), Box(Position(0, 0), 80, 24), Position(95, 0),
         Position(20, 0)},
        {Box(Position(0, 0), 100, 24), Box(Position(0, 0), 80, 24), Position(10, 0),
         Position(0, 0)},
        {Box(Position(0, 0), 100, 24), Box(Position(0, 0), 80, 24), Position(50, 0),
         Position(10, 0)},
        {Box(Position(0, 0), 80, 60), Box(Position(0, 0), 80, 24), Position(0, 30),
         Position(0, 18)},
        {Box(Position(0, 0), 80, 60), Box(Position(0, 0), 80, 24), Position(0, 59),
         Position(0, 36)},
        // A boundary that does not start at 0.
        {Box(Position(5, 7), 100, 50), Box(Position(0, 0), 80, 24), Position(0, 0), Position(5, 7)},
        // A view wider than the boundary: the right clamp wins and the left
        // one is not applied after it.
        {Box(Position(0, 0), 60, 24), Box(Position(0, 0), 80, 24), Position(50, 0),
         Position(-20, 0)},
        {Box(Position(0, 0), 60, 24), Box(Position(0, 0), 80, 24), Position(0, 0), Position(0, 0)},
    };
    // The view is set anew for each row, so that no row starts from the corner the row before has
    // left.
    for (const ViewCase& c : cases) {
        world.setBoundary(c.boundary);
        world.setView(c.view);
        world.setViewPosition(c.centre);
        EXPECT_EQ(world.getView().getCorner(), c.corner) << "centre " << c.centre;
        // Placing the view changes its corner alone; the size must stay as it was set.
        EXPECT_EQ(world.getView().getHorizontal(), c.view.getHorizontal());
        EXPECT_EQ(world.getView().getVertical(), c.view.getVertical());
    }
}

// A move centres the view on the place the object is leaving, so the view is one move behind.
// Starting to follow centres it at once: (100, 50) less (40, 12) is (60, 38).
TEST_F(World, TheViewTrailsAFollowedObjectByOneMove) {
    world.setBoundary(Box(Position(0, 0), 200, 100));
    Probe* p = new Probe("p", &journal);
    p->setPosition(Position(100, 50));
    EXPECT_EQ(world.setViewFollowing(p), 0);
    EXPECT_EQ(world.getView().getCorner(), Position(60, 38));
    world.moveObject(p, Position(101, 50));
    EXPECT_EQ(world.getView().getCorner(), Position(60, 38));
    // The view now takes up the earlier position, (101, 50), which gives 61. The row is still 38,
    // as the step down to 51 is not seen yet.
    world.moveObject(p, Position(102, 51));
    EXPECT_EQ(world.getView().getCorner(), Position(61, 38));

    // A null pointer ends the following and still returns 0. Two moves come after it because, with
    // the view one move behind, a single one could hide that it still follows.
    EXPECT_EQ(world.setViewFollowing(nullptr), 0);
    world.moveObject(p, Position(150, 80));
    world.moveObject(p, Position(151, 80));
    EXPECT_EQ(world.getView().getCorner(), Position(61, 38));
}

// Records its draws in the journal instead of drawing.
class Painter : public Probe {
  public:
    Painter(std::string name, Journal* journal, int altitude) : Probe(name, journal) {
        setAltitude(altitude);
    }
    void draw() override { journal->push_back("draw " + name); }
};

// A view object is no Probe, so it brings its own journal pointer and name. It keeps the altitude
// a view object starts with, 4, until a test sets another.
class PaintedView : public ViewObject {
  public:
    explicit PaintedView(Journal* journal, std::string name = "view")
        : journal(journal), name(name) {}
    void draw() override { journal->push_back("draw " + name); }
    Journal* journal;
    std::string name;
};

// Lower altitudes are drawn first, so that higher ones cover them, and within one altitude the
// order is that of the world: low1 before low2, and top before the view object, both at 4. The
// away painter is in the world but not in the view, so it is not drawn.
TEST_F(World, DrawsAltitudeByAltitudeOnlyWhatTheViewShows) {
    Painter* top = new Painter("top", &journal, 4);
    Painter* low1 = new Painter("low1", &journal, 0);
    Painter* mid = new Painter("mid", &journal, 2);
    Painter* low2 = new Painter("low2", &journal, 0);
    Painter* away = new Painter("away", &journal, 1);
    Painter* edge = new Painter("edge", &journal, 3);
    new PaintedView(&journal);
    for (Painter* p : {top, low1, mid, low2}) {
        p->place(10, 10);
    }
    away->place(200, 10);
    // Mostly outside, one cell inside the view.
    edge->place(-4, 23, 5, 3);
    world.draw();
    EXPECT_EQ(journal, (Journal{"draw low1", "draw low2", "draw mid", "draw edge", "draw top",
                                "draw view"}));

    // Moving the view away leaves only the view object drawn.
    journal.clear();
    // View objects are not tested against the view, so the counter is still drawn while the
    // painters are not.
    world.setView(Box(Position(500, 500), WIDTH, HEIGHT));
    world.draw();
    EXPECT_EQ(journal, (Journal{"draw view"}));
}

// An overlay is taken out of the altitude passes and drawn after them. By altitude alone box, at
// 0, would come first; as an overlay it comes after top, at 4.
TEST_F(World, OverlaysAreDrawnLastWhateverTheirAltitude) {
    Painter* box = new Painter("box", &journal, 0);
    Painter* label = new Painter("label", &journal, 4);
    Painter* top = new Painter("top", &journal, 4);
    Painter* low = new Painter("low", &journal, 1);
    for (Painter* p : {box, label, top, low}) {
        p->place(10, 10);
    }
    box->setOverlay(true);
    label->setOverlay(true);
    world.draw();
    EXPECT_EQ(journal, (Journal{"draw low", "draw top", "draw box", "draw label"}));
}

// Compares one call of draw with a slow but plain model: walk the whole world once for each
// altitude and note what should appear. This guards a faster way of drawing against changing the
// order.
TEST_F(World, EveryAltitudeInTurnAndWorldOrderWithinEach) {
    // Objects of every altitude, view objects among them, some out of view.
    srandom(7);
    for (int i = 0; i < 80; i++) {
        const std::string name = std::to_string(i);
        Object* object = nullptr;
        if (i % 4 == 0) {
            object = new PaintedView(&journal, name);
            // Every second view object is put far outside the view, where a painter would be left
            // out.
            if (i % 8 == 0) {
                object->setPosition(Position(500, 500));  // still drawn
            }
        } else {
            Painter* painter = new Painter(name, &journal, 0);
            // Columns run from -25 to 104 and rows from -5 to 28, wider than the view on each
            // side, so that painters fall inside, outside and across its edges.
            painter->place(static_cast<int>(random() % 130) - 25,
                           static_cast<int>(random() % 34) - 5, 3, 2);
            object = painter;
        }
        object->setAltitude(static_cast<int>(random() % (MAX_ALTITUDE + 1)));
    }
    // The order of five walks of the world list, one per altitude.
    Journal fivePasses;
    // The model is worked out from the objects as they stand, so the order it expects does not
    // depend on particular random numbers.
    const ObjectList all = world.getAllObjects();
    for (int altitude = 0; altitude <= MAX_ALTITUDE; altitude++) {
        for (int i = 0; i < all.getCount(); i++) {
            Object* object = all.getObject(i);
            const bool shown = dynamic_cast<ViewObject*>(object) ||
                               boxIntersectsBox(object->getWorldBox(), world.getView());
            if (object->getAltitude() == altitude && shown) {
                // The casts hold because this test makes nothing but PaintedViews and Painters: a
                // ViewObject is the one, anything else the other.
                const std::string name = dynamic_cast<ViewObject*>(object)
                                             ? static_cast<PaintedView*>(object)->name
                                             : static_cast<Painter*>(object)->name;
                fivePasses.push_back("draw " + name);
            }
        }
    }
    world.draw();
    EXPECT_EQ(journal, fivePasses);
    // The two bounds keep the test meaningful. The 20 view objects are drawn in any case, so more
    // than 40 means that over 20 painters are in view too, and fewer than 75 of the 80 means that
    // some were left out.
    EXPECT_GT(fivePasses.size(), 40u);
    EXPECT_LT(fivePasses.size(), 75u);
}

// make receives a fresh probe in an otherwise still world and gives it one reason, or none, to
// need further frames.
struct StillCase {
    const char* what;
    std::function<void(Probe&)> make;
    bool still;
};

// A still world can be waited through without running frames, so isStill has to be false as soon
// as a coming update would change something.
TEST_F(World, StillOnlyWhenNothingStepsMovesAnimatesOrWaitsToBeDeleted) {
    // Loaded before the table, because its functions refer to the two sprites.
    ASSERT_EQ(loadTestSprite("two_frames", 2, 1, 1), 0);
    ASSERT_EQ(loadTestSprite("one_frame", 1, 1, 1), 0);
    Sprite* animated = ResourceManager::getInstance().getSprite("two_frames");
    Sprite* single = ResourceManager::getInstance().getSprite("one_frame");
    const StillCase cases[] = {
        {"an object that only listens for keys",
         [](Probe& p) { p.registerInterest(KEYBOARD_EVENT); }, true},
        {"an object that steps", [](Probe& p) { p.registerInterest(STEP_EVENT); }, false},
        {"moving sideways", [](Probe& p) { p.setXVelocity(0.25f); }, false},
        {"moving up", [](Probe& p) { p.setYVelocity(-1); }, false},
        {"marked for deletion", [this](Probe& p) { world.markForDelete(&p); }, false},
        {"an animated sprite", [&](Probe& p) { p.setSprite(animated, true); }, false},
        {"an animation frozen",
         [&](Probe& p) {
             p.setSprite(animated, true);
             // Having several frames is not enough: at slowdown 0 they do not advance, so the
             // picture stays the same.
             p.setSpriteSlowdown(0);
         },
         true},
        {"a sprite of one frame", [&](Probe& p) { p.setSprite(single, true); }, true},
        {"an animated sprite not shown",
         [&](Probe& p) {
             p.setSprite(animated, true);
             p.setVisible(false);
         },
         true},
        {"a paused world, whatever steps, moves or animates in it",
         [&](Probe& p) {
             p.registerInterest(STEP_EVENT);
             p.setXVelocity(1);
             p.setSprite(animated, true);
             world.setPaused(true);
         },
         true},
        {"a deletion marked while paused",
         [this](Probe& p) {
             world.setPaused(true);
             // The pause holds back steps, moves and animation, but a deletion still has to be
             // carried out.
             world.markForDelete(&p);
         },
         false},
        {"a change of the whole world waiting for the next frame",
         [this](Probe& p) {
             p.registerInterest("__ask__");
             // changeWorld makes the change at once when called outside a delivery, and then
             // nothing would be waiting. The case therefore sends the probe an event of its own
             // and asks from inside the handler.
             p.reaction = [this](Probe&, Event*) { world.changeWorld([] {}); };
             Event ask;
             ask.setType("__ask__");
             world.onEvent(&ask);
         },
         false},
    };
    EXPECT_TRUE(world.isStill()) << "an empty world";
    for (const StillCase& c : cases) {
        new ViewObject();  // counters change only through view events
        Probe* p = new Probe("p", &journal);
        c.make(*p);
        EXPECT_EQ(world.isStill(), c.still) << c.what;
        // Works off the change that the last row leaves waiting, before the clear removes the
        // row's objects.
        world.runPendingChange();
        world.clear();
    }
}

// When the world is full, the class's operator new gives null. The language then skips the
// constructor and the new expression yields null, so no half-made object exists and callers have
// to expect a null pointer.
TEST_F(World, ListsHoldFiveThousandObjects) {
    for (int i = 0; i < MAX_OBJECTS; i++) {
        // ASSERT stops at the first failure instead of reporting thousands of them.
        ASSERT_NE(new Probe("filler", &journal), nullptr);
    }
    EXPECT_TRUE(logMessages().empty());
    EXPECT_TRUE(world.isFull());
    // The world is full: no object is made that it could not own, so none
    // can leak (the sanitizer build checks that).
    const std::string full = "Object::operator new: Can't make object because the world is full";
    EXPECT_EQ(new Probe("outsider", &journal), nullptr);
    EXPECT_EQ(new Probe("outsider", &journal), nullptr);
    // No destructor may have run either, as nothing was built.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "~outsider"), 0);
    EXPECT_EQ(world.getAllObjects().getCount(), MAX_OBJECTS);

    // Room again once one has gone.
    world.markForDelete(world.getAllObjects().getObject(0));
    // The mark alone frees no place; the object leaves the world in the update.
    update();
    EXPECT_FALSE(world.isFull());
    Probe* late = new Probe("late", &journal);
    ASSERT_NE(late, nullptr);
    EXPECT_TRUE(world.getAllObjects().contains(late));
    // One object went and one came, so the world is full again at exactly the same count.
    EXPECT_EQ(new Probe("outsider", &journal), nullptr);

    // Marks the whole world at once, so the deletion list must have room for MAX_OBJECTS entries
    // as well.
    const ObjectList all = world.getAllObjects();
    for (int i = 0; i < all.getCount(); i++) {
        ASSERT_EQ(world.markForDelete(all.getObject(i)), 0);
    }
    update();
    EXPECT_EQ(world.getAllObjects().getCount(), 0);
    // The one filler deleted earlier and the MAX_OBJECTS - 1 deleted now add up to all that were
    // made; the late probe writes a line of its own name.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "~filler"), MAX_OBJECTS);
    // One line; the two that followed it are counted as repeats.
    EXPECT_EQ(logMessages(), (std::vector<std::string>{full}));
}

}  // namespace
