/*
 * Writes small sprite files, loads them through the ResourceManager and compares the outcome:
 * return value, log messages, faults worded for the file's maker, and the sprite. Malformed files
 * must return -1 and leave no sprite; lenient ones must load with exact pictures and still hand
 * back their faults. The loops over both kinds note the log's length before a load and compare
 * only what was added. Further tests cover repeated labels, the sprite limit, the capacity of a
 * Sprite, the drawn rows of a Frame and the drawing of a sprite without frames.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "Color.h"
#include "Frame.h"
#include "LogManager.h"
#include "Probe.h"
#include "ResourceManager.h"
#include "Sprite.h"
#include "WorldFixture.h"
#include "WorldManager.h"

namespace {

// The expected messages spell out 'bad.spr' themselves, so a new name here has to be put into them
// as well.
const std::string FILE_NAME = "bad.spr";

// The log counts frames from 0, while the words for the file's maker count from 1: a lone bad
// frame is 'frame [0]' here and 'frame 1 of 1' there.
std::string problemWithFrame(int frame) {
    return "ResourceManager::loadSprite(): Problem with frame [" + std::to_string(frame) +
           "] from file 'bad.spr'";
}

// Puts a CR before each newline; a last line without a newline gets none. A case repeated through
// this keeps its expected messages, which shows that the CR is not taken as part of a line.
std::string withCrLf(const std::string& text) {
    std::string result;
    for (char c : text) {
        if (c == '\n') {
            result += '\r';
        }
        result += c;
    }
    return result;
}

// What each fault says to the file's maker, after its line if it has one.
std::vector<std::string> faultWords(const FaultList& faults) {
    // Keeps the order of getFaults(), since the callers compare the order and the number of faults
    // as well as their words.
    std::vector<std::string> words;
    for (const FileFault& fault : faults.getFaults()) {
        words.push_back(FaultList::inOneLine(fault));
    }
    return words;
}

class Sprites : public WorldFixture {
  protected:
    ResourceManager& resources = ResourceManager::getInstance();
};

struct BadFile {
    const char* what;
    std::string content;
    // Exactly the messages the load adds, in order: one too many fails the case just as a missing
    // one does.
    std::vector<std::string> log;
    std::vector<std::string> words = {};  // of each fault, for the file's maker
};

// Each case is checked on both channels, because they differ: the log may need several messages
// for one fault, and some header faults, such as a negative width, are explained only in the words
// for the maker.
TEST_F(Sprites, MalformedFilesFailWithTheirLines) {
    const std::string head = "frames 1\nwidth 3\nheight 1\ncolor red\n";
    const std::string twoRows = "frames 1\nwidth 3\nheight 2\ncolor red\n";
    const BadFile cases[] = {
        {"no frames tag",
         "count 1\nwidth 3\nheight 1\ncolor red\nabc\nend\n",
         {"readLineInt(): Unable to find tag 'frames' on line [1]",
          "ResourceManager::loadSprite(): Unable to get number of frames from 'bad.spr'"},
         {"line 1: expected 'frames' and its value, found 'count 1'"}},
        {"empty file",
         "",
         {"readLineInt(): Unable to find tag 'frames' on line [1]",
          "ResourceManager::loadSprite(): Unable to get number of frames from 'bad.spr'"},
         {"line 1: expected 'frames' and its value, found ''"}},
        {"frames tag alone",
         "frames\nwidth 3\nheight 1\ncolor red\nabc\nend\n",
         {"readLineInt(): Tag 'frames' and string on line [1] are identical",
          "ResourceManager::loadSprite(): Unable to get number of frames from 'bad.spr'"},
         {"line 1: 'frames' has no value"}},
        {"frames tag alone before a CR",
         withCrLf("frames\nwidth 3\nheight 1\ncolor red\nabc\nend\n"),
         {"readLineInt(): Tag 'frames' and string on line [1] are identical",
          "ResourceManager::loadSprite(): Unable to get number of frames from 'bad.spr'"},
         {"line 1: 'frames' has no value"}},
        {"no width tag",
         "frames 1\nheight 1\ncolor red\nabc\nend\n",
         {"readLineInt(): Unable to find tag 'width' on line [2]",
          "ResourceManager::loadSprite(): Unable to get width of frames from 'bad.spr'"},
         {"line 2: expected 'width' and its value, found 'height 1'"}},
        {"width tag alone",
         "frames 1\nwidth\nheight 1\ncolor red\nabc\nend\n",
         {"readLineInt(): Tag 'width' and string on line [2] are identical",
          "ResourceManager::loadSprite(): Unable to get width of frames from 'bad.spr'"},
         {"line 2: 'width' has no value"}},
        {"no height tag",
         "frames 1\nwidth 3\ncolor red\nabc\nend\n",
         {"readLineInt(): Unable to find tag 'height' on line [3]",
          "ResourceManager::loadSprite(): Unable to get height of frames from 'bad.spr'"},
         {"line 3: expected 'height' and its value, found 'color red'"}},
        {"height tag alone",
         "frames 1\nwidth 3\nheight\ncolor red\nabc\nend\n",
         {"readLineInt(): Tag 'height' and string on line [3] are identical",
          "ResourceManager::loadSprite(): Unable to get height of frames from 'bad.spr'"},
         {"line 3: 'height' has no value"}},
        {"negative frame count",
         "frames -2\nwidth 3\nheight 1\ncolor red\nabc\nend\n",
         {"ResourceManager::loadSprite(): Unable to get number of frames from 'bad.spr'"},
         {"line 1: frames -2 is negative"}},
        {"negative width",
         "frames 1\nwidth -3\nheight 1\ncolor red\nabc\nend\n",
         {"ResourceManager::loadSprite(): Unable to get width of frames from 'bad.spr'"},
         {"line 2: width -3 is negative"}},
        {"negative height",
         "frames 1\nwidth 3\nheight -1\ncolor red\nabc\nend\n",
         {"ResourceManager::loadSprite(): Unable to get height of frames from 'bad.spr'"},
         {"line 3: height -1 is negative"}},
        // A header number is digits and nothing else, not what atoi makes of it.
        {"a frame count without digits",
         "frames abc\nwidth 3\nheight 1\ncolor red\nabc\nend\n",
         {"readLineInt(): Value 'abc' on line [1] is not a number",
          "ResourceManager::loadSprite(): Unable to get number of frames from 'bad.spr'"},
         {"line 1: frames 'abc' is not a number"}},
        {"a width with text after its digits",
         "frames 1\nwidth 3junk\nheight 1\ncolor red\nabc\nend\n",
         {"readLineInt(): Value '3junk' on line [2] is not a number",
          "ResourceManager::loadSprite(): Unable to get width of frames from 'bad.spr'"},
         {"line 2: width '3junk' is not a number"}},
        {"a height after two spaces",
         "frames 1\nwidth 3\nheight  1\ncolor red\nabc\nend\n",
         {"readLineInt(): Value ' 1' on line [3] is not a number",
          "ResourceManager::loadSprite(): Unable to get height of frames from 'bad.spr'"},
         {"line 3: height ' 1' is not a number"}},
        {"a lone minus sign",
         "frames -\nwidth 3\nheight 1\ncolor red\nabc\nend\n",
         {"readLineInt(): Value '-' on line [1] is not a number",
          "ResourceManager::loadSprite(): Unable to get number of frames from 'bad.spr'"},
         {"line 1: frames '-' is not a number"}},
        // The first row is taken as the colour line and everything after it
        // is read one line late.
        {"colour line missing",
         "frames 1\nwidth 3\nheight 1\nabc\nend\n",
         {"readLineString(): Unable to find tag 'color' on line [4]",
          "ResourceManager::loadSprite(): Unable to get color from 'bad.spr'",
          "readFrame(): Error on line [6] - End of file reached", problemWithFrame(0)},
         {"line 4: expected 'color' and its value, found 'abc'",
          "the file ends before all the frames it declares are complete"}},
        {"more frames declared, no final newline",
         "frames 2\nwidth 3\nheight 1\ncolor red\nabc\nend",
         {"ResourceManager::loadSprite(): File 'bad.spr' ended prematurely on line [7]"},
         {"the file ends after 1 of its 2 frames"}},
        // The empty read at the end of the file becomes the first row.
        {"more frames declared, final newline",
         "frames 2\nwidth 3\nheight 1\ncolor red\nabc\nend\n",
         {"readFrame(): Error on line [7] - End of file reached", problemWithFrame(1)},
         {"the file ends before all the frames it declares are complete"}},
        {"frame count outside the int range",
         "frames 99999999999\nwidth 3\nheight 1\ncolor red\nabc\nend\n",
         {"readLineInt(): Value '99999999999' on line [1] is out of range",
          "ResourceManager::loadSprite(): Unable to get number of frames from 'bad.spr'"},
         {"line 1: frames '99999999999' is out of range"}},
        {"width outside the int range",
         "frames 1\nwidth 4294967299\nheight 1\ncolor red\nabc\nend\n",
         {"readLineInt(): Value '4294967299' on line [2] is out of range",
          "ResourceManager::loadSprite(): Unable to get width of frames from 'bad.spr'"},
         {"line 2: width '4294967299' is out of range"}},
        // Frames larger than the engine shows are refused before any row is read.
        {"wider than the limit",
         "frames 1\nwidth 100000000\nheight 1\ncolor red\nabc\nend\n",
         {"ResourceManager::loadSprite(): Frames of [100000000 x 1] from 'bad.spr' are larger "
          "than the limit of [1000 x 1000]"},
         {"line 2: frames of 100000000 x 1 are larger than 1000 x 1000"}},
        {"higher than the limit",
         "frames 1\nwidth 3\nheight 1001\ncolor red\nabc\nend\n",
         {"ResourceManager::loadSprite(): Frames of [3 x 1001] from 'bad.spr' are larger than "
          "the limit of [1000 x 1000]"},
         {"line 3: frames of 3 x 1001 are larger than 1000 x 1000"}},
        {"a huge frame count",
         "frames 2000000000\nwidth 3\nheight 1\ncolor red\nabc\nend\n",
         {"readFrame(): Error on line [7] - End of file reached", problemWithFrame(1)},
         {"the file ends before all the frames it declares are complete"}},
        {"end of file inside a frame",
         "frames 1\nwidth 3\nheight 3\ncolor red\nabc\nabc",
         {"readFrame(): Error on line [7] - End of file reached", problemWithFrame(0)},
         {"the file ends before all the frames it declares are complete"}},
        {"row longer than the width",
         twoRows + "abc\nabcd\nend\n",
         {"readFrame(): Error on line [6] - Expected width of [3] but got [4]",
          "readFrame(): Line was 'abcd'", problemWithFrame(0)},
         {"line 6: row 2 of the frame is 4 characters long, more than the width of 3"}},
        {"long row measured without its CR",
         withCrLf(twoRows + "abc\nabcd\nend\n"),
         {"readFrame(): Error on line [6] - Expected width of [3] but got [4]",
          "readFrame(): Line was 'abcd'", problemWithFrame(0)},
         {"line 6: row 2 of the frame is 4 characters long, more than the width of 3"}},
        {"second row of the second frame, height 3",
         "frames 2\nwidth 3\nheight 3\ncolor red\nabc\nabc\nabc\nend\nabc\nabcd\nabc\nend\n",
         {"readFrame(): Error on line [10] - Expected width of [3] but got [4]",
          "readFrame(): Line was 'abcd'", problemWithFrame(1)},
         {"line 10: row 2 of the frame is 4 characters long, more than the width of 3"}},
        {"end line missing",
         head + "abc\nabc\n",
         {"readFrame(): Error on line [6] - Expected 'end', but found 'abc'", problemWithFrame(0)},
         {"line 6: expected 'end' after row 1 of the frame, found 'abc'"}},
        {"width 0",
         "frames 1\nwidth 0\nheight 1\ncolor red\n\nend\n",
         {problemWithFrame(0)},
         {"line 5: frame 1 of 1 has no cell: its width and its height must be above 0"}},
        {"height 0",
         "frames 1\nwidth 3\nheight 0\ncolor red\nend\n",
         {problemWithFrame(0)},
         {"line 5: frame 1 of 1 has no cell: its width and its height must be above 0"}},
        {"rows all empty",
         twoRows + "\n\nend\n",
         {"readFrame(): Line [5] is [0] characters, short of the width of [3]: the rest is "
          "transparent",
          problemWithFrame(0)},
         {"line 5: row 1 of the frame is 0 characters long, less than the width of 3"}},
    };
    // Numbers the labels bad0, bad1 and so on, so that a lookup can't find a sprite that another
    // case left behind.
    int row = 0;
    for (const BadFile& c : cases) {
        // Taken anew on each pass, because the getSprite() that ends a pass logs a miss of its
        // own, which must not count towards the next case.
        const std::size_t logBefore = logMessages().size();
        writeFile(FILE_NAME, c.content);
        const std::string label = "bad" + std::to_string(row++);
        EXPECT_EQ(resources.loadSprite(FILE_NAME, label), -1) << c.what;
        EXPECT_EQ(messagesFrom(logMessages(), logBefore), c.log) << c.what;
        EXPECT_EQ(faultWords(resources.getLoadFaults()), c.words) << c.what;
        // The reason handed back is the first fault: the root of the others.
        EXPECT_EQ(resources.getLoadError(), c.words.empty() ? "" : c.words.front()) << c.what;
        // Nothing may stay under the label, not even a sprite with the frames read before the
        // fault, as in the cases that fail in their second frame.
        EXPECT_EQ(resources.getSprite(label), nullptr) << c.what;
    }

    const std::size_t logBefore = logMessages().size();
    // The last case left its file in place; it has to go for the load to meet a file that does not
    // exist.
    std::filesystem::remove(FILE_NAME);
    EXPECT_EQ(resources.loadSprite(FILE_NAME, "absent"), -1);
    // The log puts the function and the file name before the reason, while getLoadError() below
    // gives the reason alone. It has no line number, as no line was read. The words after the last
    // colon are the usual Unix text for a missing file.
    const std::string missing =
        "ResourceManager::loadSprite(): unable to load file 'bad.spr': cannot be read: No such "
        "file or directory";
    EXPECT_EQ(messagesFrom(logMessages(), logBefore), (std::vector<std::string>{missing}));
    EXPECT_EQ(resources.getLoadError(), "cannot be read: No such file or directory");
}

// The reason is that of the last load alone: a good load clears it, also one
// that logged a fault it could live with. A huge line is cut as in the log.
TEST_F(Sprites, LoadErrorIsThatOfTheLastLoad) {
    writeFile(FILE_NAME,
              "frames 1\nwidth 3\nheight 1\ncolor red\nabc\n" + std::string(5000, 'x') + "\n");
    EXPECT_EQ(resources.loadSprite(FILE_NAME, "long"), -1);
    const std::string error = resources.getLoadError();
    const std::string line = "line 6: ";
    // With position 0, rfind() can match only at the very start, so this asks whether the error
    // begins with the given text.
    EXPECT_EQ(error.rfind(line + "expected 'end' after row 1 of the frame, found 'xxx", 0), 0u)
        << error;
    EXPECT_EQ(error.size(), line.size() + LOG_LINE_LIMIT);

    // 'colour' is not the tag 'color', so the colour can't be read. That is a fault the load
    // survives: it returns 0 and the sprite takes the default colour.
    writeFile(FILE_NAME, "frames 1\nwidth 3\nheight 1\ncolour red\nabc\nend\n");
    EXPECT_EQ(resources.loadSprite(FILE_NAME, "white"), 0);
    EXPECT_TRUE(logged("ResourceManager::loadSprite(): Unable to get color from 'bad.spr'"));
    // Empty although the colour fault was logged just now: the error tells why a load failed, and
    // this one did not. The error of the load before is gone too.
    EXPECT_EQ(resources.getLoadError(), "");
}

struct FaultLines {
    const char* what;
    std::string content;
    std::vector<int> lines;  // of each fault in turn
};

// Each fault is handed back once, on the line it is about: the header line
// for a header, the row for a row, the end line for an end line; the end of
// the file is the file's as a whole (0): a line after the last is none.
TEST_F(Sprites, FaultsNameTheirLines) {
    const std::string head = "frames 2\nwidth 3\nheight 2\ncolor red\n";
    // Some files stop right after a faulty header line. Loading gives up at a bad frame count,
    // width or height, so what is missing after it must not add a second fault. The two size cases
    // need both numbers, yet the fault names only the line of the one over the limit.
    const FaultLines cases[] = {
        {"no frames tag", "width 3\n", {1}},
        {"width out of range", "frames 1\nwidth 99999999999\n", {2}},
        {"height tag alone", "frames 1\nwidth 3\nheight\n", {3}},
        {"width over the limit", "frames 1\nwidth 1001\nheight 1\ncolor red\n", {2}},
        {"height over the limit", "frames 1\nwidth 1\nheight 1001\ncolor red\n", {3}},
        {"row too long in the second frame", head + "abc\nabc\nend\nabc\nabcd\nend\n", {9}},
        {"no end line", head + "abc\nabc\nabc\n", {7}},
        {"end of file in the second frame", head + "abc\nabc\nend\nabc\n", {0}},
        {"ended before the second frame", head + "abc\nabc\nend", {0}},
        {"short row, loads", head + "abc\nab\nend\nabc\nabc\nend\n", {6}},
        {"colour tag alone, loads", "frames 1\nwidth 1\nheight 1\ncolor\nx\nend\n", {4}},
        {"unknown colour, loads", "frames 1\nwidth 1\nheight 1\ncolor pink\nx\nend\n", {4}},
    };
    for (const FaultLines& c : cases) {
        writeFile(FILE_NAME, c.content);
        // The result is not checked, as the last three cases load and the others fail, and both
        // kinds must name their lines. The label can be the same throughout because the manager
        // takes a label more than once.
        resources.loadSprite(FILE_NAME, "lines");
        std::vector<int> lines;
        for (const FileFault& fault : resources.getLoadFaults().getFaults()) {
            lines.push_back(fault.line);
        }
        // Comparing whole lists also catches a fault that is handed back twice or not at all.
        EXPECT_EQ(lines, c.lines) << c.what;
    }
    std::filesystem::remove(FILE_NAME);
    resources.loadSprite(FILE_NAME, "absent");
    // Ends the test if there is no fault, because the next line reads the first element.
    ASSERT_EQ(resources.getLoadFaults().getFaults().size(), 1u);
    EXPECT_EQ(resources.getLoadFaults().getFaults()[0].line, 0) << "the file as a whole";
}

struct GoodFile {
    const char* what;
    std::string content;
    // Width and height are those the header declares; short rows do not shrink them.
    int width;
    int height;
    // The colour as its number: 0 black, 1 red, 4 blue, 6 cyan and 7 white, which is also what a
    // colour that can't be read becomes.
    int color;
    // One string for each frame, its rows joined without line ends and '$' for a transparent cell:
    // the rows 'abc' and 'def' give 'abcdef'.
    std::vector<std::string> frames;
    std::vector<std::string> log;
    std::vector<std::string> words = {};  // of each fault, for the file's maker
};

// Loading with return value 0 does not mean a file without faults: several of these cases expect a
// log message and words for the maker together with a usable sprite.
TEST_F(Sprites, WellFormedFilesAndTheirLenientCorners) {
    // Has to end in a newline, because a case below cuts off the last character to get a final
    // 'end' without one.
    const std::string twoFrames =
        "frames 2\nwidth 3\nheight 2\ncolor cyan\nabc\ndef\nend\nghi\njkl\nend\n";
    // Rows are filled up on the right: with width 3, 'ab' and 'c' become 'ab$' and 'c$$', joined
    // as 'ab$c$$'. Only the first short row of a frame is reported, so the 999 empty rows of the
    // largest frame give one message. The character after a header tag is skipped whatever it is,
    // so 'frames12' reads as 2, and both 'a' and 'b' are loaded. An end line needs only to contain
    // 'end', as 'the end.' shows.
    const GoodFile cases[] = {
        {"two frames", twoFrames, 3, 2, 6, {"abcdef", "ghijkl"}, {}},
        {"CR LF line ends", withCrLf(twoFrames), 3, 2, 6, {"abcdef", "ghijkl"}, {}},
        {"no final newline",
         twoFrames.substr(0, twoFrames.size() - 1),
         3,
         2,
         6,
         {"abcdef", "ghijkl"},
         {}},
        // Cells a short row lacks show nothing, and the rows below stay in
        // place; the first short row of a frame is said.
        {"short rows padded with transparent cells",
         "frames 1\nwidth 3\nheight 2\ncolor red\nab\nc\nend\n",
         3,
         2,
         1,
         {"ab$c$$"},
         {"readFrame(): Line [5] is [2] characters, short of the width of [3]: the rest is "
          "transparent"},
         {"line 5: row 1 of the frame is 2 characters long, less than the width of 3"}},
        {"a row of exactly the width",
         "frames 1\nwidth 4\nheight 1\ncolor red\nabcd\nend\n",
         4,
         1,
         1,
         {"abcd"},
         {}},
        {"a frame as large as the limit",
         "frames 1\nwidth 1000\nheight 1000\ncolor red\n" + std::string(999, '\n') +
             std::string(1000, 'z') + "\nend\n",
         1000,
         1000,
         1,
         {std::string(999 * 1000, '$') + std::string(1000, 'z')},
         {"readFrame(): Line [5] is [0] characters, short of the width of [1000]: the rest is "
          "transparent"},
         {"line 5: row 1 of the frame is 0 characters long, less than the width of 1000"}},
        {"end line with more words",
         "frames 1\nwidth 3\nheight 1\ncolor red\nabc\nthe end.\n",
         3,
         1,
         1,
         {"abc"},
         {}},
        {"frames directly followed by digits loses the first",
         "frames12\nwidth 1\nheight 1\ncolor red\na\nend\nb\nend\n",
         1,
         1,
         1,
         {"a", "b"},
         {}},
        // Loaded, but said to show nothing.
        {"frame count 0",
         "frames 0\nwidth 5\nheight 5\ncolor blue\n",
         5,
         5,
         4,
         {},
         {"ResourceManager::loadSprite(): File 'good.spr' holds no frame"},
         {"line 1: no frame: the frame count is 0"}},
        {"lines after the last end are never read",
         "frames 1\nwidth 1\nheight 1\ncolor black\nx\nend\nwidth -1\n\n",
         1,
         1,
         0,
         {"x"},
         {}},
        {"unknown colour",
         "frames 1\nwidth 1\nheight 1\ncolor pink\nx\nend\n",
         1,
         1,
         7,
         {"x"},
         {"colorStringToNumber: Unable to find string 'pink', setting default color"},
         {"line 4: 'pink' is none of the colours black, red, green, yellow, blue, magenta, cyan "
          "and white"}},
        {"colour with a trailing space",
         "frames 1\nwidth 1\nheight 1\ncolor red \nx\nend\n",
         1,
         1,
         7,
         {"x"},
         {"colorStringToNumber: Unable to find string 'red ', setting default color"},
         {"line 4: 'red ' is none of the colours black, red, green, yellow, blue, magenta, cyan "
          "and white"}},
        {"colour tag alone",
         "frames 1\nwidth 1\nheight 1\ncolor\nx\nend\n",
         1,
         1,
         7,
         {"x"},
         {"readLineString(): Tag 'color' and string on line [4] are identical",
          "ResourceManager::loadSprite(): Unable to get color from 'good.spr'",
          "colorStringToNumber: Unable to find string '__ERROR__', setting default color"},
         {"line 4: 'color' has no value"}},
    };
    int row = 0;
    for (const GoodFile& c : cases) {
        // The log is never emptied between the cases, so only the part from this length on belongs
        // to the load below.
        const std::size_t logBefore = logMessages().size();
        writeFile("good.spr", c.content);
        const std::string label = "good" + std::to_string(row++) + "_spr";
        // A failed load ends the test here, since the rest of the pass works on the loaded sprite.
        ASSERT_EQ(resources.loadSprite("good.spr", label), 0) << c.what;
        EXPECT_EQ(messagesFrom(logMessages(), logBefore), c.log) << c.what;
        // A fault the sprite loads in spite of is handed back all the same.
        EXPECT_EQ(faultWords(resources.getLoadFaults()), c.words) << c.what;
        const Sprite* sprite = resources.getSprite(label);
        // Must stop the test on null, as the checks after it use the pointer.
        ASSERT_NE(sprite, nullptr) << c.what;
        EXPECT_EQ(sprite->getLabel(), label) << c.what;
        EXPECT_EQ(sprite->getWidth(), c.width) << c.what;
        EXPECT_EQ(sprite->getHeight(), c.height) << c.what;
        EXPECT_EQ(sprite->getColor(), c.color) << c.what;
        // Checked before the frames are read: with too few of them, getFrame() would give empty
        // pictures and every comparison in the loop would fail for the same reason.
        ASSERT_EQ(sprite->getFrameCount(), static_cast<int>(c.frames.size())) << c.what;
        for (std::size_t i = 0; i < c.frames.size(); i++) {
            const Frame frame = sprite->getFrame(static_cast<int>(i));
            EXPECT_EQ(frame.getString(), c.frames[i]) << c.what << " frame " << i;
            // A frame has the declared size even if its rows were short, because the missing cells
            // were filled: 'ab$c$$' is the full 6 characters of 3 x 2.
            EXPECT_EQ(frame.getWidth(), c.width) << c.what;
            EXPECT_EQ(frame.getHeight(), c.height) << c.what;
        }
    }
}

TEST_F(Sprites, LookupsByLabelFindTheEarliestAndUnloadingKeepsOrder) {
    writeFile("a.spr", "frames 1\nwidth 1\nheight 1\ncolor red\na\nend\n");
    writeFile("b.spr", "frames 1\nwidth 1\nheight 1\ncolor blue\nb\nend\n");
    // Labels need not be unique. The red 'twin' goes in first and the blue one last, with 'other'
    // between them, so the colour tells which of the two a lookup found.
    ASSERT_EQ(resources.loadSprite("a.spr", "twin"), 0);
    ASSERT_EQ(resources.loadSprite("b.spr", "other"), 0);
    ASSERT_EQ(resources.loadSprite("b.spr", "twin"), 0);
    EXPECT_EQ(resources.getSprite("twin")->getColor(), RED);
    // Removes the earliest 'twin' only. The later one, which no lookup could reach until now,
    // takes its place, and 'other' is untouched.
    EXPECT_EQ(resources.unloadSprite("twin"), 0);
    EXPECT_EQ(resources.getSprite("twin")->getColor(), BLUE);
    EXPECT_EQ(resources.getSprite("other")->getColor(), BLUE);
    EXPECT_EQ(resources.unloadSprite("twin"), 0);
    // No call has missed so far. The empty log is also what lets the comparison below take the
    // whole log without noting its length first.
    EXPECT_TRUE(logMessages().empty());

    EXPECT_EQ(resources.getSprite("twin"), nullptr);
    // Labels are compared with their case: 'other' is loaded, 'Other' is not.
    EXPECT_EQ(resources.getSprite("Other"), nullptr);
    EXPECT_EQ(resources.unloadSprite("twin"), -1);
    // Each miss logs one message under the name of the function that was called, so unloadSprite()
    // does not report a getSprite() miss as well.
    EXPECT_EQ(logMessages(), (std::vector<std::string>{
                                 "ResourceManager::getSprite: Unable to find sprite 'twin'",
                                 "ResourceManager::getSprite: Unable to find sprite 'Other'",
                                 "ResourceManager::unloadSprite: Unable to find sprite 'twin'"}));
    EXPECT_NE(resources.getSprite("other"), nullptr);
}

TEST_F(Sprites, TenThousandSpritesAtMost) {
    writeFile("one.spr", "frames 1\nwidth 1\nheight 1\ncolor red\na\nend\n");
    // One file serves for all, under a new label each time. ASSERT stops at the first failure and
    // names its number, where EXPECT could report thousands.
    for (int i = 0; i < MAX_SPRITES; i++) {
        ASSERT_EQ(resources.loadSprite("one.spr", "s" + std::to_string(i)), 0) << i;
    }
    EXPECT_TRUE(logMessages().empty());
    // The file is not even opened: this one does not exist.
    EXPECT_EQ(resources.loadSprite("missing.spr", "one too many"), -1);
    // Exactly one message, about the limit: had the file been tried first, its absence would be
    // reported here instead.
    EXPECT_EQ(logMessages(),
              (std::vector<std::string>{
                  "ResourceManager::loadSprite(): Unable to add sprite - max limit reached"}));
    // Unloading one makes room again.
    EXPECT_EQ(resources.unloadSprite("s0"), 0);
    EXPECT_EQ(resources.loadSprite("one.spr", "s0"), 0);
    // A sprite from the loop must still be found after 's0' was removed and loaded again.
    EXPECT_NE(resources.getSprite("s9999"), nullptr);
}

TEST_F(Sprites, SpritesHoldAFixedNumberOfFrames) {
    // The 2 is the room for frames and not their number: getFrameCount() starts at 0 and grows
    // with each frame that is accepted.
    Sprite sprite(2);
    EXPECT_EQ(sprite.getWidth(), 0);
    EXPECT_EQ(sprite.getHeight(), 0);
    EXPECT_EQ(sprite.getColor(), WHITE);
    EXPECT_EQ(sprite.getLabel(), "__unlabeled__");
    EXPECT_EQ(sprite.getFrameCount(), 0);
    EXPECT_EQ(sprite.addFrame(Frame(1, 1, "a")), 0);
    EXPECT_EQ(sprite.addFrame(Frame(1, 1, "b")), 0);
    // Set before the frame that is one too many, so that the message about it names 'full_spr';
    // the sprite without a label further down shows the default name.
    sprite.setLabel("full_spr");
    EXPECT_EQ(sprite.addFrame(Frame(1, 1, "c")), -1);
    // The refused frame changes nothing: the count stays at 2 and frame 1 is still 'b'.
    EXPECT_EQ(sprite.getFrameCount(), 2);
    EXPECT_EQ(sprite.getFrame(1).getString(), "b");
    // Two frames have the numbers 0 and 1, so 2 is the first past the end. A number outside the
    // range, on either side, gives a frame with empty text and a log message, and the caller gets
    // no other sign.
    EXPECT_EQ(sprite.getFrame(2).getString(), "");
    EXPECT_EQ(sprite.getFrame(-1).getString(), "");

    // Room for no frame is allowed, and such a sprite is full from the start: its first addFrame()
    // already fails.
    Sprite empty(0);
    EXPECT_EQ(empty.addFrame(Frame(1, 1, "a")), -1);
    EXPECT_EQ(logMessages(),
              (std::vector<std::string>{
                  "Sprite::addFrame(): Unable to add frame to sprite 'full_spr' because it's full",
                  "Sprite::getFrame(): frame number [2] out of range. Current frame count: 2",
                  "Sprite::getFrame(): frame number [-1] out of range. Current frame count: 2",
                  "Sprite::addFrame(): Unable to add frame to sprite '__unlabeled__' because "
                  "it's full"}));
}

// The rows of a frame that draw something, for pictures shown without the
// transparent rows around them.
TEST(FrameRows, FirstAndLastDrawnRowsSkipWhollyTransparentRows) {
    // The rows count from 0, and -1 for both means that no row draws anything. Frames are built
    // directly from text here, so the test needs neither a file nor the world.
    struct Case {
        int width;
        int height;
        const char* text;
        int first;
        int last;
    };
    // The row of a character is its index divided by the width: '*' has index 3 in '$$$*$$', which
    // is row 1 at width 2. With width 1, 'a$$b' runs from row 0 to row 3, so transparent rows
    // between drawn ones stay inside the range. The empty text has none of the 6 cells that 3 x 2
    // promises, and must give -1 like a wholly transparent frame.
    const Case cases[] = {
        {3, 1, "<o>", 0, 0},
        {3, 3, "$$$/V\\$$$", 1, 1},
        {2, 3, "$$$*$$", 1, 1},
        // A space is drawn: only the transparent character is nothing.
        {2, 3, " $$$$$", 0, 0},
        {3, 2, "$$$$$$", -1, -1},
        {3, 2, "", -1, -1},  // a frame that failed to load
        {1, 4, "a$$b", 0, 3},
    };
    for (const Case& tried : cases) {
        const Frame frame(tried.width, tried.height, tried.text);
        EXPECT_EQ(frame.getFirstDrawnRow(), tried.first) << tried.text;
        EXPECT_EQ(frame.getLastDrawnRow(), tried.last) << tried.text;
    }
}

TEST_F(Sprites, AnObjectWithAFramelessSpriteComplainsEveryFrame) {
    // A frame count of 0 loads, so the object gets a real sprite in which even frame number 0 is
    // out of range.
    writeFile("none.spr", "frames 0\nwidth 3\nheight 3\ncolor red\n");
    ASSERT_EQ(resources.loadSprite("none.spr", "none_spr"), 0);
    Probe* p = new Probe("p", nullptr);
    p->setSprite(resources.getSprite("none_spr"), true);
    p->setPosition(Position(10, 10));
    // Two frames bring the same pair of messages twice: getFrame() refuses number 0 and gives an
    // empty frame, which drawFrame() then refuses to draw. Neither remembers having complained, so
    // the log grows by two messages for each frame drawn.
    frame(2);
    const std::string outOfRange =
        "Sprite::getFrame(): frame number [0] out of range. Current frame count: 0";
    const std::string empty = "GraphicsManager::drawFrame(): Can't draw empty frame";
    // The first message comes from the load and not from drawing, and appears once.
    EXPECT_EQ(logMessages(), (std::vector<std::string>{
                                 "ResourceManager::loadSprite(): File 'none.spr' holds no frame",
                                 outOfRange, empty, outOfRange, empty}));
}

}  // namespace
