// The table of the ten best runs: where a run enters, what drops out, the
// file's lines read back as hostile input, and the rule for a player's name.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/ScoreTable.h"

namespace {

// Lives and time are the same for every entry, so a tie in score can be settled only by the order
// of insertion.
TableEntry entry(int score, const std::string& name, int run = TableEntry::NO_RUN) {
    return TableEntry{score, 3, "2026-12-26 04:31", run, name};
}

std::vector<std::string> namesOf(const ScoreTable& table) {
    std::vector<std::string> names;
    for (const TableEntry& e : table.getEntries()) {
        names.push_back(e.name);
    }
    return names;
}

// Joins the line number and the words, so one comparison checks which lines were reported, why,
// and in what order.
std::vector<std::string> faultTexts(const std::vector<FileFault>& faults) {
    std::vector<std::string> texts;
    for (const FileFault& fault : faults) {
        texts.push_back(std::to_string(fault.line) + ": " + fault.words);
    }
    return texts;
}

// insert() returns the rank, counted from 1, or 0 if the run does not enter. The second 500 gets
// rank 3 behind 900 and the older 500, and the 700 then takes rank 2 and pushes both down.
TEST(ScoreTable, RunsEnterByScoreAndTiesKeepTheOlderEntryFirst) {
    ScoreTable table("level1");
    std::vector<TableEntry> dropped;
    EXPECT_EQ(table.insert(entry(500, "first"), &dropped), 1);
    EXPECT_EQ(table.insert(entry(900, "better"), &dropped), 1);
    EXPECT_EQ(table.insert(entry(500, "tie"), &dropped), 3) << "after the older 500";
    EXPECT_EQ(table.insert(entry(700, "middle"), &dropped), 2);
    EXPECT_EQ(namesOf(table), (std::vector<std::string>{"better", "middle", "first", "tie"}));
    EXPECT_EQ(table.getBestScore(), 900);
    EXPECT_TRUE(dropped.empty());
    // A run of no points, or fewer, is no run worth keeping.
    EXPECT_EQ(table.insert(entry(0, "nothing"), &dropped), 0);
    EXPECT_EQ(table.insert(entry(-9500, "hit"), &dropped), 0);
    EXPECT_EQ(table.getEntries().size(), 4U);
}

TEST(ScoreTable, TheEleventhDropsOutAndAFullTableTakesOnlyABetterScore) {
    ScoreTable table("level2");
    std::vector<TableEntry> dropped;
    for (int score = 1; score <= ScoreTable::CAPACITY; score++) {
        // Scores 100 to 1000 take slots 0 to 9. Each is better than the one before, so p1 with
        // slot 0 ends up last.
        table.insert(entry(score * 100, "p" + std::to_string(score), score - 1), &dropped);
    }
    ASSERT_TRUE(dropped.empty());
    // Slots run from 0 to 10, one more than the table has entries, so even a full table leaves a
    // slot free for a new run.
    EXPECT_EQ(table.freeRunSlot(), 10) << "slots 0 to 9 are named";
    // Equal to the tenth is not better than it: the older stays.
    EXPECT_EQ(table.rankOf(100), 0);
    EXPECT_EQ(table.insert(entry(100, "late"), &dropped), 0);
    EXPECT_TRUE(dropped.empty());

    // 150 beats only the tenth entry, 100, and takes its rank. The entry that falls out is handed
    // back through dropped with its slot, which the table no longer names.
    EXPECT_EQ(table.insert(entry(150, "new tenth", 10), &dropped), 10);
    ASSERT_EQ(dropped.size(), 1U);
    EXPECT_EQ(dropped.front().name, "p1");
    EXPECT_EQ(dropped.front().run, 0);
    EXPECT_EQ(table.getEntries().size(), 10U);
    EXPECT_FALSE(table.namesRun(0));
    EXPECT_EQ(table.freeRunSlot(), 0) << "the slot of the entry that dropped out";
}

// Entries are addressed by rank from 1, so in a table of one both 0 and 2 fail. The last name has
// 19 characters, over the limit of 16, and the refused call leaves bob in place.
TEST(ScoreTable, RenameChangesOnlyAnEntryThatIsThereToAGoodName) {
    ScoreTable table("level1");
    std::vector<TableEntry> dropped;
    table.insert(entry(500, "alice"), &dropped);
    EXPECT_EQ(table.rename(1, "bob"), 0);
    EXPECT_EQ(table.rename(2, "carol"), -1);
    EXPECT_EQ(table.rename(0, "carol"), -1);
    EXPECT_EQ(table.rename(1, "a name far too long"), -1);
    EXPECT_EQ(namesOf(table), (std::vector<std::string>{"bob"}));
}

TEST(ScoreTable, AFormattedTableReadsBackAsItWas) {
    ScoreTable table("level1");
    std::vector<TableEntry> dropped;
    table.insert(TableEntry{27500, 5, "2026-12-26 04:31", 3, "alice smith"}, &dropped);
    // Covers what could be lost on the way through text: unknown lives and a missing run, both
    // written as -, and a name with spaces at its ends and a # inside.
    table.insert(TableEntry{12250, TableEntry::UNKNOWN_LIVES, "2025-01-02 18:02",
                            TableEntry::NO_RUN, " spaced # name "},
                 &dropped);
    // The name is the rest of the line after five fields separated by single spaces. That is why
    // two spaces follow the second - in the text: the separator and the name's own first
    // character.
    const std::string text = table.format();
    EXPECT_EQ(
        text,
        "27500 5 2026-12-26 04:31 3 alice smith\n12250 - 2025-01-02 18:02 -  spaced # name \n");
    std::vector<FileFault> faults;
    const ScoreTable read = ScoreTable::parse("level1", text, &faults);
    EXPECT_TRUE(faults.empty());
    EXPECT_EQ(read.getEntries(), table.getEntries());
}

// Every line of a shared table was written by some other process: each is
// checked whole, and one that fails is skipped with its reason.
TEST(ScoreTable, ParserSkipsEveryBadLineAndSortsTheRest) {
    const std::string text =
        "300 2 2026-01-01 10:00 1 carol\n"
        "\n"
        "900 5 2026-01-01 10:00 0 alice\r\n"
        "abc 5 2026-01-01 10:00 2 mallory\n"
        "-5 5 2026-01-01 10:00 2 mallory\n"
        "99999999999 5 2026-01-01 10:00 2 mallory\n"
        "600 x 2026-01-01 10:00 2 mallory\n"
        "600 5 2026-13-01 10:00 2 mallory\n"
        "600 5 2026-01-01 24:00 2 mallory\n"
        "600 5 2026/01/01 10:00 2 mallory\n"
        "600 5 2026-01-01 10:00 11 mallory\n"
        "600 5 2026-01-01 10:00 ../../etc/passwd mallory\n"
        "600 5 2026-01-01 10:00 2 \x1b]0;owned\x07\n"
        "600 5 2026-01-01 10:00 2 seventeen letters\n"
        "600 5 2026-01-01 10:00 2 \n"
        "600 5 2026-01-01 10:00 2\n"
        "600  5 2026-01-01 10:00 2 double space\n"
        "500 - 2026-01-01 10:00 0 slot taken\n";
    std::vector<FileFault> faults;
    const ScoreTable table = ScoreTable::parse("level1", text, &faults);
    EXPECT_EQ(namesOf(table), (std::vector<std::string>{"alice", "slot taken", "carol"}));
    // Both entries name slot 0. The better score keeps it, and the other stays in the table
    // without a run.
    EXPECT_EQ(table.getEntries()[1].run, TableEntry::NO_RUN) << "alice's slot stays alice's";
    EXPECT_EQ(
        faultTexts(faults),
        (std::vector<std::string>{
            "2: line '': fewer than six fields; skipped",
            "4: line 'abc 5 2026-01-01 10:00 2 mallory': no score from 1 to 2147483647; skipped",
            "5: line '-5 5 2026-01-01 10:00 2 mallory': no score from 1 to 2147483647; skipped",
            "6: line '99999999999 5 2026-01-01 10:00 2 mallory': no score from 1 to 2147483647; "
            "skipped",
            "7: line '600 x 2026-01-01 10:00 2 mallory': no lives from 0 to 999 or -; skipped",
            "8: line '600 5 2026-13-01 10:00 2 mallory': no date and time as YYYY-MM-DD HH:MM; "
            "skipped",
            "9: line '600 5 2026-01-01 24:00 2 mallory': no date and time as YYYY-MM-DD HH:MM; "
            "skipped",
            "10: line '600 5 2026/01/01 10:00 2 mallory': no date and time as YYYY-MM-DD HH:MM; "
            "skipped",
            "11: line '600 5 2026-01-01 10:00 11 mallory': no run slot from 0 to 10 or -; skipped",
            "12: line '600 5 2026-01-01 10:00 ../../etc/passwd ...': no run slot from 0 to 10 or "
            "-; "
            "skipped",
            "13: line '600 5 2026-01-01 10:00 2 \x1b]0;owned\x07': a name that holds a character "
            "that is not printable; skipped",
            "14: line '600 5 2026-01-01 10:00 2 seventeen lette...': a name that is longer than 16 "
            "characters; skipped",
            "15: line '600 5 2026-01-01 10:00 2 ': a name that is empty; skipped",
            "16: line '600 5 2026-01-01 10:00 2': fewer than six fields; skipped",
            "17: line '600  5 2026-01-01 10:00 2 double space': no lives from 0 to 999 or -; "
            "skipped",
            "18: the entry of score [500] names run slot [0] of a better one; kept without a run",
        }));
}

// The file lists its scores from worst to best, so keeping the first ten lines instead of the ten
// best would fail here.
TEST(ScoreTable, AFileOfMoreThanTenKeepsTheTenBest) {
    std::string text;
    for (int score = 1; score <= 12; score++) {
        // Score n stands on line n, and no entry names a run slot, so the faults can come only
        // from the limit of ten.
        text += std::to_string(score) + " 1 2026-01-01 10:00 - p" + std::to_string(score) + "\n";
    }
    std::vector<FileFault> faults;
    const ScoreTable table = ScoreTable::parse("level1", text, &faults);
    ASSERT_EQ(table.getEntries().size(), 10U);
    EXPECT_EQ(table.getEntries().front().score, 12);
    EXPECT_EQ(table.getEntries().back().score, 3);
    // These faults follow the sorted order, not the file's: score 2 is reported before score 1,
    // each with the line it came from.
    EXPECT_EQ(faultTexts(faults), (std::vector<std::string>{
                                      "2: the entry of score [2] lies beyond the ten best; skipped",
                                      "1: the entry of score [1] lies beyond the ten best; skipped",
                                  }));
}

TEST(ScoreTable, APlayersNameIsOneToSixteenPrintableCharacters) {
    struct NameCase {
        std::string name;
        const char* why;  // empty for a good name
    };
    // The length limit is tested from both sides: the second name has 17 characters, the third and
    // fourth exactly 16. A single space counts as a printable character. Printable means plain
    // ASCII: the accented letter is two bytes outside that range, and the byte 7f is a control
    // character.
    const NameCase cases[] = {
        {"a", ""},
        {"Alice Smith-Jones", "is longer than 16 characters"},
        {"sixteen  letters", ""},
        {"~!@#$%^&*()_+{}|", ""},
        {" ", ""},
        {"", "is empty"},
        {"tab\there", "holds a character that is not printable"},
        {"caf\xc3\xa9", "holds a character that is not printable"},
        {"del\x7f", "holds a character that is not printable"},
    };
    for (const NameCase& c : cases) {
        std::string why;
        EXPECT_EQ(isPlayerName(c.name, &why), std::string(c.why).empty()) << c.name;
        // The parser's messages carry the same words after "a name that", so changing them here
        // changes the expected faults above as well.
        EXPECT_EQ(why, c.why) << c.name;
    }
}

}  // namespace
