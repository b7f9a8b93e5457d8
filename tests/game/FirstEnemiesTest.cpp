/*
 * Exercises three kinds of enemies and the bullets they fire by stepping the world and reading
 * positions, velocities and log lines. The volley tests let an enemy drift in from column 81
 * through enteringEnemy(), then step on and look for fresh bullets with volleySteps() or
 * enemyBullets(). Where the firing time matters, the random numbers are seeded before the enemy is
 * made, so that its counter starts at a known value. The parameterised suites run one test body
 * over a table of counters, view widths or bullet paths.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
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

namespace {

class FirstEnemies : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Sprites have to be in place before a test makes its objects, because a bullet that finds
        // none stays invisible and intangible at (0, 0).
        loadGameSprites();
    }

    // Also the ones that lack their sprite, and with it their type.
    static std::vector<EnemyBullet*> enemyBullets() { return objectsOfClass<EnemyBullet>(); }

    // The bullets on the cell they were fired from. Enemy bullets are slower
    // than one cell per step, so a volley of this update is still all there.
    static std::vector<EnemyBullet*> bulletsAt(Position cell) {
        std::vector<EnemyBullet*> found;
        for (EnemyBullet* bullet : enemyBullets()) {
            if (bullet->getPosition() == cell) {
                found.push_back(bullet);
            }
        }
        return found;
    }

    // Updates the world and lists the updates (counted from this call) in
    // which the enemy fired a whole volley, with the bullets of the first.
    std::vector<int> volleySteps(Object* enemy, int steps, std::size_t volleySize,
                                 std::vector<EnemyBullet*>* first) {
        std::vector<int> found;
        for (int step = 1; step <= steps && alive(enemy); step++) {
            // The cell is read before the update, since the enemy may move on in the very update
            // in which it fires, while the bullets start from where it stood.
            const Position from = enemy->getPosition();
            update(1);
            const std::vector<EnemyBullet*> fresh = bulletsAt(from);
            // The count must match exactly. Bullets of an earlier volley have left the cell by the
            // time of the next one, and a partial volley is not listed.
            if (fresh.size() == volleySize) {
                found.push_back(step);
                if (first && first->empty()) {
                    *first = fresh;
                }
            }
        }
        return found;
    }

    // Updates until the enemy coming in from column 81 has activated.
    template <typename T>
    T* enteringEnemy(int row = 10) {
        T* enemy = new T(Position(81, row));
        // Four updates at half a column each take it from column 81 to 79, the last column of a
        // view 80 wide.
        update(4);
        EXPECT_TRUE(enemy->getVisible());
        return enemy;
    }
};

TEST_F(FirstEnemies, KindsAreSetUpAsTheyComeIn) {
    struct Kind {
        AbstractEnemy* enemy;
        const char* type;
        const char* sprite;
    };
    const Kind kinds[] = {
        {new BasicEnemy(Position(81, 5)), "Basic Enemy", "enemy_basic_spr"},
        {new ShootingEnemy(Position(81, 10)), "Shooting Enemy", "enemy_shoot_spr"},
        {new SpreadEnemy(Position(81, 15)), "Spread Enemy", "enemy_spread_spr"},
    };
    update(4);
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.type);
        EXPECT_EQ(kind.enemy->getType(), kind.type);
        EXPECT_EQ(kind.enemy->getPointValue(), 500);
        EXPECT_EQ(kind.enemy->getAltitude(), 4);
        EXPECT_EQ(kind.enemy->getSolidness(), PASSABLE);
        EXPECT_EQ(kind.enemy->getSpriteSlowdown(), 1);
        ASSERT_NE(kind.enemy->getSprite(), nullptr);
        EXPECT_EQ(kind.enemy->getSprite()->getLabel(), kind.sprite);
        EXPECT_FLOAT_EQ(kind.enemy->getXVelocity(), -0.5);
    }
}

struct CounterCase {
    long counter;
    // Counted from the end of the entry, this is what the counter lacks to 60 for the shooting
    // enemy, so 23 gives 37, and what it lacks to 120 for the spread enemy, so 104 gives 16.
    int firstVolley;
};

std::ostream& operator<<(std::ostream& out, const CounterCase& c) {
    return out << "counter " << c.counter;
}

class ShootingVolleys : public FirstEnemies, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(ShootingVolleys, FireUpThenDownEverySixtySteps) {
    const CounterCase& c = GetParam();
    // Seeding comes before the enemy is made, as a draw in between would hand the enemy another
    // number than the case asks for.
    srandom(seedDrawing(60, c.counter));
    ShootingEnemy* enemy = enteringEnemy<ShootingEnemy>();
    std::vector<EnemyBullet*> first;
    // The window ends on the first volley, so the list {37} for counter 23 also shows that steps 1
    // to 36 passed without one.
    EXPECT_EQ(volleySteps(enemy, c.firstVolley, 2, &first), (std::vector<int>{c.firstVolley}));
    ASSERT_EQ(first.size(), 2u);
    EXPECT_FLOAT_EQ(first[0]->getYVelocity(), -0.5);
    EXPECT_FLOAT_EQ(first[0]->getXVelocity(), 0);
    EXPECT_FLOAT_EQ(first[1]->getYVelocity(), 0.5);
    EXPECT_FLOAT_EQ(first[1]->getXVelocity(), 0);
    // This call counts from 1 again, right after the first volley, so {60} is the full period with
    // no volley in between.
    EXPECT_EQ(volleySteps(enemy, 60, 2, nullptr), (std::vector<int>{60}));
}

INSTANTIATE_TEST_SUITE_P(Counters, ShootingVolleys,
                         ::testing::Values(CounterCase{59, 1}, CounterCase{0, 60},
                                           CounterCase{23, 37}));

TEST_F(FirstEnemies, DormantShootingEnemyNeverFires) {
    ShootingEnemy* enemy = new ShootingEnemy(Position(200, 10));
    // This one crosses the columns of the view, from 100 down to 0 in the 200 updates, but row 30
    // lies below the 24 visible rows, so it has to stay silent too.
    new ShootingEnemy(Position(100, 30));
    update(200);
    // 200 updates at half a column are 100 columns: a dormant enemy drifts although it does not
    // fire.
    EXPECT_EQ(enemy->getPosition(), Position(100, 10));
    EXPECT_TRUE(enemyBullets().empty());
}

TEST_F(FirstEnemies, ShootingBulletsFlyStraightFromTheirColumn) {
    srandom(seedDrawing(60, 59));
    ShootingEnemy* enemy = enteringEnemy<ShootingEnemy>();
    const Position from = enemy->getPosition();
    update(1);
    const std::vector<EnemyBullet*> volley = enemyBullets();
    ASSERT_EQ(volley.size(), 2u);
    // The bullets also moved half a cell in the update that fired them, so these five make six
    // half steps, or three rows.
    update(5);
    EXPECT_EQ(volley[0]->getPosition(), Position(from.getX(), from.getY() - 3));
    EXPECT_EQ(volley[1]->getPosition(), Position(from.getX(), from.getY() + 3));
    // The firer, which they overlapped when fired, drifted on unharmed.
    EXPECT_TRUE(alive(enemy));
    EXPECT_EQ(enemy->getPosition(), Position(from.getX() - 3, from.getY()));
}

class SpreadVolleys : public FirstEnemies, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(SpreadVolleys, FireEveryHundredAndTwentySteps) {
    const CounterCase& c = GetParam();
    srandom(seedDrawing(105, c.counter));
    SpreadEnemy* enemy = enteringEnemy<SpreadEnemy>();
    // The window ends on the third volley: counter 104 fires at 16, 136 and 256. By then the enemy
    // has turned back at the left, which keeps it in the world.
    const std::vector<int> volleys = volleySteps(enemy, c.firstVolley + 240, 8, nullptr);
    EXPECT_EQ(volleys, (std::vector<int>{c.firstVolley, c.firstVolley + 120, c.firstVolley + 240}));
}

INSTANTIATE_TEST_SUITE_P(Counters, SpreadVolleys,
                         ::testing::Values(CounterCase{104, 16}, CounterCase{0, 120},
                                           CounterCase{60, 60}));

TEST_F(FirstEnemies, SpreadVolleyGoesOutInEightDirectionsInOrder) {
    srandom(seedDrawing(105, 104));
    SpreadEnemy* enemy = enteringEnemy<SpreadEnemy>();
    std::vector<EnemyBullet*> volley;
    volleySteps(enemy, 16, 8, &volley);
    ASSERT_EQ(volley.size(), 8u);
    const Position from = volley[0]->getPosition();
    struct Direction {
        float y;
        float x;
    };
    const Direction expected[] = {
        {-0.75, 0},   {0.75, 0},      {0, 0.75},     {0, -0.75},
        {0.75, 0.75}, {-0.75, -0.75}, {-0.75, 0.75}, {0.75, -0.75},
    };
    for (int i = 0; i < 8; i++) {
        EXPECT_FLOAT_EQ(volley[i]->getYVelocity(), expected[i].y) << "bullet " << i;
        EXPECT_FLOAT_EQ(volley[i]->getXVelocity(), expected[i].x) << "bullet " << i;
    }
    // Three cells in four steps on each axis they move along: the diagonals stay diagonal.
    update(3);
    for (int i = 0; i < 8; i++) {
        const Position at = volley[i]->getPosition();
        // Dividing by 0.75 turns each velocity into -1, 0 or 1, so the last bullet, with y 0.75
        // and x -0.75, must end three rows down and three columns to the left.
        EXPECT_EQ(at, Position(from.getX() + 3 * static_cast<int>(expected[i].x / 0.75f),
                               from.getY() + 3 * static_cast<int>(expected[i].y / 0.75f)))
            << "bullet " << i;
    }
}

struct PatrolCase {
    int viewWidth;
    int rightTurn;
};

std::ostream& operator<<(std::ostream& out, const PatrolCase& c) {
    return out << "view width " << c.viewWidth;
}

class SpreadPatrol : public FirstEnemies, public ::testing::WithParamInterface<PatrolCase> {};

TEST_P(SpreadPatrol, TurnsAtColumnTwoAndWidthMinusTwo) {
    const PatrolCase& c = GetParam();
    // The right turn has to move with the width of the view. The enemy starts at column 81,
    // outside both widths.
    WorldManager::getInstance().setView(Box(Position(0, 0), c.viewWidth, HEIGHT));
    srandom(1);
    SpreadEnemy* enemy = new SpreadEnemy(Position(81, 10));
    std::vector<int> turns;
    int lowest = 81;
    int highestAfterTurn = 0;
    bool passedTheRightTurnOnTheWayIn = false;
    float velocity = enemy->getXVelocity();
    // Three turns take fewer than 500 updates at width 80: about 158 to come in to column 2, then
    // 152 for each crossing of 76 columns. The limit of 1000 ends the loop if the enemy fails to
    // turn.
    for (int i = 0; i < 1000 && turns.size() < 3; i++) {
        update(1);
        const int x = enemy->getPosition().getX();
        lowest = std::min(lowest, x);
        if (!turns.empty()) {
            highestAfterTurn = std::max(highestAfterTurn, x);
        } else if (x < c.rightTurn) {
            // Coming in, the enemy must cross the right turn column without reversing there.
            passedTheRightTurnOnTheWayIn = true;
        }
        if ((enemy->getXVelocity() > 0) != (velocity > 0)) {
            turns.push_back(x);
            EXPECT_FLOAT_EQ(std::abs(enemy->getXVelocity()), 0.5);
        }
        velocity = enemy->getXVelocity();
    }
    EXPECT_TRUE(passedTheRightTurnOnTheWayIn);
    EXPECT_EQ(turns, (std::vector<int>{2, c.rightTurn, 2}));
    EXPECT_EQ(lowest, 2);
    EXPECT_EQ(highestAfterTurn, c.rightTurn);
    EXPECT_TRUE(alive(enemy));
}

INSTANTIATE_TEST_SUITE_P(Views, SpreadPatrol,
                         ::testing::Values(PatrolCase{80, 78}, PatrolCase{60, 58}));

TEST_F(FirstEnemies, EnemyBulletTakesItsFirersCell) {
    BasicEnemy* firer = new BasicEnemy(Position(33, 8));
    // The bare constructor sets place and looks but no speed. It is fire() that sends a bullet
    // off, so this one is still in its cell after five updates.
    EnemyBullet* bullet = new EnemyBullet(firer);
    EXPECT_EQ(bullet->getType(), "Enemy Bullet");
    EXPECT_EQ(bullet->getPosition(), Position(33, 8));
    EXPECT_EQ(bullet->getSolidness(), PASSABLE);
    EXPECT_EQ(bullet->getAltitude(), 0);
    EXPECT_TRUE(bullet->getVisible());
    EXPECT_EQ(bullet->getSprite()->getLabel(), "enemy_bullet_spr");
    EXPECT_EQ(bullet->getXVelocity(), 0);
    EXPECT_EQ(bullet->getYVelocity(), 0);
    update(5);
    EXPECT_EQ(bullet->getPosition(), Position(33, 8));
}

TEST_F(FirstEnemies, AShotIntoAFullWorldIsNotMade) {
    BasicEnemy* firer = new BasicEnemy(Position(33, 8));
    // Plain objects use up the remaining room, so the bullet that fire() asks for is refused,
    // which shows as a log line and no bullet.
    while (!WorldManager::getInstance().isFull()) {
        new Object();
    }
    EnemyBullet::fire(firer, 1, 0);
    EXPECT_TRUE(enemyBullets().empty());
    EXPECT_TRUE(logged("Object::operator new: Can't make object because the world is full"));
}

struct BulletEndCase {
    const char* name;
    bool walls;
    Position start;
    float yVelocity;
    float xVelocity;
    // The cell where the bullet is last seen before the update that removes it: the wall's own
    // row, or one cell outside the view, such as row -1 at the top or column 80 at the right.
    Position lastCell;
};

std::ostream& operator<<(std::ostream& out, const BulletEndCase& c) { return out << c.name; }

class EnemyBulletEnds : public FirstEnemies, public ::testing::WithParamInterface<BulletEndCase> {};

TEST_P(EnemyBulletEnds, GoneAtAWallOrAnyEdge) {
    const BulletEndCase& c = GetParam();
    if (c.walls) {
        new Wall(2);
        new Wall(20);
    }
    Object* firer = new Object();
    firer->setPosition(c.start);
    EnemyBullet::fire(firer, c.yVelocity, c.xVelocity);
    // A starting value that matches no case, so a bullet that was not made at all fails the test.
    Position last(-1000, -1000);
    for (int i = 0; i < 200 && !enemyBullets().empty(); i++) {
        // Read before each update, because afterwards the bullet may be gone. From (30, 16) the
        // diagonal covers four rows and four columns, so it is last seen at (34, 20).
        last = enemyBullets()[0]->getPosition();
        update(1);
    }
    EXPECT_TRUE(enemyBullets().empty());
    EXPECT_EQ(last, c.lastCell);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, EnemyBulletEnds,
    ::testing::Values(
        BulletEndCase{"TopWall", true, Position(40, 6), -0.5, 0, Position(40, 2)},
        BulletEndCase{"BottomWall", true, Position(40, 16), 0.5, 0, Position(40, 20)},
        BulletEndCase{"DiagonalIntoTheFloor", true, Position(30, 16), 0.75, 0.75, Position(34, 20)},
        BulletEndCase{"TopEdge", false, Position(40, 1), -0.5, 0, Position(40, -1)},
        BulletEndCase{"BottomEdge", false, Position(40, 22), 0.5, 0, Position(40, 24)},
        BulletEndCase{"LeftEdge", false, Position(1, 10), 0, -0.75, Position(-1, 10)},
        BulletEndCase{"RightEdge", false, Position(78, 10), 0, 0.75, Position(80, 10)}),
    [](const ::testing::TestParamInfo<BulletEndCase>& info) {
        return std::string(info.param.name);
    });

TEST_F(FirstEnemies, EnemyBulletFliesThroughTheTankHurtingItOnce) {
    Tank* tank = createPlayground();
    Object* firer = new Object();
    firer->setPosition(Position(7, 12));
    EnemyBullet::fire(firer, 1, 0);
    std::vector<int> rows;
    while (!enemyBullets().empty() && rows.size() < 20) {
        update(1);
        if (!enemyBullets().empty()) {
            rows.push_back(enemyBullets()[0]->getPosition().getY());
        }
    }
    // Row by row through the tank's three rows, gone after the floor wall.
    EXPECT_EQ(rows, (std::vector<int>{13, 14, 15, 16, 17, 18, 19, 20}));
    EXPECT_EQ(livesShown(), 4);
    EXPECT_EQ(tank->getPoints(), -10000);
}

TEST_F(FirstEnemies, PlayerAndEnemyBulletsPassEachOther) {
    PlayerBullet* mine = new PlayerBullet(Position(40, 10), ON_FLOOR, FIRE_STRAIGHT);
    mine->setXVelocity(0);
    mine->setYVelocity(0);
    BasicEnemy* bystander = new BasicEnemy(Position(40, 6));
    bystander->spawn();
    // Held still after spawn(), or a drift of half a column per update would take it off column 40
    // before the bullet arrives on row 6 in the seventh update.
    bystander->setXVelocity(0);
    Object* firer = new Object();
    firer->setPosition(Position(40, 13));
    EnemyBullet::fire(firer, -1, 0);
    update(8);
    EXPECT_TRUE(alive(mine));
    EXPECT_TRUE(alive(bystander));
    ASSERT_EQ(enemyBullets().size(), 1u);
    EXPECT_EQ(enemyBullets()[0]->getPosition(), Position(40, 5));
}

TEST_F(FirstEnemies, BulletsWithoutTheirSpriteAreHarmless) {
    ResourceManager::getInstance().unloadSprite("enemy_bullet_spr");
    Tank* tank = new Tank();
    tank->setPosition(Position(1, 1));  // over the cell where such bullets stay
    srandom(seedDrawing(60, 59));
    enteringEnemy<ShootingEnemy>();
    update(1);
    EXPECT_EQ(
        countLogged("EnemyBullet::EnemyBullet(): Warning! Sprite 'enemy_bullet_spr' not found"), 2);
    const std::vector<EnemyBullet*> volley = enemyBullets();
    ASSERT_EQ(volley.size(), 2u);
    for (EnemyBullet* bullet : volley) {
        EXPECT_EQ(bullet->getType(), "");
        EXPECT_EQ(bullet->getSolidness(), INTANGIBLE);
        EXPECT_EQ(bullet->getAltitude(), 0);
        EXPECT_FALSE(bullet->getVisible());
        EXPECT_EQ(bullet->getPosition(), Position(0, 0));
    }
    // The speeds are set even without a sprite, but the bullets are intangible, so the tank lying
    // over them keeps its five lives.
    EXPECT_FLOAT_EQ(volley[0]->getYVelocity(), -0.5);
    EXPECT_FLOAT_EQ(volley[1]->getYVelocity(), 0.5);
    update(5);
    EXPECT_EQ(livesShown(), 5);
    EXPECT_TRUE(tank->getVisible());
}

}  // namespace
