/*
 * The first check flips the tank from floor to ceiling and back by key in a bare playground, the
 * second loads a level from a file and counts what it built. Both drive the real game classes
 * through the fixture's frames and helpers.
 */
#include "GameFixture.h"
#include "enemies/BasicEnemy.h"
#include "levels/LevelManager.h"
#include "player/Tank.h"

namespace {

class GameSmoke : public GameFixture {};

TEST_F(GameSmoke, TankFlipsToTheCeilingAndBack) {
    loadGameSprites();
    Tank* tank = createPlayground();
    frame(5);
    EXPECT_EQ(tank->getPosition(), Position(7, 19));
    pressKey(' ');
    frame(60);
    EXPECT_EQ(tank->getPosition(), Position(7, 3));
    pressKey('s');
    frame(60);
    EXPECT_EQ(tank->getPosition(), Position(7, 19));
}

TEST_F(GameSmoke, LevelLoadsFromAFile) {
    loadGameSprites();
    registerGameLevels();
    startScores("level1:10\r\n");
    // The text holds three 'e', which become the three enemies counted below.
    writeLevel("level1", "sof\nstart\ne|\nee|\nend\neof\n");
    EXPECT_EQ(LevelManager::getInstance().loadLevel(0), 0);
    EXPECT_EQ(countOfType("Basic Enemy"), 3);
    EXPECT_EQ(countOfType("Tank"), 1);
    EXPECT_EQ(countOfType("Wall"), 2);
    EXPECT_EQ(countOfType("LevelEnd"), 1);
    EXPECT_EQ(objectsOfType("LevelEnd")[0]->getPosition(), Position(282, 12));
}

}  // namespace
