#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "EventFocus.h"
#include "EventKeyboard.h"
#include "GameFixture.h"
#include "GameManager.h"
#include "InputManager.h"
#include "ObjectList.h"
#include "ResourceManager.h"
#include "ViewObject.h"
#include "WorldManager.h"
#include "levels/LevelManager.h"
#include "player/Tank.h"
#include "screens/LevelEnd.h"

namespace {

const int ESCAPE = EventKeyboard::ESCAPE;

const char* const SCORES =
    "level1:4200\r\nlevel2:0\r\nlevel3:30\r\nlevel1-hyper:0\r\nlevel2-hyper:0\r\n"
    "level3-hyper:60\r\n";

// Everything of the world a player could see change, object by object.
std::string worldState() {
    std::ostringstream state;
    const ObjectList all = WorldManager::getInstance().getAllObjects();
    for (int index = 0; index < all.getCount(); index++) {
        const Object* object = all.getObject(index);
        state << object->getType() << " at " << object->getPosition().getX() << ","
              << object->getPosition().getY() << " frame " << object->getSpriteIndex()
              << (object->getVisible() ? " shown" : " hidden");
        if (const auto* counter = dynamic_cast<const ViewObject*>(object)) {
            state << " " << counter->getViewString() << counter->getValue();
        }
        state << "\n";
    }
    if (const Tank* tank = getTank()) {
        state << "points " << tank->getPoints() << "\n";
    }
    return state.str();
}

// A level with a tutorial and enemies that come on screen and shoot.
class Pause : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        registerGameLevels();
        loadGameSprites();
        writeLevel("level1", "sof\nstart\nt e s  p|\nend\nstart\n    e  |\n  s   |\nend\neof\n");
        ASSERT_EQ(startScores(SCORES), 0);
    }

    // The level started afresh with the same draws, then played for a while.
    void playLevel(int frames) {
        srandom(7);
        ASSERT_EQ(LevelManager::getInstance().loadLevel(0), 0);
        frame(frames);
    }

    static bool paused() { return WorldManager::getInstance().isPaused(); }
    // The terminal reports that its window gained or lost the focus; a frame.
    void focusChanges(bool focused) {
        EventFocus focus(focused);
        InputManager::getInstance().onEvent(&focus);
        frame();
    }
    static bool gameOver() { return GameManager::getInstance().getGameOver(); }

    std::string scoreFile() const {
        std::ifstream file("scores.sco", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
};

TEST_F(Pause, TheLevelStandsStillUnderTheOverlayWhateverElseIsPressed) {
    playLevel(89);
    const std::string before = worldState();
    frame();
    ASSERT_NE(worldState(), before) << "a level that changes by itself";
    ASSERT_EQ(countOfType("Tutorial"), 1);
    ASSERT_FALSE(objectsOfType("Shooting Enemy").empty());
    frameWithKey('p');
    ASSERT_TRUE(paused());
    EXPECT_EQ(countOfType("Pause Overlay"), 1);
    const std::string standing = worldState();

    // Longer than the tutorial's whole run and the enemies' way across.
    frame(800);
    EXPECT_EQ(worldState(), standing);
    const int otherKeys[] = {'d',
                             'a',
                             ' ',
                             'w',
                             's',
                             EventKeyboard::ARROW_LEFT,
                             EventKeyboard::ARROW_RIGHT,
                             EventKeyboard::ARROW_UP,
                             'n',
                             'r',
                             '1',
                             'x'};
    for (int key : otherKeys) {
        frameWithKey(key);
        EXPECT_EQ(worldState(), standing) << "key " << key;
        EXPECT_TRUE(paused()) << "key " << key;
    }
    EXPECT_EQ(countOfType("Player Bullet"), 0);
}

TEST_F(Pause, ResumeGoesOnExactlyAsIfThereHadBeenNoPause) {
    playLevel(60);
    frameWithKey('p');
    frame(200);
    frameWithKey('p');
    EXPECT_FALSE(paused());
    frame(59);
    const std::string afterThePause = worldState();
    EXPECT_EQ(countOfType("Pause Overlay"), 0);

    playLevel(120);
    EXPECT_EQ(worldState(), afterThePause);
}

TEST_F(Pause, KeysThatPauseAndResume) {
    const int pauseKeys[] = {'p', 'P', ESCAPE, 'q', 'Q'};
    const int resumeKeys[] = {'p', 'P', ESCAPE};
    for (int pauseKey : pauseKeys) {
        for (int resumeKey : resumeKeys) {
            playLevel(5);
            frameWithKey(pauseKey);
            EXPECT_TRUE(paused()) << "key " << pauseKey;
            EXPECT_EQ(countOfType("Pause Overlay"), 1) << "key " << pauseKey;
            frameWithKey(resumeKey);
            EXPECT_FALSE(paused()) << "key " << resumeKey;
            EXPECT_EQ(countOfType("Pause Overlay"), 0) << "key " << resumeKey;
            EXPECT_FALSE(gameOver());
        }
    }
}

// The terminal's window losing the focus pauses the play; getting it back
// leaves the pause to the player. Once the play has ended it pauses nothing.
TEST_F(Pause, LosingTheFocusPausesAndRegainingItDoesNotResume) {
    playLevel(5);
    focusChanges(false);
    EXPECT_TRUE(paused());
    EXPECT_EQ(countOfType("Pause Overlay"), 1);
    focusChanges(true);
    focusChanges(false);
    EXPECT_TRUE(paused());
    EXPECT_EQ(countOfType("Pause Overlay"), 1);
    frameWithKey('p');
    EXPECT_FALSE(paused());

    playLevel(5);
    loseLastLife();
    focusChanges(false);
    EXPECT_FALSE(paused());
}

TEST_F(Pause, MGoesToTheMenu) {
    for (int key : {'m', 'M'}) {
        playLevel(5);
        frameWithKey('p');
        frameWithKey(key);
        EXPECT_FALSE(paused());
        EXPECT_EQ(countOfType("Menu"), 1);
        EXPECT_EQ(countOfType("Tank"), 0);
        EXPECT_EQ(LevelManager::getInstance().getCurrentLevel(), -1);
    }
}

// The play's "m" is the pause control's alone: the tank knows no menu.
TEST_F(Pause, TheMenuKeyOfPlayIsThePauseControls) {
    playLevel(5);
    Object* control = objectsOfType("Pause Control").at(0);
    control->unregisterInterest(KEYBOARD_EVENT);
    frameWithKey('m');
    EXPECT_EQ(countOfType("Menu"), 0);
    EXPECT_EQ(countOfType("Tank"), 1);
    control->registerInterest(KEYBOARD_EVENT);
    frameWithKey('m');
    EXPECT_EQ(countOfType("Menu"), 1);
}

// "q" in play only pauses; the second "q" ends the game the normal way,
// with the stored high scores untouched.
TEST_F(Pause, QTwiceQuits) {
    for (int key : {'q', 'Q'}) {
        GameManager::getInstance().setGameOver(false);
        playLevel(5);
        getTank()->addPoints(9000);
        frameWithKey(key);
        EXPECT_FALSE(gameOver());
        frameWithKey(key);
        EXPECT_TRUE(gameOver());
        EXPECT_EQ(scoreFile(), SCORES);
    }
}

// A level whose tank could not be made still has its ways out: the tank's
// "m" and the pause with its keys.
TEST_F(Pause, WithoutATankTheKeysStillLeadOut) {
    ASSERT_EQ(ResourceManager::getInstance().unloadSprite("tank_up_spr"), 0);
    const struct {
        std::vector<int> keys;
        bool menu;
        bool quit;
        bool pausedAfter;
    } cases[] = {
        {{'m'}, true, false, false},      {{'M'}, true, false, false},
        {{'p', 'm'}, true, false, false}, {{ESCAPE, 'p'}, false, false, false},
        {{'q'}, false, false, true},      {{'q', 'q'}, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.keys));
        GameManager::getInstance().setGameOver(false);
        playLevel(5);
        ASSERT_EQ(getTank(), nullptr);
        for (int key : c.keys) {
            frameWithKey(key);
        }
        EXPECT_EQ(countOfType("Menu"), c.menu ? 1 : 0);
        EXPECT_EQ(gameOver(), c.quit);
        EXPECT_EQ(paused(), c.pausedAfter);
        WorldManager::getInstance().setPaused(false);
    }
}

TEST_F(Pause, NothingPausesOnceThePlayHasEnded) {
    playLevel(5);
    static_cast<LevelEnd*>(objectsOfType("LevelEnd")[0])->transform();
    for (int key : {int{'p'}, ESCAPE, int{'q'}}) {
        frameWithKey(key);
        EXPECT_FALSE(paused()) << "banner, key " << key;
    }
    EXPECT_FALSE(gameOver());

    // (Esc and q lead from the game-over picture to the menu.)
    playLevel(5);
    loseLastLife();
    frameWithKey('p');
    EXPECT_FALSE(paused()) << "game over";
    EXPECT_EQ(countOfType("GameOver"), 1);
    EXPECT_FALSE(gameOver());
}

// With the world full no overlay or help can be made: the level is then not
// paused under nothing (no key would lead out), and no help opens empty.
TEST_F(Pause, AFullWorldNeitherPausesUnderNothingNorOpensAnEmptyHelp) {
    const auto fillTheWorld = [] {
        while (!WorldManager::getInstance().isFull()) {
            new Object();
        }
    };
    playLevel(30);
    frameWithKey('p');
    ASSERT_TRUE(paused());
    fillTheWorld();
    frameWithKey('?');
    EXPECT_EQ(countOfType("Help"), 0);
    frameWithKey('p');
    EXPECT_FALSE(paused());
    fillTheWorld();
    frameWithKey('p');
    EXPECT_FALSE(paused());
    EXPECT_EQ(countOfType("Pause Overlay"), 0);
    EXPECT_TRUE(logged("Object::operator new: Can't make object because the world is full"));
}

TEST_F(Pause, HelpOpensOverTheOverlayAndAnyKeyReturnsToIt) {
    playLevel(30);
    frameWithKey('p');
    const std::string standing = worldState();
    for (int helpKey : {'?', 'h', 'H'}) {
        frameWithKey(helpKey);
        EXPECT_EQ(countOfType("Help"), 1) << "key " << helpKey;
        // Space turns the help's pages there and back; the tank does not flip.
        frameWithKey(' ');
        frameWithKey(' ');
        EXPECT_EQ(countOfType("Help"), 1);
        // The key that closes the help does nothing else, "m" and "p" too.
        for (int key : {'m', 'p'}) {
            frameWithKey(key);
            EXPECT_EQ(countOfType("Help"), 0);
            EXPECT_TRUE(paused());
            EXPECT_EQ(countOfType("Menu"), 0);
            frameWithKey(helpKey);
        }
        frameWithKey('x');
        EXPECT_EQ(countOfType("Help"), 0);
        EXPECT_EQ(countOfType("Pause Overlay"), 1);
    }
    EXPECT_EQ(worldState(), standing);
    frameWithKey('p');
    EXPECT_FALSE(paused());
}

TEST_F(Pause, HelpDuringPlayOpensOverThePauseThatStaysWhenItCloses) {
    for (int helpKey : {'?', 'h', 'H'}) {
        playLevel(30);
        const Position tank = getTank()->getPosition();
        frameWithKey(helpKey);
        EXPECT_TRUE(paused()) << "key " << helpKey;
        EXPECT_EQ(countOfType("Help"), 1) << "key " << helpKey;
        EXPECT_EQ(countOfType("Pause Overlay"), 1) << "key " << helpKey;
        frameWithKey('d');
        EXPECT_EQ(countOfType("Help"), 0);
        EXPECT_TRUE(paused());
        EXPECT_EQ(countOfType("Pause Overlay"), 1);
        EXPECT_EQ(getTank()->getPosition(), tank) << "the key that closed the help moved the tank";
    }
}

TEST_F(Pause, HelpOnTheMenuAndBack) {
    ASSERT_EQ(LevelManager::getInstance().loadMenu(), 0);
    for (int helpKey : {'?', 'h', 'H'}) {
        frameWithKey(helpKey);
        EXPECT_EQ(countOfType("Help"), 1) << "key " << helpKey;
        frameWithKey(' ');
        EXPECT_EQ(countOfType("Help"), 1) << "space turns the page";
        // Neither a level nor the quit: the key only closes the help.
        frameWithKey(helpKey == '?' ? '1' : 'q');
        EXPECT_EQ(countOfType("Help"), 0) << "key " << helpKey;
        EXPECT_EQ(countOfType("Menu"), 1);
        EXPECT_EQ(LevelManager::getInstance().getCurrentLevel(), -1);
        EXPECT_FALSE(gameOver());
    }
    frameWithKey('1');
    EXPECT_EQ(LevelManager::getInstance().getCurrentLevel(), 0);
}

}  // namespace
