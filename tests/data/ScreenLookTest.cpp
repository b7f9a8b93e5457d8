#include <curses.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "GameData.h"
#include "GameManager.h"
#include "GraphicsManager.h"
#include "InputManager.h"
#include "ScriptedPlayer.h"
#include "Terminal.h"
#include "WorldManager.h"
#include "levels/LevelManager.h"
#include "screens/HintMemory.h"

namespace {

// One frame of the terminal as curses last sent it, one look per cell.
using Picture = std::vector<std::uint32_t>;

// What a cell shows, packed: the character, the background, reverse and
// underline; and for any character but a blank, the foreground and bold
// (which a blank does not show). On a terminal whose own background is black
// that background shows as black.
std::uint32_t lookOf(chtype cell, bool ownBackgroundBlack) {
    short foreground = -1;
    short background = -1;
    if (has_colors()) {
        pair_content(static_cast<short>(PAIR_NUMBER(cell)), &foreground, &background);
    }
    if (ownBackgroundBlack && background == -1) {
        background = COLOR_BLACK;
    }
    const char character = static_cast<char>(cell & A_CHARTEXT);
    std::uint32_t look = static_cast<unsigned char>(character);
    look |= static_cast<std::uint32_t>(background + 1) << 8;
    look |= (cell & (A_REVERSE | A_STANDOUT)) ? 1u << 16 : 0;
    look |= (cell & A_UNDERLINE) ? 1u << 17 : 0;
    if (character != ' ') {
        look |= (cell & A_BOLD) ? 1u << 18 : 0;
        look |= static_cast<std::uint32_t>(foreground + 1) << 20;
    }
    return look;
}

Picture shownPicture(bool ownBackgroundBlack) {
    Picture picture;
    for (int y = 0; y < getmaxy(curscr); y++) {
        for (int x = 0; x < getmaxx(curscr); x++) {
            picture.push_back(lookOf(mvwinch(curscr, y, x), ownBackgroundBlack));
        }
    }
    return picture;
}

// Every frame of the two plays looks the same (the first few that do not
// are named), and the frames are those of a level in play, not of a still
// screen.
void expectSameFrames(const std::vector<Picture>& plain, const std::vector<Picture>& matched,
                      const std::string& how) {
    ASSERT_EQ(plain.size(), matched.size());
    int differentFrames = 0;
    for (std::size_t frame = 0; frame < plain.size(); frame++) {
        if (plain[frame] != matched[frame] && ++differentFrames <= 3) {
            ADD_FAILURE() << "frame " << frame << how << " looks different";
        }
    }
    EXPECT_EQ(differentFrames, 0);
    EXPECT_NE(plain.front(), plain.back());
}

// Level 1 played on a real pseudo-terminal by the scripted player, on a fixed
// seed, so that two runs draw the same frames.
class ScreenLook : public GameData {
  protected:
    void TearDown() override {
        terminal.reset();
        unsetenv("NO_COLOR");
        GameData::TearDown();
    }

    // The frames as a terminal that answers as given shows them, seen where
    // the terminal's own background is black or not.
    std::vector<Picture> playLevel(bool matchingBlanks,
                                   const std::string& answers = PLAIN_TERMINAL_ANSWERS,
                                   bool ownBackgroundBlack = false) {
        terminal = std::make_unique<CursesTerminal>(answers);
        short foreground = 0;
        pair_content(COLOR_RED, &foreground, &redBackground);
        GraphicsManager::getInstance().setMatchingBlanks(matchingBlanks);
        LevelManager& levels = LevelManager::getInstance();
        levels.setSeedSource([] { return 1u; });
        // As after a fresh start: every kind's hint still to come.
        HintMemory::getInstance().shutDown();
        EXPECT_EQ(levels.loadLevel(0), 0);
        ScriptedPlayer player;
        std::vector<Picture> frames;
        for (int frame = 0; frame < FRAMES; frame++) {
            const int key = player.chooseKey();
            if (key != NO_KEY) {
                InputManager::getInstance().typeKey(key);
            }
            GameManager::getInstance().runFrame();
            frames.push_back(shownPicture(ownBackgroundBlack));
        }
        WorldManager::getInstance().clear();
        terminal.reset();
        return frames;
    }

    // Long enough for the tutorial, the first enemies, shots and explosions.
    static constexpr int FRAMES = 1500;
    std::unique_ptr<CursesTerminal> terminal;
    short redBackground = 0;  // of the last level played
};

TEST_F(ScreenLook, BlanksSentWithTheCheapestAttributesShowEveryFrameAsThePlainDrawingDoes) {
    registerGameLevels();
    startScores("");
    for (const bool colored : {true, false}) {
        if (!colored) {
            setenv("NO_COLOR", "1", 1);
        }
        expectSameFrames(playLevel(false), playLevel(true),
                         colored ? " in colour" : " without colour");
    }
}

// A terminal that says its own background is black gets the colours on that
// background: there every frame shows as the plain drawing on black does.
TEST_F(ScreenLook, OnATerminalWhoseOwnBackgroundIsBlackEveryFrameShowsAsOnBlack) {
    registerGameLevels();
    startScores("");
    const std::vector<Picture> plain = playLevel(false, PLAIN_TERMINAL_ANSWERS, true);
    ASSERT_EQ(redBackground, COLOR_BLACK);
    const std::vector<Picture> onOwn = playLevel(true, BLACK_BACKGROUND_TERMINAL_ANSWERS, true);
    ASSERT_EQ(redBackground, -1);
    expectSameFrames(plain, onOwn, " on the terminal's own black");
}

}  // namespace
