/*
 * Types bytes into a terminal and checks what a game frame makes of them. Typing only leaves the
 * bytes waiting; the frame run after it reads them, and the tank's place, its sprite and the pause
 * show the result.
 */
#include <chrono>
#include <memory>
#include <string>

#include "GameFixture.h"
#include "Terminal.h"
#include "WorldManager.h"
#include "levels/LevelManager.h"
#include "player/Tank.h"

namespace {

using Clock = std::chrono::steady_clock;

// Together with the two waits below, this gives the Esc test 33 + 25 + 150 = 208 ms.
const auto FRAME_BUDGET = std::chrono::milliseconds(33);
const auto ESCAPE_WAIT = std::chrono::milliseconds(25);
// Room for a loaded machine; still far below curses' default second.
const auto SCHEDULING_ALLOWANCE = std::chrono::milliseconds(150);

// A level played on a real pseudo-terminal: keys typed as a keyboard sends
// them, read by the real input manager.
class KeysOnATerminal : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        terminal = std::make_unique<CursesTerminal>();
        registerGameLevels();
        loadGameSprites();
        writeLevel("level1", "sof\neof\n");
        ASSERT_EQ(LevelManager::getInstance().loadLevel(0), 0);
        frame();
        tank = getTank();
        ASSERT_NE(tank, nullptr);
    }
    void TearDown() override {
        terminal.reset();
        GameFixture::TearDown();
    }

    static bool paused() { return WorldManager::getInstance().isPaused(); }

    std::unique_ptr<CursesTerminal> terminal;
    Tank* tank = nullptr;
};

TEST_F(KeysOnATerminal, ThirtyKeysAtOnceMoveTheTankOnceAndThenItStandsStill) {
    const Position start = tank->getPosition();
    terminal->type(std::string(30, 'd'));
    frame();
    // One step is two columns; thirty keys taken singly would make 60. The frames that follow show
    // that no key was kept for later.
    EXPECT_EQ(tank->getPosition(), Position(start.getX() + 2, start.getY()));
    for (int i = 0; i < 5; i++) {
        frame();
        EXPECT_EQ(tank->getPosition(), Position(start.getX() + 2, start.getY())) << "frame " << i;
    }
}

TEST_F(KeysOnATerminal, ALoneEscapePausesWithinOneFrameAndTheShortWait) {
    ASSERT_FALSE(paused());
    // Esc is also the first byte of the arrow keys' sequences, so the reader must wait briefly for
    // more bytes before taking it as a key.
    terminal->type("\033");
    const Clock::time_point typed = Clock::now();
    frame();
    const auto took = Clock::now() - typed;
    EXPECT_TRUE(paused());
    EXPECT_EQ(countOfType("Pause Overlay"), 1);
    EXPECT_LT(took, FRAME_BUDGET + ESCAPE_WAIT + SCHEDULING_ALLOWANCE);
}

TEST_F(KeysOnATerminal, ArrowSequencesStillTurnTheTurret) {
    // The capabilities are left, up, right and down. The expected 2, 1, 0, 1 change at each step,
    // so an arrow without effect is noticed.
    const struct {
        const char* capability;
        int direction;
    } arrows[] = {{"kcub1", 2}, {"kcuu1", 1}, {"kcuf1", 0}, {"kcud1", 1}};
    for (const auto& arrow : arrows) {
        terminal->type(keySequence(arrow.capability));
        frame();
        EXPECT_EQ(tank->getSpriteIndex(), arrow.direction) << arrow.capability;
        EXPECT_FALSE(paused()) << arrow.capability << " read as Esc";
    }
}

}  // namespace
