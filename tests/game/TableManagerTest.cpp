// The tables of the best runs on real files: the player's own beside the
// score file, whose best they always agree with, and the machine's, kept in
// place in files opened beforehand; each entry's run kept while it is in
// its table, and every line of a table read as hostile.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "FileSizeLimit.h"
#include "GameFixture.h"
#include "common/Notices.h"
#include "levels/HighScoreManager.h"
#include "levels/LevelManager.h"
#include "levels/PlayerTableFiles.h"
#include "levels/SharedTableFiles.h"
#include "replay/ReplayFile.h"
#include "replay/TableManager.h"

namespace fs = std::filesystem;

namespace {

// Whether the text has the shape: each '#' of the shape a digit, any other
// character itself.
bool hasShape(const std::string& text, const std::string& shape) {
    if (text.size() != shape.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); i++) {
        // The cast matters: isdigit is undefined for a negative char, which a byte above 127 can
        // be.
        const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
        // A '#' in the shape is therefore never matched literally. With shape "##:##", "10:00"
        // fits, while "1:000" fails at its second character, where a digit is wanted.
        if (shape[i] == '#' ? !digit : text[i] != shape[i]) {
            return false;
        }
    }
    return true;
}

// Whether the name is that of a run file of level1: level1-SLOT.replay.
bool isRunFileOfLevel1(const std::string& name) {
    const std::string start = "level1-";
    const std::string end = ".replay";
    // The length test comes first because the lines after it rely on it. The two affixes take 7
    // characters each, so "level1-.replay" with its 14 is refused for having no slot, and neither
    // the compare nor the substr below can start or count out of range.
    if (name.size() <= start.size() + end.size() || name.rfind(start, 0) != 0 ||
        name.compare(name.size() - end.size(), end.size(), end) != 0) {
        return false;
    }
    const std::string slot = name.substr(start.size(), name.size() - start.size() - end.size());
    // The shape is built as long as the slot itself, so only the digits are tested: "12" is held
    // against "##", and "4x" fails.
    return hasShape(slot, std::string(slot.size(), '#'));
}

const std::string ZERO_SCORES =
    "level1:0\r\nlevel2:0\r\nlevel3:0\r\nlevel1-hyper:0\r\nlevel2-hyper:0\r\nlevel3-hyper:0\r\n";

// A run of the level that ended with the score and lives.
LevelRecord runOf(const std::string& level, int score, int lives = 3) {
    // The record depends on nothing but the arguments, so two calls with the same ones give the
    // same run. The tests use this to compare a run read back from a file with a newly built one.
    // The seed is taken from the score, which makes runs of different scores differ in more than
    // their outcome.
    LevelRecord run;
    run.levelName = level;
    run.levelFile = std::string(64, 'a');
    run.seed = static_cast<unsigned>(score);
    run.worldWidth = 80;
    run.worldHeight = 24;
    run.bombRate = 240;
    run.keys = {{1, 'd'}, {7, ' '}, {7, 'd'}};
    // Short of the first checkpoint, which a longer run would need.
    run.outcome = {250, score, lives, 0x0c1d2e3f40516273ULL};
    return run;
}

// The tables are not started in SetUp, because several tests must first write the files that the
// start is to find. Each test calls startOwnTables or startMachineTables once its files are in
// place.
class Tables : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        registerGameLevels();
    }

    void TearDown() override {
        // The manager is a singleton and outlives the test, so its tables are shut down here
        // before the fixture takes the rest away.
        TableManager::getInstance().shutDown();
        GameFixture::TearDown();
    }

    static TableManager& tables() { return TableManager::getInstance(); }

    // The player's own tables in the working directory, beside its scores.
    void startOwnTables(const std::string& scores = ZERO_SCORES) {
        // The scores start before the tables, since starting the tables compares each one with the
        // best in the score file and brings the two into agreement.
        ASSERT_EQ(startScores(scores), 0);
        std::vector<std::unique_ptr<TableFiles>> files;
        for (const std::string& level : GAME_LEVEL_NAMES) {
            files.push_back(std::make_unique<PlayerTableFiles>("", level));
        }
        // The manager takes over the file objects. The name given here goes on every entry this
        // player makes.
        ASSERT_EQ(tables().startUp(std::move(files), TableManager::PLAYERS_OWN, "alice"), 0);
    }

    // The machine's tables in shared/, every file made beforehand as the
    // package makes them; the high scores only in memory.
    void startMachineTables(const std::string& player = "bob") {
        // Files that a test wrote to shared/ before this call keep their content, as only the
        // absent ones are created.
        makeSharedFiles();
        // With the scores in memory no scores.sco comes into being, so a test can check that
        // playing for the machine's tables leaves none behind.
        ASSERT_EQ(HighScoreManager::getInstance().startUpInMemory(), 0);
        const int directory = open("shared", O_RDONLY | O_DIRECTORY);
        ASSERT_GE(directory, 0);
        std::vector<std::unique_ptr<TableFiles>> files;
        for (const std::string& level : GAME_LEVEL_NAMES) {
            std::string problem;
            files.push_back(SharedTableFiles::open(directory, "shared", level, &problem));
            ASSERT_NE(files.back(), nullptr) << problem;
        }
        // The descriptor serves only to open the files. The tables are started and used after it
        // is closed.
        close(directory);
        ASSERT_EQ(tables().startUp(std::move(files), TableManager::MACHINES, player), 0);
    }

    static void makeSharedFiles() {
        fs::create_directories("shared");
        for (const std::string& level : GAME_LEVEL_NAMES) {
            for (const std::string& name : SharedTableFiles::fileNames(level)) {
                // An existing file must be left alone, because opening it with an ofstream would
                // truncate it and wipe what a test had put there.
                if (!fs::exists("shared/" + name)) {
                    std::ofstream("shared/" + name).flush();
                }
            }
        }
    }

    // The machine's table of level1 as its marker names it.
    static std::string sharedTablePath() {
        // Of the two table files the marker names the current one, and any content but "1", the
        // empty marker of a new directory included, means table-0. A first save thus goes to
        // table-1 and sets "1", a second goes back to table-0 and sets "0".
        return std::string("shared/level1.table-") +
               (readFile("shared/level1.lock") == "1" ? "1" : "0");
    }
    static std::string sharedTable() { return readFile(sharedTablePath()); }

    static std::vector<int> scoresOf(const ScoreTable& table) {
        std::vector<int> scores;
        for (const TableEntry& entry : table.getEntries()) {
            scores.push_back(entry.score);
        }
        return scores;
    }

    // The run files of level1 in the working directory.
    static std::vector<std::string> runFiles() {
        std::vector<std::string> names;
        for (const auto& file : fs::directory_iterator(".")) {
            const std::string name = file.path().filename().string();
            if (isRunFileOfLevel1(name)) {
                names.push_back(name);
            }
        }
        // A directory is listed in no particular order, so the names are sorted before the tests
        // compare them with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(Tables, AnEntryKeepsItsRunAndTheBestIsTheScoreFiles) {
    startOwnTables();
    // The returned number is the rank: 1 for a new best, 0 when the run does not get into the
    // table, -1 when it could not be saved.
    EXPECT_EQ(tables().enter(runOf("level1", 500, 4)), 1);
    EXPECT_EQ(tables().getNews(), "New record!");
    // The fields are score, lives, date, time, run slot and name. Date and time come from the
    // clock, so only their shape can be checked.
    EXPECT_TRUE(hasShape(readFile("level1.table"), "500 4 ####-##-## ##:## 0 alice\n"))
        << readFile("level1.table");
    EXPECT_EQ(HighScoreManager::getInstance().getScore(0), 500);
    // The 12 characters are exactly the first line, "level1:500" and its two line-end characters.
    EXPECT_EQ(readFile("scores.sco").substr(0, 12), "level1:500\r\n");
    Replay kept;
    std::string problem;
    ASSERT_EQ(parseReplay(readFile("level1-0.replay"), &kept, &problem), 0) << problem;
    // Both runs are compared in their written form, which covers every field the format holds.
    EXPECT_EQ(formatReplay(kept), formatReplay(Replay{{runOf("level1", 500, 4)}}));

    EXPECT_EQ(tables().enter(runOf("level1", 300)), 2);
    EXPECT_EQ(tables().getNews(), "New entry #2 in the level1 top ten");
    EXPECT_EQ(readFile("scores.sco").substr(0, 12), "level1:500\r\n") << "not a new best";
    EXPECT_EQ(tables().enter(runOf("level1", 900)), 1);
    EXPECT_EQ(readFile("scores.sco").substr(0, 12), "level1:900\r\n");
    // The table is ordered by score, but the slots follow the order of entry: 500 took slot 0, 300
    // slot 1 and 900 slot 2. An entry's rank therefore says nothing about the name of its run
    // file.
    EXPECT_EQ(scoresOf(tables().getTable("level1")), (std::vector<int>{900, 500, 300}));
    EXPECT_EQ(runFiles(),
              (std::vector<std::string>{"level1-0.replay", "level1-1.replay", "level1-2.replay"}));
}

TEST_F(Tables, TheEleventhDropsOutWithItsRun) {
    startOwnTables();
    // Ten scores from 1000 down to 100 fill the table, each ranking below the one before.
    for (int score = 1000; score >= 100; score -= 100) {
        ASSERT_GT(tables().enter(runOf("level1", score)), 0);
    }
    ASSERT_EQ(runFiles().size(), 10U);
    const ScoreTable full = tables().getTable("level1");
    // The slot of the 100 is noted before the next entry pushes it out, as the table no longer
    // names it afterwards.
    const int lastSlot = full.getEntries().back().run;
    EXPECT_EQ(tables().enter(runOf("level1", 150)), 10);
    EXPECT_EQ(tables().getNews(), "New entry #10 in the level1 top ten");
    const ScoreTable table = tables().getTable("level1");
    EXPECT_EQ(scoresOf(table),
              (std::vector<int>{1000, 900, 800, 700, 600, 500, 400, 300, 200, 150}));
    EXPECT_FALSE(fs::exists("level1-" + std::to_string(lastSlot) + ".replay"))
        << "the run of the 100 went with it";
    EXPECT_EQ(runFiles().size(), 10U);
    // Each remaining entry must still find its run, so removing the dropped one may not touch a
    // slot that is in use.
    for (const TableEntry& entry : table.getEntries()) {
        EXPECT_TRUE(fs::exists("level1-" + std::to_string(entry.run) + ".replay")) << entry.score;
    }

    // A run below the tenth changes nothing.
    const std::string before = readFile("level1.table");
    // This 150 only equals the tenth entry, and a tie does not push out the entry that was there
    // first. The rank is 0 and no news is set.
    EXPECT_EQ(tables().enter(runOf("level1", 150)), 0);
    EXPECT_EQ(tables().getNews(), "");
    EXPECT_EQ(readFile("level1.table"), before);
    EXPECT_EQ(runFiles().size(), 10U);
}

// The start removes two kinds of leftovers: run files in slots that no entry of the table names,
// and temporary files of a save that was cut short. A temporary is known by six characters after
// ".tmp-", so "a1B2c3" and "x9y8z7" go while "short", with five, stays.
TEST_F(Tables, AtTheStartWhatNoEntryNamesGoes) {
    writeFile("level1.table", "700 2 2026-01-01 10:00 3 carol\n");
    writeFile("level1-3.replay", formatReplay(Replay{{runOf("level1", 700)}}));
    writeFile("level1-7.replay", "a run a save cut short left behind\n");
    writeFile("level1.table.tmp-a1B2c3", "half a tab");
    writeFile("level1-4.replay.tmp-x9y8z7", "half a run");
    writeFile("level1-4.replay.tmp-short", "not a temporary of the game's");
    // The score equals the table's best, so nothing has to be brought into agreement and only the
    // cleaning up is seen.
    startOwnTables("level1:700\r\n");
    EXPECT_EQ(runFiles(), (std::vector<std::string>{"level1-3.replay"}));
    EXPECT_FALSE(fs::exists("level1.table.tmp-a1B2c3"));
    EXPECT_FALSE(fs::exists("level1-4.replay.tmp-x9y8z7"));
    EXPECT_TRUE(fs::exists("level1-4.replay.tmp-short"));
    EXPECT_TRUE(
        logged("TableManager::startUp(): Removed the run of slot [7] of 'level1.table', "
               "which no entry names"));
}

// A score file of an earlier version of the game, with the best run it kept
// beside it, or a table ahead of the score file after a save cut short
// between the two: the table and the score file agree after the start.
TEST_F(Tables, AtTheStartTheTablesAndTheScoreFileComeToAgree) {
    writeFile("level2.replay", formatReplay(Replay{{runOf("level2", 4200, 5)}}));
    // Not the best run of 250: a run of another score is no entry's.
    writeFile("level1.replay", formatReplay(Replay{{runOf("level1", 200, 5)}}));
    // Here the table is ahead, 800 against the 300 in the score file below, and the score file has
    // to follow.
    writeFile("level3.table", "800 1 2026-01-01 10:00 - carol\n");
    startOwnTables(
        "level1:250\r\nlevel2:4200\r\nlevel3:300\r\nlevel1-hyper:0\r\nlevel2-hyper:0\r\n"
        "level3-hyper:60\r\n");

    const ScoreTable level2 = tables().getTable("level2");
    ASSERT_EQ(level2.getEntries().size(), 1U);
    const TableEntry carried = level2.getEntries().front();
    EXPECT_EQ(carried.score, 4200);
    EXPECT_EQ(carried.lives, 5);
    // The carried entry gets the name of the player given at the start, and its lives come from
    // the old run.
    EXPECT_EQ(carried.name, "alice");
    EXPECT_EQ(carried.run, 0);
    Replay run;
    std::string problem;
    // The old run now belongs to slot 0 of the table, so it can be read through the entry and the
    // file it came from is gone.
    EXPECT_EQ(tables().readRun("level2", carried, &run, &problem), 0) << problem;
    EXPECT_FALSE(fs::exists("level2.replay"));

    const ScoreTable level1 = tables().getTable("level1");
    ASSERT_EQ(level1.getEntries().size(), 1U);
    EXPECT_EQ(level1.getEntries().front().score, 250);
    // The 250 comes from the score file alone. The only run at hand scored 200 and is not
    // attached, which leaves the lives unknown too, and its file is removed all the same.
    EXPECT_EQ(level1.getEntries().front().run, TableEntry::NO_RUN);
    EXPECT_EQ(level1.getEntries().front().lives, TableEntry::UNKNOWN_LIVES);
    EXPECT_FALSE(fs::exists("level1.replay"));

    EXPECT_EQ(scoresOf(tables().getTable("level3-hyper")), (std::vector<int>{60}));
    EXPECT_TRUE(tables().getTable("level1-hyper").isEmpty()) << "a score of 0 is no entry";
    // Only level3 has changed, raised from 300 to the 800 of its table. The other lines keep their
    // values and order.
    EXPECT_EQ(readFile("scores.sco"),
              "level1:250\r\nlevel2:4200\r\nlevel3:800\r\nlevel1-hyper:0\r\nlevel2-hyper:0\r\n"
              "level3-hyper:60\r\n");

    // Agreed, a second start changes nothing.
    const std::string table2 = readFile("level2.table");
    TableManager::getInstance().shutDown();
    startOwnTables(readFile("scores.sco"));
    EXPECT_EQ(readFile("level2.table"), table2);
}

TEST_F(Tables, ATablesFaultsAreLoggedOnceHoweverOftenItIsRead) {
    writeFile("level1.table", "900 5 2026-01-01 10:00 - alice\nnonsense\n");
    startOwnTables("level1:900\r\n");
    // The result is dropped on purpose: the call is there for one more read of the faulty line,
    // which must not add to the log.
    tables().getTable("level1");
    EXPECT_EQ(scoresOf(tables().getTable("level1")), (std::vector<int>{900}));
    EXPECT_EQ(countLogged("TableManager::readTable(): In 'level1.table', line 'nonsense': fewer "
                          "than six fields; skipped"),
              1);
}

// A save that breaks off (here at the file-size limit, as on a full disk)
// loses the entry, says so, and leaves the table and the score file as they
// were.
TEST_F(Tables, AnEntryThatCannotBeSavedIsSaidAndChangesNothing) {
    startOwnTables();
    ASSERT_EQ(tables().enter(runOf("level1", 500)), 1);
    const std::string table = readFile("level1.table");
    int rank = 0;
    {
        // The limit holds only inside this block, so the checks below run without it. Two table
        // lines of 31 bytes and a score file of 80 would fit into 100 bytes, so of the files an
        // entry writes it is the run that breaks the save.
        const FileSizeLimit small(100);
        rank = tables().enter(runOf("level1", 900));
    }
    EXPECT_EQ(rank, -1);
    EXPECT_EQ(tables().getNews(), "");
    const std::string said = tables().getSaveProblem();
    // Searching backwards from position 0 finds the text only at the very start, which makes this
    // a test for a prefix.
    EXPECT_EQ(said.rfind("The new entry could not be saved: ", 0), 0U) << said;
    EXPECT_NE(said.find("File too large"), std::string::npos) << said;
    EXPECT_EQ(Notices::getInstance().getLines(), std::vector<std::string>{said});
    EXPECT_EQ(readFile("level1.table"), table);
    EXPECT_EQ(HighScoreManager::getInstance().getScore(0), 500);
    // No part of the failed run may stay behind under the name of a slot.
    EXPECT_EQ(runFiles(), (std::vector<std::string>{"level1-0.replay"}));

    // The next entry that is saved takes the notice back.
    EXPECT_EQ(tables().enter(runOf("level1", 700)), 1);
    EXPECT_TRUE(Notices::getInstance().getLines().empty());
}

TEST_F(Tables, ARenameChangesTheEntryOnlyWhileItIsThere) {
    startOwnTables();
    tables().enter(runOf("level1", 500));
    tables().enter(runOf("level1", 300));
    const TableEntry second = tables().getTable("level1").getEntries()[1];
    EXPECT_EQ(tables().rename("level1", second, "Alice S."), 0);
    const ScoreTable renamed = tables().getTable("level1");
    EXPECT_EQ(renamed.getEntries()[1].name, "Alice S.");
    EXPECT_EQ(renamed.getEntries()[0].name, "alice");
    // An entry is looked up by all that was shown of it, its name included. After the first rename
    // the old copy in second matches nothing, so a stale view cannot overwrite a newer name.
    EXPECT_EQ(tables().rename("level1", second, "again"), -1)
        << "the entry as it was shown is gone";
    // This entry is current, so it is the name of 19 characters that is refused.
    EXPECT_EQ(tables().rename("level1", renamed.getEntries()[1], "far too long a name"), -1);
    EXPECT_EQ(tables().getTable("level1").getEntries(), renamed.getEntries());
}

TEST_F(Tables, AnEntrysRunIsReadOnlyWhenItIsThatEntrysRun) {
    startOwnTables();
    tables().enter(runOf("level1", 500));
    const TableEntry entry = tables().getTable("level1").getEntries().front();
    Replay run;
    std::string problem;
    ASSERT_EQ(tables().readRun("level1", entry, &run, &problem), 0) << problem;
    EXPECT_EQ(run.levels.front().outcome.score, 500);

    // The slot's file is well formed but holds a run of 9999, while the entry says 500. A slot can
    // be reused or overwritten, so the content is compared with the entry before it counts as its
    // run.
    writeFile("level1-0.replay", formatReplay(Replay{{runOf("level1", 9999)}}));
    // The text is cleared before each further call, so that a message left by the last one cannot
    // satisfy the next check.
    problem.clear();
    EXPECT_EQ(tables().readRun("level1", entry, &run, &problem), -1);
    EXPECT_EQ(problem, "'level1-0.replay' is no run of the entry");
    writeFile("level1-0.replay",
              formatReplay(Replay{{runOf("level1", 500), runOf("level1", 500)}}));
    problem.clear();
    EXPECT_EQ(tables().readRun("level1", entry, &run, &problem), -1)
        << "an entry's run is one level";
    EXPECT_EQ(problem, "'level1-0.replay' is no run of the entry");
    writeFile("level1-0.replay", "no replay at all\n");
    problem.clear();
    EXPECT_EQ(tables().readRun("level1", entry, &run, &problem), -1);
    // A file that cannot be parsed is told apart from a run of someone else: the message gives the
    // file and the line at fault.
    EXPECT_EQ(problem.rfind("'level1-0.replay': line 1: ", 0), 0U) << problem;
}

TEST_F(Tables, TheMachinesTablesAreKeptInPlaceAndShownAsTheBests) {
    startMachineTables();
    EXPECT_EQ(tables().enter(runOf("level1", 500)), 1);
    EXPECT_EQ(tables().enter(runOf("level1", 700)), 1);
    EXPECT_EQ(readFile("shared/level1.lock"), "0") << "two saves: back to the first slot";
    EXPECT_TRUE(
        hasShape(sharedTable(), "700 3 ####-##-## ##:## 1 bob\n500 3 ####-##-## ##:## 0 bob\n"))
        << sharedTable();
    EXPECT_EQ(HighScoreManager::getInstance().getScore(0), 700);
    EXPECT_FALSE(fs::exists("scores.sco")) << "the machine's bests are only shown";
    EXPECT_FALSE(fs::exists("level1.table"));
    // All these files exist from the beginning, so their existence proves nothing. A slot is in
    // use when its file has content and free when it is empty.
    EXPECT_FALSE(readFile("shared/level1-1.replay").empty());
    EXPECT_TRUE(readFile("shared/level1-2.replay").empty()) << "a free slot is empty";
}

// Another player's game wrote the table: what it holds is checked like any
// file from outside, and another player's best is this one's to beat.
TEST_F(Tables, TheMachinesTableIsReadAsHostile) {
    makeSharedFiles();
    writeFile("shared/level1.table-0",
              "800 2 2026-01-01 10:00 0 carol\n"
              "900 5 2026-01-01 10:00 ../../../etc/shadow mallory\n"
              "950 5 2026-01-01 10:00 1 \x1b[2Jmallory\n");
    writeFile("shared/level1-0.replay", formatReplay(Replay{{runOf("level1", 800)}}));
    writeFile("shared/level1-5.replay", "a run no entry names\n");
    startMachineTables("dave");
    // Only carol's 800 counts. The refused lines with 900 and 950 must not raise the best shown.
    EXPECT_EQ(HighScoreManager::getInstance().getScore(0), 800);
    const ScoreTable table = tables().getTable("level1");
    ASSERT_EQ(table.getEntries().size(), 1U);
    EXPECT_EQ(table.getEntries().front().name, "carol");
    // A run that no entry names is emptied here, where the player's own tables would delete the
    // file: the shared files stay in place.
    EXPECT_TRUE(readFile("shared/level1-5.replay").empty());
    // The log quotes no more than the first 40 characters of a faulty line and marks the cut with
    // dots, so a long line from outside cannot flood it.
    EXPECT_EQ(countLogged("TableManager::readTable(): In the shared table 'shared/level1', line "
                          "'900 5 2026-01-01 10:00 ../../../etc/shad...': no run slot from 0 to "
                          "10 or -; skipped"),
              1);
    EXPECT_TRUE(
        logged("TableManager::readTable(): In the shared table 'shared/level1', line "
               "'950 5 2026-01-01 10:00 1 \\x1b[2Jmallory': a name that holds a "
               "character that is not printable; skipped"))
        << "the log shows the escape as text";

    EXPECT_EQ(tables().enter(runOf("level1", 600)), 2);
    EXPECT_EQ(HighScoreManager::getInstance().getScore(0), 800);
    // Another game beats the record meanwhile: this one's 900 is no record.
    writeFile(sharedTablePath(), sharedTable() + "950 1 2026-01-02 10:00 - erin\n");
    // The 950 was appended below the 600, and this call must still see it: the table is read anew
    // for each entry and ordered by score, whatever the order of its lines.
    EXPECT_EQ(tables().enter(runOf("level1", 900)), 2);
    EXPECT_EQ(tables().getNews(), "New entry #2 in the level1 top ten");
    // The best shown follows the other player's 950, although this player's own run was lower.
    EXPECT_EQ(HighScoreManager::getInstance().getScore(0), 950);
    EXPECT_EQ(tables().enter(runOf("level1", 1000)), 1);
    EXPECT_EQ(HighScoreManager::getInstance().getScore(0), 1000);
    EXPECT_EQ(scoresOf(tables().getTable("level1")), (std::vector<int>{1000, 950, 900, 800, 600}));
}

}  // namespace
