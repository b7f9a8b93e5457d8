/*
 * These tests drive the tank through keys, steps of the world and collisions, and read the outcome
 * from its position, the counters on the screen and the objects left in the world. A key acts at
 * once, while cooldowns, blinking and flight need update or frame to let steps pass, so the order
 * of presses and steps decides most results. Contacts and score changes run as tables of cases,
 * each with its own expected loss or gain. The last group plays a level from a file until the tank
 * has no lives left and checks what the keys do then.
 */
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "Color.h"
#include "EventKeyboard.h"
#include "GameFixture.h"
#include "ResourceManager.h"
#include "ViewObject.h"
#include "WorldManager.h"
#include "common/HelperFunctions.h"
#include "common/MessageLine.h"
#include "enemies/BasicEnemy.h"
#include "enemies/Bomb.h"
#include "enemies/BombEnemy.h"
#include "enemies/BombFlame.h"
#include "enemies/DroneEnemy.h"
#include "enemies/EnemyBullet.h"
#include "enemies/FollowerEnemy.h"
#include "enemies/PinwheelEnemy.h"
#include "enemies/Shield.h"
#include "enemies/ShieldEnemy.h"
#include "enemies/ShootingEnemy.h"
#include "enemies/SpreadEnemy.h"
#include "levels/LevelManager.h"
#include "player/PlayerBullet.h"
#include "player/Tank.h"
#include "player/TankTreads.h"
#include "player/Wall.h"
#include "screens/GameOver.h"
#include "screens/LevelEnd.h"

namespace {

// The floor tank stands at (7, 19) on the 24-row world, the walls on rows 2 and 20.
const Position START(7, 19);

class TankTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        loadGameSprites();
    }

    // An enemy bullet that touches the tank once and is gone at the next update.
    void hit(Tank* tank) {
        EnemyBullet* bullet = new EnemyBullet(tank);
        // The bullet is moved through the world because such a move is what runs the collision,
        // whereas setPosition merely places an object. The tank takes the hit inside this call, so
        // callers can check its effect without a step.
        WorldManager::getInstance().moveObject(bullet, tank->getPosition());
        WorldManager::getInstance().markForDelete(bullet);
    }
};

TEST_F(TankTest, StartsOnTheFloorWithItsCounters) {
    Tank* tank = createPlayground();
    EXPECT_EQ(tank->getType(), "Tank");
    EXPECT_EQ(tank->getPosition(), START);
    EXPECT_EQ(tank->getSolidness(), PASSABLE);
    EXPECT_EQ(tank->getAltitude(), 4);
    EXPECT_EQ(tank->getSpriteSlowdown(), 0);
    EXPECT_EQ(spriteLabel(tank), "tank_up_spr");
    // Orientation 1 is the tank on the floor with its turret up, 0 the one on the ceiling.
    EXPECT_EQ(tank->getOrientation(), 1);
    EXPECT_EQ(tank->getPoints(), 0);
    EXPECT_EQ(tank->getXVelocity(), 0);
    EXPECT_EQ(tank->getYVelocity(), 0);

    ViewObject* lives = counter("Lives:");
    ViewObject* score = counter("Score:");
    ASSERT_NE(lives, nullptr);
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(lives->getValue(), 5);
    EXPECT_EQ(lives->getPosition(), Position(13, 0));
    EXPECT_FALSE(lives->getBorder());
    EXPECT_EQ(lives->getColor(), WHITE);
    EXPECT_EQ(score->getValue(), 0);
    EXPECT_EQ(score->getPosition(), Position(66, 0));
    EXPECT_FALSE(score->getBorder());
    EXPECT_EQ(score->getColor(), WHITE);

    // The floor row follows the boundary's height, not the view's.
    WorldManager::getInstance().setBoundary(Box(Position(0, 0), WIDTH, 30));
    // The tank starts five rows above the lower edge: row 19 with 24 rows, row 25 with 30.
    EXPECT_EQ((new Tank())->getPosition(), Position(7, 25));
}

TEST_F(TankTest, MissingSpriteLeavesAnInertTank) {
    ResourceManager::getInstance().unloadSprite("tank_up_spr");
    Tank* tank = new Tank();
    EXPECT_TRUE(logged("Tank::Tank(): Warning! Sprite 'tank_up_spr' not found"));
    // Without its sprite the tank gets no type, and getTank finds none. Code that asks for the
    // tank must therefore be ready for null even though the object exists.
    EXPECT_EQ(tank->getType(), "");
    EXPECT_EQ(getTank(), nullptr);
    EXPECT_FALSE(tank->getVisible());
    // The constructor stops before it makes the counters for lives and score.
    EXPECT_EQ(countOfType("ViewObject"), 0);
    pressKey('d');
    // Neither the key nor the steps move it, so the inert tank listens to nothing.
    update(5);
    EXPECT_EQ(tank->getPosition(), Position(0, 0));

    // Treads that find no tank do nothing.
    TankTreads* treads = new TankTreads();
    update(5);
    EXPECT_EQ(treads->getPosition(), Position(0, 0));
}

// A step is two columns wide, and one that would leave columns 0 to 78 is refused whole, not
// shortened. From 76 the tank reaches 78, but from 77 it stays, as 79 is too far; from 1 it stays,
// as -1 is too far.
struct StepCase {
    int startX;
    int key;
    int expectedX;
};

// The test framework uses this to name the failing case in its output.
std::ostream& operator<<(std::ostream& out, const StepCase& c) {
    return out << "from " << c.startX << " key '" << static_cast<char>(c.key) << "'";
}

class TankSteps : public TankTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(TankSteps, StaysWithinTheBounds) {
    const StepCase& c = GetParam();
    Tank* tank = createPlayground();
    tank->setPosition(Position(c.startX, START.getY()));
    pressKey(c.key);
    EXPECT_EQ(tank->getPosition(), Position(c.expectedX, START.getY()));
}

INSTANTIATE_TEST_SUITE_P(Bounds, TankSteps,
                         ::testing::Values(StepCase{7, 'd', 9}, StepCase{7, 'D', 9},
                                           StepCase{76, 'd', 78}, StepCase{77, 'd', 77},
                                           StepCase{78, 'D', 78}, StepCase{7, 'a', 5},
                                           StepCase{2, 'A', 0}, StepCase{1, 'a', 1},
                                           StepCase{0, 'A', 0}, StepCase{7, 'x', 7}));

TEST_F(TankTest, ThreeLeftStepsFromTheStartAndNoFourth) {
    Tank* tank = createPlayground();
    std::vector<int> columns;
    for (int i = 0; i < 4; i++) {
        pressKey('a');
        columns.push_back(tank->getPosition().getX());
    }
    // The start column is odd, so steps of two reach 1 and never 0: the fourth step would lead to
    // -1.
    EXPECT_EQ(columns, (std::vector<int>{5, 3, 1, 1}));
}

TEST_F(TankTest, EveryFlipKeyFlipsOnlyAfterTheCooldown) {
    for (int key : {' ', 'w', 'W', 's', 'S'}) {
        SCOPED_TRACE(key);
        Tank* tank = new Tank();
        // A new tank has to wait out the flip cooldown too: after two steps the key is ignored,
        // after the third it works.
        update(2);
        pressKey(key);
        EXPECT_EQ(tank->getOrientation(), 1) << "flipped before three steps";
        update(1);
        pressKey(key);
        EXPECT_EQ(tank->getOrientation(), 0);
        EXPECT_EQ(spriteLabel(tank), "tank_down_spr");
        // Rows count downwards, so a negative speed carries the tank up, half a row per step.
        EXPECT_FLOAT_EQ(tank->getYVelocity(), -0.5);
        // The old tank is removed and a step passed to carry that out, so that the next key meets
        // one tank only.
        WorldManager::getInstance().markForDelete(tank);
        update(1);
    }
}

TEST_F(TankTest, FlipPressedTwiceWithinThreeStepsFlipsOnce) {
    Tank* tank = createPlayground();
    update(3);
    pressKey(' ');
    // The first press has started the cooldown again, so this one is lost. The presses one and two
    // steps later are lost as well, and only the one after the third step flips the tank back.
    // Every flip key simply turns the tank over: none of them stands for a fixed direction.
    pressKey(' ');
    update(1);
    pressKey('s');
    update(1);
    pressKey('w');
    EXPECT_EQ(tank->getOrientation(), 0);
    update(1);
    pressKey('S');
    EXPECT_EQ(tank->getOrientation(), 1);
    EXPECT_EQ(spriteLabel(tank), "tank_up_spr");
    EXPECT_FLOAT_EQ(tank->getYVelocity(), 0.5);
}

TEST_F(TankTest, TurretTurnsAtOnceButFiresOnlyEverySevenSteps) {
    Tank* tank = createPlayground();
    // Each press comes after stepsBefore further steps and names the turret frame it must leave: 0
    // for right, 1 for up and down, 2 for left.
    struct Press {
        int stepsBefore;
        int key;
        int frame;
        bool fires;
    };
    // The fire cooldown starts at 0, so the first shot waits seven steps.
    const Press presses[] = {
        {0, EventKeyboard::ARROW_RIGHT, 0, false}, {6, EventKeyboard::ARROW_LEFT, 2, false},
        {1, EventKeyboard::ARROW_LEFT, 2, true},   {1, EventKeyboard::ARROW_UP, 1, false},
        {3, EventKeyboard::ARROW_RIGHT, 0, false}, {2, EventKeyboard::ARROW_DOWN, 1, false},
        {1, EventKeyboard::ARROW_DOWN, 1, true},   {7, EventKeyboard::ARROW_RIGHT, 0, true},
    };
    for (const Press& press : presses) {
        update(press.stepsBefore);
        // The count is taken after the steps and just before the key, so bullets that left the
        // world in the meantime do not distort the difference.
        const int before = countOfType("Player Bullet");
        pressKey(press.key);
        EXPECT_EQ(tank->getSpriteIndex(), press.frame) << "key " << press.key;
        EXPECT_EQ(countOfType("Player Bullet") - before, press.fires ? 1 : 0)
            << "key " << press.key;
    }
}

TEST_F(TankTest, HeldArrowFiresOncePerSevenSteps) {
    createPlayground();
    update(7);
    int shots = 0;
    // The presses fall on steps 0 to 14 after the first wait, and those at 0, 7 and 14 fire, which
    // makes three shots.
    for (int press = 0; press < 15; press++) {
        const int before = countOfType("Player Bullet");
        pressKey(EventKeyboard::ARROW_UP);
        shots += countOfType("Player Bullet") - before;
        update(1);
    }
    EXPECT_EQ(shots, 3);
}

TEST_F(TankTest, TreadsHoldTheTankOnTheFloorRow) {
    Tank* tank = createPlayground();
    TankTreads* treads = getTankTreads();
    ASSERT_NE(treads, nullptr);
    EXPECT_EQ(treads->getType(), "Tank Treads");
    EXPECT_EQ(treads->getSolidness(), PASSABLE);
    EXPECT_EQ(treads->getSpriteSlowdown(), 3);
    for (int i = 0; i < 50; i++) {
        tank->setYVelocity(0.5);  // a pull down is undone by the wall every step
        update(1);
        ASSERT_EQ(tank->getPosition(), START) << "step " << i;
        ASSERT_EQ(treads->getPosition(), Position(7, 20));
        ASSERT_EQ(tank->getYVelocity(), 0);
    }
    pressKey('d');
    // The key moves the tank at once, but the treads only follow in the next step.
    update(1);
    EXPECT_EQ(treads->getPosition(), Position(9, 20));
}

TEST_F(TankTest, FlipStopsOneRowShortOfTheOtherWall) {
    Tank* tank = createPlayground();
    TankTreads* treads = getTankTreads();
    update(3);
    pressKey(' ');
    int highest = START.getY();
    for (int i = 0; i < 60; i++) {
        // The way is 16 rows at half a row per step, so 32 steps would do and 60 leave time to
        // settle. The extreme row is recorded on the way, since the final position alone would
        // hide a tank that went into the wall and was pushed back out.
        update(1);
        highest = std::min(highest, tank->getPosition().getY());
    }
    EXPECT_EQ(highest, 3);
    EXPECT_EQ(tank->getPosition(), Position(7, 3));
    // The treads end on the row of the wall itself, as they do on the floor.
    EXPECT_EQ(treads->getPosition(), Position(7, 2));
    EXPECT_EQ(tank->getYVelocity(), 0);

    pressKey('s');
    int lowest = 3;
    for (int i = 0; i < 60; i++) {
        update(1);
        lowest = std::max(lowest, tank->getPosition().getY());
    }
    EXPECT_EQ(lowest, START.getY());
    EXPECT_EQ(tank->getPosition(), START);
    EXPECT_EQ(treads->getPosition(), Position(7, 20));
}

TEST_F(TankTest, MissingTreadsSpriteLeavesInertTreads) {
    ResourceManager::getInstance().unloadSprite("tank_treads_spr");
    Tank* tank = createPlayground();
    EXPECT_TRUE(logged("TankTreads::TankTreads(): Warning! Sprite 'tank_treads_spr' not found"));
    EXPECT_EQ(getTankTreads(), nullptr);
    update(10);
    // The inert treads are still built.
    const std::vector<TankTreads*> inert = objectsOfClass<TankTreads>();
    EXPECT_EQ(inert.size(), 1u);
    for (const TankTreads* treads : inert) {
        EXPECT_EQ(treads->getType(), "");
        EXPECT_EQ(treads->getPosition(), Position(0, 0));
    }
    // The tank does not depend on the treads to stay on its row.
    EXPECT_EQ(tank->getPosition(), START);
}

// One hostile or harmless object of each kind, made ready to collide, and
// what the message line calls it when it hurts (null: it does not).
struct Contact {
    const char* name;
    // The object is built inside the running test and not with the table, which exists before any
    // world or sprite is set up. The enemy bullet even needs a tank to be there already.
    std::function<Object*()> make;
    const char* cause;
};

std::ostream& operator<<(std::ostream& out, const Contact& c) { return out << c.name; }

Object* active(AbstractEnemy* enemy) {
    // These enemies have to be spawned before they take part in collisions.
    enemy->spawn();
    return enemy;
}

Object* passable(Object* object) {
    // Passable objects collide without blocking, so the tank can share their place and a contact
    // really happens.
    object->setSolidness(PASSABLE);
    return object;
}

// Well away from the tank at (30, 11), so that making the object causes no contact yet.
const Position FAR(60, 11);

const Contact CONTACTS[] = {
    {"BasicEnemy", [] { return active(new BasicEnemy(FAR)); }, "a basic enemy"},
    {"ShootingEnemy", [] { return active(new ShootingEnemy(FAR)); }, "a shooting enemy"},
    {"SpreadEnemy", [] { return active(new SpreadEnemy(FAR)); }, "a spread enemy"},
    {"BombEnemy", [] { return active(new BombEnemy(FAR)); }, "a bomb enemy"},
    // Its type string says "Shotgun"; the player knows it by its shield.
    {"ShieldEnemy", [] { return active(new ShieldEnemy(FAR)); }, "a shield enemy"},
    {"PinwheelEnemy", [] { return active(new PinwheelEnemy(FAR)); }, "a pinwheel enemy"},
    {"FollowerEnemy", [] { return active(new FollowerEnemy(FAR)); }, "a follower"},
    {"DroneEnemy", [] { return new DroneEnemy(FAR, -1, 1); }, "a drone"},
    {"Bomb", [] { return new Bomb(FAR); }, "a bomb"},
    {"BombFlame", [] { return new BombFlame(FAR, 1); }, "a bomb flame"},
    {"Shield", [] { return new Shield(FAR, 1); }, "a shield"},
    {"EnemyBullet", [] { return new EnemyBullet(getTank()); }, "an enemy shot"},
    {"Wall", [] { return new Wall(FAR.getY()); }, nullptr},
    {"LevelEnd", [] { return passable(new LevelEnd(FAR.getX())); }, nullptr},
    {"PlayerBullet", [] { return new PlayerBullet(FAR, ON_FLOOR, FIRE_STRAIGHT); }, nullptr},
    {"Untyped", [] { return passable(new Object()); }, nullptr},
};

class TankContact : public TankTest, public ::testing::WithParamInterface<Contact> {
  protected:
    // The tank away from the walls, so only the object under test touches it.
    Tank* tankInTheOpen() {
        Tank* tank = new Tank();
        tank->setPosition(Position(30, 11));
        return tank;
    }
};

TEST_P(TankContact, HurtsOnlyWhenHostile) {
    const Contact& contact = GetParam();
    Tank* tank = tankInTheOpen();
    Object* other = contact.make();
    // An object that is not solid would never collide, and the harmless cases would then pass
    // without testing anything.
    ASSERT_TRUE(other->isSolid()) << contact.name;
    // The object first stands 20 columns to the right and is then moved onto the tank, so the
    // contact comes from the object's own move. The next test covers the opposite direction.
    other->setPosition(Position(tank->getPosition().getX() + 20, tank->getPosition().getY()));
    WorldManager::getInstance().moveObject(other, tank->getPosition());
    if (contact.cause) {
        EXPECT_EQ(livesShown(), 4);
        EXPECT_FALSE(tank->getVisible());
        // A hit costs one life and 10000 points, and the total may go below zero.
        EXPECT_EQ(tank->getPoints(), -10000);
        EXPECT_EQ(MessageLine::shown(), std::string("Hit by ") + contact.cause + "  -10000");
        // The hit blows up where the tank stood.
        EXPECT_EQ(explosions(), std::vector<Position>{tank->getPosition()});
    } else {
        EXPECT_EQ(livesShown(), 5);
        EXPECT_TRUE(tank->getVisible());
        EXPECT_GE(tank->getPoints(), 0);
        EXPECT_EQ(MessageLine::shown(), "");
        EXPECT_TRUE(explosions().empty());
    }
}

TEST_P(TankContact, HurtsAlsoWhenTheTankMovesIntoIt) {
    const Contact& contact = GetParam();
    Tank* tank = tankInTheOpen();
    Object* other = contact.make();
    // Two columns are exactly one step, so the single key press below takes the tank into the
    // object.
    other->setPosition(Position(tank->getPosition().getX() + 2, tank->getPosition().getY()));
    pressKey('d');
    EXPECT_EQ(livesShown(), contact.cause ? 4 : 5) << contact.name;
}

INSTANTIATE_TEST_SUITE_P(Kinds, TankContact, ::testing::ValuesIn(CONTACTS),
                         [](const ::testing::TestParamInfo<Contact>& info) {
                             // The case name becomes part of the test's name, so it may hold only
                             // letters and digits.
                             return std::string(info.param.name);
                         });

TEST_F(TankTest, HitBlinksForNinetyStepsWithTheTreads) {
    Tank* tank = createPlayground();
    TankTreads* treads = getTankTreads();
    update(1);
    hit(tank);
    EXPECT_FALSE(tank->getVisible());
    for (int step = 1; step <= 90; step++) {
        // One hit at step 89 shows that the protection lasts up to the end of the 90 steps.
        if (step == 89) {
            hit(tank);  // still invulnerable: changes nothing
        }
        update(1);
        // The tank changes between hidden and shown every three steps: hidden at 1 and 2, shown
        // from 3 to 5, hidden from 6 to 8. The last hidden stretch is 84 to 86. At step 90 the
        // pattern would hide the tank again, but the blinking has ended, so from 87 on it stays
        // visible.
        const bool expected = step >= 87 || (step / 3) % 2 == 1;
        ASSERT_EQ(tank->getVisible(), expected) << "step " << step;
        ASSERT_EQ(treads->getVisible(), expected) << "step " << step;
    }
    EXPECT_EQ(livesShown(), 4);
    EXPECT_EQ(tank->getPoints(), -10000);
    update(30);
    EXPECT_TRUE(tank->getVisible()) << "kept blinking after the invulnerability";

    // The protection is over by now, so this hit counts in full.
    hit(tank);
    EXPECT_EQ(livesShown(), 3);
    EXPECT_EQ(tank->getPoints(), -20000);
}

// Every change of the points, and whether it counts: the counter must show
// the total at the end of each frame, the frame of the change included.
enum class PointChange { KILL, HIT, LEVEL_BONUS, HIT_AFTER_LAST_LIFE, KILL_AFTER_LAST_LIFE };

struct ScoreCase {
    const char* name;
    PointChange change;
    int gained;
};

std::ostream& operator<<(std::ostream& out, const ScoreCase& c) { return out << c.name; }

const ScoreCase SCORE_CASES[] = {
    {"Kill", PointChange::KILL, 500},
    // Shown at once, not with the next award.
    {"Hit", PointChange::HIT, -10000},
    {"LevelBonus", PointChange::LEVEL_BONUS, 1000},
    {"HitAfterTheLastLife", PointChange::HIT_AFTER_LAST_LIFE, 0},
    // The total stands once the play has ended.
    {"KillAfterTheLastLife", PointChange::KILL_AFTER_LAST_LIFE, 0},
};

class TankScore : public TankTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(TankScore, CounterShowsThePointsInTheFrameTheyChange) {
    const ScoreCase& c = GetParam();
    Tank* tank = createPlayground();
    new LevelEnd(200);
    if (c.change == PointChange::HIT_AFTER_LAST_LIFE ||
        c.change == PointChange::KILL_AFTER_LAST_LIFE) {
        // The last life is lost before the points are noted, so its own cost stays out of the gain
        // that is checked.
        loseLastLife();
    }
    const int before = tank->getPoints();
    ASSERT_EQ(scoreShown(), before);
    // Set only in the cases that shoot an enemy.
    Object* target = nullptr;
    switch (c.change) {
        case PointChange::KILL:
        case PointChange::KILL_AFTER_LAST_LIFE:
            target = active(new BasicEnemy(Position(40, 11)));
            shootFromRight(target);
            break;
        case PointChange::HIT:
        case PointChange::HIT_AFTER_LAST_LIFE:
            hit(tank);
            break;
        case PointChange::LEVEL_BONUS:
            ASSERT_TRUE(completeLevel());
            break;
    }
    // The counter has to be right before any frame has passed. The loop below then checks that
    // later frames do not change or delay it.
    EXPECT_EQ(scoreShown(), tank->getPoints()) << "right after the change";
    for (int i = 0; i < 10; i++) {
        frame();
        ASSERT_EQ(scoreShown(), tank->getPoints()) << "frame " << i;
    }
    EXPECT_EQ(tank->getPoints() - before, c.gained);
    // In the case after the last life a gain of 0 would also come from a missed shot, so the enemy
    // must really be gone.
    EXPECT_FALSE(target && alive(target)) << "the enemy was not shot down";
}

INSTANTIATE_TEST_SUITE_P(Changes, TankScore, ::testing::ValuesIn(SCORE_CASES),
                         [](const ::testing::TestParamInfo<ScoreCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(TankTest, TotalStandsAfterTheLastLifeWhateverTheWorldDoes) {
    Tank* tank = createPlayground();
    // Enemies drifting out on the left, one shot down on the screen, a flame
    // that sweeps out on the right: each of them would have earned points.
    std::vector<Object*> gone;
    for (int x = 20; x <= 70; x += 10) {
        gone.push_back(active(new BasicEnemy(Position(x, 8))));
    }
    Object* target = active(new BasicEnemy(Position(50, 14)));
    gone.push_back(target);
    gone.push_back(new BombFlame(Position(60, 18), 0));
    loseLastLife();
    shootFromRight(target);
    const int total = tank->getPoints();
    // 300 frames give everything in the list time to leave the world; the loop at the end makes
    // sure that it did, as otherwise the steady total would prove little.
    for (int i = 0; i < 300; i++) {
        frame();
        ASSERT_EQ(tank->getPoints(), total) << "frame " << i;
        ASSERT_EQ(scoreShown(), total) << "frame " << i;
        ASSERT_EQ(livesShown(), 0) << "frame " << i;
    }
    for (const Object* object : gone) {
        // Most of these objects no longer exist here. The message that asks for the type is built
        // only if the check fails, which means that the object is still there.
        EXPECT_FALSE(alive(object)) << object->getType() << " still in the world";
    }
}

TEST_F(TankTest, LivesNeverGoBelowZero) {
    Tank* tank = createPlayground();
    tank->decrementLives(3);
    EXPECT_EQ(livesShown(), 2);
    // Seven from two would give -5, and the count stops at 0.
    tank->decrementLives(7);
    EXPECT_EQ(livesShown(), 0);
}

TEST_F(TankTest, FifthHitEndsThePlay) {
    Tank* tank = createPlayground();
    TankTreads* treads = getTankTreads();
    std::vector<int> shown;
    for (int i = 0; i < 4; i++) {
        hit(tank);
        shown.push_back(livesShown());
        // The pause lets the protection run out, without which the next hit would not count.
        update(90);
    }
    EXPECT_FALSE(isStopped());
    EXPECT_EQ(countOfType("GameOver"), 0);

    const unsigned seed = 20240611;
    // The explosions around the dying tank are drawn at random. Setting the seed right before the
    // hit lets the test repeat the same draws below.
    srandom(seed);
    hit(tank);
    shown.push_back(livesShown());
    EXPECT_EQ(shown, (std::vector<int>{4, 3, 2, 1, 0}));
    EXPECT_EQ(countOfType("GameOver"), 1);
    EXPECT_TRUE(isStopped());
    EXPECT_FALSE(tank->getVisible());
    EXPECT_EQ(tank->getSolidness(), INTANGIBLE);

    // The hit's own explosion, then the same draws, column by column and row
    // by row around the tank.
    srandom(seed);
    std::vector<Position> expected{START};
    // Each of the nine places uses up one draw, and an odd number puts an explosion there. The
    // loops must run in the same order as the tank's, columns outside and rows inside, or the
    // draws would fall on other places. With the tank at (7, 19) the first place is (4, 16).
    for (int dx : {-3, 0, 3}) {
        for (int dy : {-3, 0, 3}) {
            if (random() & 1) {
                expected.push_back(Position(START.getX() + dx, START.getY() + dy));
            }
        }
    }
    EXPECT_EQ(explosions(), expected);

    // Dead: no more blinking, no more keys, no more hits.
    update(100);
    EXPECT_FALSE(tank->getVisible());
    EXPECT_FALSE(treads->getVisible());
    pressKey('a');
    EXPECT_EQ(tank->getPosition(), START);
    hit(tank);
    EXPECT_EQ(countOfType("GameOver"), 1);
    // Five hits at 10000 each; the sixth, on the dead tank, costs nothing.
    EXPECT_EQ(tank->getPoints(), -50000);
}

TEST_F(TankTest, LastLifeLostAgainstTwoHostilesAtOnceEndsThePlayOnce) {
    // A tank of its own: it only reports, and no screen follows.
    Tank* tank = new Tank();
    int reports = 0;
    // The tank reports its last life through this function. The one set here only counts, which is
    // why no game-over picture appears.
    tank->setLastLifeReport([&reports] { reports++; });
    tank->setPosition(Position(30, 11));
    for (int i = 0; i < 4; i++) {
        hit(tank);
        update(90);
    }
    // One step right into two overlapping bullets: both collisions are in the same move.
    new EnemyBullet(tank);
    new EnemyBullet(tank);
    // The bullets are placed directly, without a collision, so both are still unused when the tank
    // moves.
    const std::vector<Object*> bullets = objectsOfType("Enemy Bullet");
    ASSERT_EQ(bullets.size(), 2u);
    for (Object* bullet : bullets) {
        bullet->setPosition(Position(32, 11));
    }
    pressKey('d');
    EXPECT_EQ(livesShown(), 0);
    // The first bullet takes the last life, and the second, met in the same move, must neither
    // report again nor cost points.
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(countOfType("GameOver"), 0);
    EXPECT_EQ(tank->getPoints(), -50000);
}

TEST_F(TankTest, MenuKeyDuringTheBlinkingShowsTheMenu) {
    LevelManager::getInstance().loadEmptyLevel();
    Tank* tank = getTank();
    ASSERT_NE(tank, nullptr);
    hit(tank);
    update(10);
    frameWithKey('M');
    EXPECT_EQ(countOfType("Tank"), 0);
    EXPECT_EQ(countOfType("Menu"), 1);
    // -1 means that no level is being played.
    EXPECT_EQ(LevelManager::getInstance().getCurrentLevel(), -1);
}

class TankGameOver : public TankTest {
  protected:
    void SetUp() override {
        TankTest::SetUp();
        registerGameLevels();
        writeLevel("level1", "sof\nstart\ne|\nend\neof\n");
        startScores("level1:0\r\n");
    }

    // Plays level1 until the tank's fifth hit.
    Tank* loseLevel() {
        // A failure is noted but does not end the function: the fatal checks can only be used in
        // functions that return nothing.
        EXPECT_EQ(LevelManager::getInstance().loadLevel(0), 0);
        Tank* tank = getTank();
        for (int i = 0; i < 5; i++) {
            hit(tank);
            update(90);
        }
        EXPECT_EQ(countOfType("GameOver"), 1);
        // The pointer is good only until a key replaces the level or opens the menu, so callers
        // read the old tank before they press one.
        return tank;
    }
};

TEST_F(TankGameOver, StandsStillAtTheViewCentre) {
    GameOver* over = new GameOver();
    EXPECT_EQ(over->getType(), "GameOver");
    // The middle of the view of 80 columns and 24 rows.
    EXPECT_EQ(over->getPosition(), Position(40, 12));
    EXPECT_EQ(over->getSolidness(), INTANGIBLE);
    EXPECT_EQ(over->getAltitude(), 4);
    EXPECT_EQ(spriteLabel(over), "game_over_spr");
    EXPECT_EQ(over->getSpriteSlowdown(), 0);
    EXPECT_EQ(over->getSpriteIndex(), 0);
    // The picture's box is not taken from the sprite.
    EXPECT_EQ(over->getBox().getHorizontal(), 0);
    EXPECT_EQ(over->getBox().getVertical(), 0);
}

TEST_F(TankGameOver, ReplayKeyRestartsTheLevelWithAFreshTank) {
    for (int key : {'r', 'R'}) {
        SCOPED_TRACE(key);
        Tank* old = loseLevel();
        EXPECT_EQ(old->getPoints(), -50000);
        frameWithKey(key);
        EXPECT_EQ(countOfType("GameOver"), 0);
        Tank* tank = getTank();
        ASSERT_NE(tank, nullptr);
        EXPECT_EQ(tank->getPoints(), 0);
        EXPECT_TRUE(tank->getVisible());
        EXPECT_EQ(livesShown(), 5);
        // The level file has one enemy. A second one here would be left over from the play before.
        EXPECT_EQ(countOfType("Basic Enemy"), 1);
        EXPECT_EQ(LevelManager::getInstance().getCurrentLevel(), 0);
    }
}

TEST_F(TankGameOver, MenuKeyShowsTheMenu) {
    for (int key : {'m', 'M'}) {
        SCOPED_TRACE(key);
        loseLevel();
        frameWithKey(key);
        EXPECT_EQ(countOfType("GameOver"), 0);
        EXPECT_EQ(countOfType("Tank"), 0);
        EXPECT_EQ(countOfType("Menu"), 1);
        // Leaving for the menu also gives up the current level, which the next round loads again.
        EXPECT_EQ(LevelManager::getInstance().getCurrentLevel(), -1);
    }
}

TEST_F(TankGameOver, OtherKeysDoNothing) {
    Tank* tank = loseLevel();
    // On a living tank 'd' would step, the space bar flip and the arrow turn the turret and fire.
    const int keys[] = {'n', 'd', ' ', 'p', EventKeyboard::ARROW_UP};
    for (int key : keys) {
        pressKey(key);
    }
    EXPECT_EQ(countOfType("GameOver"), 1);
    // The same tank is still there, so none of the keys has started the level again.
    EXPECT_EQ(getTank(), tank);
    EXPECT_EQ(tank->getPosition(), START);
    EXPECT_EQ(countOfType("Player Bullet"), 0);
    EXPECT_EQ(countOfType("Menu"), 0);
}

}  // namespace
