// The level reader on its own: bytes and what the build needs go in, a
// description or faults come out. No manager is started and no world runs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Box.h"
#include "Position.h"
#include "Sha256.h"
#include "WorldManager.h"
#include "levels/LevelDescription.h"
#include "levels/LevelReader.h"

namespace {

// The floor of the game's band of 24 rows.
const int FLOOR = 20;
const LevelPlacement USUAL = {LEVEL_FIRST_COLUMN, 4000, FLOOR};

struct Piece {
    LevelPiece piece;
    int x;
    int y;

    bool operator==(const Piece& other) const {
        return piece == other.piece && x == other.x && y == other.y;
    }
};

std::ostream& operator<<(std::ostream& out, const Piece& p) {
    return out << static_cast<int>(p.piece) << "@(" << p.x << ", " << p.y << ")";
}

std::vector<Piece> piecesOf(const LevelDescription& level) {
    std::vector<Piece> pieces;
    for (const PlacedPiece& placed : level.pieces) {
        pieces.push_back({placed.piece, placed.at.getX(), placed.at.getY()});
    }
    return pieces;
}

std::vector<std::string> faultLines(const FaultList& faults) {
    std::vector<std::string> lines;
    for (const FileFault& fault : faults.getFaults()) {
        lines.push_back(std::to_string(fault.line) + ": " + fault.words);
    }
    return lines;
}

struct ReadCase {
    const char* what;
    std::string bytes;
    LevelPlacement placement;
    LevelFault fault;
    std::vector<Piece> pieces;
    int levelEndColumn;
    std::vector<std::string> faults;
};

const LevelPiece E = LevelPiece::BASIC_ENEMY;

TEST(LevelReader, ReadsWhatTheBytesAndThePlacementSay) {
    const ReadCase cases[] = {
        {"every character at the first column",
         "sof\nstart\n espbdxft|\nend\neof\n",
         USUAL,
         LevelFault::NONE,
         {{LevelPiece::BASIC_ENEMY, 101, 4},
          {LevelPiece::SHOOTING_ENEMY, 102, 4},
          {LevelPiece::SPREAD_ENEMY, 103, 4},
          {LevelPiece::BOMB_ENEMY, 104, 4},
          {LevelPiece::SHIELD_ENEMY, 105, 4},
          {LevelPiece::PINWHEEL_ENEMY, 106, 4},
          {LevelPiece::FOLLOWER_ENEMY, 107, 4},
          {LevelPiece::TUTORIAL, 108, 4}},
         289,
         {}},
        {"a first column further right moves the whole level",
         "sof\nstart\ne|\nee|\nend\nstart\ne|\nend\neof\n",
         {130, 4000, FLOOR},
         LevelFault::NONE,
         {{E, 130, 4}, {E, 130, 5}, {E, 131, 5}, {E, 132, 4}},
         313,
         {}},
        {"no segments", "sof\neof\n", USUAL, LevelFault::NONE, {}, 280, {}},
        {"the room exactly taken",
         "sof\nstart\neee|\nend\neof\n",
         {100, 3, FLOOR},
         LevelFault::NONE,
         {{E, 100, 4}, {E, 101, 4}, {E, 102, 4}},
         283,
         {}},
        // The world's whole need is told: its capacity less the room, and the pieces.
        {"one piece more than the room",
         "sof\nstart\neee|\nend\neof\n",
         {100, 2, FLOOR},
         LevelFault::TOO_MANY_OBJECTS,
         {{E, 100, 4}, {E, 101, 4}, {E, 102, 4}},
         283,
         {"0: the level needs room for 5001 objects, the world holds 5000"}},
        // The faults of the rows are kept with their lines, the stop with its own.
        {"a segment without its end",
         "sof\nstart\nZ|\nee\n",
         USUAL,
         LevelFault::NO_SEGMENT_END,
         {{E, 100, 5}, {E, 101, 5}},
         282,
         {"3: unknown character 'Z'", "4: the row has no '|' at its end",
          "2: the segment that starts here has no 'end' line"}},
        {"no bytes at all",
         "",
         USUAL,
         LevelFault::NO_FILE_START,
         {},
         280,
         {"0: the file ends before its 'sof' line"}},
        // The floor is the caller's to say: a piece on it never plays.
        {"a piece on the floor",
         "sof\nstart\ne|\n e|\nend\neof\n",
         {100, 4000, 5},
         LevelFault::NONE,
         {{E, 100, 4}, {E, 101, 5}},
         282,
         {"4: row 2 of the segment is the floor: a piece may stand on rows 1 to 1"}},
    };
    for (const ReadCase& c : cases) {
        LevelReader reader;
        LevelDescription level;
        EXPECT_EQ(reader.read(c.bytes, "made", c.placement, level), c.fault) << c.what;
        EXPECT_EQ(level.name, "made") << c.what;
        EXPECT_EQ(piecesOf(level), c.pieces) << c.what;
        EXPECT_EQ(level.levelEndColumn, c.levelEndColumn) << c.what;
        EXPECT_EQ(faultLines(reader.getFaults()), c.faults) << c.what;
        EXPECT_EQ(level.fileFingerprint, sha256Hex(c.bytes)) << c.what;
    }
}

// The world's size is the caller's to give: a wide world changes nothing the
// reader does.
TEST(LevelReader, AsksTheWorldForNothing) {
    WorldManager& world = WorldManager::getInstance();
    const Box before = world.getBoundary();
    world.setBoundary(Box(Position(0, 0), 500, 24));
    LevelReader reader;
    LevelDescription level;
    EXPECT_EQ(reader.read("sof\nstart\ne|\nend\neof\n", "made", USUAL, level), LevelFault::NONE);
    world.setBoundary(before);
    EXPECT_EQ(piecesOf(level), (std::vector<Piece>{{E, 100, 4}}));
}

// A reader used again starts afresh, and a file that cannot be opened is its
// own fault, for the whole file.
TEST(LevelReader, EachReadStandsAlone) {
    LevelReader reader;
    LevelDescription level;
    ASSERT_EQ(reader.read("sof\nstart\nZ|\nend\neof\n", "first", USUAL, level), LevelFault::NONE);
    ASSERT_EQ(reader.getFaults().getFaults().size(), 1u);
    EXPECT_EQ(reader.readFile("/nonexistent/level.lvl", "second", USUAL, level),
              LevelFault::CANNOT_OPEN);
    EXPECT_EQ(level.name, "second");
    EXPECT_TRUE(level.pieces.empty());
    EXPECT_EQ(faultLines(reader.getFaults()),
              (std::vector<std::string>{"0: cannot be read: No such file or directory"}));
}

}  // namespace
