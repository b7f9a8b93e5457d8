/*
 * Fires the tank by key presses and checks where its shots start, how they fly and where they end,
 * then the wall, the explosion and the lookups around them. PlayerShots loads the sprites for each
 * test and holds the helpers that bring the tank to the ceiling and follow the one bullet;
 * ShotDirections and ShotEnds add a table of cases to it. The tests step time themselves with
 * counted updates, and the counts matter: a key pressed before the cooldown is over fires nothing.
 * Positions grow downwards, so a shot from the floor has a negative y velocity.
 */
#include <ostream>
#include <string>
#include <vector>

#include "EventKeyboard.h"
#include "GameFixture.h"
#include "ResourceManager.h"
#include "Sprite.h"
#include "WorldManager.h"
#include "common/HelperFunctions.h"
#include "player/Explosion.h"
#include "player/PlayerBullet.h"
#include "player/Tank.h"
#include "player/TankTreads.h"
#include "player/Wall.h"
#include "screens/GameOver.h"

namespace {

class PlayerShots : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        loadGameSprites();
    }

    // The tank on the ceiling, at rest, with its fire cooldown run out.
    Tank* tankOnTheCeiling() {
        Tank* tank = createPlayground();
        update(3);
        // The 40 updates cover both the way up and the cooldown. The position is checked with
        // EXPECT, as a fatal ASSERT cannot be used in a function that returns a value.
        pressKey(' ');
        update(40);
        EXPECT_EQ(tank->getPosition(), Position(7, 3));
        return tank;
    }

    Object* onlyBullet() const {
        const std::vector<Object*> bullets = objectsOfType("Player Bullet");
        return bullets.size() == 1 ? bullets[0] : nullptr;
    }

    // Runs the world until the bullet is gone; the last cell it was seen on.
    Position lastCellOfTheBullet() {
        Position last(-1000, -1000);
        // The position is read before each update because the update may delete the bullet. The
        // bound of 100 ends the loop for a bullet that does not go, and the count after it also
        // catches a second bullet, for which onlyBullet() gives null as well.
        for (int i = 0; i < 100 && onlyBullet(); i++) {
            last = onlyBullet()->getPosition();
            update(1);
        }
        EXPECT_EQ(countOfType("Player Bullet"), 0) << "bullet still flying";
        return last;
    }
};

struct ShotCase {
    const char* name;
    bool ceiling;
    int key;
    Position start;
    float xVelocity;
    float yVelocity;
};

// GoogleTest prints the parameter of a failed case with this; without it the struct would show as
// raw bytes.
std::ostream& operator<<(std::ostream& out, const ShotCase& c) { return out << c.name; }

class ShotDirections : public PlayerShots, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(ShotDirections, LeaveAwayFromTheSurface) {
    const ShotCase& c = GetParam();
    if (c.ceiling) {
        tankOnTheCeiling();
    } else {
        createPlayground();
        update(7);
    }
    pressKey(c.key);
    Object* bullet = onlyBullet();
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->getPosition(), c.start);
    EXPECT_FLOAT_EQ(bullet->getXVelocity(), c.xVelocity);
    EXPECT_FLOAT_EQ(bullet->getYVelocity(), c.yVelocity);
    EXPECT_EQ(bullet->getSolidness(), PASSABLE);
    EXPECT_EQ(bullet->getAltitude(), 4);
    EXPECT_TRUE(bullet->getVisible());
    EXPECT_EQ(bullet->getSprite()->getLabel(), "player_bullet_spr");
    // Velocities are cells per update: FloorRight goes from (8, 19) with (1, -1) to (10, 17) in
    // two.
    update(2);
    EXPECT_EQ(bullet->getPosition(), Position(c.start.getX() + 2 * static_cast<int>(c.xVelocity),
                                              c.start.getY() + 2 * static_cast<int>(c.yVelocity)));
}

INSTANTIATE_TEST_SUITE_P(
    FloorAndCeiling, ShotDirections,
    ::testing::Values(
        ShotCase{"FloorRight", false, EventKeyboard::ARROW_RIGHT, Position(8, 19), 1, -1},
        ShotCase{"FloorUp", false, EventKeyboard::ARROW_UP, Position(7, 19), 0, -1},
        ShotCase{"FloorLeft", false, EventKeyboard::ARROW_LEFT, Position(6, 19), -1, -1},
        ShotCase{"CeilingRight", true, EventKeyboard::ARROW_RIGHT, Position(8, 3), 1, 1},
        ShotCase{"CeilingDown", true, EventKeyboard::ARROW_DOWN, Position(7, 3), 0, 1},
        ShotCase{"CeilingLeft", true, EventKeyboard::ARROW_LEFT, Position(6, 3), -1, 1}),
    [](const ::testing::TestParamInfo<ShotCase>& info) { return std::string(info.param.name); });

// With walls and ceiling both false there is only a tank, so a shot upwards can leave the world.
// lastCell is where the bullet stood before the update that removed it, which may be one cell
// outside. RightIntoTheTopWall: from (8, 19), 17 updates lead to (25, 2). OutOnTheLeft: the tank
// at 1 fires from (0, 19), and (-1, 18) is the last cell.
struct EndCase {
    const char* name;
    bool walls;
    bool ceiling;
    int tankX;
    int key;
    Position lastCell;
};

std::ostream& operator<<(std::ostream& out, const EndCase& c) { return out << c.name; }

class ShotEnds : public PlayerShots, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ShotEnds, AtAWallOrTheEdgeOfTheWorld) {
    const EndCase& c = GetParam();
    Tank* tank = nullptr;
    if (c.ceiling) {
        tank = tankOnTheCeiling();
    } else if (c.walls) {
        tank = createPlayground();
    } else {
        tank = new Tank();
    }
    // Only x changes: y stays as the set-up left it. The seven updates that follow let the
    // cooldown run out before the key.
    tank->setPosition(Position(c.tankX, tank->getPosition().getY()));
    update(7);
    pressKey(c.key);
    ASSERT_NE(onlyBullet(), nullptr);
    EXPECT_EQ(lastCellOfTheBullet(), c.lastCell);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, ShotEnds,
    ::testing::Values(
        EndCase{"UpIntoTheTopWall", true, false, 7, EventKeyboard::ARROW_UP, Position(7, 2)},
        EndCase{"RightIntoTheTopWall", true, false, 7, EventKeyboard::ARROW_RIGHT, Position(25, 2)},
        EndCase{"DownIntoTheBottomWall", true, true, 7, EventKeyboard::ARROW_DOWN, Position(7, 20)},
        EndCase{"OutOnTheLeft", true, false, 1, EventKeyboard::ARROW_LEFT, Position(-1, 18)},
        EndCase{"OutOnTheRight", true, false, 78, EventKeyboard::ARROW_RIGHT, Position(80, 18)},
        EndCase{"OutAtTheTop", false, false, 7, EventKeyboard::ARROW_UP, Position(7, -1)}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST_F(PlayerShots, MissingSpriteLeavesAnInertBullet) {
    ResourceManager::getInstance().unloadSprite("player_bullet_spr");
    createPlayground();
    update(7);
    pressKey(EventKeyboard::ARROW_RIGHT);
    const auto warnings = [this] {
        return countLogged(
            "PlayerBullet::PlayerBullet(): Warning! Sprite 'player_bullet_spr' not found");
    };
    EXPECT_EQ(warnings(), 1);
    // The inert bullet does not carry the type 'Player Bullet', so it is missing from the count by
    // type and must be looked up by class.
    EXPECT_EQ(countOfType("Player Bullet"), 0);
    const std::vector<PlayerBullet*> inert = objectsOfClass<PlayerBullet>();
    EXPECT_EQ(inert.size(), 1u);
    for (const PlayerBullet* bullet : inert) {
        EXPECT_FALSE(bullet->getVisible());
        EXPECT_EQ(bullet->getXVelocity(), 0);
        EXPECT_EQ(bullet->getYVelocity(), 0);
    }
    // The shot still counts: the next one waits for the whole cooldown.
    update(6);
    // Too early: six updates after the shot the total of warnings stays 1, and the seventh makes
    // the next shot possible.
    pressKey(EventKeyboard::ARROW_RIGHT);
    EXPECT_EQ(warnings(), 1);
    update(1);
    pressKey(EventKeyboard::ARROW_RIGHT);
    EXPECT_EQ(warnings(), 2);
}

TEST_F(PlayerShots, WallStandsAtTheViewCentre) {
    Wall* wall = new Wall(5);
    EXPECT_EQ(wall->getType(), "Wall");
    EXPECT_EQ(wall->getPosition(), Position(40, 5));
    EXPECT_EQ(wall->getSolidness(), BLOCKING);
    EXPECT_EQ(wall->getAltitude(), 2);
    EXPECT_EQ(wall->getSpriteSlowdown(), 0);
    EXPECT_EQ(wall->getSpriteIndex(), 0);
    // The box is 320 wide around x 40, from -120 to 199, so the wall reaches far past both sides
    // of the view.
    EXPECT_EQ(wall->getBox().getHorizontal(), 320);
    EXPECT_EQ(wall->getBox().getCorner(), Position(-160, 0));

    // The view now starts at 10 and is 61 wide, so its centre is 10 + 30 = 40 again; half the
    // width alone would give 30.
    WorldManager::getInstance().setView(Box(Position(10, 0), 61, HEIGHT));
    EXPECT_EQ((new Wall(20))->getPosition(), Position(40, 20));
}

TEST_F(PlayerShots, ExplosionPlaysSixStepsAndGoes) {
    Explosion* explosion = new Explosion(Position(12, 7));
    EXPECT_EQ(explosion->getType(), "");
    EXPECT_EQ(explosion->getPosition(), Position(12, 7));
    EXPECT_EQ(explosion->getSolidness(), INTANGIBLE);
    EXPECT_EQ(explosion->getAltitude(), 1);
    EXPECT_EQ(explosion->getSpriteSlowdown(), 2);
    EXPECT_EQ(explosion->getSpriteIndex(), 0);
    EXPECT_TRUE(explosion->getVisible());
    // The sprite leaves the box as it was.
    EXPECT_EQ(explosion->getBox().getHorizontal(), 0);

    std::vector<int> frames;
    // With a slowdown of 2 each picture stands for two steps, counting the 0 set at the start: 0
    // 0, 1 1, 2 2, then back to 0 on the sixth step, the last before the explosion goes.
    for (int i = 0; i < 6; i++) {
        frame(1);
        frames.push_back(explosion->getSpriteIndex());
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 1, 2, 2, 0}));
    const ObjectList all = WorldManager::getInstance().getAllObjects();
    EXPECT_TRUE(all.contains(explosion));
    update(1);
    // The pointer is only compared here, not followed, as the explosion is no longer the world's.
    EXPECT_FALSE(WorldManager::getInstance().getAllObjects().contains(explosion));
}

TEST_F(PlayerShots, LookupsFindTheLastOfTheirType) {
    EXPECT_EQ(getTank(), nullptr);
    EXPECT_EQ(getTankTreads(), nullptr);
    EXPECT_FALSE(isStopped());

    Tank* first = new Tank();
    TankTreads* firstTreads = new TankTreads();
    EXPECT_EQ(getTank(), first);
    EXPECT_EQ(getTankTreads(), firstTreads);
    Tank* second = new Tank();
    TankTreads* secondTreads = new TankTreads();
    EXPECT_EQ(getTank(), second);
    EXPECT_EQ(getTankTreads(), secondTreads);
    EXPECT_FALSE(isStopped());

    // The presence of a GameOver makes isStopped() true; a world without a tank, as at the top,
    // does not count as stopped.
    new GameOver();
    EXPECT_TRUE(isStopped());

    // Gone, the last leaves the one before it as the world's.
    delete second;
    EXPECT_EQ(getTank(), first);
    delete first;
    EXPECT_EQ(getTank(), nullptr);
}

}  // namespace
