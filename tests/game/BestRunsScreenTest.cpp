// The tables of the best runs on the screen: one level at a time, an entry
// chosen, its run watched to its end and back, renamed in a one-line field.

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "EventKeyboard.h"
#include "GameFixture.h"
#include "GraphicsManager.h"
#include "Terminal.h"
#include "WorldManager.h"
#include "common/KeyBindings.h"
#include "levels/HighScoreManager.h"
#include "levels/LevelManager.h"
#include "levels/SharedTableFiles.h"
#include "replay/ReplayManager.h"
#include "replay/ReplayPlayer.h"
#include "replay/TableManager.h"
#include "screens/LevelEnd.h"
#include "screens/NameField.h"
#include "vocabulary/ObjectTypes.h"

namespace {

const int NONE = -1;

// One row of the table below: the keys are fed to a field that starts with the given text, then
// its text and state are compared. Keys are ints because some of them do not fit in a char.
struct FieldCase {
    const char* what;
    std::string start;
    std::vector<int> keys;
    std::string text;
    NameField::State state;
};

// The limit is sixteen characters: "fifteen letters" has 15, so x is taken and y and z are
// dropped. Cancelling does not put the old text back, as "alicex" shows, so whoever uses the field
// must look at its state before taking the text. Enter on an empty field leaves it open.
TEST(NameField, KeysTypeEraseKeepAndCancel) {
    const int enter = EventKeyboard::ENTER;
    const int escape = EventKeyboard::ESCAPE;
    const int backspace = EventKeyboard::BACKSPACE;
    const FieldCase cases[] = {
        {"typed at the end", "al", {'i', 'c', 'e'}, "alice", NameField::EDITING},
        {"Enter keeps", "alice", {enter}, "alice", NameField::KEPT},
        {"a line feed is Enter too", "alice", {'\n'}, "alice", NameField::KEPT},
        {"Esc cancels", "alice", {'x', escape}, "alicex", NameField::CANCELLED},
        {"each form of Backspace erases one",
         "alice",
         {backspace, 127, 8},
         "al",
         NameField::EDITING},
        {"Backspace on nothing does nothing", "", {backspace, 'b'}, "b", NameField::EDITING},
        {"no more than sixteen",
         "fifteen letters",
         {'x', 'y', 'z'},
         "fifteen lettersx",
         NameField::EDITING},
        {"no key that is no printable character",
         "a",
         {'\t', 0x1b5b, EventKeyboard::ARROW_LEFT, 200, '~'},
         "a~",
         NameField::EDITING},
        {"an empty name is not kept", "a", {backspace, enter}, "", NameField::EDITING},
        {"nothing after Enter", "a", {enter, 'b', escape}, "a", NameField::KEPT},
    };
    for (const FieldCase& c : cases) {
        NameField field(c.start);
        // Keys go on being fed after Enter or Esc has closed the field; the last case needs this
        // to show that a finished field changes neither its text nor its state.
        for (const int key : c.keys) {
            field.handleKey(key);
        }
        EXPECT_EQ(field.getText(), c.text) << c.what;
        EXPECT_EQ(field.getState(), c.state) << c.what;
    }
}

// A run of the level with the score, as a table keeps it.
LevelRecord madeRun(const std::string& level, int score) {
    LevelRecord run;
    // The name decides which table the run is entered in: a run of "level2" appears on the screen
    // opened for level index 1.
    run.levelName = level;
    run.worldWidth = 80;
    run.worldHeight = 24;
    run.outcome = {100, score, 2, 0};
    return run;
}

// Starts each test on the menu with six empty levels, a player called alice and a curses terminal,
// so that the tests can compare the text really drawn.
class BestRunsScreen : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The terminal is made after the base fixture is set up and dropped before that is torn
        // down, which is why it is held by a pointer and not as a plain member.
        terminal = std::make_unique<CursesTerminal>();
        loadGameSprites();
        registerGameLevels();
        for (const std::string& name : GAME_LEVEL_NAMES) {
            writeLevel(name, "sof\neof\n");
        }
        ASSERT_EQ(startScores("level1:0\r\n"), 0);
        ASSERT_EQ(ReplayManager::getInstance().startUp("", "", ""), 0);
        ASSERT_EQ(startTables("alice"), 0);
        LevelManager::getInstance().loadMenu();
        loopFrame();
    }

    void TearDown() override {
        terminal.reset();
        GameFixture::TearDown();
    }

    static TableManager& tables() { return TableManager::getInstance(); }

    // Level 1 played from the menu by an idle tank to its end, with 1000
    // points, and the menu again.
    void finishLevel1() {
        loopFrame('1');
        // The limit makes a level that never completes fail at the check below instead of hanging
        // the test. A failed ASSERT leaves only this helper, not the test that called it.
        for (int frames = 0; !isLevelComplete() && frames < 1000; frames++) {
            loopFrame();
        }
        ASSERT_TRUE(isLevelComplete());
        loopFrame('m');
        loopFrame();
    }

    // The screen as the next frame draws it, a row at a time without the
    // blanks around it.
    std::vector<std::string> rows() {
        // Drawing here, and not relying on the last frame's picture, shows changes made since
        // then. Callers can compare whole rows without knowing how they are centred, and a row of
        // blanks comes back as an empty string.
        WorldManager::getInstance().draw();
        GraphicsManager::getInstance().swapBuffers();
        std::vector<std::string> shown;
        for (int y = 0; y < 24; y++) {
            const std::string row = screenRow(y);
            const std::size_t first = row.find_first_not_of(' ');
            shown.push_back(first == std::string::npos
                                ? ""
                                : row.substr(first, row.find_last_not_of(' ') - first + 1));
        }
        return shown;
    }

    // Also used to type the key that ends a replay.
    std::unique_ptr<CursesTerminal> terminal;
};

// The idle run from the menu gives level 1 its single entry, 1000 points with all 5 lives. The
// count of 7 tables is the six levels and the arcade run.
TEST_F(BestRunsScreen, TheMenusKeyShowsTheTablesALevelAtATime) {
    finishLevel1();
    EXPECT_NE(rows()[14].find("b best runs"), std::string::npos) << rows()[14];
    loopFrame('b');
    ASSERT_EQ(countOfType(BEST_RUNS_TYPE), 1);
    std::vector<std::string> shown = rows();
    EXPECT_EQ(shown[1], "BEST RUNS  -  level1 (1 of 7)  -  yours");
    EXPECT_EQ(shown[3], "#     score  lives  name              date");
    // The entry is dated when the test runs, so the expected date is taken from the table instead
    // of being written out.
    const std::string date = tables().getTable("level1").getEntries().at(0).date;
    EXPECT_EQ(shown[4], ">  1      1000      5  alice             " + date);
    EXPECT_EQ(shown[5], "");
    EXPECT_EQ(shown[21],
              "Left/Right 1-7 table   Up/Down entry   Enter/w watch   e rename   Esc/m menu");

    struct LevelKey {
        int key;
        const char* title;
    };
    // Each key acts on the table the one before it left on the screen. Right from the seventh
    // table wraps to the first and Left from the first wraps to the seventh, while 8, with no
    // table of that number, changes nothing.
    const LevelKey keys[] = {
        {EventKeyboard::ARROW_RIGHT, "BEST RUNS  -  level2 (2 of 7)  -  yours"},
        {'6', "BEST RUNS  -  level3-hyper (6 of 7)  -  yours"},
        // After the levels' tables the arcade run's.
        {EventKeyboard::ARROW_RIGHT, "BEST RUNS  -  arcade (7 of 7)  -  yours"},
        {EventKeyboard::ARROW_RIGHT, "BEST RUNS  -  level1 (1 of 7)  -  yours"},
        {EventKeyboard::ARROW_LEFT, "BEST RUNS  -  arcade (7 of 7)  -  yours"},
        {'6', "BEST RUNS  -  level3-hyper (6 of 7)  -  yours"},
        {'8', "BEST RUNS  -  level3-hyper (6 of 7)  -  yours"},
    };
    for (const LevelKey& level : keys) {
        loopFrame(level.key);
        EXPECT_EQ(rows()[1], level.title) << level.key;
    }
    // The steps above end on level3-hyper, which has no run, so this shows the empty table: the
    // keys for choosing, watching and renaming an entry are gone from the help line.
    shown = rows();
    EXPECT_EQ(shown[4], "No entry yet: a run of level3-hyper with points enters");
    EXPECT_EQ(shown[21], "Left/Right 1-7 table   Esc/m menu") << "only the keys that work here";

    for (const int back : {static_cast<int>(EventKeyboard::ESCAPE), static_cast<int>('m')}) {
        loopFrame(back);
        loopFrame();
        EXPECT_EQ(countOfType(MENU_TYPE), 1) << back;
        EXPECT_EQ(countOfType(BEST_RUNS_TYPE), 0) << back;
        // Opens the screen again so that the second way back has something to leave.
        loopFrame('b');
    }
}

TEST_F(BestRunsScreen, UpAndDownChooseAnEntry) {
    for (const int score : {900, 700, 500}) {
        ASSERT_GT(tables().enter(madeRun("level2", score)), 0);
    }
    // The level is counted from 0 and the rank from 1, so this opens level2 with its second entry,
    // the 700, chosen.
    LevelManager::getInstance().loadBestRuns(1, 2);
    loopFrame();
    // Finds the row marked ">" and reads its score from the 8 characters at column 6: in ">  1
    // 1000" these are four blanks and 1000, and stoi skips the blanks. With no row marked it gives
    // 0, which is none of the scores entered.
    const auto chosenScore = [this] {
        for (const std::string& row : rows()) {
            if (row.rfind(">", 0) == 0) {
                return std::stoi(row.substr(6, 8));
            }
        }
        return 0;
    };
    EXPECT_EQ(chosenScore(), 700) << "the rank asked for";
    // Unlike the tables, the entries do not wrap: Down on the last and Up on the first stay where
    // they are.
    const std::pair<int, int> moves[] = {
        {EventKeyboard::ARROW_DOWN, 500}, {EventKeyboard::ARROW_DOWN, 500},
        {EventKeyboard::ARROW_UP, 700},   {EventKeyboard::ARROW_UP, 900},
        {EventKeyboard::ARROW_UP, 900},
    };
    for (const auto& [key, score] : moves) {
        loopFrame(key);
        EXPECT_EQ(chosenScore(), score) << key;
    }
}

// Enter or "w": the chosen entry's run, to its recorded end; "q" comes back
// to the same table and entry, and the watching wrote nothing.
TEST_F(BestRunsScreen, AnEntrysRunIsWatchedToItsEndAndTheScreenComesBack) {
    finishLevel1();
    // Both files are read before any watching and compared after both rounds, so a replay that
    // entered its own score or run would show up as a difference.
    const std::string tableBefore = readFile("level1.table");
    const std::string scoresBefore = readFile("scores.sco");
    for (const int watch : {static_cast<int>(EventKeyboard::ENTER), static_cast<int>('w')}) {
        LevelManager::getInstance().loadBestRuns(0, 1);
        loopFrame();
        loopFrame(watch);
        ASSERT_TRUE(ReplayManager::getInstance().isPlaying()) << watch;
        const ReplayPlayer* player = ReplayManager::getInstance().getPlayer();
        // The limit ends the wait if the replay never reaches its last picture; the check after
        // the loop then fails.
        for (int frames = 0; !player->isHolding() && frames < 1000; frames++) {
            loopFrame();
        }
        ASSERT_TRUE(player->isHolding());
        EXPECT_TRUE(player->hasEndedAsRecorded());
        EXPECT_TRUE(isLevelComplete());
        EXPECT_NE(rows()[0].find("REPLAY ended  q back"), std::string::npos) << rows()[0];
        // Typed at the terminal, unlike the other keys of this test, which are handed straight to
        // the frame.
        terminal->type("q");
        loopFrame();
        loopFrame();
        EXPECT_FALSE(ReplayManager::getInstance().isPlaying());
        ASSERT_EQ(countOfType(BEST_RUNS_TYPE), 1);
        // The rank and score behind the mark show that the screen came back to the entry that was
        // watched, not just to some table.
        EXPECT_EQ(rows()[4].rfind(">  1      1000", 0), 0U) << rows()[4];
    }
    EXPECT_EQ(readFile("level1.table"), tableBefore);
    EXPECT_EQ(readFile("scores.sco"), scoresBefore);
}

// The arcade run's table stands after the levels': its entry's run plays
// every level of the run as recorded, and the screen comes back to it.
TEST_F(BestRunsScreen, TheArcadeRunsEntryIsWatchedWholeAndTheScreenComesBack) {
    // The run is left at the second banner, so it ends after two of the six levels: 1000 points
    // for each make the 2000 expected below, and no life is lost.
    loopFrame('7');
    for (int level = 0; level < 2; level++) {
        for (int frames = 0; !isLevelComplete() && frames < 1000; frames++) {
            loopFrame();
        }
        ASSERT_TRUE(isLevelComplete());
        loopFrame(level == 0 ? 'n' : 'm');
    }
    loopFrame();
    ASSERT_EQ(countOfType(MENU_TYPE), 1);
    EXPECT_NE(rows()[21].find("[7] arcade run: the 6 levels in a row - Best: 2000"),
              std::string::npos)
        << rows()[21];
    // Indexes 0 to 5 are the levels' tables, so 6 is the arcade run's.
    LevelManager::getInstance().loadBestRuns(6, 1);
    loopFrame();
    EXPECT_EQ(rows()[1], "BEST RUNS  -  arcade (7 of 7)  -  yours");
    EXPECT_EQ(rows()[4].rfind(">  1      2000      5  alice", 0), 0U) << rows()[4];
    loopFrame(EventKeyboard::ENTER);
    ASSERT_TRUE(ReplayManager::getInstance().isPlaying());
    const ReplayPlayer* player = ReplayManager::getInstance().getPlayer();
    for (int frames = 0; !player->isHolding() && frames < 2000; frames++) {
        loopFrame();
    }
    ASSERT_TRUE(player->isHolding());
    // One outcome for each level played: the replay goes past the first banner by itself and stops
    // where the run was left.
    EXPECT_EQ(player->getOutcomes().size(), 2u);
    EXPECT_TRUE(player->hasEndedAsRecorded());
    terminal->type("q");
    loopFrame();
    loopFrame();
    EXPECT_EQ(rows()[1], "BEST RUNS  -  arcade (7 of 7)  -  yours");
}

// The table's line is written by hand, with a score, a date and a name but no run beside it. It is
// written after the tables were started, so the screen has to read the file afresh to show the
// entry at all.
TEST_F(BestRunsScreen, AnEntryWithoutARunOnlySaysSo) {
    writeFile("level2.table", "4200 - 2026-01-01 10:00 - alice\n");
    LevelManager::getInstance().loadBestRuns(1, 1);
    loopFrame();
    loopFrame(EventKeyboard::ENTER);
    EXPECT_FALSE(ReplayManager::getInstance().isPlaying());
    EXPECT_EQ(rows()[16], "This entry has no recorded run to watch");
}

// The field opens with the entry's present name, the underscore marking where typing goes on.
// Backspace and then "e" bring "alice" back, and the blank, "B" and "m" make it "alice Bm". On the
// screen itself "e" and "m" are keys for rename and menu, so they also show that the open field
// takes every key first.
TEST_F(BestRunsScreen, ARenameEnterKeepsAndEscCancels) {
    ASSERT_GT(tables().enter(madeRun("level1", 900)), 0);
    LevelManager::getInstance().loadBestRuns(0, 1);
    loopFrame();
    loopFrame('e');
    EXPECT_EQ(rows()[16], "New name: alice_");
    EXPECT_EQ(rows()[21], "type the name   Backspace erases   Enter keeps   Esc cancels");
    for (const int key : {static_cast<int>(EventKeyboard::BACKSPACE), static_cast<int>('e'),
                          static_cast<int>(' '), static_cast<int>('B'), static_cast<int>('m')}) {
        loopFrame(key);
    }
    EXPECT_NE(rows()[4].find("alice Bm_"), std::string::npos)
        << "the keys are the field's: " << rows()[4];
    EXPECT_EQ(countOfType(BEST_RUNS_TYPE), 1) << "m typed a letter, and led nowhere";
    loopFrame(EventKeyboard::ENTER);
    EXPECT_EQ(tables().getTable("level1").getEntries().at(0).name, "alice Bm");
    // The blank after the name, where the underscore stood, shows that the field is closed.
    EXPECT_NE(rows()[4].find("alice Bm "), std::string::npos) << rows()[4];

    loopFrame('e');
    // A letter is typed first so that a cancel which kept the text would be noticed.
    loopFrame('x');
    loopFrame(EventKeyboard::ESCAPE);
    EXPECT_EQ(tables().getTable("level1").getEntries().at(0).name, "alice Bm");
    EXPECT_EQ(countOfType(BEST_RUNS_TYPE), 1) << "Esc left the field, not the screen";
}

// The screen's keys and the field's are the bindings in force.
TEST_F(BestRunsScreen, ItsKeysAreTheBindingsInForce) {
    // Setting an action's keys replaces the ones it had, so "e", Esc and Enter must lose these
    // three meanings as the new keys gain them. The help line is built from the same bindings and
    // has to change with them.
    KeyBindings& keys = KeyBindings::getInstance();
    keys.setKeys(GameAction::RENAME, {'x'});
    keys.setKeys(GameAction::BACK, {'z'});
    keys.setKeys(GameAction::KEEP_NAME, {'\t'});
    ASSERT_GT(tables().enter(madeRun("level1", 900)), 0);
    LevelManager::getInstance().loadBestRuns(0, 1);
    loopFrame();
    EXPECT_EQ(rows()[21],
              "Left/Right 1-7 table   Up/Down entry   Enter/w watch   x rename   z menu");
    loopFrame('e');
    EXPECT_EQ(rows()[16], "") << "e is no longer rename";
    loopFrame('x');
    // Esc still cancels the field although it no longer leaves the screen: the two are separate
    // actions, and only the second was given a new key.
    EXPECT_EQ(rows()[21], "type the name   Backspace erases   Tab keeps   Esc cancels");
    // With the field open a digit is text and does not change the table. Enter then does nothing,
    // so the field is still open with "alice2" when Tab keeps it.
    loopFrame('2');
    loopFrame(EventKeyboard::ENTER);
    EXPECT_EQ(rows()[16], "New name: alice2_") << "Enter keeps no more";
    loopFrame('\t');
    EXPECT_EQ(tables().getTable("level1").getEntries().at(0).name, "alice2");
    // The field is closed by now, so this Esc reaches the screen, where only "z" leads back.
    loopFrame(EventKeyboard::ESCAPE);
    EXPECT_EQ(countOfType(BEST_RUNS_TYPE), 1);
    loopFrame('z');
    loopFrame();
    EXPECT_EQ(countOfType(MENU_TYPE), 1);
}

// The machine's tables are everyone's: no entry is renamed there.
TEST_F(BestRunsScreen, TheMachinesTablesAreSaidSoAndOfferNoRename) {
    std::filesystem::create_directory("shared");
    // The files are made beforehand, empty, under the names SharedTableFiles gives for the level,
    // and are then opened through the directory's descriptor.
    for (const std::string& name : SharedTableFiles::fileNames("level1")) {
        std::ofstream("shared/" + name).flush();
    }
    const int directory = open("shared", O_RDONLY | O_DIRECTORY);
    ASSERT_GE(directory, 0);
    std::string problem;
    std::vector<std::unique_ptr<TableFiles>> files;
    files.push_back(SharedTableFiles::open(directory, "shared", "level1", &problem));
    // Closed before the tables are used, and the run is still entered below: the opened files must
    // not need this descriptor any longer.
    close(directory);
    ASSERT_NE(files.back(), nullptr) << problem;
    // Replaces the tables started in SetUp and takes over the files. The kind given here is what
    // makes the title say "this machine" and takes rename away.
    ASSERT_EQ(tables().startUp(std::move(files), TableManager::MACHINES, "alice"), 0);
    ASSERT_EQ(tables().enter(madeRun("level1", 900)), 1);
    LevelManager::getInstance().loadBestRuns(0, 1);
    loopFrame();
    // Tables without the arcade run's: the screen offers the levels' only.
    EXPECT_EQ(rows()[1], "BEST RUNS  -  level1 (1 of 6)  -  this machine");
    EXPECT_EQ(rows()[21], "Left/Right 1-6 table   Up/Down entry   Enter/w watch   Esc/m menu");
    // The key is pressed although the help line does not offer it, to show that the rename itself
    // is refused and not merely left out of the text.
    loopFrame('e');
    EXPECT_EQ(rows()[16], "");
    EXPECT_EQ(rows()[21], "Left/Right 1-6 table   Up/Down entry   Enter/w watch   Esc/m menu");
}

}  // namespace
