/*
 * Follows the player's key file from its text to the screens that answer to it. parseKeyFile and
 * applyKeyFile turn text into KeyBindings and report what they leave out in one shared list of
 * faults; formatKeyFile goes the other way, readKeyFile starts from a path, and loadPlayerKeys
 * puts the outcome into the shared KeyBindings instance. The first tests look at these steps by
 * themselves. The later ones, built on OwnKeys, load a key file before a level starts, then press
 * keys or look at the drawn screen.
 */
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "EventKeyboard.h"
#include "GameFixture.h"
#include "GameManager.h"
#include "GraphicsManager.h"
#include "Terminal.h"
#include "WorldManager.h"
#include "common/KeyBindings.h"
#include "common/Notices.h"
#include "levels/LevelManager.h"
#include "player/Tank.h"
#include "program/KeyFile.h"
#include "screens/BandLayout.h"
#include "screens/LevelEnd.h"

namespace {

using A = GameAction;

// The keys are compared as a whole vector, so their order counts too: 'p Esc' and 'Esc p' would
// not be equal.
struct Bound {
    GameAction action;
    std::vector<int> keys;
};

// Actions missing from bound go unchecked, while faults is the full list, so an unexpected extra
// fault fails the case.
struct KeyFileCase {
    const char* name;
    std::string text;
    std::vector<Bound> bound;  // the actions whose keys the case looks at
    std::vector<std::string> faults;
};

// Keeps the order of the list, so that one comparison checks the wording, the line numbers and the
// order of the faults.
std::vector<std::string> described(const KeyFileFaults& faults) {
    std::vector<std::string> lines;
    for (const FileFault& fault : faults) {
        lines.push_back(describeKeyFault(fault));
    }
    return lines;
}

// Parsing is the argument of applying, so it is finished first, and its faults stand in the list
// ahead of those that applying adds.
KeyBindings applied(const std::string& text, KeyFileFaults* faults) {
    return applyKeyFile(parseKeyFile(text, faults), faults);
}

class KeyFiles : public GameFixture {};

TEST_F(KeyFiles, GoodLinesBindAndEachBadLineIsLeftOutWithItsFault) {
    // Clashes are judged on the keys that would hold after the whole file, not line by line. 'left
    // = d' alone is refused because 'right' keeps its default d, yet followed by 'right = a' it is
    // accepted, as the two have then changed places. A refused line gives its action the defaults
    // back: 'pause = x' after 'quit = x' leaves the pause on p and Esc, which is 27.
    const KeyFileCase cases[] = {
        {"a letter", "left = j\n", {{A::LEFT, {'j'}}, {A::RIGHT, {'d'}}}, {}},
        {"a capital is the letter, names in any case",
         "LEFT = J home\n",
         {{A::LEFT, {'j', EventKeyboard::HOME}}},
         {}},
        {"blanks, comments and blank lines",
         "# mine\n\n  aim-left=Home   # on the left\n",
         {{A::AIM_LEFT, {EventKeyboard::HOME}}},
         {}},
        {"the named keys",
         "pause = Esc Enter Tab Backspace F12 PageDown\n",
         {{A::PAUSE,
           {27, 13, '\t', EventKeyboard::BACKSPACE, EventKeyboard::FUNCTION_0 + 12,
            EventKeyboard::PAGE_DOWN}}},
         {}},
        {"a key twice on its line counts once", "menu = b b\n", {{A::MENU, {'b'}}}, {}},
        {"= and punctuation are keys", "menu = = ;\n", {{A::MENU, {'=', ';'}}}, {}},
        {"lines that end in CR LF",
         "left = j\r\nright = l\r\n",
         {{A::LEFT, {'j'}}, {A::RIGHT, {'l'}}},
         {}},
        {"two keys swapped", "left = d\nright = a\n", {{A::LEFT, {'d'}}, {A::RIGHT, {'a'}}}, {}},
        {"an unknown action",
         "jump = x\nleft = j\n",
         {{A::LEFT, {'j'}}},
         {"keys line 1: unknown action 'jump'"}},
        {"an unknown key leaves the whole line out",
         "\nleft = j banana\n",
         {{A::LEFT, {'a'}}},
         {"keys line 2: unknown key 'banana'"}},
        {"no key",
         "flip =  # nothing\n",
         {{A::FLIP, {' ', 'w', 's'}}},
         {"keys line 1: no key for 'flip'"}},
        {"no =",
         "left a\n",
         {{A::LEFT, {'a'}}},
         {"keys line 1: expected 'ACTION = KEY ...', found 'left a'"}},
        {"a # that begins no comment",
         "pause = p#x\n",
         {{A::PAUSE, {'p', 27}}},
         {"keys line 1: unknown key 'p#x'"}},
        {"an action bound twice",
         "left = j\nleft = k\n",
         {{A::LEFT, {'j'}}},
         {"keys line 2: 'left' is bound on line 1 already"}},
        // A key that would do two things on one screen.
        {"the key of a default",
         "left = d\n",
         {{A::LEFT, {'a'}}, {A::RIGHT, {'d'}}},
         {"keys line 1: 'd' is also 'right' in play"}},
        {"the later of two lines",
         "quit = x\npause = x\n",
         {{A::QUIT, {'x'}}, {A::PAUSE, {'p', 27}}},
         {"keys line 2: 'x' is also 'quit' in play"}},
        {"two actions of the pause",
         "help = q\n",
         {{A::HELP, {'?', 'h'}}},
         {"keys line 1: 'q' is also 'quit' while paused"}},
        {"the tank's keys under the banner",
         "next-level = d\n",
         {{A::NEXT_LEVEL, {'n'}}},
         {"keys line 1: 'd' is also 'right' on the level-complete banner"}},
        {"a level's number on the menu",
         "quit = 1\n",
         {{A::QUIT, {'q'}}},
         {"keys line 1: '1' is a level's or the arcade run's number on the menu"}},
        {"the arcade run's number on the menu",
         "quit = 7\n",
         {{A::QUIT, {'q'}}},
         {"keys line 1: '7' is a level's or the arcade run's number on the menu"}},
        {"the watch key on the menu",
         "help = w\n",
         {{A::HELP, {'?', 'h'}}},
         {"keys line 1: 'w' is the key that watches a best run on the menu"}},
        {"the best runs' key on the menu",
         "quit = b\n",
         {{A::QUIT, {'q'}}},
         {"keys line 1: 'b' is also 'best-runs' on the menu"}},
        {"a key of the best runs",
         "rename = w\n",
         {{A::RENAME, {'e'}}},
         {"keys line 1: 'w' is also 'watch-entry' on the best runs"}},
        {"keys of different screens may be one",
         "next-level = p\nquit = n\n",
         {{A::NEXT_LEVEL, {'p'}}, {A::QUIT, {'n'}}},
         {}},
        // Left out, a line's action has its defaults again, which may clash
        // with a later line in turn.
        {"a clash after a line was left out",
         "right = banana\nleft = d\n",
         {{A::LEFT, {'a'}}, {A::RIGHT, {'d'}}},
         {"keys line 1: unknown key 'banana'", "keys line 2: 'd' is also 'right' in play"}},
        {"a long name is cut",
         "left = " + std::string(40, 'x') + "\n",
         {{A::LEFT, {'a'}}},
         {"keys line 1: unknown key '" + std::string(24, 'x') + "...'"}},
    };
    for (const KeyFileCase& c : cases) {
        // A fresh list for each case keeps the faults of one out of the next.
        KeyFileFaults faults;
        const KeyBindings bindings = applied(c.text, &faults);
        EXPECT_EQ(described(faults), c.faults) << c.name;
        for (const Bound& bound : c.bound) {
            EXPECT_EQ(bindings.getKeys(bound.action), bound.keys) << c.name;
        }
    }
}

TEST_F(KeyFiles, WhatIsPrintedReadsBackAsTheSameKeys) {
    KeyFileFaults faults;
    const std::string defaults = formatKeyFile(KeyBindings());
    // The blank is written by its name, because blanks part the keys in the file.
    EXPECT_NE(defaults.find("flip = Space w s\n"), std::string::npos) << defaults;
    EXPECT_NE(defaults.find("aim-straight = Up Down\n"), std::string::npos) << defaults;
    EXPECT_NE(defaults.find("pause = p Esc\n"), std::string::npos) << defaults;
    const KeyBindings mine = applied("left = j Home\nquit = F10\nhelp = /\n", &faults);
    // The list is used again below, so it must be empty here for a later fault to mean that the
    // printed text did not read back.
    ASSERT_TRUE(faults.empty());
    const KeyBindings again = applied(formatKeyFile(mine), &faults);
    EXPECT_TRUE(faults.empty());
    // Walking the actions by number needs the GameAction values to run without gaps from 0 to
    // GAME_ACTION_COUNT - 1. Rebound and untouched actions are compared alike.
    for (int index = 0; index < GAME_ACTION_COUNT; index++) {
        const auto action = static_cast<GameAction>(index);
        EXPECT_EQ(again.getKeys(action), mine.getKeys(action)) << index;
    }
}

TEST_F(KeyFiles, AFileThatIsNotThereGivesTheDefaultsAndOneThatIsNoFileAFault) {
    std::filesystem::create_directory("a directory");
    // An ordinary open for reading would wait on a FIFO without a writer, so the test ends only if
    // the reader does not block on it.
    ASSERT_EQ(mkfifo("a fifo", 0600), 0);
    // 64 * 1024 + 1 is 65537, one byte past the limit. The text is one long comment, so only its
    // size can give a fault.
    writeFile("too large", std::string(64 * 1024 + 1, '#'));
    // A missing file and an empty path give no fault. Something that is there but is refused gives
    // one, without a line number, since it concerns the file as a whole.
    const struct {
        const char* path;
        std::vector<std::string> faults;
    } cases[] = {
        {"missing", {}},
        {"", {}},
        {"a directory", {"keys: is a directory, not a regular file"}},
        {"a fifo", {"keys: is a FIFO, not a regular file"}},
        {"too large", {"keys: is larger than the limit of 65536 bytes"}},
    };
    for (const auto& c : cases) {
        KeyFileFaults faults;
        const KeyBindings read = readKeyFile(c.path, &faults);
        EXPECT_EQ(described(faults), c.faults) << c.path;
        // The defaults hold whatever the path named, so the caller gets usable keys even along
        // with a fault.
        EXPECT_EQ(read.getKeys(A::LEFT), std::vector<int>{'a'}) << c.path;
    }
}

TEST_F(KeyFiles, ThePlayersFaultsAreLoggedAndTheFirstFewNoticed) {
    writeFile("keys", "left = j\njump = 1\nhop = 2\nskip = 3\nfly = 4\n");
    loadPlayerKeys("keys");
    // The file binds j and the question is asked with J: a letter matches in either case.
    EXPECT_TRUE(KeyBindings::getInstance().isKeyOf(A::LEFT, 'J'));
    EXPECT_EQ(Notices::getInstance().getLines(),
              (std::vector<std::string>{"keys line 2: unknown action 'jump'",
                                        "keys line 3: unknown action 'hop'",
                                        "keys line 4: unknown action 'skip'",
                                        "keys: 1 more lines left out: see tarnwick.log"}));
    // The fault that the notices only count is still logged in full.
    EXPECT_TRUE(logged("loadPlayerKeys(): Key file 'keys': keys line 5: unknown action 'fly'"));
}

// A picture's marks of actions read as their keys; anything else in braces
// stays as it is.
TEST(KeyMarks, AreFilledInWithTheKeysOfTheirActions) {
    KeyBindings keys;
    keys.setKeys(A::LEFT, {'j', EventKeyboard::ARROW_LEFT});
    // An action may be left without a key. Its mark then vanishes, and '{help} none' becomes '
    // none'.
    keys.setKeys(A::HELP, {});
    // With all the keys, {FLIP} gives '[Space] [w] [s]', with the first alone '[Space]'. A mark is
    // a pair of braces directly around an action's name, in capitals or not: in '{jump {left}' the
    // first brace has no such partner and stays, while {left} is filled in.
    const struct {
        const char* text;
        const char* all;
        const char* first;
    } cases[] = {
        {"{left} step left", "[j] [Left] step left", "[j] step left"},
        {"{FLIP}{right}", "[Space] [w] [s][d]", "[Space][d]"},
        {"{help} none", " none", " none"},
        {"{jump} {} {left", "{jump} {} {left", "{jump} {} {left"},
        {"{jump {left}", "{jump [j] [Left]", "{jump [j]"},
        {"{{left}}", "{[j] [Left]}", "{[j]}"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keys.fillInKeys(c.text, false), c.all) << c.text;
        EXPECT_EQ(keys.fillInKeys(c.text, true), c.first) << c.text;
    }
}

// Every screen answers to the keys in force, and no more to the defaults.
class OwnKeys : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        loadGameSprites();
        registerGameLevels();
        // A level with nothing in it, so that no enemy interferes with what the keys do.
        writeLevel("level1", "sof\neof\n");
        writeLevel("level2", "sof\neof\n");
        ASSERT_EQ(startScores("level1:0\r\nlevel2:0\r\n"), 0);
        // The menu action may take b although b is also the default of 'best-runs': the two are
        // used on different screens, so the line does not clash.
        writeFile("keys",
                  "left = j\nright = l\nflip = k\naim-left = z\naim-straight = x\n"
                  "aim-right = c\npause = o\nhelp = F1\nmenu = b\nquit = e\n"
                  "next-level = v\nreplay = t\n");
        loadPlayerKeys("keys");
        // A line left out would give a notice and leave its action on the defaults, and the tests
        // would then press keys that are not in force.
        ASSERT_TRUE(Notices::getInstance().getLines().empty());
    }

    void startLevel() {
        ASSERT_EQ(LevelManager::getInstance().loadLevel(0), 0);
        frame();
    }
    static bool paused() { return WorldManager::getInstance().isPaused(); }
};

TEST_F(OwnKeys, TheTankMovesFlipsAndAimsWithThem) {
    startLevel();
    Tank* tank = getTank();
    const int start = tank->getPosition().getX();
    // The elements of this list must share one type, so the characters and the key constant are
    // both made int.
    for (int key : {int{'d'}, int{'a'}, int{' '}, int{'w'}, int{EventKeyboard::ARROW_LEFT}}) {
        frameWithKey(key);
    }
    EXPECT_EQ(tank->getPosition().getX(), start);
    EXPECT_EQ(tank->getOrientation(), ON_FLOOR);
    EXPECT_EQ(tank->getSpriteIndex(), FIRE_FORWARD_RIGHT);
    // A press moves the tank two columns. The l and the capital L are two presses, which makes
    // start + 4.
    frameWithKey('l');
    frame(2);
    frameWithKey('L');
    EXPECT_EQ(tank->getPosition().getX(), start + 4);
    frameWithKey('z');
    EXPECT_EQ(tank->getSpriteIndex(), FIRE_FORWARD_LEFT);
    frameWithKey('k');
    EXPECT_EQ(tank->getOrientation(), ON_CEILING);
}

// Walks from play to the pause, the help and the menu, so the order of the presses matters. In
// play, on the pause and on the menu, keys that the file does not give to the action come first
// and must do nothing; then its own key must work.
TEST_F(OwnKeys, ThePauseTheMenuAndQuitAnswerToThem) {
    startLevel();
    frameWithKey('p');
    frameWithKey(EventKeyboard::ESCAPE);
    EXPECT_FALSE(paused());
    frameWithKey('o');
    EXPECT_TRUE(paused());
    frameWithKey('m');
    EXPECT_EQ(countOfType("Menu"), 0);
    frameWithKey(EventKeyboard::FUNCTION_0 + 1);
    EXPECT_EQ(countOfType("Help"), 1);
    frameWithKey('x');
    frameWithKey('b');
    EXPECT_EQ(countOfType("Menu"), 1);
    frameWithKey('q');
    EXPECT_FALSE(GameManager::getInstance().getGameOver());
    frameWithKey('e');
    EXPECT_TRUE(GameManager::getInstance().getGameOver());
}

// Levels count from 0, so v on the banner of level 0 leads to level 1. On the game-over picture t
// starts the same level again: the picture goes, and the current level is still 1.
TEST_F(OwnKeys, TheBannerAndTheGameOverPictureAnswerToThem) {
    startLevel();
    ASSERT_TRUE(completeLevel());
    frameWithKey('n');
    frameWithKey('r');
    EXPECT_TRUE(isLevelComplete());
    frameWithKey('v');
    EXPECT_EQ(LevelManager::getInstance().getCurrentLevel(), 1);
    loseLastLife();
    frameWithKey('r');
    EXPECT_EQ(countOfType("GameOver"), 1);
    frameWithKey('t');
    EXPECT_EQ(countOfType("GameOver"), 0);
    EXPECT_EQ(LevelManager::getInstance().getCurrentLevel(), 1);
}

// What each screen offers names the keys in force.
class OwnKeysShown : public OwnKeys {
  protected:
    void SetUp() override {
        OwnKeys::SetUp();
        // Made after the base has set the game up and released before the base is torn down, so
        // the terminal does not outlive what it was built on.
        terminal = std::make_unique<CursesTerminal>();
    }
    void TearDown() override {
        terminal.reset();
        OwnKeys::TearDown();
    }

    // Whether a screen row, drawn anew, holds the text.
    static bool shown(const std::string& text) {
        // Drawing and swapping come first, so that the rows hold the present state and not an
        // earlier frame. A text that runs over two rows is not found, as each row is searched
        // alone.
        WorldManager::getInstance().draw();
        GraphicsManager::getInstance().swapBuffers();
        for (int row = 0; row < HEIGHT; row++) {
            if (screenRow(row).find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::unique_ptr<CursesTerminal> terminal;
};

TEST_F(OwnKeysShown, EveryScreenOffersTheKeysInForce) {
    LevelManager::getInstance().loadMenu();
    frame();
    EXPECT_TRUE(shown("F1 help  -  e quits"));
    frameWithKey(EventKeyboard::FUNCTION_0 + 1);
    // The blanks at the end belong to the text looked for: they show that no further key follows.
    EXPECT_TRUE(shown("j / l    "));
    EXPECT_TRUE(shown("z / x / c    "));
    EXPECT_TRUE(shown("o or e    "));
    EXPECT_TRUE(shown("v / t / b    "));
    // The file moved flip to k, so the Space offered here is not flip's key.
    EXPECT_TRUE(shown("[Space] the enemies"));
    frameWithKey('x');
    startLevel();
    frameWithKey('o');
    EXPECT_TRUE(shown("[o] resume   [b] menu   [e] quit"));
    EXPECT_TRUE(shown("[F1] help"));
    // Resumes play first, so that the level is not completed under the pause.
    frameWithKey('o');
    ASSERT_TRUE(completeLevel());
    EXPECT_TRUE(shown("[v] next level     [t] replay     [b] menu"));
    // Replaying from the banner brings the level back into play, where the last life can be lost.
    frameWithKey('t');
    loseLastLife();
    EXPECT_TRUE(shown("[t] replay this level     [b] menu"));
    // This message is asked of the layout directly, without drawing a screen.
    EXPECT_NE(BandLayout(80).getMessage(60, 20).find("press e to quit"), std::string::npos);
}

}  // namespace
