#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "EventCollision.h"
#include "EventIn.h"
#include "EventOut.h"
#include "EventStep.h"
#include "Probe.h"
#include "ResourceManager.h"
#include "WorldFixture.h"
#include "WorldManager.h"
#include "utility.h"

// The collision search of the world goes through a spatial index. These tests
// hold it to the plain walk over the whole world list that it replaced.

namespace {

// The reference: every solid object of the world list, in its order, whose
// world box overlaps the mover's box at the destination.
ObjectList referenceScan(Object* object, const Position& destination) {
    ObjectList hits;
    if (!object->isSolid()) {
        return hits;
    }
    const Box moved = object->getWorldBox(destination);
    const ObjectList all = WorldManager::getInstance().getAllObjects();
    for (int i = 0; i < all.getCount(); i++) {
        Object* other = all.getObject(i);
        if (other != object && other->isSolid() && boxIntersectsBox(moved, other->getWorldBox())) {
            hits.insert(other);
        }
    }
    return hits;
}

std::vector<std::string> typesOf(const ObjectList& list) {
    std::vector<std::string> types;
    for (int i = 0; i < list.getCount(); i++) {
        types.push_back(list.getObject(i)->getType());
    }
    return types;
}

// The first place where two journals part, with a little of what came before.
std::string firstDifference(const Journal& a, const Journal& b) {
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) {
        at++;
    }
    if (at == a.size() && at == b.size()) {
        return "identical";
    }
    std::string text = "entry " + std::to_string(at) + ":";
    for (std::size_t i = at >= 3 ? at - 3 : 0; i < at; i++) {
        text += "\n    " + a[i];
    }
    text += "\n  index:     " + (at < a.size() ? a[at] : std::string("(end)"));
    text += "\n  reference: " + (at < b.size() ? b[at] : std::string("(end)"));
    return text;
}

// --- Random worlds ---------------------------------------------------------

struct RandomWorld {
    unsigned seed;
    Box boundary;
    int objects;
    int frames;
};

// random() in [low, high].
int randomIn(int low, int high) { return low + static_cast<int>(random() % (high - low + 1)); }

bool chance(int percent) { return randomIn(1, 100) <= percent; }

Solidness anySolidness() { return static_cast<Solidness>(randomIn(0, 2)); }

// What the objects of one random run share.
struct RandomRun {
    Journal events;
    Box area;        // where objects are placed: the crowded part of the world
    int population;  // about how many objects it keeps
    int nextNumber;
};

// An object of a random world. Every event it gets is written to the journal
// with the numbers of the objects concerned, and its handlers change the
// world at random: they create and delete objects, make objects solid or
// intangible, place them, resize them, change their sprites and velocities,
// move them, and veto or allow moves.
class Wanderer : public Object {
  public:
    explicit Wanderer(RandomRun& run) : run(run) {
        setType("w" + std::to_string(run.nextNumber++));
        setSolidness(anySolidness());
        setBox(anyBox());
        setPosition(anyPlace());
        setXVelocity(anyVelocity());
        setYVelocity(anyVelocity());
        registerInterest(STEP_EVENT);
    }

    int eventHandler(Event* event) override {
        const EventType type = event->getType();
        if (type == COLLISION_EVENT) {
            const auto* collision = static_cast<EventCollision*>(event);
            note("collision " + collision->getObject1()->getType() + " hits " +
                 collision->getObject2()->getType());
            onCollision();
        } else if (type == OUT_EVENT || type == IN_EVENT) {
            note(type);
            if (type == OUT_EVENT && chance(10)) {
                WorldManager::getInstance().markForDelete(this);
            } else {
                setXVelocity(-getXVelocity());
                setYVelocity(-getYVelocity());
            }
        } else if (type == STEP_EVENT) {
            onStep();
        }
        return 1;
    }

  private:
    void note(const std::string& what) { run.events.push_back(getType() + ": " + what); }

    void onStep() {
        WorldManager& world = WorldManager::getInstance();
        const ObjectList all = world.getAllObjects();
        if (chance(all.getCount() < run.population ? 4 : 1)) {
            new Wanderer(run);
        }
        if (chance(all.getCount() > run.population ? 4 : 1)) {
            world.markForDelete(all.getObject(randomIn(0, all.getCount() - 1)));
        }
        if (chance(4)) {
            setSolidness(anySolidness());
        }
        // No movement rules and no events; it also brings strays back.
        if (chance(strayed() ? 20 : 2)) {
            setPosition(anyPlace());
        }
        if (chance(3)) {
            setBox(anyBox());
        }
        if (chance(3)) {
            setCentered(chance(50));
            const char* label = chance(50) ? "wide_spr" : "tall_spr";
            setSprite(ResourceManager::getInstance().getSprite(label), chance(70));
        }
        if (chance(4)) {
            setXVelocity(anyVelocity());
            setYVelocity(anyVelocity());
        }
        if (chance(4)) {
            const Position at = getPosition();
            const int result = world.moveObject(
                this, Position(at.getX() + randomIn(-2, 2), at.getY() + randomIn(-2, 2)));
            note("moved itself: " + std::to_string(result));
        }
    }

    // Far from the crowded part of the world.
    bool strayed() const {
        const Box& area = run.area;
        const Position at = getPosition();
        const Position corner = area.getCorner();
        return at.getX() < corner.getX() - 10 ||
               at.getX() > corner.getX() + area.getHorizontal() + 10 ||
               at.getY() < corner.getY() - 10 ||
               at.getY() > corner.getY() + area.getVertical() + 10;
    }

    void onCollision() {
        WorldManager& world = WorldManager::getInstance();
        if (chance(8)) {
            setSolidness(anySolidness());
        }
        if (chance(5)) {
            world.setMove(chance(50));
        }
        if (chance(3)) {
            new Wanderer(run);
        }
        if (chance(3)) {
            world.markForDelete(this);
        }
    }

    Box anyBox() const {
        // Extents of 0 and below overlap like a single cell, and only as
        // one side of a pair.
        return Box(Position(randomIn(-2, 1), randomIn(-1, 1)), randomIn(-1, 6), randomIn(-1, 3));
    }

    Position anyPlace() const {
        const Box& area = run.area;
        const Position corner = area.getCorner();
        return Position(corner.getX() + randomIn(-6, area.getHorizontal() + 6),
                        corner.getY() + randomIn(-3, area.getVertical() + 3));
    }

    static float anyVelocity() { return static_cast<float>(randomIn(-4, 4)) / 2.0f; }

    RandomRun& run;
};

class CollisionIndex : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        ASSERT_EQ(loadTestSprite("wide_spr", 2, 5, 1), 0);
        ASSERT_EQ(loadTestSprite("tall_spr", 1, 1, 4), 0);
    }
    void TearDown() override {
        world.setCollisionSearch(nullptr);
        WorldFixture::TearDown();
    }

    // Builds the random world and steps it, writing every event and, after
    // each frame, where every object is.
    Journal runRandomWorld(const RandomWorld& w) {
        world.clear();
        world.setBoundary(w.boundary);
        srandom(w.seed);
        // Crowded: on a large boundary the objects share its first 60 x 20.
        RandomRun run{{},
                      Box(w.boundary.getCorner(), std::min(w.boundary.getHorizontal(), 60),
                          std::min(w.boundary.getVertical(), 20)),
                      w.objects,
                      0};
        for (int i = 0; i < w.objects; i++) {
            new Wanderer(run);
        }
        for (int frame = 0; frame < w.frames; frame++) {
            update();
            std::string places = "frame " + std::to_string(frame) + ":";
            const ObjectList all = world.getAllObjects();
            for (int i = 0; i < all.getCount(); i++) {
                const Position p = all.getObject(i)->getPosition();
                places += " " + all.getObject(i)->getType() + "@" + std::to_string(p.getX()) + "," +
                          std::to_string(p.getY());
            }
            run.events.push_back(places);
        }
        world.clear();
        return run.events;
    }

    static int countContaining(const Journal& journal, const std::string& text) {
        int n = 0;
        for (const std::string& line : journal) {
            n += line.find(text) != std::string::npos ? 1 : 0;
        }
        return n;
    }

    WorldManager& world = WorldManager::getInstance();
    Journal journal;  // of the probes, which the world may delete after the test
};

TEST_F(CollisionIndex, RandomWorldsRunAsWithTheWholeListScan) {
    const RandomWorld worlds[] = {
        {1, Box(Position(0, 0), 80, 24), 60, 200},
        {2, Box(Position(0, 0), 40, 12), 90, 200},
        // Buckets of several cells each way.
        {3, Box(Position(0, 0), 1500, 400), 120, 150},
        {4, Box(Position(-37, 11), 50, 20), 70, 200},
        // An empty boundary: an object is inside only while it holds the corner.
        {5, Box(Position(10, 10), 0, 0), 50, 150},
    };
    for (const RandomWorld& w : worlds) {
        const Journal indexed = runRandomWorld(w);
        world.setCollisionSearch(referenceScan);
        const Journal reference = runRandomWorld(w);
        world.setCollisionSearch(nullptr);

        const std::string which = "seed " + std::to_string(w.seed);
        EXPECT_EQ(firstDifference(indexed, reference), "identical") << which;
        // The run did what it is for.
        EXPECT_GT(countContaining(indexed, "collision"), 100) << which;
        EXPECT_GT(countContaining(indexed, "moved itself: -1"), 0) << which;
        EXPECT_GT(countContaining(indexed, OUT_EVENT), 50) << which;
        EXPECT_GT(countContaining(indexed, IN_EVENT), 50) << which;
    }
}

// --- Corners ---------------------------------------------------------------

struct Placed {
    const char* name;
    int x, y, width, height;
    Solidness solidness;
};

struct CornerCase {
    const char* what;
    Box boundary;
    std::vector<Placed> others;
    Placed mover;  // at its destination
    std::vector<std::string> hits;
};

// On this boundary a bucket is 12 cells across and 7 down.
const Box LARGE(Position(0, 0), 1500, 400);

TEST_F(CollisionIndex, CornerCasesAgreeWithTheScan) {
    const Box SCREEN(Position(0, 0), WIDTH, HEIGHT);
    const CornerCase cases[] = {
        {"touching the first cell of the next bucket",
         LARGE,
         {{"next", 12, 0, 1, 1, BLOCKING}},
         {"m", 11, 0, 1, 1, BLOCKING},
         {}},
        {"reaching into the next bucket",
         LARGE,
         {{"next", 12, 0, 1, 1, BLOCKING}},
         {"m", 11, 0, 2, 1, BLOCKING},
         {"next"}},
        {"reaching into the bucket below",
         LARGE,
         {{"below", 0, 7, 1, 1, BLOCKING}},
         {"m", 0, 6, 1, 2, PASSABLE},
         {"below"}},
        {"stopping just above it",
         LARGE,
         {{"below", 0, 7, 1, 1, BLOCKING}},
         {"m", 0, 6, 1, 1, PASSABLE},
         {}},
        {"inside an object larger than a bucket",
         LARGE,
         {{"big", 0, 0, 40, 20, PASSABLE}},
         {"m", 39, 19, 1, 1, BLOCKING},
         {"big"}},
        {"just beyond it",
         LARGE,
         {{"big", 0, 0, 40, 20, PASSABLE}},
         {"m", 40, 19, 1, 1, BLOCKING},
         {}},
        {"far outside, up and left",
         SCREEN,
         {{"far", -5000, -5000, 3, 3, BLOCKING}},
         {"m", -4998, -4998, 1, 1, BLOCKING},
         {"far"}},
        {"far outside, seen from inside",
         SCREEN,
         {{"far", -5000, -5000, 3, 3, BLOCKING}},
         {"m", 0, 0, 1, 1, BLOCKING},
         {}},
        {"far outside to the right",
         SCREEN,
         {{"far", 100000, 12, 1, 1, BLOCKING}},
         {"m", 99999, 12, 2, 1, BLOCKING},
         {"far"}},
        {"a long object reaching in from outside",
         SCREEN,
         {{"long", -100, 5, 200, 1, BLOCKING}},
         {"m", 10, 5, 1, 1, BLOCKING},
         {"long"}},
        {"the same object met outside",
         SCREEN,
         {{"long", -100, 5, 200, 1, BLOCKING}},
         {"m", -50, 4, 1, 2, BLOCKING},
         {"long"}},
        {"a box without extent on a cell of a box",
         SCREEN,
         {{"box", 10, 10, 3, 3, BLOCKING}},
         {"m", 11, 11, 0, 0, BLOCKING},
         {"box"}},
        {"a box without extent beside it",
         SCREEN,
         {{"box", 10, 10, 3, 3, BLOCKING}},
         {"m", 13, 11, 0, 0, BLOCKING},
         {}},
        {"two boxes without extent on one cell",
         SCREEN,
         {{"point", 30, 3, 0, 0, BLOCKING}},
         {"m", 30, 3, 0, 0, BLOCKING},
         {}},
        {"a negative width counts as the corner cell",
         SCREEN,
         {{"back", 20, 5, -2, 1, BLOCKING}},
         {"m", 20, 5, 1, 1, BLOCKING},
         {"back"}},
        {"a negative width covers nothing to its left",
         SCREEN,
         {{"back", 20, 5, -2, 1, BLOCKING}},
         {"m", 19, 5, 1, 1, BLOCKING},
         {}},
        {"hits in world order, whatever buckets they are found in",
         SCREEN,
         {{"a", 12, 3, 1, 1, PASSABLE},
          {"wide", 0, 0, 30, 5, BLOCKING},
          {"ghost", 11, 3, 1, 1, INTANGIBLE},
          {"b", 10, 3, 1, 1, BLOCKING}},
         {"m", 10, 3, 3, 1, BLOCKING},
         {"a", "wide", "b"}},
        {"a grid that does not start at 0",
         Box(Position(-37, 11), 50, 20),
         {{"left", -38, 11, 1, 1, BLOCKING}, {"corner", -37, 11, 1, 1, BLOCKING}},
         {"m", -38, 10, 2, 2, BLOCKING},
         {"left", "corner"}},
        {"an intangible mover finds nothing",
         SCREEN,
         {{"x", 5, 5, 1, 1, BLOCKING}},
         {"m", 5, 5, 1, 1, INTANGIBLE},
         {}},
    };
    for (const CornerCase& c : cases) {
        world.setBoundary(c.boundary);
        for (const Placed& p : c.others) {
            Probe* other = new Probe(p.name, nullptr, p.solidness);
            other->place(p.x, p.y, p.width, p.height);
        }
        Probe* mover = new Probe(c.mover.name, nullptr, c.mover.solidness);
        mover->place(0, 0, c.mover.width, c.mover.height);
        const Position destination(c.mover.x, c.mover.y);
        EXPECT_EQ(typesOf(world.isCollision(mover, destination)), c.hits) << c.what;
        EXPECT_EQ(typesOf(referenceScan(mover, destination)), c.hits) << c.what << " (scan)";
        world.clear();
    }
}

TEST_F(CollisionIndex, FollowsEveryWayAnObjectChangesItsCells) {
    Probe* mover = new Probe("m", nullptr, BLOCKING);
    mover->place(0, 0);
    Probe* target = new Probe("t", nullptr, PASSABLE);
    target->place(40, 10);
    const auto hitsAt = [&](int x, int y) { return typesOf(world.isCollision(mover, {x, y})); };
    const std::vector<std::string> found{"t"};
    const std::vector<std::string> none{};

    target->setPosition(Position(60, 20));
    EXPECT_EQ(hitsAt(40, 10), none);
    EXPECT_EQ(hitsAt(60, 20), found);

    target->setBox(Box(Position(-5, 0), 6, 1));  // now columns 55 to 60
    EXPECT_EQ(hitsAt(55, 20), found);
    EXPECT_EQ(hitsAt(61, 20), none);

    // A 1 x 4 sprite centred on the position: rows 18 to 21.
    ASSERT_EQ(loadTestSprite("column_spr", 1, 1, 4), 0);
    target->setSprite(ResourceManager::getInstance().getSprite("column_spr"), true);
    EXPECT_EQ(hitsAt(60, 18), found);
    EXPECT_EQ(hitsAt(55, 20), none);

    target->setSolidness(INTANGIBLE);
    EXPECT_EQ(hitsAt(60, 20), none);
    target->setSolidness(BLOCKING);
    EXPECT_EQ(hitsAt(60, 20), found);

    // A moved world boundary files everything again.
    world.setBoundary(Box(Position(50, 15), 20, 8));
    EXPECT_EQ(hitsAt(60, 21), found);
    EXPECT_EQ(hitsAt(60, 22), none);

    world.markForDelete(target);
    update();
    EXPECT_EQ(hitsAt(60, 20), none);
}

TEST_F(CollisionIndex, SolidnessChangedByAHandlerCountsForTheRestOfTheFrame) {
    // Each mover steps one cell right; the first one's collision makes the
    // door solid and the ghost intangible before the others move.
    Probe* first = new Probe("first", &journal, BLOCKING);
    Probe* trigger = new Probe("trigger", &journal, PASSABLE);
    Probe* second = new Probe("second", &journal, BLOCKING);
    Probe* door = new Probe("door", &journal, INTANGIBLE);
    Probe* third = new Probe("third", &journal, BLOCKING);
    Probe* ghost = new Probe("ghost", &journal, BLOCKING);
    first->place(0, 1);
    trigger->place(1, 1);
    second->place(0, 2);
    door->place(1, 2);
    third->place(0, 3);
    ghost->place(1, 3);
    trigger->reaction = [&](Probe&, Event*) {
        door->setSolidness(BLOCKING);
        ghost->setSolidness(INTANGIBLE);
    };
    for (Probe* mover : {first, second, third}) {
        mover->setXVelocity(1);
    }
    update();
    EXPECT_EQ(journal, (Journal{"first:__collision__", "trigger:__collision__",
                                "second:__collision__", "door:__collision__"}));
    EXPECT_EQ(first->getPosition(), Position(1, 1));
    EXPECT_EQ(second->getPosition(), Position(0, 2));  // blocked by the door
    EXPECT_EQ(third->getPosition(), Position(1, 3));   // the ghost no longer stops it
}

}  // namespace
