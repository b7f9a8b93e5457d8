/*
 * Checks an enemy that follows the tank: the side it starts on, its chase, its change of sides,
 * and what a hit or a missing sprite does to it. Tests bring it in from the right edge, move or
 * turn the tank by key presses and count updates exactly. The follower drifts in at 0.5 and later
 * chases the tank's column at 0.7. After 45 steps on the other side from the tank it flips:
 * sideways motion stops and it moves up or down at 0.5 until it touches a wall, then chases again.
 */
#include "GameFixture.h"
#include "ResourceManager.h"
#include "enemies/FollowerEnemy.h"
#include "levels/LevelManager.h"
#include "player/PlayerBullet.h"
#include "player/Tank.h"

namespace {

const int VIEW_HEIGHT = 24;  // the fixture's view
// The top side starts one row below the top wall on row 2, while the bottom side shares its row
// with the floor wall. A one-row follower that flips up therefore ends on row 2, not here.
const int TOP_ROW = 3;
const int BOTTOM_ROW = 2 * (VIEW_HEIGHT / 2 - 2);  // 20, the floor wall's row

class FollowerEnemyTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        loadGameSprites();
    }

    // A follower brought in from the right edge; the level row picks its side.
    FollowerEnemy* arrivingFollower(int levelRow) {
        FollowerEnemy* follower = new FollowerEnemy(Position(WIDTH, levelRow));
        update(2);  // in at column 79
        return follower;
    }
};

struct StartSide {
    int levelRow;
    int row;
    const char* label;
    bool disagreesWithAnUprightTank;
};

class FollowerStartSide : public FollowerEnemyTest,
                          public ::testing::WithParamInterface<StartSide> {};

TEST_P(FollowerStartSide, LevelRowChoosesTheSide) {
    const StartSide& side = GetParam();
    createPlayground();  // the tank stands upright on the floor
    FollowerEnemy* follower = new FollowerEnemy(Position(WIDTH, side.levelRow));
    EXPECT_EQ(follower->getPosition(), Position(WIDTH, side.row));
    EXPECT_FALSE(follower->getVisible());
    update(2);
    EXPECT_TRUE(follower->getVisible());
    EXPECT_EQ(follower->getSolidness(), PASSABLE);
    EXPECT_EQ(spriteLabel(follower), side.label);
    EXPECT_EQ(follower->getSpriteSlowdown(), 3);

    // Its side shows in whether it has to follow the upright tank down.
    update(44);
    EXPECT_EQ(follower->getYVelocity(), 0);
    update(1);
    EXPECT_EQ(follower->getYVelocity(), side.disagreesWithAnUprightTank ? 0.5f : 0.0f);
}

// The middle row is 12.
INSTANTIATE_TEST_SUITE_P(
    Rows, FollowerStartSide,
    ::testing::Values(StartSide{4, TOP_ROW, "enemy_follow_up_spr", true},
                      StartSide{11, TOP_ROW, "enemy_follow_up_spr", true},
                      StartSide{12, BOTTOM_ROW, "enemy_follow_down_spr", false},
                      StartSide{19, BOTTOM_ROW, "enemy_follow_down_spr", false}));

TEST_F(FollowerEnemyTest, ChasesTheTanksColumnAndStopsOnIt) {
    createPlayground();
    FollowerEnemy* follower = arrivingFollower(15);
    // With the two entry updates that makes 145 half columns, or 72 whole ones: 80 - 72 = 8. One
    // more update brings it to column 7, the tank's, and by the second it has stopped.
    update(143);
    EXPECT_EQ(follower->getPosition(), Position(8, BOTTOM_ROW));
    EXPECT_EQ(follower->getXVelocity(), -0.5f) << "drifts in at its starting speed";
    update(2);
    EXPECT_EQ(follower->getPosition(), Position(7, BOTTOM_ROW));
    EXPECT_EQ(follower->getXVelocity(), 0);

    pressKey('d');  // the tank to column 9
    update(1);
    EXPECT_EQ(follower->getXVelocity(), 0.7f);
    // Two columns at 0.7 take three updates. Each step is shorter than a column, so the follower
    // cannot jump over the tank's column.
    update(10);
    EXPECT_EQ(follower->getPosition(), Position(9, BOTTOM_ROW));
    EXPECT_EQ(follower->getXVelocity(), 0);

    pressKey('a');
    pressKey('a');  // the tank to column 5
    update(1);
    EXPECT_EQ(follower->getXVelocity(), -0.7f);
    update(10);
    EXPECT_EQ(follower->getPosition(), Position(5, BOTTOM_ROW));
    EXPECT_EQ(follower->getXVelocity(), 0);
}

TEST_F(FollowerEnemyTest, DisagreementIsCountedAcrossTheTanksFlipsBack) {
    Tank* tank = createPlayground();
    FollowerEnemy* follower = arrivingFollower(15);  // bottom side, like the tank
    update(5);
    pressKey(' ');
    ASSERT_EQ(tank->getOrientation(), 0);
    update(30);
    pressKey('s');
    ASSERT_EQ(tank->getOrientation(), 1);
    update(20);  // agreement does not reset the count
    pressKey(' ');
    update(14);
    EXPECT_EQ(follower->getYVelocity(), 0);
    update(1);  // 30 + 15 steps of disagreement
    EXPECT_EQ(follower->getYVelocity(), -0.5f);
    EXPECT_EQ(follower->getXVelocity(), 0);
    EXPECT_EQ(spriteLabel(follower), "enemy_follow_up_spr");
}

struct FlipEnd {
    int spriteHeight;
    int endRow;
};

class FollowerFlipEnd : public FollowerEnemyTest, public ::testing::WithParamInterface<FlipEnd> {};

TEST_P(FollowerFlipEnd, FlipEndsAtTheFirstWallItTouches) {
    ResourceManager& resources = ResourceManager::getInstance();
    // Both are replaced, as the follower enters with one and changes to the other when it flips.
    for (const char* label : {"enemy_follow_up_spr", "enemy_follow_down_spr"}) {
        resources.unloadSprite(label);
        loadTestSprite(label, 2, 3, GetParam().spriteHeight, "blue");
    }
    Tank* tank = createPlayground();
    FollowerEnemy* follower = arrivingFollower(15);
    update(5);
    pressKey(' ');
    ASSERT_EQ(tank->getOrientation(), 0);
    update(45);
    ASSERT_EQ(follower->getYVelocity(), -0.5f);
    // Sixty updates cover up to 30 rows, more than the 18 between row 20 and row 2, so the flip
    // has time to end in both cases.
    update(60);
    EXPECT_EQ(follower->getPosition().getY(), GetParam().endRow);
    EXPECT_EQ(follower->getYVelocity(), 0);
}

// A one-row follower climbs until it overlaps the top wall at row 2; a
// three-row one still overlaps the floor wall after its first row up.
INSTANTIATE_TEST_SUITE_P(SpriteHeights, FollowerFlipEnd,
                         ::testing::Values(FlipEnd{1, 2}, FlipEnd{3, BOTTOM_ROW - 1}));

TEST_F(FollowerEnemyTest, ChasesAgainAfterAFlip) {
    createPlayground();
    FollowerEnemy* follower = arrivingFollower(4);  // top side; the tank is on the floor
    // 45 steps start the flip, the 17 rows down take 34 at 0.5, and the few that remain let the
    // chase resume.
    update(45 + 40);
    EXPECT_EQ(follower->getPosition().getY(), BOTTOM_ROW);
    EXPECT_EQ(follower->getYVelocity(), 0);
    EXPECT_EQ(spriteLabel(follower), "enemy_follow_down_spr");
    EXPECT_LT(follower->getXVelocity(), 0) << "back after the tank's column";
}

TEST_F(FollowerEnemyTest, ShotFor500) {
    Tank* tank = createPlayground();
    FollowerEnemy* follower = arrivingFollower(4);
    PlayerBullet* bullet = new PlayerBullet(Position(follower->getPosition().getX() - 3, TOP_ROW),
                                            ON_FLOOR, FIRE_STRAIGHT);
    // The speed is set by hand to send the bullet right along row 3. The follower comes towards
    // it, so the gap of three columns closes at 1.5 per update and the hit falls within the three
    // updates.
    bullet->setXVelocity(1);
    bullet->setYVelocity(0);
    update(3);
    EXPECT_EQ(countOfType("Follower Enemy"), 0);
    EXPECT_EQ(countOfType("Player Bullet"), 0);
    EXPECT_EQ(tank->getPoints(), 500);
}

TEST_F(FollowerEnemyTest, WithoutATankItStaysPut) {
    createBoundaries();
    FollowerEnemy* follower = arrivingFollower(15);
    EXPECT_TRUE(follower->getVisible());
    update(200);
    // It stops in the column where it became active: with no tank there is nothing to chase, and
    // the starting drift ends as well.
    EXPECT_EQ(follower->getPosition(), Position(WIDTH - 1, BOTTOM_ROW));
    EXPECT_EQ(follower->getYVelocity(), 0);
}

TEST_F(FollowerEnemyTest, MissingSpriteAtActivationLeavesItDormant) {
    createPlayground();
    ResourceManager::getInstance().unloadSprite("enemy_follow_up_spr");
    FollowerEnemy* follower = arrivingFollower(4);
    EXPECT_TRUE(
        logged("FollowerEnemy::FollowerEnemy(): Warning! Sprite 'enemy_follow_spr' not found"));
    EXPECT_FALSE(follower->getVisible());
    EXPECT_EQ(follower->getSolidness(), INTANGIBLE);
    update(100);
    // 102 updates at half a column are 51 columns, from 80 to 29.
    EXPECT_EQ(follower->getPosition(), Position(WIDTH - 51, TOP_ROW)) << "still drifting";
}

TEST_F(FollowerEnemyTest, MissingSpriteAtAFlipGoesUnreported) {
    Tank* tank = createPlayground();
    // A follower on the bottom side enters with the other sprite, so the gap is met at the flip
    // and not before.
    ResourceManager::getInstance().unloadSprite("enemy_follow_up_spr");
    FollowerEnemy* follower = arrivingFollower(15);
    const std::size_t lines = logMessages().size();
    update(5);
    pressKey(' ');
    ASSERT_EQ(tank->getOrientation(), 0);
    frame(45);
    EXPECT_EQ(follower->getSprite(), nullptr);
    EXPECT_EQ(follower->getYVelocity(), -0.5f) << "flips all the same";
    // Only the lookup's own line: the follower adds no warning.
    const std::vector<std::string> messages = logMessages();
    EXPECT_EQ(std::vector<std::string>(messages.begin() + lines, messages.end()),
              std::vector<std::string>{
                  "ResourceManager::getSprite: Unable to find sprite 'enemy_follow_up_spr'"});
}

TEST_F(FollowerEnemyTest, LevelCharacterPlacesItOnItsSide) {
    registerGameLevels();
    startScores("level1:0\r\n");
    // Rows 4 to 12 of the first segment.
    writeLevel("level1", "sof\nstart\nf|\n|\n|\n|\n|\n|\n|\n|\n f|\nend\neof\n");
    ASSERT_EQ(LevelManager::getInstance().loadLevel(0), 0);
    const std::vector<Object*> followers = objectsOfType("Follower Enemy");
    ASSERT_EQ(followers.size(), 2u);
    EXPECT_EQ(followers[0]->getPosition(), Position(100, TOP_ROW));
    EXPECT_EQ(followers[1]->getPosition(), Position(101, BOTTOM_ROW));
}

}  // namespace
