#include <algorithm>
#include <cstdlib>

#include "GameFixture.h"
#include "ResourceManager.h"
#include "WorldManager.h"
#include "enemies/Bomb.h"
#include "enemies/BombEnemy.h"
#include "enemies/BombFlame.h"
#include "levels/LevelManager.h"
#include "player/PlayerBullet.h"
#include "player/Tank.h"

namespace {

const int VIEW_WIDTH = 80;  // the fixture's view

class BombEnemyTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        loadGameSprites();
    }

    // An active bomb enemy held in place, so that only its timers decide.
    // startTimer receives the start value of its bomb timer.
    BombEnemy* standingEnemy(Position at, int* startTimer = nullptr) {
        srandom(4242);
        const int drawn = static_cast<int>(random() % 150 + 150);
        if (startTimer) {
            *startTimer = drawn;
        }
        srandom(4242);
        BombEnemy* enemy = new BombEnemy(at);
        enemy->spawn();
        enemy->setXVelocity(0);
        return enemy;
    }

    // A player bullet one row below the target, flying up into it next update.
    void shootFromBelow(const Object* target) {
        const Position at = target->getPosition();
        new PlayerBullet(Position(at.getX(), at.getY() + 1), ON_FLOOR, FIRE_STRAIGHT);
    }

    // Updates one at a time until the first drop; the shared rate is reset
    // by a drop and positive on every other step of a lone enemy.
    int updatesUntilDrop(int limit) {
        for (int count = 1; count <= limit; count++) {
            update();
            if (BombEnemy::globalBombRate == 0) {
                return count;
            }
        }
        return -1;
    }
};

// --- Bomb enemy -------------------------------------------------------------

TEST_F(BombEnemyTest, ActivatesCyanAndArmoured) {
    BombEnemy* enemy = new BombEnemy(Position(WIDTH, 8));
    EXPECT_FALSE(enemy->getVisible());
    update(2);  // the move from column 80 to 79 brings it in
    EXPECT_TRUE(enemy->getVisible());
    EXPECT_EQ(enemy->getSolidness(), PASSABLE);
    EXPECT_EQ(spriteLabel(enemy), "enemy_bomb_cyan_spr");
    EXPECT_EQ(enemy->getPointValue(), 1000);
    EXPECT_EQ(enemy->getAltitude(), 4);
}

TEST_F(BombEnemyTest, PatrolsBetweenColumnTwoAndWidthMinusTwo) {
    BombEnemy* enemy = new BombEnemy(Position(VIEW_WIDTH, 8));
    BombEnemy::globalBombRate = -100000;  // no bombs in the way
    int lowest = VIEW_WIDTH;
    int highest = 0;  // after its first turn
    for (int i = 0; i < 600; i++) {
        update();
        const int x = enemy->getPosition().getX();
        lowest = std::min(lowest, x);
        if (lowest == 2) {
            highest = std::max(highest, x);
        }
    }
    EXPECT_EQ(lowest, 2);
    EXPECT_EQ(highest, VIEW_WIDTH - 2);
    EXPECT_EQ(countOfType("Bomb Enemy"), 1);
}

TEST_F(BombEnemyTest, FirstDropWhenItsOwnTimerPassesTheInterval) {
    int start = 0;
    BombEnemy* enemy = standingEnemy(Position(40, 8), &start);
    ASSERT_GE(start, 150);
    ASSERT_LE(start, 299);

    EXPECT_EQ(updatesUntilDrop(300), 300 - start);
    ASSERT_EQ(countOfType("Bomb"), 1);
    EXPECT_EQ(objectsOfType("Bomb")[0]->getPosition(), enemy->getPosition());

    // The next drop needs a full interval of the enemy's own timer.
    EXPECT_EQ(updatesUntilDrop(400), 300);
}

struct DropColumn {
    int column;
    bool drops;
};

class BombDropColumns : public BombEnemyTest, public ::testing::WithParamInterface<DropColumn> {};

TEST_P(BombDropColumns, DropsOnlyFromColumnsNineToWidthMinusFifteen) {
    int start = 0;
    standingEnemy(Position(GetParam().column, 8), &start);
    update(300 - start);
    EXPECT_EQ(countOfType("Bomb"), GetParam().drops ? 1 : 0);
    update(100);
    EXPECT_EQ(countOfType("Bomb"), GetParam().drops ? 1 : 0) << "later steps change nothing";
}

INSTANTIATE_TEST_SUITE_P(Edges, BombDropColumns,
                         ::testing::Values(DropColumn{8, false}, DropColumn{9, true},
                                           DropColumn{VIEW_WIDTH - 15, true},
                                           DropColumn{VIEW_WIDTH - 14, false}));

TEST_F(BombEnemyTest, SharedRateHoldsBackAReadyEnemy) {
    standingEnemy(Position(40, 8));
    BombEnemy::globalBombRate = -1000;
    update(150);  // its own timer has passed the interval by now
    BombEnemy::globalBombRate = 100;
    EXPECT_EQ(updatesUntilDrop(300), 140);  // the first step on which the rate exceeds 239
}

TEST_F(BombEnemyTest, EveryActiveBombEnemyFillsTheSharedRate) {
    // One enemy waits outside the drop columns until its timer is ready; the
    // other never can drop but counts all the same.
    BombEnemy* dropper = standingEnemy(Position(5, 8));
    standingEnemy(Position(WIDTH - 5, 8));
    update(150);
    dropper->setPosition(Position(30, 8));
    BombEnemy::globalBombRate = 0;
    int steps = 0;
    while (countOfType("Bomb") == 0 && steps < 300) {
        update();
        steps++;
    }
    // The dropper steps first: it sees 2k - 1 on step k.
    EXPECT_EQ(steps, 121);
}

// A run of the program, or a replay that says so, may leave the rate high:
// it stops at its bound instead of running into the int's limit.
TEST_F(BombEnemyTest, SharedRateStopsAtItsBound) {
    standingEnemy(Position(WIDTH - 5, 8));
    standingEnemy(Position(WIDTH - 4, 8));
    BombEnemy::globalBombRate = BombEnemy::MAX_BOMB_RATE - 1;
    update(3);
    EXPECT_EQ(BombEnemy::globalBombRate, BombEnemy::MAX_BOMB_RATE);
}

TEST_F(BombEnemyTest, SharedRateSurvivesALevelLoad) {
    registerGameLevels();
    startScores("level1:0\r\n");
    writeLevel("level1", "sof\nstart\nb|\nend\neof\n");
    BombEnemy::globalBombRate = 17;
    ASSERT_EQ(LevelManager::getInstance().loadLevel(0), 0);
    EXPECT_EQ(BombEnemy::globalBombRate, 17);
    const std::vector<Object*> enemies = objectsOfType("Bomb Enemy");
    ASSERT_EQ(enemies.size(), 1u);
    EXPECT_EQ(enemies[0]->getPosition(), Position(100, 4));
    EXPECT_FALSE(enemies[0]->getVisible());
}

TEST_F(BombEnemyTest, RedFor270StepsCountingTheDropStep) {
    BombEnemy* enemy = standingEnemy(Position(40, 8));
    ASSERT_GT(updatesUntilDrop(300), 0);
    EXPECT_EQ(spriteLabel(enemy), "enemy_bomb_red_spr");
    update(268);
    EXPECT_EQ(spriteLabel(enemy), "enemy_bomb_red_spr");
    update(1);  // the red timer reaches 270
    EXPECT_EQ(spriteLabel(enemy), "enemy_bomb_cyan_spr");
}

struct BulletTiming {
    int stepsAfterDrop;  // -1: before any drop
    bool kills;
};

class BombEnemyBullets : public BombEnemyTest,
                         public ::testing::WithParamInterface<BulletTiming> {};

TEST_P(BombEnemyBullets, AbsorbedWhileCyanDeadlyWhileRed) {
    Tank* tank = createPlayground();
    BombEnemy* enemy = standingEnemy(Position(40, 8));
    if (GetParam().stepsAfterDrop < 0) {
        BombEnemy::globalBombRate = -1000;  // no drop in this test
        update(10);
    } else {
        ASSERT_GT(updatesUntilDrop(300), 0);
        update(GetParam().stepsAfterDrop);
    }
    const int before = tank->getPoints();
    shootFromBelow(enemy);
    update();
    EXPECT_EQ(countOfType("Player Bullet"), 1) << "marked, not yet deleted";
    update();
    EXPECT_EQ(countOfType("Player Bullet"), 0) << "the bullet is consumed either way";
    EXPECT_EQ(countOfType("Bomb Enemy"), GetParam().kills ? 0 : 1);
    EXPECT_EQ(tank->getPoints() - before, GetParam().kills ? 1000 : 0);
}

// A bullet placed after update k hits during update k + 1; the red timer
// reaches 270 in the step of update 269 after the drop.
INSTANTIATE_TEST_SUITE_P(Timings, BombEnemyBullets,
                         ::testing::Values(BulletTiming{-1, false}, BulletTiming{0, true},
                                           BulletTiming{267, true}, BulletTiming{268, false}));

TEST_F(BombEnemyTest, MissingCyanSpriteLeavesItDormant) {
    ResourceManager::getInstance().unloadSprite("enemy_bomb_cyan_spr");
    BombEnemy* enemy = new BombEnemy(Position(WIDTH, 8));
    update(2);
    EXPECT_TRUE(logged("BombEnemy::BombEnemy(): Warning! Sprite 'enemy_bomb_cyan_spr' not found"));
    EXPECT_FALSE(enemy->getVisible());
    EXPECT_EQ(enemy->getSolidness(), INTANGIBLE);
    update(10);
    EXPECT_EQ(BombEnemy::globalBombRate, 240) << "a dormant enemy gets no steps";
    EXPECT_EQ(enemy->getPosition(), Position(WIDTH - 6, 8)) << "still drifting";
}

TEST_F(BombEnemyTest, MissingColourSpritesKeepTheCurrentOne) {
    Tank* tank = createPlayground();
    ResourceManager::getInstance().unloadSprite("enemy_bomb_red_spr");
    BombEnemy* enemy = standingEnemy(Position(40, 8));
    ASSERT_GT(updatesUntilDrop(300), 0);
    EXPECT_TRUE(logged("BombEnemy::BombEnemy(): Warning! Sprite 'enemy_bomb_red_spr' not found"));
    EXPECT_EQ(spriteLabel(enemy), "enemy_bomb_cyan_spr");

    // Vulnerable all the same.
    shootFromBelow(enemy);
    update(2);
    EXPECT_EQ(countOfType("Bomb Enemy"), 0);
    EXPECT_EQ(tank->getPoints(), 1000);
}

TEST_F(BombEnemyTest, MissingCyanSpriteAtRecoveryKeepsRed) {
    BombEnemy* enemy = standingEnemy(Position(40, 8));
    ASSERT_GT(updatesUntilDrop(300), 0);
    ASSERT_EQ(spriteLabel(enemy), "enemy_bomb_red_spr");
    ResourceManager::getInstance().unloadSprite("enemy_bomb_cyan_spr");
    update(269);
    EXPECT_TRUE(logged("BombEnemy::BombEnemy(): Warning! Sprite 'enemy_bomb_cyan_spr' not found"));
    EXPECT_EQ(spriteLabel(enemy), "enemy_bomb_red_spr");

    // No longer vulnerable, whatever it shows.
    shootFromBelow(enemy);
    update(2);
    EXPECT_EQ(countOfType("Bomb Enemy"), 1);
}

// --- Bomb ---------------------------------------------------------------------

class BombTest : public BombEnemyTest {};

TEST_F(BombTest, FallsLandsAndTicksFasterUntilItGoesOff) {
    createBoundaries();
    Bomb* bomb = new Bomb(Position(40, 16));
    EXPECT_EQ(bomb->getType(), "Bomb");
    EXPECT_EQ(bomb->getAltitude(), 3);
    EXPECT_EQ(bomb->getPointValue(), 0);
    EXPECT_EQ(bomb->getSolidness(), PASSABLE);

    frame(7);
    EXPECT_EQ(bomb->getPosition(), Position(40, 19)) << "one row every second step";
    EXPECT_EQ(bomb->getSpriteIndex(), 0) << "frozen while falling";

    frame(1);  // touches the floor wall at row 20 and stays on it
    EXPECT_EQ(bomb->getPosition(), Position(40, 20));
    EXPECT_EQ(bomb->getYVelocity(), 0);
    EXPECT_EQ(bomb->getSolidness(), INTANGIBLE);
    EXPECT_EQ(bomb->getSpriteSlowdown(), 5);

    // Fuse n after n further steps. After each speed-up the two-frame
    // sprite changes within that many draws: it never stalls.
    frame(59);
    EXPECT_EQ(bomb->getSpriteSlowdown(), 5);
    frame(1);
    EXPECT_EQ(bomb->getSpriteSlowdown(), 4);
    int shown = bomb->getSpriteIndex();
    frame(4);
    EXPECT_NE(bomb->getSpriteIndex(), shown);
    frame(25);
    EXPECT_EQ(bomb->getSpriteSlowdown(), 4);
    frame(1);
    EXPECT_EQ(bomb->getSpriteSlowdown(), 2);
    shown = bomb->getSpriteIndex();
    frame(2);
    EXPECT_NE(bomb->getSpriteIndex(), shown);
    frame(27);
    EXPECT_EQ(countOfType("Bomb Flame"), 0);
    EXPECT_EQ(bomb->getPosition(), Position(40, 20));

    frame(1);  // fuse 120
    const std::vector<Object*> flames = objectsOfType("Bomb Flame");
    ASSERT_EQ(flames.size(), 1u);
    // Made seven rows above the bomb, at row 13, it takes its first step to
    // the middle row in the same update.
    EXPECT_EQ(flames[0]->getPosition(), Position(40, 12));
    update();
    EXPECT_EQ(countOfType("Bomb"), 0);
}

struct FuseColumn {
    int column;
    bool goesOff;
};

class BombFuseColumns : public BombTest, public ::testing::WithParamInterface<FuseColumn> {};

TEST_P(BombFuseColumns, GoesOffOnlyInsideTheColumns) {
    createBoundaries();
    new Bomb(Position(GetParam().column, 19));
    update(2);  // lands
    update(119);
    EXPECT_EQ(countOfType("Bomb Flame"), 0);
    update(1);
    EXPECT_EQ(countOfType("Bomb Flame"), GetParam().goesOff ? 1 : 0);
    update(200);
    EXPECT_EQ(countOfType("Bomb"), GetParam().goesOff ? 0 : 1) << "an outside bomb keeps ticking";
}

INSTANTIATE_TEST_SUITE_P(Edges, BombFuseColumns,
                         ::testing::Values(FuseColumn{2, false}, FuseColumn{3, true},
                                           FuseColumn{VIEW_WIDTH - 3, true},
                                           FuseColumn{VIEW_WIDTH - 2, false}));

TEST_F(BombTest, HurtsTheTankWhileFalling) {
    Tank* tank = createPlayground();  // tank box: columns 5 to 9, rows 18 to 20
    new Bomb(Position(7, 12));
    update(11);
    EXPECT_EQ(tank->getPoints(), 0);
    update(1);  // reaches row 18
    EXPECT_EQ(tank->getPoints(), -10000);
}

TEST_F(BombTest, HarmlessOnceLanded) {
    Tank* tank = createPlayground();
    Bomb* bomb = new Bomb(Position(12, 18));
    update(4);
    ASSERT_EQ(bomb->getSolidness(), INTANGIBLE);
    pressKey('d');
    update();
    pressKey('d');  // the tank now covers columns 9 to 13
    update(3);
    EXPECT_EQ(tank->getPosition(), Position(11, 19));
    EXPECT_EQ(bomb->getPosition(), Position(12, 20));
    EXPECT_EQ(tank->getPoints(), 0);
}

class BombDirection : public BombTest, public ::testing::WithParamInterface<int> {};

TEST_P(BombDirection, OneDrawPicksTheSpriteTheSweepAndThePoints) {
    const int leftward = GetParam();
    Tank* tank = createPlayground();
    srandom(seedDrawing(2, leftward));
    Bomb* bomb = new Bomb(Position(40, 19));
    EXPECT_EQ(spriteLabel(bomb), leftward ? "bomb_left_spr" : "bomb_right_spr");

    frame(2 + 120);  // lands, then burns down
    const std::vector<Object*> flames = objectsOfType("Bomb Flame");
    ASSERT_EQ(flames.size(), 1u);
    const Object* flame = flames[0];
    frame(10);
    EXPECT_EQ(flame->getXVelocity(), leftward ? -2 : 2);

    frame(40);  // long gone through the side
    EXPECT_EQ(countOfType("Bomb Flame"), 0);
    EXPECT_EQ(tank->getPoints(), leftward ? 0 : 500);
}

INSTANTIATE_TEST_SUITE_P(LeftAndRight, BombDirection, ::testing::Values(0, 1));

TEST_F(BombTest, MissingSpriteLeavesAnInertBomb) {
    ResourceManager& resources = ResourceManager::getInstance();
    resources.unloadSprite("bomb_left_spr");
    resources.unloadSprite("bomb_right_spr");
    createBoundaries();
    srandom(seedDrawing(2, 1));
    Bomb* bomb = new Bomb(Position(40, 16));
    EXPECT_EQ(logMessages(),
              (std::vector<std::string>{
                  "ResourceManager::getSprite: Unable to find sprite 'bomb_left_spr'",
                  "Bomb::Bomb(): Warning! Sprite 'bomb_spr' not found"}));
    EXPECT_EQ(bomb->getType(), "Abstract Enemy");
    EXPECT_EQ(bomb->getPosition(), Position(0, 0));
    EXPECT_EQ(bomb->getSolidness(), INTANGIBLE);
    EXPECT_FALSE(bomb->getVisible());
    update(400);
    EXPECT_EQ(bomb->getPosition(), Position(-200, 0)) << "drifts on, never lands or goes off";
    EXPECT_EQ(countOfType("Bomb Flame"), 0);
}

// --- Bomb flame ---------------------------------------------------------------

class BombFlameTest : public BombEnemyTest {};

struct FlameStart {
    int bombRow;
    int steps;  // until it stands in the middle row 12
};

class FlameSeeksTheMiddle : public BombFlameTest,
                            public ::testing::WithParamInterface<FlameStart> {};

TEST_P(FlameSeeksTheMiddle, OneRowAStepPlacedDirectly) {
    createBoundaries();
    BombFlame* flame = new BombFlame(Position(30, GetParam().bombRow), 0);
    const int start = GetParam().bombRow - 7;
    EXPECT_EQ(flame->getPosition(), Position(30, start));
    const int direction = start < HEIGHT / 2 ? 1 : -1;
    for (int step = 1; step <= GetParam().steps; step++) {
        update();
        ASSERT_EQ(flame->getPosition(), Position(30, start + direction * step)) << "step " << step;
    }
    update(20);  // no draws: the animation stands, so it never sweeps
    EXPECT_EQ(flame->getPosition(), Position(30, HEIGHT / 2));
}

// From the floor it climbs one row; from high up it sinks through the top wall.
INSTANTIATE_TEST_SUITE_P(Rows, FlameSeeksTheMiddle,
                         ::testing::Values(FlameStart{20, 1}, FlameStart{19, 0},
                                           FlameStart{8, 11}));

TEST_F(BombFlameTest, SweepsOnlyFromItsEighthFrame) {
    BombFlame* flame = new BombFlame(Position(30, 19), 1);
    EXPECT_EQ(flame->getAltitude(), 2);
    EXPECT_EQ(flame->getSolidness(), PASSABLE);
    EXPECT_EQ(flame->getPointValue(), 500);
    frame(7);
    EXPECT_EQ(flame->getSpriteIndex(), 7);
    EXPECT_EQ(flame->getPosition(), Position(30, 12));
    frame(1);
    EXPECT_EQ(flame->getPosition(), Position(28, 12));
    frame(3);
    EXPECT_EQ(flame->getPosition(), Position(22, 12)) << "two columns a step";
    EXPECT_EQ(flame->getSpriteIndex(), 7) << "holds its eighth frame";
}

TEST_F(BombFlameTest, ShortAnimationNeverSweeps) {
    ResourceManager::getInstance().unloadSprite("bomb_flame_spr");
    loadTestSprite("bomb_flame_spr", 7, 5, 9, "red");
    BombFlame* flame = new BombFlame(Position(30, 19), 0);
    frame(200);
    EXPECT_EQ(flame->getPosition(), Position(30, 12));
    EXPECT_EQ(flame->getXVelocity(), 0);
}

TEST_F(BombFlameTest, MissingSpriteDriftsOutUnrewarded) {
    Tank* tank = createPlayground();
    ResourceManager::getInstance().unloadSprite("bomb_flame_spr");
    BombFlame* flame = new BombFlame(Position(30, 19), 0);
    EXPECT_TRUE(logged("BombFlame::BombFlame(): Warning! Sprite 'bomb_flame_spr' not found"));
    EXPECT_EQ(flame->getPosition(), Position(0, 0));
    EXPECT_EQ(flame->getType(), "Abstract Enemy");
    update(2);  // leaves through the left edge
    EXPECT_EQ(countOfType("Abstract Enemy"), 1);
    update(1);
    EXPECT_EQ(countOfType("Abstract Enemy"), 0);
    EXPECT_EQ(tank->getPoints(), 0);
}

}  // namespace
