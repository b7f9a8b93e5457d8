/*
 * Steps pinwheel and drone enemies through the world one update at a time and checks their cells,
 * velocities, sprites and numbers exactly. A pinwheel crosses from the right edge to the middle
 * column, stops, turns red and launches pairs of drones on alternating diagonals; a drone flies
 * half a cell a step on both axes and turns to run along a wall it meets. The tests with walls or
 * a tank set those up first, and a sprite meant to be missing is unloaded before the enemy is
 * constructed.
 */
#include <algorithm>
#include <cstdlib>

#include "GameFixture.h"
#include "ResourceManager.h"
#include "enemies/DroneEnemy.h"
#include "enemies/PinwheelEnemy.h"
#include "player/PlayerBullet.h"
#include "player/Tank.h"

namespace {

// A velocity in cells per update; a negative dy goes up the screen.
struct Diagonal {
    float dx;
    float dy;
};

class PinwheelDroneTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        loadGameSprites();
    }

    // A pinwheel brought in from the right edge at the row, its frame drawn
    // at activation as the given value.
    PinwheelEnemy* arrivingPinwheel(int row, int frame) {
        // The frame is drawn during the second update, so the generator is seeded directly before
        // it; seeding before the first would let other draws come in between. The seed is chosen
        // so that a draw between two values gives the wanted frame.
        PinwheelEnemy* pinwheel = new PinwheelEnemy(Position(WIDTH, row));
        update();
        srandom(seedDrawing(2, frame));
        update();  // in at column 79
        return pinwheel;
    }

    // Returns the number of the update after which the horizontal velocity is first zero, counting
    // from 1, or -1 if the limit runs out. Callers that need no exact count assert a result above
    // 0.
    int updatesUntilStopped(const PinwheelEnemy* pinwheel, int limit = 300) {
        for (int count = 1; count <= limit; count++) {
            update();
            if (pinwheel->getXVelocity() == 0) {
                return count;
            }
        }
        return -1;
    }

    // The diagonals of the last pair of drones launched, in launch order.
    std::vector<Diagonal> lastPair() const {
        const std::vector<Object*> drones = objectsOfType("Drone Enemy");
        std::vector<Diagonal> pair;
        // With fewer than two drones the start is 0, since the unsigned size() - 2 would wrap
        // round to a huge index. With four drones the loop takes indexes 2 and 3.
        for (std::size_t i = drones.size() < 2 ? 0 : drones.size() - 2; i < drones.size(); i++) {
            pair.push_back({drones[i]->getXVelocity(), drones[i]->getYVelocity()});
        }
        return pair;
    }
};

void expectPair(const std::vector<Diagonal>& pair, Diagonal first, Diagonal second) {
    // A failed ASSERT leaves just this helper, which keeps the indexing below in range; the
    // calling test goes on.
    ASSERT_EQ(pair.size(), 2u);
    EXPECT_EQ(pair[0].dx, first.dx);
    EXPECT_EQ(pair[0].dy, first.dy);
    EXPECT_EQ(pair[1].dx, second.dx);
    EXPECT_EQ(pair[1].dy, second.dy);
}

// --- Pinwheel -------------------------------------------------------------------

class PinwheelLaunches : public PinwheelDroneTest, public ::testing::WithParamInterface<int> {};

TEST_P(PinwheelLaunches, StopsMidScreenThenPairsEvery151StepsOnAlternatingDiagonals) {
    // The walls keep the launched drones in the world, so the counts below can add up from 2 to 4
    // to 6.
    createBoundaries();
    const int drawn = GetParam();
    PinwheelEnemy* pinwheel = arrivingPinwheel(10, drawn);
    EXPECT_EQ(spriteLabel(pinwheel), "enemy_pinwheel_cyan_spr");
    EXPECT_EQ(pinwheel->getSpriteIndex(), drawn);
    EXPECT_EQ(pinwheel->getSpriteSlowdown(), 0);

    // Column 40 is reached by the move of the 78th update after it came in.
    EXPECT_EQ(updatesUntilStopped(pinwheel), 79);
    EXPECT_EQ(pinwheel->getPosition(), Position(WIDTH / 2, 10));
    EXPECT_TRUE(pinwheel->isVulnerable());
    EXPECT_EQ(spriteLabel(pinwheel), "enemy_pinwheel_red_spr");
    EXPECT_EQ(countOfType("Drone Enemy"), 2) << "the first pair on the stopping step";

    const Diagonal upLeft{-0.5f, -0.5f}, downRight{0.5f, 0.5f};
    const Diagonal upRight{0.5f, -0.5f}, downLeft{-0.5f, 0.5f};
    // Frame 1 stands for the up-left and down-right pair, frame 0 for up-right and down-left. The
    // drawn frame decides the first pair, and the sprite then flips to the frame of the pair to
    // come.
    const bool firstUpLeft = drawn == 1;
    expectPair(lastPair(), firstUpLeft ? upLeft : upRight, firstUpLeft ? downRight : downLeft);
    EXPECT_EQ(pinwheel->getSpriteIndex(), 1 - drawn) << "the red sprite shows the next diagonal";

    // The interval is checked from both sides: 150 updates launch nothing and the 151st launches
    // the second pair, on the other diagonal.
    update(150);
    EXPECT_EQ(countOfType("Drone Enemy"), 2);
    update(1);
    EXPECT_EQ(countOfType("Drone Enemy"), 4);
    expectPair(lastPair(), firstUpLeft ? upRight : upLeft, firstUpLeft ? downLeft : downRight);
    EXPECT_EQ(pinwheel->getSpriteIndex(), drawn);

    // The third pair comes after the same interval and is back on the first diagonal, which proves
    // an alternation and not a single change.
    update(150);
    EXPECT_EQ(countOfType("Drone Enemy"), 4);
    update(1);
    EXPECT_EQ(countOfType("Drone Enemy"), 6);
    expectPair(lastPair(), firstUpLeft ? upLeft : upRight, firstUpLeft ? downRight : downLeft);
    EXPECT_EQ(pinwheel->getPosition(), Position(WIDTH / 2, 10)) << "never moves again";
}

INSTANTIATE_TEST_SUITE_P(DrawnFrames, PinwheelLaunches, ::testing::Values(0, 1));

TEST_F(PinwheelDroneTest, PinwheelImmuneBeforeTheStopWorth750After) {
    Tank* tank = createPlayground();
    PinwheelEnemy* pinwheel = arrivingPinwheel(10, 0);
    // Ten updates leave the pinwheel still on its way to the middle, where a hit uses up the
    // bullet but does no harm.
    update(10);
    shootFromRight(pinwheel);
    update(3);
    EXPECT_EQ(countOfType("Player Bullet"), 0) << "consumed";
    EXPECT_EQ(countOfType("Pinwheel Enemy"), 1);
    EXPECT_FALSE(pinwheel->isVulnerable());

    ASSERT_GT(updatesUntilStopped(pinwheel), 0);
    shootFromRight(pinwheel);
    update(3);
    EXPECT_EQ(countOfType("Pinwheel Enemy"), 0);
    // Three updates after the stop are far short of the 151 for a second pair, so the two drones
    // are those of the stopping step.
    EXPECT_EQ(countOfType("Drone Enemy"), 2) << "its drones live on";
    // Exactly 750 also shows that the earlier shot at the immune pinwheel scored nothing.
    EXPECT_EQ(tank->getPoints(), 750);
}

TEST_F(PinwheelDroneTest, MissingRedSpriteGoesUnreportedAndChangesNothingElse) {
    Tank* tank = createPlayground();
    ResourceManager::getInstance().unloadSprite("enemy_pinwheel_red_spr");
    PinwheelEnemy* pinwheel = arrivingPinwheel(10, 0);
    // Counted after the arrival, so that the comparison below covers just the lines logged from
    // here to the stop.
    const std::size_t lines = logMessages().size();
    ASSERT_GT(updatesUntilStopped(pinwheel), 0);
    EXPECT_EQ(pinwheel->getSprite(), nullptr);
    // Only the lookup's own line: the pinwheel adds no warning.
    const std::vector<std::string> messages = logMessages();
    EXPECT_EQ(std::vector<std::string>(messages.begin() + lines, messages.end()),
              std::vector<std::string>{
                  "ResourceManager::getSprite: Unable to find sprite 'enemy_pinwheel_red_spr'"});
    frame(151);  // drawn without a sprite: nothing to draw
    EXPECT_EQ(countOfType("Drone Enemy"), 4);
    const int before = tank->getPoints();  // drones may have hit the tank by now
    // The pinwheel can still be hit without a sprite. The score is compared as a difference
    // because the total may already have changed.
    shootFromRight(pinwheel);
    update(3);
    EXPECT_EQ(countOfType("Pinwheel Enemy"), 0);
    EXPECT_EQ(tank->getPoints() - before, 750);
}

TEST_F(PinwheelDroneTest, MissingCyanSpriteLeavesThePinwheelDormant) {
    ResourceManager::getInstance().unloadSprite("enemy_pinwheel_cyan_spr");
    PinwheelEnemy* pinwheel = arrivingPinwheel(10, 0);
    EXPECT_TRUE(logged(
        "PinwheelEnemy::PinwheelEnemy(): Warning! Sprite 'enemy_pinwheel_cyan_spr' not found"));
    EXPECT_FALSE(pinwheel->getVisible());
    EXPECT_EQ(pinwheel->getSolidness(), INTANGIBLE);
    // At half a cell an update this is about 50 columns, enough to carry the pinwheel from column
    // 79 past the middle. It neither stops there nor launches drones.
    update(100);
    EXPECT_LT(pinwheel->getPosition().getX(), WIDTH / 2);
    EXPECT_EQ(countOfType("Drone Enemy"), 0);
}

// --- Drone ----------------------------------------------------------------------

TEST_F(PinwheelDroneTest, DroneIsActiveFromItsConstruction) {
    // The last two arguments are the signs of the direction, not speeds: four updates at half a
    // cell move the drone two columns right and two rows up.
    DroneEnemy* drone = new DroneEnemy(Position(40, 10), 1, -1);
    EXPECT_TRUE(drone->getVisible());
    EXPECT_EQ(drone->getSolidness(), PASSABLE);
    EXPECT_EQ(drone->getType(), "Drone Enemy");
    EXPECT_EQ(drone->getPointValue(), 250);
    update(4);
    EXPECT_EQ(drone->getPosition(), Position(42, 8)) << "half a cell a step on each axis";
}

// The start lies two cells diagonally from the halt, which is four updates of flight. The first
// case goes from (40, 5) to (42, 3), just under the wall at row 2.
struct WallRun {
    int dx;
    int dy;
    Position start;
    Position halt;  // the last cell before the wall
};

class DroneAtAWall : public PinwheelDroneTest, public ::testing::WithParamInterface<WallRun> {};

TEST_P(DroneAtAWall, StaysShortOfItThenRunsAlongIt) {
    const WallRun& run = GetParam();
    createBoundaries();
    DroneEnemy* drone = new DroneEnemy(run.start, run.dx, run.dy);
    update(4);
    ASSERT_EQ(drone->getPosition(), run.halt);
    update(2);  // this move would touch the wall
    // The move into the wall is refused as a whole, so the column does not advance either. The
    // drone then loses its vertical velocity but keeps the horizontal one, and the next two
    // updates take it one column on.
    EXPECT_EQ(drone->getPosition(), run.halt);
    EXPECT_EQ(drone->getYVelocity(), 0);
    EXPECT_EQ(drone->getXVelocity(), run.dx * 0.5f);
    update(2);
    EXPECT_EQ(drone->getPosition(), Position(run.halt.getX() + run.dx, run.halt.getY()));

    // Along the wall it patrols between columns 2 and W - 2.
    int lowest = WIDTH;
    int highest = 0;
    // From about column 43 to 78 takes some 70 updates, and the way back to column 2 another 152,
    // so 400 updates reach both ends with room to spare. The mirrored case needs the same.
    for (int i = 0; i < 400; i++) {
        update();
        ASSERT_EQ(drone->getPosition().getY(), run.halt.getY());
        lowest = std::min(lowest, drone->getPosition().getX());
        highest = std::max(highest, drone->getPosition().getX());
    }
    EXPECT_EQ(lowest, 2);
    EXPECT_EQ(highest, WIDTH - 2);
}

// The walls stand at rows 2 and 20.
INSTANTIATE_TEST_SUITE_P(TopAndBottom, DroneAtAWall,
                         ::testing::Values(WallRun{1, -1, Position(40, 5), Position(42, 3)},
                                           WallRun{-1, 1, Position(40, 17), Position(38, 19)}));

TEST_F(PinwheelDroneTest, DroneShotFor250) {
    Tank* tank = createPlayground();
    new DroneEnemy(Position(40, 10), 1, 1);
    // Where the drone moves next.
    PlayerBullet* bullet = new PlayerBullet(Position(41, 11), ON_FLOOR, FIRE_STRAIGHT);
    // Holds the bullet still at (41, 11), the cell the drone reaches after two updates of half a
    // cell.
    bullet->setYVelocity(0);
    update(2);
    EXPECT_EQ(countOfType("Drone Enemy"), 1) << "marked, not yet deleted";
    update(1);
    EXPECT_EQ(countOfType("Drone Enemy"), 0);
    EXPECT_EQ(countOfType("Player Bullet"), 0);
    EXPECT_EQ(tank->getPoints(), 250);
}

TEST_F(PinwheelDroneTest, DroneWithoutSpriteFliesOnDormant) {
    // With the walls in place, leaving through the top shows that an intangible drone is not
    // stopped by them.
    createBoundaries();
    ResourceManager::getInstance().unloadSprite("enemy_drone_spr");
    DroneEnemy* left = new DroneEnemy(Position(30, 10), -1, -1);
    DroneEnemy* right = new DroneEnemy(Position(50, 10), 1, -1);
    EXPECT_EQ(countLogged("DroneEnemy::DroneEnemy(): Warning! Sprite 'enemy_drone_spr' not found"),
              2)
        << "once per drone";
    EXPECT_FALSE(left->getVisible());
    EXPECT_EQ(left->getSolidness(), INTANGIBLE);
    // Ten updates are five cells on each axis, from (50, 10) to (55, 5). The next twenty take both
    // drones ten rows further up, beyond the top edge, the left one near column 15 and the right
    // one near 65.
    update(10);
    EXPECT_EQ(right->getPosition(), Position(55, 5)) << "keeps its diagonal";
    update(20);  // both out through the top, through the wall
    const std::vector<Object*> drones = objectsOfType("Drone Enemy");
    ASSERT_EQ(drones.size(), 1u) << "deleted when it leaves in the left half";
    // Compared by address alone: the left drone has been deleted by now, so its pointer must not
    // be followed.
    EXPECT_EQ(drones[0], right);
}

}  // namespace
