/*
 * Checks how the score table is read from a file, kept in memory and written back, using the level
 * list and the log. The tests put files in the working directory, start the manager on them, and
 * compare scores by level index, log messages, and the exact bytes and names of the files left
 * behind. The level list has to be filled before a start, because lines are matched to levels by
 * name and a score's slot is its level's index. Two case tables drive the reading and first-start
 * tests. The others follow saves through a temporary file renamed over the old one, and make them
 * fail at different steps.
 */
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "FileSizeLimit.h"
#include "GameFixture.h"
#include "LogManager.h"
#include "levels/HighScoreManager.h"
#include "levels/LevelManager.h"

namespace {

// What a write produces for six levels without a score, byte for byte: list order, hyper levels
// last, CR LF after each line. Tests that expect an untouched file compare against it, so it has
// to follow the list that registerGameLevels() sets up.
const std::string ALL_ZERO =
    "level1:0\r\nlevel2:0\r\nlevel3:0\r\nlevel1-hyper:0\r\nlevel2-hyper:0\r\nlevel3-hyper:0\r\n";

// Shared ground for the score tests: the six game levels are registered, but the manager is not
// started. Each test starts it itself, because the state of the files at that moment is what is
// being tested.
class HighScores : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Needed before any start: a line whose name is not in the level list is skipped as
        // unknown.
        registerGameLevels();
    }

    static HighScoreManager& scores() { return HighScoreManager::getInstance(); }

    // One entry per registered level, in list order. A manager that is not started answers -1 for
    // each index, so a failed start shows up here as six times -1.
    std::vector<int> allScores() const {
        std::vector<int> all;
        for (int i = 0; i < LevelManager::getInstance().getLevelCount(); i++) {
            all.push_back(scores().getScore(i));
        }
        return all;
    }

    // The log lines of the score file and the level lookups it makes.
    std::vector<std::string> scoreMessages() const {
        std::vector<std::string> found;
        for (const std::string& message : logMessages()) {
            // rfind() with position 0 can match only at the start, so this is a prefix test. The
            // prefix stops before any "::" because startUp() logs as
            // "HighScoreManager()::startUp()" and has to be caught too.
            if (message.rfind("HighScoreManager", 0) == 0 ||
                message.rfind("LevelManager::findLevel", 0) == 0) {
                found.push_back(message);
            }
        }
        return found;
    }

    // Opened as binary so that CR LF reaches the comparison unchanged. A file that cannot be
    // opened gives an empty string, the same as an empty file, so tests that care about the
    // difference ask the file system.
    static std::string readFile(const std::string& name) {
        std::ifstream file(name, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // Names of the files in the working directory other than the log.
    std::vector<std::string> directoryFiles() const {
        std::vector<std::string> names;
        // Directories and links are listed as well as regular files, which lets tests notice
        // leftovers of any kind. The iterator gives no fixed order, hence the sort before
        // returning.
        for (const auto& entry : std::filesystem::directory_iterator(workDirectory)) {
            const std::string name = entry.path().filename().string();
            if (name != "tarnwick.log") {
                names.push_back(name);
            }
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

// The message for a registered level that no accepted line gave a score. Such a level reads as 0.
std::string missing(const char* level) {
    return std::string("HighScoreManager::loadScores(): Did not find a score for level '") + level +
           "'";
}

// The message for a number that does not fit an int. The line is dropped whole, so the level stays
// open for a later line.
std::string outOfRange(const char* line) {
    return std::string("HighScoreManager::loadScores(): Score on line '") + line +
           "' is out of range, skipping";
}

// Has to stay above READS, which copies it: objects at namespace scope in one file are initialized
// in the order of their definition.
const std::string EMPTY_LINE =
    "HighScoreManager::loadScores(): Did not find colon on line '', skipping";

// One score file and what reading it must give. The scores stand in level list order, whatever the
// order in the file. The messages must match completely and in sequence: first those about lines,
// in file order, then those about levels left without a score, in list order.
struct ReadCase {
    const char* name;
    const char* file;
    std::vector<int> scores;
    std::vector<std::string> messages;
};

// In the out-of-range case level1 ends as 7: its first line is rejected and takes no slot, so the
// second is not a duplicate. INT_MIN and 2147483647 are the ends of the range and are still
// accepted. In the atoi-like case "abc" and an empty number count as a score of 0, so no message
// reports those levels as missing.
const ReadCase READS[] = {
    {"AnyOrder",
     "level2:20\r\nlevel1:10\r\n",
     {10, 20, 0, 0, 0, 0},
     {missing("level3"), missing("level1-hyper"), missing("level2-hyper"),
      missing("level3-hyper")}},
    {"EveryLevelAndNoFinalLineFeed",
     "level1:1\r\nlevel2:2\r\nlevel3:3\r\nlevel1-hyper:4\r\nlevel2-hyper:5\r\nlevel3-hyper:6",
     {1, 2, 3, 4, 5, 6},
     {}},
    {"NumbersReadLikeAtoi",
     "level1:abc\nlevel2:12abc\nlevel3:-5\nlevel1-hyper:+7\nlevel2-hyper:  42\nlevel3-hyper:\n",
     {0, 12, -5, 7, 42, 0},
     {}},
    // Wrapped, -2147483649 would be the unbeatable 2147483647.
    {"ScoresOutsideTheIntRangeAreNoScores",
     "level1:-2147483649\nlevel1:7\nlevel2:4294967296\nlevel3:2147483647\n"
     "level1-hyper:-2147483648\nlevel2-hyper:99999999999999999999999\n",
     {7, 0, 2147483647, INT_MIN, 0, 0},
     {outOfRange("level1:-2147483649"), outOfRange("level2:4294967296"),
      outOfRange("level2-hyper:99999999999999999999999"), missing("level2"),
      missing("level2-hyper"), missing("level3-hyper")}},
    {"FirstLineForALevelWins",
     "level1:10\nlevel1:99\n",
     {10, 0, 0, 0, 0, 0},
     {"HighScoreManager::loadScores(): Score for level 'level1' already read as [10]",
      missing("level2"), missing("level3"), missing("level1-hyper"), missing("level2-hyper"),
      missing("level3-hyper")}},
    {"MalformedLinesAreSkipped",
     "level1 10\nlevel9:5\nLevel2:7\nlevel3:3\n",
     {0, 0, 3, 0, 0, 0},
     {"HighScoreManager::loadScores(): Did not find colon on line 'level1 10', skipping",
      "LevelManager::findLevel(): Unable to find level 'level9'",
      "HighScoreManager::loadScores(): Unable to find level 'level9'",
      "LevelManager::findLevel(): Unable to find level 'Level2'",
      "HighScoreManager::loadScores(): Unable to find level 'Level2'", missing("level1"),
      missing("level2"), missing("level1-hyper"), missing("level2-hyper"),
      missing("level3-hyper")}},
    // The log shows it escaped, as every control byte.
    {"CarriageReturnStaysInTheLine",
     "garbage\r\n",
     {0, 0, 0, 0, 0, 0},
     {"HighScoreManager::loadScores(): Did not find colon on line 'garbage\\x0d', skipping",
      missing("level1"), missing("level2"), missing("level3"), missing("level1-hyper"),
      missing("level2-hyper"), missing("level3-hyper")}},
    // The end of the file after its last line feed is no line; an empty
    // line before it is one.
    {"OnlyAnEmptyLineInsideIsReported",
     "level1:1\r\n\nlevel2:2\r\nlevel3:3\r\nlevel1-hyper:4\r\nlevel2-hyper:5\r\n"
     "level3-hyper:6\r\n",
     {1, 2, 3, 4, 5, 6},
     {EMPTY_LINE}},
    {"EmptyFile",
     "",
     {0, 0, 0, 0, 0, 0},
     {missing("level1"), missing("level2"), missing("level3"), missing("level1-hyper"),
      missing("level2-hyper"), missing("level3-hyper")}},
};

// Adds the case parameter to the fixture, so that each entry of READS runs as a test of its own
// with a fresh SetUp().
class ScoreFileRead : public HighScores, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ScoreFileRead, StoresOneScorePerLevel) {
    const ReadCase& read = GetParam();
    ASSERT_EQ(startScores(read.file), 0);
    EXPECT_TRUE(scores().isStarted());
    // Compared before allScores() is called, because getScore() logs under the same prefix when it
    // refuses a request.
    EXPECT_EQ(scoreMessages(), read.messages);
    EXPECT_EQ(allScores(), read.scores);
}

// The case name becomes part of the test name, so it must be unique in the table and made of
// letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Files, ScoreFileRead, ::testing::ValuesIn(READS),
                         [](const ::testing::TestParamInfo<ReadCase>& info) {
                             return std::string(info.param.name);
                         });

// A score file that exists but cannot be opened: a link that points at itself.
void makeUnreadable(const std::string& file) { std::filesystem::create_symlink(file, file); }

TEST_F(HighScores, HugeMalformedFilesLeaveASmallLog) {
    // Every line of unknown name logs two lines, so the log reaches its
    // limit long before the file reaches its own.
    std::string unknown;
    // Two names alternate so that no line equals the one before it; a run of equal lines would be
    // folded into one count and never fill the log. At 15 bytes a pair this makes about 66,667
    // pairs, or 133,334 lines.
    while (unknown.size() < 1000 * 1000) {
        unknown += "bogus:1\nfake:1\n";
    }
    ASSERT_EQ(startScores(unknown), 0);
    EXPECT_EQ(allScores(), (std::vector<int>{0, 0, 0, 0, 0, 0}));
    EXPECT_LE(std::filesystem::file_size("tarnwick.log"),
              static_cast<std::uintmax_t>(LOG_SIZE_LIMIT));
    // The notice has to be the last message: nothing may be logged after the limit is reached.
    EXPECT_NE(logMessages().back().find("The log has reached its limit"), std::string::npos);

    // A line repeated over and over is logged once, with a count; so is a
    // line of an unknown level, whose two messages a count of the log's
    // alone would not catch.
    const std::pair<const char*, const char*> runs[] = {
        {"level1:6",
         "HighScoreManager::loadScores(): Score for level 'level1' already read as [5]"},
        {"bogus:1", "HighScoreManager::loadScores(): Unable to find level 'bogus'"},
    };
    for (const auto& [repeated, firstMessage] : runs) {
        SCOPED_TRACE(repeated);
        // The first part leaves the log at its limit, with no room for the messages looked for
        // below, so each run begins with a newly started log.
        LogManager::getInstance().startUp(true);
        std::string duplicates = "level1:5\n";
        // The first of the 100000 equal lines logs its own message and the other 99999 are only
        // counted, which is the number expected below. "level1:5" comes before the run, so
        // "level1:6" is a duplicate from its first line on.
        for (int i = 0; i < 100000; i++) {
            duplicates += std::string(repeated) + "\n";
        }
        duplicates += "level2:7\n";
        ASSERT_EQ(startScores(duplicates), 0);
        EXPECT_EQ(scores().getScore(0), 5);
        EXPECT_EQ(scores().getScore(1), 7) << "the line after the run is read";
        EXPECT_TRUE(logged(firstMessage));
        EXPECT_TRUE(logged("HighScoreManager::loadScores(): Line '" + std::string(repeated) +
                           "' came [99999] more times in a row, skipped each time"));
        // Leaves room for the messages about the run and for the four levels that have no line
        // here, each reported as missing. One message per repeat would go far beyond it.
        EXPECT_LT(scoreMessages().size(), 12u);
    }
}

TEST_F(HighScores, UnreadableFileLeavesTheManagerUnstarted) {
    // A link to itself fails to open with ELOOP for every user, while permission bits would not
    // stop root.
    makeUnreadable("scores.sco");
    EXPECT_EQ(scores().startUp("scores.sco"), -1);
    EXPECT_FALSE(scores().isStarted());
    // This call also produces the third message expected below, so it has to come before
    // scoreMessages().
    EXPECT_EQ(scores().getScore(0), -1);
    EXPECT_EQ(
        scoreMessages(),
        (std::vector<std::string>{
            "HighScoreManager::loadScores(): Unable to load file 'scores.sco': cannot be read: Too "
            "many levels of symbolic links",
            "HighScoreManager()::startUp(): Was unable to load scores from file 'scores.sco'",
            "HighScoreManager::getScore(): HighScoreManager not started"}));
}

// A failed start must not leave the scores of the earlier file in use: 10 was readable before, and
// afterwards the manager refuses to read or write.
TEST_F(HighScores, FailedStartAfterAGoodOneLeavesItUnstarted) {
    ASSERT_EQ(startScores("level1:10\r\n"), 0);
    ASSERT_EQ(scores().getScore(0), 10);
    makeUnreadable("other.sco");
    EXPECT_EQ(scores().startUp("other.sco"), -1);
    EXPECT_FALSE(scores().isStarted());
    EXPECT_EQ(scores().getScore(0), -1);
    EXPECT_EQ(scores().writeScores(), -1) << "the earlier file no longer counts as loaded";
}

// What a start makes of the player's file and the shipped starting scores.
const char* const ABSENT = nullptr;
// place() recognizes this marker by its address, not its text. A case has to use the constant
// itself, since whether another literal with the same text has the same address is up to the
// compiler.
const char* const UNREADABLE = "";

// The two files present before the start, and the outcome. When started is false, startUp()
// returns -1 and every score reads as -1.
struct FirstRunCase {
    const char* name;
    const char* scoreFile;     // content, ABSENT or UNREADABLE
    const char* startingFile;  // likewise; "none" passes no starting file at all
    bool started;
    std::vector<int> scores;
};

// The starting scores count only when the player's file is absent. A player's file that exists but
// cannot be read makes the start fail, so that real scores are not hidden behind the shipped ones.
// The two files are not merged either: with "level2:9" in the player's file, level1 stays 0
// although the starting file gives it 5.
const FirstRunCase FIRST_RUNS[] = {
    {"MissingFileIsAnEmptyTable", ABSENT, "none", true, {0, 0, 0, 0, 0, 0}},
    {"MissingStartingScoresToo", ABSENT, ABSENT, true, {0, 0, 0, 0, 0, 0}},
    {"MissingFileStartsFromTheStartingScores",
     ABSENT,
     "level1:5\r\nlevel3:7\r\n",
     true,
     {5, 0, 7, 0, 0, 0}},
    {"ThePlayersFileWins", "level2:9\r\n", "level1:5\r\n", true, {0, 9, 0, 0, 0, 0}},
    {"UnreadableFileIsNotReplacedByTheStartingScores",
     UNREADABLE,
     "level1:5\r\n",
     false,
     {-1, -1, -1, -1, -1, -1}},
    {"UnreadableStartingScores", ABSENT, UNREADABLE, false, {-1, -1, -1, -1, -1, -1}},
};

class FirstRun : public HighScores, public ::testing::WithParamInterface<FirstRunCase> {
  protected:
    // Brings a file into the state a case asks for. ABSENT creates nothing, and the marker is
    // tested first because it is a valid string that would otherwise be written as content.
    void place(const std::string& file, const char* content) {
        if (content == UNREADABLE) {
            makeUnreadable(file);
        } else if (content != ABSENT) {
            writeFile(file, content);
        }
    }
};

TEST_P(FirstRun, StartsFromWhatThereIs) {
    const FirstRunCase& run = GetParam();
    place("scores.sco", run.scoreFile);
    // The null check comes first because ABSENT is a null pointer, from which no std::string may
    // be built. Here "none" is compared by its text, unlike the two markers.
    const bool noStartingFile = run.startingFile && std::string(run.startingFile) == "none";
    if (!noStartingFile) {
        place("initial.sco", run.startingFile);
    }
    EXPECT_EQ(scores().startUp("scores.sco", noStartingFile ? "" : "initial.sco"),
              run.started ? 0 : -1);
    EXPECT_EQ(scores().isStarted(), run.started);
    EXPECT_EQ(allScores(), run.scores);
    // The message depends on the player's file alone: it is expected even when the starting scores
    // then turn out unreadable, and not when the player's file exists but cannot be read.
    EXPECT_EQ(logged("HighScoreManager()::startUp(): No score file 'scores.sco' yet"),
              run.scoreFile == ABSENT);
    if (run.scoreFile == ABSENT) {
        EXPECT_FALSE(std::filesystem::exists("scores.sco")) << "nothing is written at start";
    }
}

INSTANTIATE_TEST_SUITE_P(Files, FirstRun, ::testing::ValuesIn(FIRST_RUNS),
                         [](const ::testing::TestParamInfo<FirstRunCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(HighScores, TheFirstSaveCreatesTheFileAndLeavesTheStartingScores) {
    writeFile("initial.sco", "level1:5\r\n");
    ASSERT_EQ(scores().startUp("scores.sco", "initial.sco"), 0);
    // The arguments are score, level index and whether to write. Without the write the 700 lives
    // only in the table, and the next save with a write carries it to the file along with the 800.
    EXPECT_EQ(scores().saveScore(700, 1, false), 0);
    EXPECT_FALSE(std::filesystem::exists("scores.sco")) << "only a write creates the file";
    EXPECT_EQ(scores().saveScore(800, 2, true), 0);
    EXPECT_EQ(readFile("scores.sco"),
              "level1:5\r\nlevel2:700\r\nlevel3:800\r\nlevel1-hyper:0\r\nlevel2-hyper:0\r\n"
              "level3-hyper:0\r\n");
    EXPECT_EQ(readFile("initial.sco"), "level1:5\r\n");
}

// After a shutdown even a save that asks for a write is refused and the file keeps its 10. After a
// failed start, by contrast, such a save goes through.
TEST_F(HighScores, ShutDownDropsTheTable) {
    ASSERT_EQ(startScores("level1:10\r\n"), 0);
    scores().shutDown();
    EXPECT_FALSE(scores().isStarted());
    EXPECT_EQ(scores().getScore(0), -1);
    EXPECT_EQ(scores().saveScore(20, 0, true), -1) << "no slot is left to save into";
    EXPECT_EQ(readFile("scores.sco"), "level1:10\r\n");
}

// With six levels the valid indexes are 0 to 5. The messages print the level count as their second
// number, and an index equal to it is refused. A refused save changes neither the table nor the
// file, even with the write requested.
TEST_F(HighScores, IndexesOutsideTheTableAreRefused) {
    ASSERT_EQ(startScores(ALL_ZERO), 0);
    EXPECT_EQ(scores().getScore(-1), -1);
    EXPECT_EQ(scores().getScore(6), -1);
    EXPECT_EQ(scores().saveScore(100, -1, true), -1);
    EXPECT_EQ(scores().saveScore(100, 6, true), -1);
    const std::vector<std::string> messages = scoreMessages();
    // Stops the test here if there are fewer messages, since end() - 4 would otherwise point
    // before the beginning. Only the last four are compared, so messages from the start do not
    // matter.
    ASSERT_GE(messages.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(messages.end() - 4, messages.end()),
              (std::vector<std::string>{
                  "HighScoreManager::getScore(): Index [-1] is out of range [0, 6]",
                  "HighScoreManager::getScore(): Index [6] is out of range [0, 6]",
                  "HighScoreManager::saveScore(): index [-1] is not in range [0, 6]",
                  "HighScoreManager::saveScore(): index [6] is not in range [0, 6]"}));
    EXPECT_EQ(readFile("scores.sco"), ALL_ZERO);
    EXPECT_EQ(allScores(), (std::vector<int>{0, 0, 0, 0, 0, 0}));
}

TEST_F(HighScores, WritesEveryLevelInListOrderWithCrLf) {
    ASSERT_EQ(startScores("level3:30\r\nbogus:5\r\nlevel1:10\r\n"), 0);
    EXPECT_EQ(scores().saveScore(3500, 0, true), 0);
    // A write puts out the whole table, not just the changed score: level3 keeps its 30, levels
    // without a line get 0, and the unknown "bogus" is gone because only registered levels have a
    // slot.
    EXPECT_EQ(readFile("scores.sco"),
              "level1:3500\r\nlevel2:0\r\nlevel3:30\r\nlevel1-hyper:0\r\nlevel2-hyper:0\r\n"
              "level3-hyper:0\r\n");

    // Without write only the table changes; writeScores() then writes it out.
    EXPECT_EQ(scores().saveScore(-8, 5, false), 0);
    EXPECT_EQ(scores().getScore(5), -8);
    EXPECT_NE(readFile("scores.sco").find("level3-hyper:0\r\n"), std::string::npos);
    EXPECT_EQ(scores().writeScores(), 0);
    EXPECT_NE(readFile("scores.sco").find("level3-hyper:-8\r\n"), std::string::npos);

    // A name given to writeScores() sends the same table to that file instead of the loaded one.
    EXPECT_EQ(scores().writeScores("copy.sco"), 0);
    EXPECT_EQ(readFile("copy.sco"), readFile("scores.sco"));
    EXPECT_EQ(directoryFiles(), (std::vector<std::string>{"copy.sco", "scores.sco"}))
        << "no temporary file is left behind";
}

TEST_F(HighScores, WriteReplacesTheFileInsteadOfRewritingIt) {
    ASSERT_EQ(startScores(ALL_ZERO), 0);
    // A reader that opened the file before the write keeps seeing the old one.
    std::ifstream reader("scores.sco", std::ios::binary);
    ASSERT_TRUE(reader.is_open());
    ASSERT_EQ(scores().saveScore(4200, 0, true), 0);

    std::stringstream seen;
    // Read only after the save. On a POSIX system an open file stays with its old content when
    // another is renamed over its name, whereas rewriting it in place would show up here.
    seen << reader.rdbuf();
    EXPECT_EQ(seen.str(), ALL_ZERO);
    // The first line is 13 bytes long: "level1:" has 7, "4200" has 4, and CR LF has 2.
    EXPECT_EQ(readFile("scores.sco").substr(0, 13), "level1:4200\r\n");
    struct stat info {};
    ASSERT_EQ(stat("scores.sco", &info), 0);
    // mkstemp creates files with mode 0600, so a temporary file needs its mode set before it can
    // stand in for a score file that others may read.
    EXPECT_EQ(info.st_mode & 0777, 0644u);

    // A file the player keeps private stays private.
    chmod("scores.sco", 0600);
    ASSERT_EQ(scores().saveScore(4300, 0, true), 0);
    ASSERT_EQ(stat("scores.sco", &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(HighScores, AFileOverTheSizeLimitKeepsTheOldFile) {
    // Long names make the score file larger than the log may grow meanwhile,
    // so that only the score write hits the limit.
    LevelManager& levels = LevelManager::getInstance();
    levels.startUp();
    std::string content;
    for (int i = 0; i < 6; i++) {
        // Each line takes 310 bytes: a name of 306, the colon, one digit and CR LF. Six lines make
        // 1860 bytes.
        const std::string name = "level" + std::to_string(i) + std::string(300, 'x');
        levels.addLevel(name);
        content += name + ":" + std::to_string(i) + "\r\n";
    }
    ASSERT_EQ(startScores(content), 0);
    const auto logSize = std::filesystem::file_size("tarnwick.log");
    // Measured after the start, which logs too. The 400 bytes on top are room for what the failing
    // save logs; without them the message checked below could be cut off by the same limit. The
    // assertion after this makes sure the score file really is larger.
    const rlim_t limit = logSize + 400;
    ASSERT_GT(content.size(), limit);

    int result = 0;
    {
        // The limit ends with this block, so the checks that follow, and anything they print, are
        // not bound by it.
        FileSizeLimit small(limit);
        result = scores().saveScore(99, 0, true);
    }
    EXPECT_EQ(result, -1);
    EXPECT_EQ(readFile("scores.sco"), content);
    EXPECT_EQ(directoryFiles(), std::vector<std::string>{"scores.sco"});
    EXPECT_EQ(scores().getSaveError(), std::strerror(EFBIG));
    EXPECT_TRUE(
        logged("HighScoreManager::writeScores(): Unable to write file 'scores.sco', "
               "writing the temporary file: " +
               std::string(std::strerror(EFBIG))));
    EXPECT_EQ(scores().getScore(0), 99) << "the table keeps the new score";
}

// A way to make a save fail, with the step and the errno value that the log message must name.
struct SaveFailure {
    const char* name;
    std::function<void()> arrange;  // spoils the score file after it was read
    const char* step;
    int error;
};

TEST_F(HighScores, AFailedSaveKeepsTheFileAndTheRecordAndSaysWhy) {
    // Renaming over a file needs write permission for the directory, not for the file, so a
    // read-only score file would be replaced unless the save checks for it first. A directory in
    // its place lets the temporary file be written and fails only at the rename.
    const SaveFailure cases[] = {
        // Left alone, whoever runs the game (root may write any file).
        {"a read-only file", [] { chmod("scores.sco", 0444); }, "the file is read-only", EACCES},
        {"a directory where the file was",
         [] {
             std::filesystem::remove("scores.sco");
             std::filesystem::create_directory("scores.sco");
         },
         "renaming the temporary file over it", EISDIR},
    };
    for (const SaveFailure& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all("scores.sco");
        ASSERT_EQ(startScores("level1:10\r\n"), 0);
        c.arrange();
        // Taken after arrange(), so the comparison shows that the failed save left the type and
        // permissions as the case had set them.
        const std::filesystem::file_status before = std::filesystem::status("scores.sco");
        EXPECT_EQ(scores().saveScore(4200, 0, true), -1);
        EXPECT_EQ(scores().getScore(0), 4200) << "the record stays for the session";
        EXPECT_EQ(scores().getSaveError(), std::strerror(c.error));
        EXPECT_TRUE(logged("HighScoreManager::writeScores(): Unable to write file 'scores.sco', " +
                           std::string(c.step) + ": " + std::strerror(c.error)));
        const std::filesystem::file_status after = std::filesystem::status("scores.sco");
        EXPECT_EQ(after.type(), before.type());
        EXPECT_EQ(after.permissions(), before.permissions());
        // Only the read-only case still has a regular file with text to compare; in the other a
        // directory has taken its place.
        if (after.type() == std::filesystem::file_type::regular) {
            EXPECT_EQ(readFile("scores.sco"), "level1:10\r\n");
        }
        EXPECT_EQ(directoryFiles(), std::vector<std::string>{"scores.sco"}) << "no temporary left";
        chmod("scores.sco", 0644);
    }
    // A save that works again clears the reason.
    std::filesystem::remove_all("scores.sco");
    ASSERT_EQ(startScores("level1:10\r\n"), 0);
    EXPECT_EQ(scores().saveScore(4200, 0, true), 0);
    EXPECT_EQ(scores().getSaveError(), "");
}

TEST_F(HighScores, TemporariesOfAnInterruptedSaveGoAtTheNextStart) {
    // A leftover is recognized by its full name: the score file's name, ".tmp-", and exactly six
    // letters or digits. The names in the second list each miss one part of that and must survive
    // the start.
    const std::vector<std::string> stale = {"scores.sco.tmp-a1B2c3", "scores.sco.tmp-ZZZZZZ"};
    const std::vector<std::string> kept = {
        "other.sco.tmp-a1B2c3",    // another file's
        "scores.sco.backup",       // the player's own
        "scores.sco.tmp-a1B2c",    // one character short
        "scores.sco.tmp-a1B2c3d",  // one too many
        "scores.sco.tmp-a1B2_3",   // not from mkstemp's alphabet
    };
    for (const std::string& name : stale) {
        writeFile(name, "level1:1\r\n");
    }
    for (const std::string& name : kept) {
        writeFile(name, "level1:1\r\n");
    }
    // The name fits the pattern, since "dir123" is six letters and digits, but it is a directory,
    // and only files are removed.
    std::filesystem::create_directory("scores.sco.tmp-dir123");
    ASSERT_EQ(startScores("level1:10\r\n"), 0);

    std::vector<std::string> expected = kept;
    expected.push_back("scores.sco");
    expected.push_back("scores.sco.tmp-dir123");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(directoryFiles(), expected);
    for (const std::string& name : stale) {
        EXPECT_TRUE(logged("HighScoreManager::startUp(): Removed './" + name +
                           "', left by an interrupted save"));
    }
    // Beside a score file in another directory, too.
    writeFile("state/scores.sco.tmp-q9Q9q9", "");
    ASSERT_EQ(startScores("level1:10\r\n", "state/scores.sco"), 0);
    EXPECT_FALSE(std::filesystem::exists("state/scores.sco.tmp-q9Q9q9"));
}

// A failed load still leaves a table of zeros and the name given to startUp(). writeScores()
// refuses, so a plain write cannot replace an unread file with zeros, while a new score saved with
// a write does replace it.
TEST_F(HighScores, WithoutALoadedFileOnlySavingWritesTheFileAskedFor) {
    makeUnreadable("scores.sco");
    EXPECT_EQ(scores().startUp("scores.sco"), -1);
    EXPECT_EQ(scores().writeScores(), -1);
    EXPECT_TRUE(logged("HighScoreManager::writeScores(): No file loaded"));
    EXPECT_TRUE(std::filesystem::is_symlink("scores.sco")) << "the refused write left it alone";

    EXPECT_EQ(scores().saveScore(700, 1, true), 0);
    // The name is the same, but it now belongs to a regular file: the rename replaced the link
    // itself, and the text can be read back.
    EXPECT_EQ(directoryFiles(), std::vector<std::string>{"scores.sco"});
    EXPECT_EQ(readFile("scores.sco"),
              "level1:0\r\nlevel2:700\r\nlevel3:0\r\nlevel1-hyper:0\r\nlevel2-hyper:0\r\n"
              "level3-hyper:0\r\n");
    // From now on the file counts as loaded.
    EXPECT_TRUE(scores().isStarted());
    EXPECT_EQ(allScores(), (std::vector<int>{0, 700, 0, 0, 0, 0}));
    EXPECT_EQ(scores().saveScore(50, 2, true), 0);
    EXPECT_EQ(readFile("scores.sco"),
              "level1:0\r\nlevel2:700\r\nlevel3:50\r\nlevel1-hyper:0\r\nlevel2-hyper:0\r\n"
              "level3-hyper:0\r\n");
}

}  // namespace
