/*
 * Checks the life of a shield enemy: it comes in from the right edge, stops on the tank's column,
 * puts up a shield and fires fans of three bullets at a steady period. The fixture seeds the
 * random generator so that a test can know the enemy's starting fire counter. It then steps the
 * world until the enemy stops and counts updates from there. The tests build on that stop: before
 * it the enemy cannot be killed, after it a hit removes both enemy and shield. The last ones
 * unload a sprite before creating the enemy and check what still works.
 */
#include <cstdlib>

#include "GameFixture.h"
#include "ResourceManager.h"
#include "enemies/Shield.h"
#include "enemies/ShieldEnemy.h"
#include "player/PlayerBullet.h"
#include "player/Tank.h"

namespace {

const int SEED = 777;

class ShieldEnemyTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        loadGameSprites();
    }

    // A shield enemy at the right edge of the row; its fire counter's start
    // value goes to startCounter.
    ShieldEnemy* arriving(int row, int* startCounter = nullptr) {
        // Seeding twice with the same value lets the test draw the number first and the
        // constructor draw it again. The result lies between 15 and 44. The second seeding must
        // come right before the constructor, or the two values drift apart.
        srandom(SEED);
        if (startCounter) {
            *startCounter = static_cast<int>(random() % 30 + 15);
        }
        srandom(SEED);
        return new ShieldEnemy(Position(WIDTH, row));
    }

    // Updates until the enemy has stopped; the count, or -1.
    int updatesUntilStopped(const ShieldEnemy* enemy, int limit = 400) {
        // Visibility is checked as well as speed, so a hidden enemy does not count as stopped. The
        // limit of 400 leaves ample room over the expected 147.
        for (int count = 1; count <= limit; count++) {
            update();
            if (enemy->getVisible() && enemy->getXVelocity() == 0) {
                return count;
            }
        }
        return -1;
    }

    // The newest bullets are taken from the end of the list. With fewer than asked for it returns
    // an empty list, so the size check in expectFan fails instead of the iterator running before
    // the beginning.
    std::vector<Object*> lastBullets(int count) const {
        std::vector<Object*> bullets = objectsOfType("Enemy Bullet");
        if (static_cast<int>(bullets.size()) < count) {
            return {};
        }
        return std::vector<Object*>(bullets.end() - count, bullets.end());
    }

    // Each bullet of a fan: vertical, then horizontal velocity.
    void expectFan(const std::vector<Object*>& fan, float vertical) const {
        // A failed ASSERT leaves only this helper, which is enough to keep the loop from indexing
        // a short list; the calling test goes on.
        ASSERT_EQ(fan.size(), 3u);
        const float horizontal[] = {0, 0.5f, -0.5f};  // straight, right, left
        for (int i = 0; i < 3; i++) {
            EXPECT_EQ(fan[i]->getYVelocity(), vertical) << "bullet " << i;
            EXPECT_EQ(fan[i]->getXVelocity(), horizontal[i]) << "bullet " << i;
        }
    }
};

// Rows grow downwards, so a positive fanVertical means bullets falling. The shield stands one row
// from the enemy on the side the fan goes to: row 5 has its shield on row 6 and 0.5.
struct StopCase {
    int row;
    int frame;
    int shieldRow;
    float fanVertical;
};

class ShieldEnemyStops : public ShieldEnemyTest, public ::testing::WithParamInterface<StopCase> {};

// The expected count is 2 updates to column 79, then 72 columns at two updates each, which makes
// 146, and one more to stop: 147.
TEST_P(ShieldEnemyStops, OnTheTanksColumnFacingTheTank) {
    const StopCase& c = GetParam();
    createPlayground();  // the tank stands at (7, 19)
    int start = 0;
    ShieldEnemy* enemy = arriving(c.row, &start);
    // In at update 2 (column 79), one column every second update, and the
    // step after it reaches column 7 stops it.
    EXPECT_EQ(updatesUntilStopped(enemy), 147);
    EXPECT_EQ(enemy->getPosition(), Position(7, c.row));
    EXPECT_EQ(spriteLabel(enemy), "enemy_shield_red_spr");
    EXPECT_EQ(enemy->getSpriteIndex(), c.frame);
    EXPECT_EQ(enemy->getSpriteSlowdown(), 0);

    const std::vector<Object*> shields = objectsOfType("Shield");
    ASSERT_EQ(shields.size(), 1u);
    EXPECT_EQ(shields[0]->getPosition(), Position(7, c.shieldRow));
    EXPECT_EQ(static_cast<Shield*>(shields[0])->getPointValue(), 0);

    // The counter still holds its start value at the stop and fires on reaching 60. With a start
    // of 20 the first fan comes 40 updates later.
    update(60 - start);
    expectFan(lastBullets(3), c.fanVertical);

    frame(100);
    EXPECT_EQ(enemy->getPosition(), Position(7, c.row)) << "stopped for good";
    EXPECT_EQ(enemy->getSpriteIndex(), c.frame) << "the frame is chosen, not animated";
}

// Above the tank: frame 1, shield below, fans downwards; level with it or
// below: frame 2, shield above, fans upwards.
INSTANTIATE_TEST_SUITE_P(Rows, ShieldEnemyStops,
                         ::testing::Values(StopCase{5, 1, 6, 0.5f}, StopCase{19, 2, 18, -0.5f},
                                           StopCase{21, 2, 20, -0.5f}));

TEST_F(ShieldEnemyTest, FansKeepTheirPeriodAndDirectionAfterTheTankFlips) {
    Tank* tank = createPlayground();
    int start = 0;
    ShieldEnemy* enemy = arriving(5, &start);
    ASSERT_GT(updatesUntilStopped(enemy), 0);
    update(60 - start - 1);
    EXPECT_EQ(countOfType("Enemy Bullet"), 0);
    update(1);
    expectFan(objectsOfType("Enemy Bullet"), 0.5f);

    // The middle bullet goes through the shield below the enemy.
    ASSERT_EQ(countOfType("Enemy Bullet"), 3);
    Object* middle = objectsOfType("Enemy Bullet")[0];
    // Four updates at 0.5 rows each carry the bullet from row 5 to row 7, across the shield on row
    // 6.
    update(4);
    EXPECT_EQ(middle->getPosition(), Position(7, 7));

    pressKey(' ');
    update(10);
    ASSERT_EQ(tank->getOrientation(), 0);
    // Together with the 4 and 10 updates already made this is 59 since the first fan, so the
    // single update below is the sixtieth. The count is taken just before it because older bullets
    // may have left by then.
    update(59 - 4 - 10);
    const int before = countOfType("Enemy Bullet");
    update(1);
    EXPECT_EQ(countOfType("Enemy Bullet"), before + 3) << "sixty steps later";
    expectFan(lastBullets(3), 0.5f);
}

TEST_F(ShieldEnemyTest, ImmuneWhileApproachingDeadlyOnceStopped) {
    Tank* tank = createPlayground();
    ShieldEnemy* enemy = arriving(5);
    frame(20);
    EXPECT_EQ(spriteLabel(enemy), "enemy_shield_cyan_spr");
    EXPECT_EQ(enemy->getSpriteIndex(), 0) << "held at frame 0 while approaching";
    shootFromRight(enemy);
    update(3);
    EXPECT_EQ(countOfType("Player Bullet"), 0) << "consumed";
    // The shield enemy goes by the type "Shotgun Enemy", so this count tells whether it is alive.
    ASSERT_EQ(countOfType("Shotgun Enemy"), 1);
    EXPECT_NE(enemy->getXVelocity(), 0) << "still approaching";

    ASSERT_GT(updatesUntilStopped(enemy), 0);
    const int before = tank->getPoints();
    shootFromRight(enemy);
    update(3);
    EXPECT_EQ(countOfType("Player Bullet"), 0);
    EXPECT_EQ(countOfType("Shotgun Enemy"), 0);
    EXPECT_EQ(countOfType("Shield"), 0) << "dies with its enemy";
    EXPECT_EQ(tank->getPoints() - before, 750);
}

TEST_F(ShieldEnemyTest, ShieldConsumesPlayerBulletsAndStays) {
    Tank* tank = createPlayground();
    ShieldEnemy* enemy = arriving(5);
    ASSERT_GT(updatesUntilStopped(enemy), 0);
    ASSERT_EQ(countOfType("Shield"), 1);
    Object* shield = objectsOfType("Shield")[0];  // at (7, 6)
    // The bullet starts two rows under the shield and flies up at it. The enemy has stopped and
    // could be killed by now, so its survival shows that the shield took the hit.
    new PlayerBullet(Position(7, 8), ON_FLOOR, FIRE_STRAIGHT);
    update(3);
    EXPECT_EQ(countOfType("Player Bullet"), 0);
    EXPECT_EQ(objectsOfType("Shield").size(), 1u);
    EXPECT_EQ(objectsOfType("Shield")[0], shield);
    EXPECT_EQ(countOfType("Shotgun Enemy"), 1);
    EXPECT_EQ(tank->getPoints(), 0);
}

TEST_F(ShieldEnemyTest, WithoutATankItNeverStops) {
    createBoundaries();
    ShieldEnemy* enemy = arriving(5);
    // After 100 updates the enemy is near column 30, well inside the screen; the later 103 are
    // more than it needs to cross the rest.
    update(100);
    ASSERT_TRUE(enemy->getVisible());
    shootFromRight(enemy);
    update(3);
    EXPECT_EQ(countOfType("Shotgun Enemy"), 1) << "immune";
    update(100);  // out through the left edge
    EXPECT_EQ(countOfType("Shotgun Enemy"), 0);
    EXPECT_EQ(countOfType("Shield"), 0);
}

TEST_F(ShieldEnemyTest, MissingCyanSpriteLeavesItDormant) {
    createPlayground();
    // The sprite has to go before the enemy is created, since the constructor is what looks it up
    // and logs the warning.
    ResourceManager::getInstance().unloadSprite("enemy_shield_cyan_spr");
    ShieldEnemy* enemy = arriving(5);
    update(2);
    EXPECT_TRUE(
        logged("ShieldEnemy::ShieldEnemy(): Warning! Sprite 'enemy_shield_cyan_spr' not found"));
    EXPECT_FALSE(enemy->getVisible());
    EXPECT_EQ(enemy->getSolidness(), INTANGIBLE);
    // That makes 152 updates, past the 147 at which a working enemy would have stopped on column
    // 7.
    update(150);
    EXPECT_LT(enemy->getPosition().getX(), 7) << "drifted past the tank";
    EXPECT_EQ(countOfType("Shield"), 0);
}

TEST_F(ShieldEnemyTest, MissingRedSpriteStillDeploys) {
    createPlayground();
    ResourceManager::getInstance().unloadSprite("enemy_shield_red_spr");
    int start = 0;
    ShieldEnemy* enemy = arriving(5, &start);
    ASSERT_EQ(updatesUntilStopped(enemy), 147);
    EXPECT_TRUE(
        logged("ShieldEnemy::ShieldEnemy(): Warning! Sprite 'enemy_shield_red_spr' not found"));
    EXPECT_EQ(spriteLabel(enemy), "enemy_shield_cyan_spr");
    // Frame 1 is still the one for an enemy above the tank, now taken from the cyan sprite.
    EXPECT_EQ(enemy->getSpriteIndex(), 1);
    EXPECT_EQ(countOfType("Shield"), 1);
    update(60 - start);
    EXPECT_EQ(countOfType("Enemy Bullet"), 3);
}

TEST_F(ShieldEnemyTest, MissingShieldSpriteLeavesAnInertShield) {
    Tank* tank = createPlayground();
    ResourceManager::getInstance().unloadSprite("shield_spr");
    ShieldEnemy* enemy = arriving(5);
    ASSERT_GT(updatesUntilStopped(enemy), 0);
    EXPECT_TRUE(logged("Shield::Shield(): Warning! Sprite 'shield_spr' not found"));
    // Without its sprite the shield keeps the type "Abstract Enemy", so it must be looked up under
    // that name. The size check makes sure that the object cast below is the shield.
    const std::vector<Object*> inert = objectsOfType("Abstract Enemy");
    ASSERT_EQ(inert.size(), 1u);
    EXPECT_EQ(inert[0]->getSolidness(), INTANGIBLE);
    EXPECT_EQ(static_cast<Shield*>(inert[0])->getPointValue(), 0);

    shootFromRight(enemy);
    update(3);
    EXPECT_EQ(countOfType("Shotgun Enemy"), 0);
    EXPECT_EQ(countOfType("Abstract Enemy"), 0) << "still taken away with its enemy";
    EXPECT_EQ(tank->getPoints(), 750);
}

}  // namespace
