/*
 * Pins down what enemies do from creation to deletion: asleep until they step from column 80 to
 * 79, then open to hits, worth points when shot, and deleted when they leave in the left half of
 * the screen. Tests let an enemy drift in or use activeAt to put one on the screen awake, then
 * step the world with update. A hit marks objects in one step and deletes them in the next, where
 * the points are paid, so steps are counted closely.
 */
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "ResourceManager.h"
#include "Sprite.h"
#include "WorldManager.h"
#include "enemies/BasicEnemy.h"
#include "enemies/EnemyBullet.h"
#include "enemies/ShootingEnemy.h"
#include "enemies/SpreadEnemy.h"
#include "player/PlayerBullet.h"
#include "player/Tank.h"
#include "player/Wall.h"
#include "utility.h"

namespace {

class EnemyBase : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        loadGameSprites();
    }

    // An enemy already on the screen, standing still unless given a velocity.
    template <typename T>
    T* activeAt(Position at, float xVelocity = 0, float yVelocity = 0) {
        T* enemy = new T(at);
        enemy->spawn();
        // A BasicEnemy is built with a drift of -0.5 columns a step, so the velocities are set
        // after construction; the defaults of 0 are what make it stand still.
        enemy->setXVelocity(xVelocity);
        enemy->setYVelocity(yVelocity);
        return enemy;
    }

    // A player bullet from the tank, placed one row below the cell and flying up into it.
    PlayerBullet* shotInto(Position cell) {
        PlayerBullet* bullet =
            new PlayerBullet(Position(cell.getX(), cell.getY() + 1), ON_FLOOR, FIRE_STRAIGHT);
        return bullet;
    }
};

TEST_F(EnemyBase, DormantUntilTheMoveFromEightyToSeventyNine) {
    BasicEnemy* enemy = new BasicEnemy(Position(100, 10));
    EXPECT_EQ(enemy->getType(), "Basic Enemy");
    EXPECT_EQ(enemy->getPointValue(), 500);
    EXPECT_EQ(enemy->getAltitude(), 4);
    EXPECT_FLOAT_EQ(enemy->getXVelocity(), -0.5);
    EXPECT_EQ(enemy->getYVelocity(), 0);

    // Dormant enemies pass through what lies on their way in.
    PlayerBullet* early = new PlayerBullet(Position(90, 10), ON_FLOOR, FIRE_STRAIGHT);
    early->setYVelocity(0);
    // Sits on the cell the activation move lands on.
    PlayerBullet* waiting = new PlayerBullet(Position(79, 10), ON_FLOOR, FIRE_STRAIGHT);
    waiting->setYVelocity(0);

    // At -0.5 a step the enemy changes column on every second update: 20 moves in 40 updates take
    // it from 100 to 80, the 41st leaves it there and the 42nd makes the move to 79.
    for (int i = 0; i < 41; i++) {
        update(1);
        ASSERT_FALSE(enemy->getVisible()) << "at column " << enemy->getPosition().getX();
        ASSERT_EQ(enemy->getSolidness(), INTANGIBLE);
        ASSERT_EQ(enemy->getSprite(), nullptr);
    }
    EXPECT_EQ(enemy->getPosition(), Position(80, 10));
    update(1);
    EXPECT_EQ(enemy->getPosition(), Position(79, 10));
    EXPECT_TRUE(enemy->getVisible());
    EXPECT_EQ(enemy->getSolidness(), PASSABLE);
    ASSERT_NE(enemy->getSprite(), nullptr);
    EXPECT_EQ(enemy->getSprite()->getLabel(), "enemy_basic_spr");
    EXPECT_EQ(enemy->getBox().getCorner(), Position(-1, 0));
    EXPECT_EQ(enemy->getBox().getHorizontal(), 3);
    EXPECT_EQ(enemy->getBox().getVertical(), 1);

    // The activation move was tested while still intangible; the next one collides.
    update(1);
    EXPECT_TRUE(alive(early));
    EXPECT_TRUE(alive(waiting));
    EXPECT_TRUE(alive(enemy));
    // Now at column 78, the three-cell box covers 77 to 79 and meets the bullet waiting at 79. The
    // bullet at 90 was passed while the enemy was intangible, so it stays.
    update(1);
    EXPECT_EQ(enemy->getPosition(), Position(78, 10));
    update(1);
    EXPECT_TRUE(alive(early));
    EXPECT_FALSE(alive(waiting));
    EXPECT_EQ(countOfType("Basic Enemy"), 0);
}

struct NeverActiveCase {
    const char* name;
    Position start;
    bool deletedOnTheLeft;
};

std::ostream& operator<<(std::ostream& out, const NeverActiveCase& c) { return out << c.name; }

class EnemyNeverActive : public EnemyBase, public ::testing::WithParamInterface<NeverActiveCase> {};

TEST_P(EnemyNeverActive, DriftsAcrossInvisibly) {
    const NeverActiveCase& c = GetParam();
    Tank* tank = new Tank();
    BasicEnemy* enemy = new BasicEnemy(c.start);
    bool everSeen = false;
    // 300 steps are 150 columns, so a start at 100 ends near -50, past the -40 asked for below.
    // The enemy is checked with alive before each use because the world may have deleted it in the
    // last step.
    for (int i = 0; i < 300 && alive(enemy); i++) {
        update(1);
        everSeen = everSeen || (alive(enemy) && (enemy->getVisible() || enemy->isSolid()));
    }
    EXPECT_FALSE(everSeen);
    // Rules out a missing sprite as the reason for staying asleep.
    EXPECT_FALSE(logged("BasicEnemy::BasicEnemy(): Warning! Sprite 'enemy_basic_spr' not found"));
    EXPECT_EQ(countOfType("Basic Enemy"), c.deletedOnTheLeft ? 0 : 1);
    if (!c.deletedOnTheLeft) {
        EXPECT_LT(enemy->getPosition().getX(), -40);
    }
    update(1);
    EXPECT_EQ(tank->getPoints(), 0);
}

// Rows 24 and -1 lie just outside the world's rows 0 to 23, so these two cross column 80 without
// ever being on the screen. The third starts left of column 80, so it never makes the waking move,
// yet still goes out through the left edge and is deleted there.
INSTANTIATE_TEST_SUITE_P(
    Rows, EnemyNeverActive,
    ::testing::Values(NeverActiveCase{"BelowTheWorld", Position(100, 24), false},
                      NeverActiveCase{"AboveTheWorld", Position(100, -1), false},
                      NeverActiveCase{"CreatedInsideTheWorld", Position(50, 10), true}),
    [](const ::testing::TestParamInfo<NeverActiveCase>& info) {
        return std::string(info.param.name);
    });

struct ExitCase {
    const char* name;
    Position start;
    float xVelocity;
    float yVelocity;
    bool deleted;
};

std::ostream& operator<<(std::ostream& out, const ExitCase& c) { return out << c.name; }

class EnemyExits : public EnemyBase, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(EnemyExits, DeletedOnlyWhenLeavingInTheLeftHalf) {
    const ExitCase& c = GetParam();
    BasicEnemy* enemy = activeAt<BasicEnemy>(c.start, c.xVelocity, c.yVelocity);
    // Eight steps at half a cell are four cells, enough to carry the whole box past the edge:
    // moved from column 1 to -3, it would cover -4 to -2.
    update(8);
    EXPECT_EQ(alive(enemy), !c.deleted);
    if (!c.deleted) {
        // Being alive proves nothing unless the enemy did get outside.
        EXPECT_FALSE(
            boxIntersectsBox(enemy->getWorldBox(), WorldManager::getInstance().getBoundary()));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Edges, EnemyExits,
    ::testing::Values(ExitCase{"LeftEdge", Position(1, 10), -0.5, 0, true},
                      ExitCase{"RightEdge", Position(79, 10), 0.5, 0, false},
                      ExitCase{"TopAtColumn39", Position(39, 0), 0, -0.5, true},
                      ExitCase{"TopAtColumn40", Position(40, 0), 0, -0.5, false},
                      ExitCase{"BottomAtColumn10", Position(10, 23), 0, 0.5, true},
                      ExitCase{"BottomAtColumn60", Position(60, 23), 0, 0.5, false}),
    [](const ::testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.name); });

TEST_F(EnemyBase, DriftingOutOnTheLeftEarnsNothing) {
    Tank* tank = new Tank();
    BasicEnemy* enemy = activeAt<BasicEnemy>(Position(3, 10), -0.5);
    for (int i = 0; i < 20 && alive(enemy); i++) {
        update(1);
    }
    EXPECT_FALSE(alive(enemy));
    EXPECT_EQ(tank->getPoints(), 0);
    EXPECT_EQ(scoreShown(), 0);
}

struct KillCase {
    int column;
    int pointValue;
    int expectedPoints;
};

std::ostream& operator<<(std::ostream& out, const KillCase& c) {
    return out << "column " << c.column << ", point value " << c.pointValue;
}

class EnemyKills : public EnemyBase, public ::testing::WithParamInterface<KillCase> {};

// The column that counts is the enemy's own position, not its box: at 0 and -1 part of the box is
// still on the screen, but the kill pays nothing.
TEST_P(EnemyKills, PointsOnlyRightOfColumnZero) {
    const KillCase& c = GetParam();
    Tank* tank = new Tank();
    BasicEnemy* enemy = activeAt<BasicEnemy>(Position(c.column, 10));
    enemy->setPointValue(c.pointValue);
    PlayerBullet* bullet = shotInto(Position(c.column, 10));
    update(1);
    // Both are marked in this frame and still there; the award comes with the deletion.
    EXPECT_TRUE(alive(enemy));
    EXPECT_TRUE(alive(bullet));
    EXPECT_EQ(tank->getPoints(), 0);
    update(1);
    EXPECT_FALSE(alive(enemy));
    EXPECT_FALSE(alive(bullet));
    EXPECT_EQ(tank->getPoints(), c.expectedPoints);
    EXPECT_EQ(scoreShown(), c.expectedPoints);
}

// The cases at column 40 show that the award follows the value set on the enemy, not a fixed 500.
INSTANTIATE_TEST_SUITE_P(Columns, EnemyKills,
                         ::testing::Values(KillCase{1, 500, 500}, KillCase{0, 500, 0},
                                           KillCase{-1, 500, 0}, KillCase{79, 500, 500},
                                           KillCase{40, 0, 0}, KillCase{40, 250, 250}));

TEST_F(EnemyBase, KillLeavesAnExplosionWhereTheEnemyIs) {
    BasicEnemy* enemy = activeAt<BasicEnemy>(Position(20, 10));
    // The bullet meets the right end of the enemy's three cells.
    PlayerBullet* bullet = shotInto(Position(21, 10));
    update(1);
    EXPECT_EQ(bullet->getPosition(), Position(21, 10));
    // The explosion is there from the step of the hit, before the deletion, and at the enemy's
    // centre, not at column 21 where the bullet struck.
    EXPECT_EQ(explosions(), (std::vector<Position>{Position(20, 10)}));
    update(1);
    EXPECT_FALSE(alive(enemy));
    EXPECT_FALSE(alive(bullet));
}

TEST_F(EnemyBase, EnemyMovingOntoABulletDiesToo) {
    Tank* tank = new Tank();
    BasicEnemy* enemy = activeAt<BasicEnemy>(Position(22, 10), -0.5);
    PlayerBullet* bullet = new PlayerBullet(Position(20, 10), ON_FLOOR, FIRE_STRAIGHT);
    bullet->setYVelocity(0);
    // Two steps make one move, to column 21, where the box covers 20 to 22 and touches the resting
    // bullet. Two objects meet, but there is one explosion.
    update(2);
    EXPECT_EQ(explosions().size(), 1u);
    update(1);
    EXPECT_FALSE(alive(enemy));
    EXPECT_FALSE(alive(bullet));
    EXPECT_EQ(tank->getPoints(), 500);
}

TEST_F(EnemyBase, KilledWithoutATankAwardsNothing) {
    BasicEnemy* enemy = activeAt<BasicEnemy>(Position(20, 10));
    PlayerBullet* bullet = new PlayerBullet(Position(20, 11), ON_FLOOR, FIRE_STRAIGHT);
    bullet->setYVelocity(-1);
    update(2);
    EXPECT_FALSE(alive(enemy));
    EXPECT_FALSE(alive(bullet));
}

// Reads the tank's points as it is deleted.
class PointsWitness : public Object {
  public:
    explicit PointsWitness(int* seen) : seen(seen) {}
    // Writes through the pointer on deletion, so the int must outlive this object. -1 stands for
    // no tank left.
    ~PointsWitness() override { *seen = getTank() ? getTank()->getPoints() : -1; }

  private:
    int* seen;
};

// A clear deletes the newest first: the enemies made after the tank go while
// it stands and earn their points, the older ones after it and earn nothing.
TEST_F(EnemyBase, AClearAwardsTheEnemiesMadeAfterTheTank) {
    for (int i = 0; i < 3; i++) {
        new BasicEnemy(Position(30 + i, 10));
    }
    new Tank();
    int atTheStart = -2;
    int afterTheNewerEnemies = -2;
    new PointsWitness(&afterTheNewerEnemies);
    for (int i = 0; i < 4; i++) {
        new BasicEnemy(Position(40 + i, 10));
    }
    // Off the screen on the left, it earns nothing.
    new BasicEnemy(Position(0, 10));
    new PointsWitness(&atTheStart);
    // Order of deletion: the last witness reads 0, the enemy at column 0 pays nothing, the four at
    // 40 to 43 pay 500 each, the first witness reads 2000, then the tank goes and the three oldest
    // find none.
    WorldManager::getInstance().clear();
    EXPECT_EQ(atTheStart, 0);
    EXPECT_EQ(afterTheNewerEnemies, 4 * 500);
    EXPECT_EQ(getTank(), nullptr);
}

TEST_F(EnemyBase, OtherCollisionsLeaveTheEnemyAlone) {
    Tank* tank = new Tank();
    tank->setPosition(Position(60, 15));
    BasicEnemy* enemy = activeAt<BasicEnemy>(Position(20, 10));
    Wall* wall = new Wall(10);
    BasicEnemy* other = activeAt<BasicEnemy>(Position(22, 10), -0.5);
    EnemyBullet* shot = new EnemyBullet(enemy);
    shot->setYVelocity(0.5);
    // The second enemy moves five columns, from 22 to 17, so its box slides right across the first
    // one's columns 19 to 21.
    update(10);
    EXPECT_TRUE(alive(enemy));
    EXPECT_TRUE(alive(other));
    EXPECT_TRUE(alive(wall));
    EXPECT_TRUE(explosions().empty());
    EXPECT_EQ(tank->getPoints(), 0);
}

struct MissingSpriteCase {
    const char* name;
    const char* label;
    // A function and not an enemy, because the cases are built before any fixture has run and the
    // sprite must be gone before the constructor looks for it.
    std::function<AbstractEnemy*(Position)> make;
    const char* warning;
};

std::ostream& operator<<(std::ostream& out, const MissingSpriteCase& c) { return out << c.name; }

class EnemyMissingSprite : public EnemyBase,
                           public ::testing::WithParamInterface<MissingSpriteCase> {};

TEST_P(EnemyMissingSprite, StaysDormantAndHarmless) {
    const MissingSpriteCase& c = GetParam();
    ResourceManager::getInstance().unloadSprite(c.label);
    Tank* tank = new Tank();
    // On the enemy's row, so the enemy drifts straight through the tank.
    tank->setPosition(Position(40, 10));
    AbstractEnemy* enemy = c.make(Position(81, 10));
    // Four steps from column 81 are two moves, to 79, the move that would have woken the enemy.
    update(4);
    EXPECT_EQ(enemy->getPosition(), Position(79, 10));
    EXPECT_EQ(countLogged(c.warning), 1);
    EXPECT_FALSE(enemy->getVisible());
    EXPECT_EQ(enemy->getSolidness(), INTANGIBLE);

    // Passes the tank and leaves on the left without firing, hurting or scoring.
    bool deleted = false;
    // From 79 the box is off the left edge at column -2, 81 moves or 162 steps away. Bullets are
    // counted on every step because one fired early could be gone by the end.
    for (int i = 0; i < 200 && !deleted; i++) {
        update(1);
        deleted = !alive(enemy);
        ASSERT_EQ(countOfType("Enemy Bullet"), 0);
    }
    EXPECT_TRUE(deleted);
    EXPECT_EQ(countLogged(c.warning), 1);
    EXPECT_TRUE(tank->getVisible());
    EXPECT_EQ(tank->getPoints(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EnemyMissingSprite,
    ::testing::Values(
        MissingSpriteCase{"Basic", "enemy_basic_spr",
                          [](Position p) -> AbstractEnemy* { return new BasicEnemy(p); },
                          "BasicEnemy::BasicEnemy(): Warning! Sprite 'enemy_basic_spr' not found"},
        MissingSpriteCase{
            "Shooting", "enemy_shoot_spr",
            [](Position p) -> AbstractEnemy* { return new ShootingEnemy(p); },
            "ShootingEnemy::ShootingEnemy(): Warning! Sprite 'enemy_shoot_spr' not found"},
        MissingSpriteCase{
            "Spread", "enemy_spread_spr",
            [](Position p) -> AbstractEnemy* { return new SpreadEnemy(p); },
            "SpreadEnemy::SpreadEnemy(): Warning! Sprite 'enemy_spread_spr' not found"}),
    [](const ::testing::TestParamInfo<MissingSpriteCase>& info) {
        return std::string(info.param.name);
    });

}  // namespace
