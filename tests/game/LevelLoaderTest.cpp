/*
 * Writes small level files, loads them through the LevelManager singleton and checks the world,
 * log and notices that result. The usual path is that SetUp registers the levels and scores, the
 * test writes its file, loadLevel builds the objects, and the helpers of LevelLoader read back
 * positions, types and loader messages. Parameterised fixtures derived from LevelLoader run tables
 * of valid layouts, screen widths and files that must be refused. A file has to be written before
 * the load that reads it, and expected lists are compared whole, so their order counts as much as
 * their content.
 */
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Color.h"
#include "GameFixture.h"
#include "ObjectList.h"
#include "ViewObject.h"
#include "WorldManager.h"
#include "common/Notices.h"
#include "levels/LevelDescription.h"
#include "levels/LevelManager.h"
#include "levels/LevelReader.h"

namespace {

// Level files made by each test, levels registered and sprites loaded; the
// level list and the world are fresh for every test.
class LevelLoader : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        loadGameSprites();
        registerGameLevels();
        // The two scores differ so that a high-score test can tell whose entry was looked up: 4200
        // belongs to level1, at index 0, and 17 to level2, at index 1.
        startScores("level1:4200\r\nlevel2:17\r\n");
    }

    static LevelManager& levels() { return LevelManager::getInstance(); }

    // Keeps the order objectsOfType gives, so a test comparing the whole vector also checks the
    // order of creation. A type with no object in the world gives an empty vector.
    std::vector<Position> positionsOf(const std::string& type) const {
        std::vector<Position> positions;
        for (Object* object : objectsOfType(type)) {
            positions.push_back(object->getPosition());
        }
        return positions;
    }

    // Every object's type, in world order.
    static std::vector<std::string> worldTypes() {
        const ObjectList all = WorldManager::getInstance().getAllObjects();
        std::vector<std::string> types;
        for (int i = 0; i < all.getCount(); i++) {
            types.push_back(all.getObject(i)->getType());
        }
        return types;
    }

    // The log lines the loader and the level list write.
    std::vector<std::string> loaderMessages() const {
        std::vector<std::string> found;
        for (const std::string& message : logMessages()) {
            // With a start position of 0, rfind can match only at the beginning, so this is a
            // prefix test and a line that merely mentions one of these names further on is left
            // out. A loader function that logs under a new prefix must be added here, or the tests
            // that compare the whole list will not see its lines.
            if (message.rfind("readUntil(", 0) == 0 || message.rfind("loadLine(", 0) == 0 ||
                message.rfind("readLevel(", 0) == 0 || message.rfind("LevelManager::", 0) == 0) {
                found.push_back(message);
            }
        }
        return found;
    }

    Position levelEndPosition() const {
        const std::vector<Position> ends = positionsOf("LevelEnd");
        // EXPECT rather than ASSERT, because a fatal assertion needs a function returning void.
        // The (-1, -1) below keeps an empty list from being indexed and makes the caller's own
        // comparison fail too.
        EXPECT_EQ(ends.size(), 1u);
        return ends.empty() ? Position(-1, -1) : ends[0];
    }
};

// One valid file and all that loading it should leave behind. The name becomes part of the test's
// name, so it must be unique in the table and made of letters and digits.
struct LayoutCase {
    const char* name;
    const char* file;
    std::vector<Position> enemies;  // the basic enemies, in creation order
    // The first free column after the last segment plus 180. With no segment that is 100 + 180 =
    // 280; a single 'e|' row takes column 100, leaves 101 free and gives 281.
    int levelEndX;
    // The complete result expected of loaderMessages(); an empty list asserts that the load logged
    // none of those lines.
    std::vector<std::string> messages;
};

const char* const NO_BAR = "loadLine(): Warning: Did not find '|' character on line";

// Rows start at y 4 and go down, and a segment starts just after the widest row of the one before.
// In SecondSegmentStartsAtTheWidestRow the rows are 1 and 2 wide, so the second segment starts at
// 102 and ends before 103: 103 + 180 = 283. Lines starting with '#' are skipped between tags, but
// inside a segment '#' is an unknown character that takes up a column. A final 'eof' without a
// line feed still loads, at the price of one log line.
const LayoutCase LAYOUTS[] = {
    {"NoSegments", "sof\neof\n", {}, 280, {}},
    {"SecondSegmentStartsAtTheWidestRow",
     "sof\nstart\ne|\nee|\nend\nstart\ne|\nend\neof\n",
     {Position(100, 4), Position(100, 5), Position(101, 5), Position(102, 4)},
     283,
     {}},
    {"WidestRowMayComeFirst",
     "sof\nstart\neee|\ne|\nend\nstart\ne|\nend\neof\n",
     {Position(100, 4), Position(101, 4), Position(102, 4), Position(100, 5), Position(103, 4)},
     284,
     {}},
    {"SpaceAdvancesTheColumn",
     "sof\nstart\ne e|\nend\neof\n",
     {Position(100, 4), Position(102, 4)},
     283,
     {}},
    {"EmptySegmentKeepsTheColumn",
     "sof\nstart\nend\nstart\ne|\nend\neof\n",
     {Position(100, 4)},
     281,
     {}},
    {"BarInTheFirstColumn",
     "sof\nstart\n|\nend\nstart\ne|\nend\neof\n",
     {Position(100, 4)},
     281,
     {}},
    {"RestOfTheRowAfterTheBarIsIgnored",
     "sof\nstart\ne|e?x\nend\neof\n",
     {Position(100, 4)},
     281,
     {}},
    {"CommentsBetweenTagsAndTextAfterEof",
     "# title\nsof\n# one\nstart\ne|\nend\n# two\n#\neof\nnot read\n",
     {Position(100, 4)},
     281,
     {}},
    {"TagsAnywhereInTheLine",
     "-- sof --\nsegment start here\n e|\nthe end\nthis is eof\n",
     {Position(101, 4)},
     282,
     {}},
    {"RowContainingEndClosesTheSegment",
     "sof\nstart\ne|\nblend\neof\n",
     {Position(100, 4)},
     281,
     {}},
    {"CarriageReturnsBeforeLineFeeds",
     "sof\r\nstart\r\ne|\r\nee|\r\nend\r\neof\r\n",
     {Position(100, 4), Position(100, 5), Position(101, 5)},
     282,
     {}},
    {"RowWithoutBarCountsItsLength",
     "sof\nstart\nee\nend\neof\n",
     {Position(100, 4), Position(101, 4)},
     282,
     {NO_BAR}},
    {"EmptyLineInsideASegmentIsARow",
     "sof\nstart\ne|\n\n e|\nend\neof\n",
     {Position(100, 4), Position(101, 6)},
     282,
     {NO_BAR}},
    {"UnknownCharactersAdvanceTheColumn",
     "sof\nstart\ne#Z e|\nend\neof\n",
     {Position(100, 4), Position(104, 4)},
     285,
     {"loadLine(): Character '#' not recognized", "loadLine(): Character 'Z' not recognized"}},
    {"EofWithoutLineFeed",
     "sof\nstart\ne|\nend\neof",
     {Position(100, 4)},
     281,
     {"readUntil(): Hit end of file while looking for 'start'"}},
};

// Adds the table parameter to the LevelLoader fixture, so each layout gets its own fresh world and
// its own result in the test report.
class LevelLayout : public LevelLoader, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LevelLayout, PlacesEnemiesAndTheLevelEnd) {
    const LayoutCase& layout = GetParam();
    writeLevel("level1", layout.file);
    // Stops here on failure, since the checks below would otherwise report a missing world instead
    // of the refused file.
    ASSERT_EQ(levels().loadLevel(0), 0);
    EXPECT_EQ(positionsOf("Basic Enemy"), layout.enemies);
    EXPECT_EQ(levelEndPosition(), Position(layout.levelEndX, 12));
    EXPECT_EQ(loaderMessages(), layout.messages);
}

INSTANTIATE_TEST_SUITE_P(Files, LevelLayout, ::testing::ValuesIn(LAYOUTS),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                             // The test framework accepts only letters, digits and underscores
                             // here, and no duplicates.
                             return std::string(info.param.name);
                         });

TEST_F(LevelLoader, EveryRowCharacterMakesItsObject) {
    // The leading space puts 'e' at column 101 rather than 100, so the test also shows that the
    // letters count from their place in the row. The row is nine columns wide, 100 to 108, which
    // puts the level end at 109 + 180 = 289.
    writeLevel("level1", "sof\nstart\n espbdxft|\nend\neof\n");
    ASSERT_EQ(levels().loadLevel(0), 0);
    // Follows the letters of the row from 'e' to 'f', with the column each one stands in. The 't'
    // at column 108 is checked apart, because its object does not stay where the file puts it.
    const struct {
        const char* type;
        int column;
    } kinds[] = {{"Basic Enemy", 101},   {"Shooting Enemy", 102}, {"Spread Enemy", 103},
                 {"Bomb Enemy", 104},    {"Shotgun Enemy", 105},  {"Pinwheel Enemy", 106},
                 {"Follower Enemy", 107}};
    for (const auto& kind : kinds) {
        // Names the kind in any failure below, which would otherwise show only the same line for
        // each turn of the loop.
        SCOPED_TRACE(kind.type);
        const std::vector<Object*> placed = objectsOfType(kind.type);
        ASSERT_EQ(placed.size(), 1u);
        const Position at = placed[0]->getPosition();
        EXPECT_EQ(at.getX(), kind.column);
        // The follower picks its own row from the side it was placed on.
        if (std::string(kind.type) != "Follower Enemy") {
            EXPECT_EQ(at.getY(), 4);
        }
        // Dormant until it comes into the world.
        EXPECT_FALSE(placed[0]->getVisible());
        EXPECT_EQ(placed[0]->getSolidness(), INTANGIBLE);
    }
    // The tutorial places itself in the middle of the row under the floor.
    EXPECT_EQ(positionsOf("Tutorial"), std::vector<Position>{Position(40, 21)});
    EXPECT_EQ(levelEndPosition(), Position(289, 12));
    EXPECT_EQ(loaderMessages(), std::vector<std::string>{});
}

TEST_F(LevelLoader, BuildsTheFixedPartAfterTheFileInOrder) {
    // Starts from no current level, so the index 0 read after the load must have been set by the
    // load itself.
    levels().setCurrentLevel(-1);
    writeLevel("level1", "sof\nstart\ne|\nend\neof\n");
    ASSERT_EQ(levels().loadLevel(0), 0);
    EXPECT_EQ(levels().getCurrentLevel(), 0);

    EXPECT_EQ(countOfType("Tank"), 1);
    EXPECT_EQ(countOfType("Tank Treads"), 1);
    std::vector<int> wallRows;
    for (const Position& at : positionsOf("Wall")) {
        wallRows.push_back(at.getY());
    }
    // The upper wall is on row 2 and the floor on row 20; the file's first row, at y 4, lies
    // between them.
    EXPECT_EQ(wallRows, (std::vector<int>{2, 20}));
    EXPECT_EQ(positionsOf("Background Skyline"),
              (std::vector<Position>{Position(40, 12), Position(120, 12)}));
    EXPECT_EQ(countOfType("Progress Bar"), 1);
    EXPECT_EQ(countOfType("Progress Bar Icon"), 1);
    EXPECT_EQ(countOfType("Background"), 3);
    EXPECT_EQ(levelEndPosition(), Position(281, 12));

    // The display is found by its label and checked for null before use. Its value has to be
    // level1's entry from SetUp.
    ViewObject* best = counter("High Score:");
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->getValue(), 4200);
    EXPECT_EQ(best->getPosition(), Position(66, 23));
    EXPECT_FALSE(best->getBorder());
    EXPECT_EQ(best->getColor(), WHITE);

    // The file's enemies come before the tank, the tank before its treads,
    // and the fixed objects in the order the level is assembled.
    const std::vector<std::string> types = worldTypes();
    // Gives the index of the first object of a type, or the size of the list when there is none. A
    // missing type therefore fails the comparison with its successor; LevelEnd has no successor,
    // but its presence is already checked above.
    const auto firstOf = [&types](const std::string& type) {
        return std::find(types.begin(), types.end(), type) - types.begin();
    };
    const std::vector<std::string> order = {"Basic Enemy",
                                            "Tank",
                                            "Tank Treads",
                                            "Wall",
                                            "Background Skyline",
                                            "Progress Bar",
                                            "Progress Bar Icon",
                                            "Background",
                                            "LevelEnd"};
    // Compares neighbours only, which is enough to fix the whole order. Types with several
    // objects, such as the two walls, are judged by their first.
    for (std::size_t i = 1; i < order.size(); i++) {
        EXPECT_LT(firstOf(order[i - 1]), firstOf(order[i])) << order[i - 1] << " / " << order[i];
    }
    const std::vector<Object*> views = objectsOfType("ViewObject");
    EXPECT_EQ(views.back(), best) << "the high-score display is created last";
}

TEST_F(LevelLoader, ShowsTheHighScoreOfTheLevelLoaded) {
    writeLevel("level2", "sof\neof\n");
    // Loads by name instead of index. The name has to resolve to index 1, and the score shown has
    // to be 17, not the 4200 of level1.
    ASSERT_EQ(levels().loadLevel(std::string("level2")), 0);
    EXPECT_EQ(levels().getCurrentLevel(), 1);
    ASSERT_NE(counter("High Score:"), nullptr);
    EXPECT_EQ(counter("High Score:")->getValue(), 17);
}

// A screen width and the column where the first segment must then start: the larger of 100 and the
// width. Widths 80 and 100 both give 100, while 101 gives 101, so the table covers both sides of
// the change.
struct WidthCase {
    int width;
    int firstColumn;
};

class WideTerminal : public LevelLoader, public ::testing::WithParamInterface<WidthCase> {};

// Everything the file places must start off the screen, however wide it is.
TEST_P(WideTerminal, ShiftsTheWholeLevelPastTheRightEdge) {
    const WidthCase wide = GetParam();
    // Boundary and view are both set before the load, because the starting column is worked out
    // while the level is built. The height stays as usual, since only the width is under test.
    const Box screen(Position(0, 0), wide.width, HEIGHT);
    WorldManager::getInstance().setBoundary(screen);
    WorldManager::getInstance().setView(screen);
    writeLevel("level1", "sof\nstart\ne|\nee|\nend\nstart\ne|\nend\neof\n");
    writeLevel("level2", "sof\neof\n");
    const int c = wide.firstColumn;

    ASSERT_EQ(levels().loadLevel(0), 0);
    EXPECT_EQ(positionsOf("Basic Enemy"),
              (std::vector<Position>{Position(c, 4), Position(c, 5), Position(c + 1, 5),
                                     Position(c + 2, 4)}));
    // The first segment is two columns wide and the second one, so c + 3 is the first free column.
    // For width 160 that gives 163 + 180 = 343.
    EXPECT_EQ(levelEndPosition().getX(), c + 3 + 180);

    // Loading again on the same wide screen shows that the shift also applies to a level with no
    // segments, where the end stands 180 past the first column.
    ASSERT_EQ(levels().loadLevel(1), 0);
    EXPECT_EQ(levelEndPosition().getX(), c + 180);
}

INSTANTIATE_TEST_SUITE_P(Widths, WideTerminal,
                         ::testing::Values(WidthCase{80, 100}, WidthCase{100, 100},
                                           WidthCase{101, 101}, WidthCase{160, 160}),
                         [](const ::testing::TestParamInfo<WidthCase>& info) {
                             return "Width" + std::to_string(info.param.width);
                         });

// A file that must be refused, with the full list of loader messages in the order they are logged.
// The reader's own complaint, if it has one, comes before the summary from loadLevel.
struct FailureCase {
    const char* name;
    std::optional<std::string> file;  // none: no file at all
    std::vector<std::string> messages;
};

// A level of one row of that many basic enemies.
std::string rowOfEnemies(int count) {
    // A count of 3 gives the single row 'eee|', filling columns 100 to 102. One row keeps the
    // pieces clear of the floor, so no floor warning joins the expected messages.
    return "sof\nstart\n" + std::string(count, 'e') + "|\nend\neof\n";
}

// The level's fixed objects and the room kept for its play, with the world's
// capacity: the most basic enemies a level may place.
const int MOST_ENEMIES = MAX_OBJECTS - 17 - GameScreens::PLAY_ROOM;

// These strings are defined above FAILURES because the table copies them while it is initialised,
// and globals in one source file are initialised in the order they are written.
const std::string START_TAG =
    "LevelManager::loadLevel(): Unable to find file start tag in level 'level1'";
const std::string SEGMENT_TAG =
    "LevelManager::loadLevel(): Unable to find segment start tag in level 'level1'";
const std::string END_TAG =
    "LevelManager::loadLevel(): Unable to find segment end tag in level 'level1'";
const std::string TOO_MANY =
    "LevelManager::loadLevel(): Too many objects for the world in level 'level1'";
// The player's notice is the same for each refused file and points to the log, where the reason
// is.
const std::string NOTICE = "Level 'level1' could not be loaded: see tarnwick.log";

// Where a line feed is missing matters: 'end' or a row as the last text is not taken as a line, so
// the segment stays open and the load fails. A blank line is refused between segments although it
// counts as a row inside one. The two size limits also differ: one enemy above MOST_ENEMIES is
// read in full and then found not to fit, while MAX_OBJECTS + 1 enemies stop the reading itself.
const FailureCase FAILURES[] = {
    {"MissingFile",
     std::nullopt,
     {"LevelManager::loadLevel(): Unable to open level 'level1': cannot be read: No such file or "
      "directory"}},
    {"EmptyFile", "", {"readUntil(): Hit end of file while looking for 'sof'", START_TAG}},
    {"TextBeforeSof",
     "level one\nsof\neof\n",
     {"readUntil(): Expected 'sof', but found 'level one' first instead", START_TAG}},
    {"SofOnlyInAComment",
     "# sof\n",
     {"readUntil(): Hit end of file while looking for 'sof'", START_TAG}},
    {"EofBeforeSof", "eof\n", {START_TAG}},
    {"RowBeforeAnySegment",
     "sof\ne|\neof\n",
     {"readUntil(): Expected 'start', but found 'e|' first instead", SEGMENT_TAG}},
    {"BlankLineBetweenSegments",
     "sof\nstart\ne|\nend\n\nstart\nee|\nend\neof\n",
     {"readUntil(): Expected 'start', but found '' first instead", SEGMENT_TAG}},
    {"NoEofTag",
     "sof\nstart\ne|\nend\n",
     {"readUntil(): Hit end of file while looking for 'start'", SEGMENT_TAG}},
    // The rows before the fault are read (and their messages logged) but
    // nothing is built from them.
    {"MissingEndTag",
     "sof\nstart\nZ|\nee\n",
     {"loadLine(): Character 'Z' not recognized", NO_BAR, END_TAG}},
    {"EndTagWithoutLineFeed", "sof\nstart\ne|\nend", {END_TAG}},
    {"LastRowWithoutLineFeed", "sof\nstart\ne|\nee|", {END_TAG}},
    // The objects a level builds after the file's would not fit: no tank.
    {"OneEnemyTooMany",
     rowOfEnemies(MOST_ENEMIES + 1),
     {"LevelManager::loadLevel(): Level 'level1' needs room for [5001] objects, the world "
      "holds [5000]",
      TOO_MANY}},
    // Reading stops where no level could fit any more.
    {"MoreEnemiesThanTheWorldHolds",
     rowOfEnemies(MAX_OBJECTS + 1),
     {"readLevel(): Level 'level1' places more than [5000] objects, more than the world holds",
      TOO_MANY}},
    {"TooManyInManyRows",
     "sof\nstart\n" +
         [] {
             std::string rows;
             // 3000 rows of two make 6000 pieces, past the 5000 the world holds. The 17th row lies
             // at y 4 + 16 = 20, on the floor, long before that limit, so the floor warning comes
             // first; it is expected once, however many rows follow.
             for (int row = 0; row < 3000; row++) {
                 rows += "ee|\n";
             }
             return rows;
         }() +
         "end\neof\n",
     {"loadLine(): A piece on row [20], where nothing plays: the floor is row [20]",
      "readLevel(): Level 'level1' places more than [5000] objects, more than the world holds",
      TOO_MANY}},
};

class LevelFailure : public LevelLoader, public ::testing::WithParamInterface<FailureCase> {};

// The player picks the level on the menu; a file that cannot be played
// changes nothing but the log and a notice, and the menu goes on working.
TEST_P(LevelFailure, LeavesTheMenuWorkingWithANotice) {
    const FailureCase& failure = GetParam();
    // An empty optional leaves the file out altogether, which is a different case from a file with
    // no bytes in it.
    if (failure.file) {
        writeLevel("level1", *failure.file);
    }
    // A valid second level is needed for the last step, where the same menu must still be able to
    // start a game.
    writeLevel("level2", "sof\neof\n");
    levels().loadMenu();
    // These pointers are kept to show that the menu object itself survives the failed load. They
    // must not be used after the second key, when the menu is gone.
    const std::vector<Object*> menu = objectsOfType("Menu");
    ASSERT_EQ(menu.size(), 1u);

    frameWithKey('1');
    EXPECT_EQ(loaderMessages(), failure.messages);
    EXPECT_EQ(WorldManager::getInstance().getAllObjects().getCount(), 1);
    EXPECT_EQ(objectsOfType("Menu"), menu) << "the same menu, nothing else";
    EXPECT_EQ(levels().getCurrentLevel(), -1) << "a failed load is not the level being played";
    EXPECT_EQ(Notices::getInstance().getLines(), std::vector<std::string>{NOTICE});

    // The menu's key '2' stands for index 1. A successful load replaces the menu, so the world
    // then has a tank and no menu.
    frameWithKey('2');
    EXPECT_EQ(levels().getCurrentLevel(), 1);
    EXPECT_EQ(countOfType("Menu"), 0);
    EXPECT_EQ(countOfType("Tank"), 1);
}

INSTANTIATE_TEST_SUITE_P(Files, LevelFailure, ::testing::ValuesIn(FAILURES),
                         [](const ::testing::TestParamInfo<FailureCase>& info) {
                             return std::string(info.param.name);
                         });

// A directory where the file should be is refused before it is read.
TEST_F(LevelLoader, UnreadableFileIsAFailureToo) {
    std::filesystem::create_directories("levels/level1.lvl");
    levels().loadMenu();
    EXPECT_EQ(levels().loadLevel(0), -1);
    EXPECT_EQ(loaderMessages(), (std::vector<std::string>{
                                    "LevelManager::loadLevel(): Unable to open level 'level1': is "
                                    "a directory, not a regular file"}));
    // The menu is still the whole world: the load was given up before anything was removed or
    // built.
    EXPECT_EQ(worldTypes(), std::vector<std::string>{"Menu"});
    EXPECT_EQ(Notices::getInstance().getLines(), std::vector<std::string>{NOTICE});
}

// The room left for a level's pieces is what the world holds less what a real
// build makes around them and the room kept for play.
TEST_F(LevelLoader, CountsTheObjectsItBuilds) {
    writeLevel("level1", "sof\nstart\n espbdxft|\ntt|\nend\neof\n");
    LevelDescription level;
    // The file is read here with the room and floor the game's screens give, only to learn how
    // many pieces it holds. The load below then builds the same file for real.
    const int room = GameScreens().getRoomForPieces();
    ASSERT_EQ(
        LevelReader().readFile("levels/level1.lvl", "level1",
                               {LEVEL_FIRST_COLUMN, room, GameScreens().getFloorRow()}, level),
        LevelFault::NONE);
    ASSERT_EQ(levels().loadLevel(0), 0);
    // The file holds 8 + 2 = 10 pieces. Subtracting them leaves the surrounding objects only if
    // each piece makes exactly one object, so a piece that began to make two would fail the check
    // below.
    const int aroundThePieces = WorldManager::getInstance().getAllObjects().getCount() -
                                static_cast<int>(level.pieces.size());
    EXPECT_EQ(room, MAX_OBJECTS - aroundThePieces - GameScreens::PLAY_ROOM);
}

TEST_F(LevelLoader, LargestLevelThatFitsIsBuiltWhole) {
    writeLevel("level1", rowOfEnemies(MOST_ENEMIES));
    ASSERT_EQ(levels().loadLevel(0), 0);
    EXPECT_EQ(countOfType("Basic Enemy"), MOST_ENEMIES);
    EXPECT_EQ(countOfType("Tank"), 1);
    EXPECT_EQ(countOfType("LevelEnd"), 1);
    ASSERT_NE(counter("High Score:"), nullptr);
    // Adding the enemies to the 17 fixed objects has to come to exactly this total. A change in
    // what a level builds around its pieces therefore needs the 17 in MOST_ENEMIES changed as
    // well.
    EXPECT_EQ(WorldManager::getInstance().getAllObjects().getCount(),
              MAX_OBJECTS - GameScreens::PLAY_ROOM);
}

// The notice stays while the file is bad and goes once the level loads.
TEST_F(LevelLoader, NoticeGoesWhenTheLevelLoadsAgain) {
    levels().loadMenu();
    // No file has been written yet, so both loads fail for the same reason, and the second must
    // not add a second notice.
    EXPECT_EQ(levels().loadLevel(0), -1);
    EXPECT_EQ(levels().loadLevel(0), -1);
    EXPECT_EQ(Notices::getInstance().getLines(), std::vector<std::string>{NOTICE}) << "posted once";
    writeLevel("level1", "sof\neof\n");
    EXPECT_EQ(levels().loadLevel(0), 0);
    EXPECT_TRUE(Notices::getInstance().getLines().empty());
}

TEST_F(LevelLoader, LevelNotInTheListLeavesTheScreenAsItWas) {
    levels().loadMenu();
    EXPECT_EQ(levels().loadLevel(6), -1);
    EXPECT_EQ(levels().loadLevel(-1), -1);
    // The one call accounts for the last three messages: the lookup fails, the name is reported,
    // and its -1 is passed on to the load by index, which refuses it too.
    EXPECT_EQ(levels().loadLevel(std::string("level9")), -1);
    EXPECT_EQ(loaderMessages(),
              (std::vector<std::string>{
                  "LevelManager::loadLevel(): Level index [6] is out of range [0, 6]",
                  "LevelManager::loadLevel(): Level index [-1] is out of range [0, 6]",
                  "LevelManager::findLevel(): Unable to find level 'level9'",
                  "LevelManager::loadLevel(): Level 'level9' was not added and couldn't be loaded",
                  "LevelManager::loadLevel(): Level index [-1] is out of range [0, 6]"}));
    EXPECT_EQ(worldTypes(), std::vector<std::string>{"Menu"});
    EXPECT_EQ(levels().getCurrentLevel(), -1);
}

TEST_F(LevelLoader, ReadsLevelsFromTheDataDirectory) {
    // The two files differ on purpose: the one in the working directory has no enemies, so a
    // single enemy at (100, 4) can only come from the data directory.
    writeLevel("level1", "sof\neof\n");
    writeFile("share/tarnwick/levels/level1.lvl", "sof\nstart\ne|\nend\neof\n");
    levels().setDataDirectory("share/tarnwick");
    ASSERT_EQ(levels().loadLevel(0), 0);
    EXPECT_EQ(positionsOf("Basic Enemy"), std::vector<Position>{Position(100, 4)})
        << "the level of the data directory, not the one in the working directory";
}

// A level added with its own file is read from it, wherever it is, and the
// file stays with its level when the list changes.
TEST_F(LevelLoader, ALevelAddedWithAFileIsReadFromIt) {
    LevelManager& list = levels();
    // Empties the list that SetUp filled, so the indices below start again from 0.
    list.startUp();
    writeFile("elsewhere/mine.lvl", "sof\nstart\ne|\nend\neof\n");
    list.addLevel("first");
    list.addLevel("mine", "elsewhere/mine.lvl");
    EXPECT_EQ(list.getLevelFile(0), "levels/first.lvl");
    EXPECT_EQ(list.getLevelFile(1), "elsewhere/mine.lvl");
    EXPECT_EQ(list.getLevelFile(2), "__out_of_range__");
    // Moves 'mine' from slot 1 to slot 0, and its file must move along. Adding 'third' then reuses
    // slot 1, which must go back to the default path made from the level's name.
    list.removeLevel("first");
    EXPECT_EQ(list.getLevelFile(0), "elsewhere/mine.lvl");
    list.addLevel("third");
    EXPECT_EQ(list.getLevelFile(1), "levels/third.lvl") << "a slot freed keeps no file";
    ASSERT_EQ(list.loadLevel(0), 0);
    EXPECT_EQ(positionsOf("Basic Enemy"), std::vector<Position>{Position(100, 4)});
}

TEST_F(LevelLoader, MenuAndEmptyLevelReplaceTheWorld) {
    // Starts with a played level holding an enemy and a level end, so their absence later shows
    // that the old world was really cleared.
    writeLevel("level1", "sof\nstart\ne|\nend\neof\n");
    ASSERT_EQ(levels().loadLevel(0), 0);

    EXPECT_EQ(levels().loadMenu(), 0);
    EXPECT_EQ(worldTypes(), std::vector<std::string>{"Menu"});
    EXPECT_EQ(levels().getCurrentLevel(), -1);

    // The empty level has the tank, its treads and both walls, but no level end, so nothing in it
    // marks a finish.
    levels().loadEmptyLevel();
    EXPECT_EQ(countOfType("Menu"), 0);
    EXPECT_EQ(countOfType("Tank"), 1);
    EXPECT_EQ(countOfType("Tank Treads"), 1);
    EXPECT_EQ(countOfType("Wall"), 2);
    EXPECT_EQ(countOfType("LevelEnd"), 0);
    EXPECT_EQ(countOfType("Basic Enemy"), 0);
}

TEST_F(LevelLoader, LevelListKeepsOrderAndCapacity) {
    LevelManager& list = levels();
    list.startUp();
    // Fills the list exactly, l0 to l19, so the next level added must be refused with a log line
    // and leave the count and the last name as they were.
    for (int i = 0; i < MAX_LEVELS; i++) {
        list.addLevel("l" + std::to_string(i));
    }
    list.addLevel("extra");
    EXPECT_EQ(list.getLevelCount(), MAX_LEVELS);
    EXPECT_TRUE(logged("LevelManager::addLevel(): Unable to add level 'extra'. Max limit reached"));
    EXPECT_EQ(list.getLevelName(MAX_LEVELS - 1), "l19");

    list.startUp();
    list.addLevel("a");
    list.addLevel("b");
    list.addLevel("c");
    list.addLevel("b");
    EXPECT_EQ(list.findLevel("b"), 1) << "duplicates: the first is found";
    // The list a, b, c, b closes up to b, c, b: later entries move down one place, keep their
    // order, and the duplicate stays.
    list.removeLevel("a");
    EXPECT_EQ(list.getLevelCount(), 3);
    EXPECT_EQ(list.getLevelName(0), "b");
    EXPECT_EQ(list.getLevelName(1), "c");
    EXPECT_EQ(list.getLevelName(2), "b");
    EXPECT_EQ(list.getLevelName(-1), "__out_of_range__");
    EXPECT_EQ(list.getLevelName(3), "__out_of_range__");

    list.removeLevel("zz");
    EXPECT_EQ(list.getLevelCount(), 3);
    const std::vector<std::string> messages = loaderMessages();
    // Checked first because the index size() - 2 would wrap round to a huge number on a shorter
    // list. Only the last two messages matter, as earlier steps have logged their own.
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(messages[messages.size() - 2],
              "LevelManager::findLevel(): Unable to find level 'zz'");
    EXPECT_EQ(messages.back(),
              "LevelManager::removeLevel(): Unable to remove level 'zz'. Couldn't find it");
}

}  // namespace
