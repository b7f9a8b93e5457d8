#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ObjectList.h"
#include "ResourceManager.h"
#include "WorldFixture.h"
#include "levels/LevelDescription.h"
#include "program/FileChecker.h"
#include "screens/GameScreens.h"

namespace {

const std::string GOOD_SPRITE = "frames 1\nwidth 3\nheight 1\ncolor red\nabc\nend\n";

// The checker writing into a scratch file, read back as text.
class FileCheck : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        out = std::tmpfile();
        ASSERT_NE(out, nullptr);
    }
    void TearDown() override {
        std::fclose(out);
        WorldFixture::TearDown();
    }

    std::string written() const {
        std::fflush(out);
        std::rewind(out);
        std::string text;
        for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out)) {
            text += static_cast<char>(c);
        }
        return text;
    }

    std::FILE* out = nullptr;
};

struct CheckCase {
    const char* name;
    const char* file;     // the file checked
    std::string content;  // what it holds
    std::string output;   // all that the check writes
};

// A segment of the rows given, one per line, the first at line 3.
std::string levelWithRows(const std::vector<std::string>& rows) {
    std::string text = "sof\nstart\n";
    for (const std::string& row : rows) {
        text += row + "\n";
    }
    return text + "end\neof\n";
}

// A segment of that many rows, with one basic enemy on its last.
std::string enemyOnRow(int row) {
    std::vector<std::string> rows(static_cast<std::size_t>(row - 1), " |");
    rows.push_back("e|");
    return levelWithRows(rows);
}

const CheckCase CHECKS[] = {
    {"GoodLevel", "a.lvl", "# title\nsof\nstart\n e s|\nend\neof\n", ""},
    {"GoodLevelWithCrLf", "a.lvl", "sof\r\nstart\r\ne|\r\nend\r\neof\r\n", ""},
    // The log has always said it hit the end here, but nothing is wrong.
    {"EofWithoutLineFeed", "a.lvl", "sof\nstart\ne|\nend\neof", ""},
    // The lowest row between the walls; the next is the floor's own.
    {"PieceOnTheLastRowAboveTheFloor", "a.lvl", enemyOnRow(16), ""},
    {"PieceOnTheFloor", "a.lvl", enemyOnRow(17),
     "a.lvl:19: row 17 of the segment is the floor: a piece may stand on rows 1 to 16\n"},
    {"PieceBelowTheFloorOfA25RowSegment", "a.lvl", enemyOnRow(25),
     "a.lvl:27: row 25 of the segment is below the floor: a piece may stand on rows 1 to 16\n"},
    // Empty rows below the floor place nothing, and harm nothing.
    {"EmptyRowsBelowTheFloor", "a.lvl", levelWithRows(std::vector<std::string>(25, "  |")), ""},
    {"UnknownCharacterAndNoBar", "a.lvl", "sof\nstart\ne|\neZ\nend\neof\n",
     "a.lvl:4: unknown character 'Z'\n"
     "a.lvl:4: the row has no '|' at its end\n"},
    {"NoFileStart", "a.lvl", "# a level\nstart\n", "a.lvl:2: expected 'sof', found 'start'\n"},
    {"RowBeforeAnySegment", "a.lvl", "sof\n# rows\ne|\neof\n",
     "a.lvl:3: expected 'start' or 'eof', found 'e|'\n"},
    {"EmptyLineBetweenSegments", "a.lvl", "sof\nstart\ne|\nend\n\nstart\ne|\nend\neof\n",
     "a.lvl:5: an empty line: between the tags only comment lines (#) may stand\n"},
    // The end of the file is no line of it: the fault is the file's, or
    // the line where what it cuts short began.
    {"MissingEndAtTheEndOfTheFile", "a.lvl", "sof\nstart\ne|\n",
     "a.lvl:2: the segment that starts here has no 'end' line\n"},
    {"MissingEof", "a.lvl", "sof\nstart\ne|\nend\n",
     "a.lvl: the file ends before its 'eof' line\n"},
    {"EmptyLevel", "a.lvl", "", "a.lvl: the file ends before its 'sof' line\n"},
    {"GoodSprite", "a.spr", GOOD_SPRITE, ""},
    {"SpriteRowTooWide", "a.spr", "frames 1\nwidth 2\nheight 1\ncolor red\nabc\nend\n",
     "a.spr:5: row 1 of the frame is 3 characters long, more than the width of 2\n"},
    // The game pads it with transparent cells; its maker meant a rectangle.
    {"SpriteRowTooShort", "a.spr", "frames 1\nwidth 3\nheight 2\ncolor red\nab\nabc\nend\n",
     "a.spr:5: row 1 of the frame is 2 characters long, less than the width of 3\n"},
    {"SpriteHeaderNotANumber", "a.spr", "frames abc\nwidth 3\nheight 1\ncolor red\nabc\nend\n",
     "a.spr:1: frames 'abc' is not a number\n"},
    {"SpriteWithoutEndLine", "a.spr", "frames 1\nwidth 3\nheight 1\ncolor red\nabc\nxyz\n",
     "a.spr:6: expected 'end' after row 1 of the frame, found 'xyz'\n"},
    {"SpriteEndsBeforeItsFrames", "a.spr", "frames 2\nwidth 3\nheight 1\ncolor red\nabc\nend\n",
     "a.spr: the file ends before all the frames it declares are complete\n"},
    // The game loads it in white; its maker meant a colour.
    {"SpriteOfNoColour", "a.spr", "frames 1\nwidth 3\nheight 1\ncolor rouge\nabc\nend\n",
     "a.spr:4: 'rouge' is none of the colours black, red, green, yellow, blue, magenta, cyan "
     "and white\n"},
    // Neither a file's bytes nor its name reach the terminal as controls.
    {"ControlCharactersAreShownEscaped", "a\x1b.lvl", "sof\nstart\n\x1b[2J\x7f|\nend\neof\n",
     "a\\x1b.lvl:3: unknown character '\\x1b'\n"
     "a\\x1b.lvl:3: unknown character '['\n"
     "a\\x1b.lvl:3: unknown character '2'\n"
     "a\\x1b.lvl:3: unknown character 'J'\n"
     "a\\x1b.lvl:3: unknown character '\\x7f'\n"},
    {"NeitherKind", "notes.txt", "sof\neof\n",
     "notes.txt: neither a level file (.lvl), a sprite file (.spr) nor a key file (keys)\n"},
};

class FileCheckCases : public FileCheck, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(FileCheckCases, WritesEachFaultWithItsFileAndLine) {
    const CheckCase& c = GetParam();
    writeFile(c.file, c.content);
    EXPECT_EQ(FileChecker(out).check({c.file}), c.output.empty() ? 0 : 1);
    EXPECT_EQ(written(), c.output);
}

INSTANTIATE_TEST_SUITE_P(Files, FileCheckCases, ::testing::ValuesIn(CHECKS),
                         [](const ::testing::TestParamInfo<CheckCase>& info) {
                             return std::string(info.param.name);
                         });

// Files that cannot be read say why, in the system's words, and the others
// are checked all the same; any fault makes the whole check fail.
TEST_F(FileCheck, EveryFileIsCheckedAndAnyFaultFails) {
    writeFile("good.lvl", "sof\neof\n");
    writeFile("good.spr", GOOD_SPRITE);
    std::filesystem::create_directory("folder.lvl");
    FileChecker checker(out);
    EXPECT_EQ(checker.check({"good.lvl", "good.spr"}), 0);
    EXPECT_EQ(checker.check({"good.lvl", "missing.spr", "folder.lvl", "good.spr"}), 1);
    EXPECT_EQ(written(),
              "missing.spr: cannot be read: No such file or directory\n"
              "folder.lvl: is a directory, not a regular file\n");
    // A sprite checked is not kept.
    EXPECT_EQ(ResourceManager::getInstance().getSprite("__checked_file_spr__"), nullptr);
}

// The game refuses it when its objects would not all fit in the world: so
// does the check, and the room concerns the whole file.
TEST_F(FileCheck, ALevelTooBigForTheWorldIsAFault) {
    const int enemies = 4500;
    writeFile("big.lvl", "sof\nstart\n" + std::string(enemies, 'e') + "|\nend\neof\n");
    const int needed = MAX_OBJECTS - GameScreens().getRoomForPieces() + enemies;
    ASSERT_GT(needed, MAX_OBJECTS);
    EXPECT_EQ(FileChecker(out).check({"big.lvl"}), 1);
    EXPECT_EQ(written(), "big.lvl: the level needs room for " + std::to_string(needed) +
                             " objects, the world holds 5000\n");
}

TEST_F(FileCheck, AFileFullOfFaultsEndsWithACount) {
    writeFile("many.lvl", "sof\nstart\n" + std::string(150, 'Z') + "|\nend\neof\n");
    EXPECT_EQ(FileChecker(out).check({"many.lvl"}), 1);
    const std::string text = written();
    const std::string last = "many.lvl: and 50 more faults\n";
    ASSERT_GE(text.size(), last.size());
    EXPECT_EQ(text.substr(text.size() - last.size()), last);
}

// A level is played when the game can build it: what it builds in spite of
// is left to the log, and only a refusal says why.
TEST_F(FileCheck, APlayableLevelIsOneTheGameCanBuild) {
    writeFile("odd.lvl", "sof\nstart\neZ\nend\neof\n");
    writeFile("broken.lvl", "sof\nstart\ne|\n");
    FileChecker checker(out);
    EXPECT_TRUE(checker.canPlayLevel("odd.lvl"));
    EXPECT_EQ(written(), "");
    EXPECT_FALSE(checker.canPlayLevel("broken.lvl"));
    EXPECT_FALSE(checker.canPlayLevel("absent.lvl"));
    EXPECT_FALSE(checker.canPlayLevel("."));
    EXPECT_EQ(written(),
              "broken.lvl:2: the segment that starts here has no 'end' line\n"
              "absent.lvl: cannot be read: No such file or directory\n"
              ".: is a directory, not a regular file\n");
}

}  // namespace
