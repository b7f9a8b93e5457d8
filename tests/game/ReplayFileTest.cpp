// The replay file: what is written reads back the same, and a bad file is
// refused with the number of its first bad line.

#include <filesystem>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "replay/ReplayFile.h"

namespace {

class ReplayFiles : public GameFixture {
  protected:
    // The parser accepts only names of registered levels, so they must be there before a test
    // reads a replay; otherwise even level1 would be refused as unknown.
    void SetUp() override {
        GameFixture::SetUp();
        registerGameLevels();
    }
};

// 64 hexadecimal digits, the length the parser demands. It has to stay above TWO_LEVELS, which is
// put together from it when the program starts.
const std::string LEVEL_FILE = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

// The replay that TWO_LEVELS spells out line by line, so the two must be changed together. Several
// values sit on the edge of their range: the first seed is the highest accepted, as is the second
// bomb rate, and the key codes reach 65535 and 0. The second level ends after 0 steps, with no
// keys and no checkpoints.
Replay twoLevels() {
    Replay replay;
    LevelRecord first;
    first.levelName = "level1";
    first.levelFile = LEVEL_FILE;
    first.seed = 4294967295U;
    first.worldWidth = 80;
    first.worldHeight = 24;
    first.bombRate = 240;
    // Keys of one step go on one line, so the three of step 7 become 'keys 7 100 32 27'. Step 651
    // is one past the outcome's 650, the furthest a key may stand; 652 is refused.
    first.keys = {{2, 259},   {7, 100},  {7, 32},      {7, 27},
                  {300, 100}, {301, 97}, {651, 65535}, {651, 0}};
    // A checkpoint is due at every 300th step: a level of 650 steps needs those at 300 and 600,
    // and the parser refuses a level that lacks one.
    first.checkpoints = {{300, 500, 5, 0x1111111111111111ULL},
                         {600, 1000, 4, 0x2222222222222222ULL}};
    first.outcome = {650, -19000, 0, 0xfedcba9876543210ULL};
    LevelRecord second;
    second.levelName = "level3-hyper";
    second.levelFile = std::string(64, '0');
    second.worldWidth = 200;
    second.worldHeight = 24;
    second.bombRate = 1000000000;
    second.outcome = {0, 0, 5, 0};
    replay.levels = {first, second};
    return replay;
}

// A checkpoint stands after the keys of its step and before those of the next.
const std::string TWO_LEVELS =
    "tarnwick-replay 2\n"
    "level level1\n"
    "level-file " +
    LEVEL_FILE +
    "\n"
    "seed 4294967295\n"
    "world 80 24\n"
    "bomb-rate 240\n"
    "keys 2 259\n"
    "keys 7 100 32 27\n"
    "keys 300 100\n"
    "check 300 500 5 1111111111111111\n"
    "keys 301 97\n"
    "check 600 1000 4 2222222222222222\n"
    "keys 651 65535 0\n"
    "end 650 -19000 0 fedcba9876543210\n"
    "level level3-hyper\n"
    "level-file " +
    std::string(64, '0') +
    "\n"
    "seed 0\n"
    "world 200 24\n"
    "bomb-rate 1000000000\n"
    "end 0 0 5 0000000000000000\n";

TEST_F(ReplayFiles, WhatIsWrittenReadsBackTheSame) {
    // The fixed text pins the format itself. A round trip alone would still pass if writer and
    // reader changed in the same way, and replays recorded before would stop reading.
    EXPECT_EQ(formatReplay(twoLevels()), TWO_LEVELS);
    std::string problem;
    ASSERT_EQ(writeReplay("run.replay", twoLevels(), &problem), 0) << problem;
    Replay read;
    ASSERT_EQ(readReplay("run.replay", &read, &problem), 0) << problem;
    EXPECT_EQ(formatReplay(read), TWO_LEVELS);
    ASSERT_EQ(read.levels.size(), 2u);
    ASSERT_EQ(read.levels[0].keys.size(), 8u);
    EXPECT_EQ(read.levels[0].keys[3].step, 7);
    EXPECT_EQ(read.levels[0].keys[3].code, 27);
    EXPECT_EQ(read.levels[0].outcome, (LevelOutcome{650, -19000, 0, 0xfedcba9876543210ULL}));
    // The checkpoints are found by their steps, and only there.
    const LevelRecord& level = read.levels[0];
    ASSERT_NE(level.checkpointAt(600), nullptr);
    EXPECT_EQ(*level.checkpointAt(600), (LevelOutcome{600, 1000, 4, 0x2222222222222222ULL}));
    // 299 and 301 are the neighbours of a checkpoint; 0, 900 and -300 are multiples of 300 at
    // which this level has none.
    for (int step : {0, 299, 301, 900, -300}) {
        EXPECT_EQ(level.checkpointAt(step), nullptr) << step;
    }
}

// Where the terminal reported releases, the level says so and its keys say
// what each did; elsewhere a mark makes no key.
TEST_F(ReplayFiles, KeysWithTheirReleasesReadBackAsTheyWere) {
    Replay replay = twoLevels();
    LevelRecord& level = replay.levels[0];
    // The flag must be set for the marks to be read back: without the 'key-releases' line a code
    // such as '100-' is not a number to the parser.
    level.keyReleases = true;
    // A press has no mark, a repeat gets + and a release gets -. Each mark belongs to its own
    // code, so the two releases of step 9 share the line 'keys 9 100- 259-'.
    level.keys = {{2, 100, KeyAction::PRESSED},
                  {2, 259, KeyAction::PRESSED},
                  {3, 100, KeyAction::REPEATED},
                  {9, 100, KeyAction::RELEASED},
                  {9, 259, KeyAction::RELEASED}};
    const std::string text = formatReplay(replay);
    EXPECT_NE(
        text.find("bomb-rate 240\nkey-releases\nkeys 2 100 259\nkeys 3 100+\nkeys 9 100- 259-\n"),
        std::string::npos)
        << text;
    Replay read;
    std::string problem;
    ASSERT_EQ(parseReplay(text, &read, &problem), 0) << problem;
    EXPECT_TRUE(read.levels[0].keyReleases);
    // The flag belongs to one level and must not carry over into the next.
    EXPECT_FALSE(read.levels[1].keyReleases);
    ASSERT_EQ(read.levels[0].keys.size(), level.keys.size());
    for (std::size_t key = 0; key < level.keys.size(); key++) {
        const RecordedKey& was = level.keys[key];
        const RecordedKey& is = read.levels[0].keys[key];
        EXPECT_TRUE(is.step == was.step && is.code == was.code && is.action == was.action)
            << "key " << key;
    }
}

// The file above, or another, with one line replaced.
std::string withLine(int number, const std::string& line, std::string text = TWO_LEVELS) {
    // Lines count from 1, and number must be one the text has: past the end find() gives npos, and
    // npos + 1 wraps to 0, the first line again.
    std::size_t start = 0;
    for (int at = 1; at < number; at++) {
        start = text.find('\n', start) + 1;
    }
    // The newline stays, so later lines keep their numbers unless the new line holds newlines of
    // its own.
    return text.replace(start, text.find('\n', start) - start, line);
}

// The same with the line taken out.
std::string withoutLine(int number) {
    std::string text = TWO_LEVELS;
    std::size_t start = 0;
    for (int at = 1; at < number; at++) {
        start = text.find('\n', start) + 1;
    }
    return text.erase(start, text.find('\n', start) + 1 - start);
}

// problem is the whole message, compared for equality. AFileThatCannotBeReadSaysWhy uses name as
// the path to read and leaves text empty.
struct BadFile {
    const char* name;
    std::string text;
    std::string problem;
};

TEST_F(ReplayFiles, ABadFileIsRefusedWithItsLine) {
    const std::string full = TWO_LEVELS;
    const BadFile cases[] = {
        {"empty", "", "line 1: the file is empty"},
        {"another file", "sof\nstart\n",
         "line 1: not a replay file: it should begin with 'tarnwick-replay 2'"},
        // Its fingerprint of the level file could be forged.
        {"the first version", "tarnwick-replay 1\nlevel level1\n",
         "line 1: the replay is in the format's version 1, which this game no longer plays: "
         "record it again"},
        {"a later version", "tarnwick-replay 4\n",
         "line 1: the replay format's version '4' is not one this game reads (it reads 2 and 3)"},
        {"header only", "tarnwick-replay 2\n", "line 2: the file holds no level"},
        {"truncated in a level", full.substr(0, full.find("keys 7")),
         "line 8: the file ends before the level's 'end' line"},
        {"truncated in a line", full.substr(0, full.find("te 240")),
         "line 6: expected 'bomb-rate NUMBER', found 'bomb-ra'"},
        {"unknown level", withLine(2, "level level9"), "line 2: unknown level 'level9'"},
        {"a path for a level", withLine(2, "level ../../etc/passwd"),
         "line 2: unknown level '../../etc/passwd'"},
        {"fields out of order", withLine(4, "world 80 24"),
         "line 4: expected 'seed NUMBER', found 'world 80 24'"},
        {"steps out of order", withLine(8, "keys 2 100"),
         "line 8: step 2 does not come after step 2"},
        {"steps backwards", withLine(9, "keys 6 1"), "line 9: step 6 does not come after step 7"},
        {"keys long after the end", withLine(13, "keys 652 1"),
         "line 14: the level ends after step 650, but line 13 gives keys for step 652"},
        {"keys of a step before a checkpoint after it",
         withLine(11, "keys 300 97", withLine(9, "keys 299 100")),
         "line 11: step 300 does not come after the checkpoint at step 300"},
        {"a checkpoint before the keys of its step", withLine(9, "keys 301 100"),
         "line 10: the checkpoint at step 300 comes after keys for step 301"},
        {"a checkpoint left out", withoutLine(10),
         "line 11: a checkpoint at step 600, where the next is due at step 300"},
        {"the last checkpoint left out", withoutLine(12),
         "line 13: the level ends after step 650 without its checkpoint at step 600"},
        {"a checkpoint past the end",
         withLine(13, "end 599 -19000 0 fedcba9876543210", withoutLine(13)),
         "line 13: the level ends after step 599, but line 12 holds a checkpoint at step 600"},
        {"a checkpoint out of step", withLine(10, "check 301 500 5 1111111111111111"),
         "line 10: a checkpoint at step 301, where the next is due at step 300"},
        {"a checkpoint's short fingerprint", withLine(10, "check 300 500 5 11"),
         "line 10: fingerprint '11' is not 16 hexadecimal digits"},
        {"huge step", withLine(7, "keys 99999999999999999999999 259"),
         "line 7: step '99999999999999999999999' is out of range [1, 10000001]"},
        {"huge seed", withLine(4, "seed 4294967296"),
         "line 4: seed '4294967296' is out of range [0, 4294967295]"},
        {"negative steps", withLine(14, "end -1 0 5 fedcba9876543210"),
         "line 14: steps '-1' is out of range [0, 10000000]"},
        {"huge key code", withLine(7, "keys 2 65536"),
         "line 7: key code '65536' is out of range [0, 65535]"},
        {"huge score", withLine(14, "end 650 2147483648 0 fedcba9876543210"),
         "line 14: score '2147483648' is out of range [-2147483648, 2147483647]"},
        {"too many lives", withLine(14, "end 650 0 1001 fedcba9876543210"),
         "line 14: lives '1001' is out of range [0, 1000]"},
        {"a world too wide", withLine(5, "world 4097 24"),
         "line 5: width '4097' is out of range [1, 4096]"},
        {"no number", withLine(6, "bomb-rate lots"), "line 6: bomb rate 'lots' is not a number"},
        // The enemies add to it on every step: at the int's limit it would overflow.
        {"a bomb rate at the int limit", withLine(6, "bomb-rate 2147483647"),
         "line 6: bomb rate '2147483647' is out of range [0, 1000000000]"},
        {"a negative bomb rate", withLine(6, "bomb-rate -2147483648"),
         "line 6: bomb rate '-2147483648' is out of range [0, 1000000000]"},
        {"a sign alone", withLine(4, "seed -"), "line 4: seed '-' is not a number"},
        {"two spaces", withLine(7, "keys  2 259"), "line 7: step '' is not a number"},
        {"a level file's short fingerprint", withLine(3, "level-file 0123456789abcdef"),
         "line 3: the level file's SHA-256 '0123456789abcdef' is not 64 hexadecimal digits"},
        {"keys without codes", withLine(7, "keys 2"),
         "line 7: expected 'keys STEP CODE...', 'check STEP SCORE LIVES FINGERPRINT' or 'end "
         "STEPS SCORE LIVES FINGERPRINT', found 'keys 2'"},
        {"too many keys",
         withLine(
             7, "keys 2" +
                    [] {
                        std::string codes;
                        // 1025 codes are one over the limit. The line is 6 + 1025 * 3 = 3081
                        // characters long, well below 8192, so it is the number of keys that is
                        // refused and not the length.
                        for (int key = 0; key < 1025; key++) {
                            codes += " 32";
                        }
                        return codes;
                    }()),
         "line 7: more than 1024 keys"},
        {"a line too long", withLine(7, "keys 2 " + std::string(9000, '1')),
         "line 7: is longer than 8192 characters"},
        {"binary", withLine(5, std::string("world \0\xff\x01", 9)),
         "line 5: holds a byte that is not text"},
        {"carriage returns", withLine(1, "tarnwick-replay 2\r"),
         "line 1: holds a byte that is not text"},
        {"a release where no release was reported", withLine(8, "keys 7 100-"),
         "line 8: key code '100-' is not a number"},
        {"key releases after keys", withLine(8, "key-releases"),
         "line 8: 'key-releases' stands alone, once, before the level's keys"},
        {"key releases with a word", withLine(7, "key-releases yes"),
         "line 7: 'key-releases' stands alone, once, before the level's keys"},
        {"more after the end", full + "end 1 1 1 0000000000000000\n",
         "line 21: expected 'level NAME', found 'end 1 1 1 0000000000000000'"},
    };
    for (const BadFile& c : cases) {
        Replay replay;
        // One level is put in beforehand: a parser that cleared the replay first, or added levels
        // to it as it read them, would not leave a size of 1.
        replay.levels.emplace_back();
        std::string problem;
        EXPECT_EQ(parseReplay(c.text, &replay, &problem), -1) << c.name;
        EXPECT_EQ(problem, c.problem) << c.name;
        EXPECT_EQ(replay.levels.size(), 1u) << c.name << ": the replay is left alone";
    }
}

// The file above in the version that carries starts, with a line put in
// before the line of that number.
std::string carriedWith(int number, const std::string& line,
                        std::string text = withLine(1, "tarnwick-replay 3")) {
    std::size_t start = 0;
    for (int at = 1; at < number; at++) {
        start = text.find('\n', start) + 1;
    }
    return text.insert(start, line + "\n");
}

// A level of a run of levels starts with what the one before left: the file
// says so where that is not a fresh tank's, and only then in version 3, so
// that every other file stays as it was.
TEST_F(ReplayFiles, ALevelsStartIsWrittenWhereItIsNotFresh) {
    Replay replay = twoLevels();
    // The order is lives, then score. The first level keeps the fresh start of 5 lives and score
    // 0, so only the second gets a line, yet the one header stands for both and goes up to 3.
    replay.levels[1].tankStart = {3, 12500};
    const std::string text = formatReplay(replay);
    EXPECT_EQ(text, carriedWith(20, "start 3 12500"));
    Replay read;
    std::string problem;
    ASSERT_EQ(parseReplay(text, &read, &problem), 0) << problem;
    EXPECT_TRUE(read.levels[0].tankStart.isFresh());
    EXPECT_EQ(read.levels[1].tankStart, (TankStart{3, 12500}));

    struct GoodStart {
        const char* name;
        std::string text;
        TankStart second;
        TankStart first = TankStart();
    };
    const GoodStart cases[] = {
        {"the fewest lives, the lowest score",
         carriedWith(20, "start 1 -2147483648"),
         {1, -2147483648}},
        {"the most lives, the highest score",
         carriedWith(20, "start 1000 2147483647"),
         {1000, 2147483647}},
        {"a fresh start said", carriedWith(20, "start 5 0"), {5, 0}},
        {"after the key releases", carriedWith(20, "key-releases\nstart 4 0"), {4, 0}},
        // Each level says its own: the first's does not count twice.
        {"one in each level",
         carriedWith(7, "start 2 9", carriedWith(20, "start 4 0")),
         {4, 0},
         {2, 9}},
        {"none", withLine(1, "tarnwick-replay 3"), {5, 0}},
    };
    // read is used again for each case, so nothing of the case before may stay: 'none' follows a
    // case with starts in both levels and still expects 5 lives and score 0.
    for (const GoodStart& c : cases) {
        ASSERT_EQ(parseReplay(c.text, &read, &problem), 0) << c.name << ": " << problem;
        EXPECT_EQ(read.levels[1].tankStart, c.second) << c.name;
        EXPECT_EQ(read.levels[0].tankStart, c.first) << c.name;
    }
}

TEST_F(ReplayFiles, ABadStartLineIsRefusedWithItsLine) {
    const BadFile cases[] = {
        {"in the version before", withLine(20, "start 3 12500\nend 0 0 5 0000000000000000"),
         "line 20: a 'start' line needs the format's version 3"},
        {"no lives left", carriedWith(20, "start 0 100"),
         "line 20: lives '0' is out of range [1, 1000]"},
        {"too many lives", carriedWith(20, "start 1001 100"),
         "line 20: lives '1001' is out of range [1, 1000]"},
        {"a huge score", carriedWith(20, "start 3 2147483648"),
         "line 20: score '2147483648' is out of range [-2147483648, 2147483647]"},
        {"no score", carriedWith(20, "start 3"),
         "line 20: expected 'start LIVES SCORE', found 'start 3'"},
        {"no number", carriedWith(20, "start three 0"), "line 20: lives 'three' is not a number"},
        {"twice", carriedWith(20, "start 3 0\nstart 3 0"),
         "line 21: 'start LIVES SCORE' stands once, before the level's keys and checkpoints"},
        {"after keys", carriedWith(8, "start 3 0"),
         "line 8: 'start LIVES SCORE' stands once, before the level's keys and checkpoints"},
        {"after a checkpoint", carriedWith(11, "start 3 0"),
         "line 11: 'start LIVES SCORE' stands once, before the level's keys and checkpoints"},
    };
    for (const BadFile& c : cases) {
        Replay replay;
        std::string problem;
        EXPECT_EQ(parseReplay(c.text, &replay, &problem), -1) << c.name;
        EXPECT_EQ(problem, c.problem) << c.name;
    }
}

TEST_F(ReplayFiles, AFileThatCannotBeReadSaysWhy) {
    std::filesystem::create_directory("a directory");
    // These files are turned down before a line is parsed, so the messages carry no line number.
    const BadFile cases[] = {
        {"missing", "", "cannot be read: No such file or directory"},
        {"a directory", "", "is a directory, not a regular file"},
    };
    for (const BadFile& c : cases) {
        Replay replay;
        std::string problem;
        EXPECT_EQ(readReplay(c.name, &replay, &problem), -1) << c.name;
        EXPECT_EQ(problem, c.problem) << c.name;
    }
    writeFile("big.replay", "");
    // 64 * 1024 * 1024 is 67108864, the limit itself, so the file is one byte over. resize_file()
    // lengthens it without the test having to build the bytes in memory. The relative name needs
    // the current directory to be the one writeFile() writes to.
    std::filesystem::resize_file("big.replay", 64 * 1024 * 1024 + 1);
    Replay replay;
    std::string problem;
    EXPECT_EQ(readReplay("big.replay", &replay, &problem), -1);
    EXPECT_EQ(problem, "is larger than the limit of 67108864 bytes");
}

}  // namespace
