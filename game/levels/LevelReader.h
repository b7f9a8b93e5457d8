#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "FaultList.h"
#include "LineReader.h"
#include "levels/LevelDescription.h"

// Where a level's first column lies at the least: off the screen to the right.
inline constexpr int LEVEL_FIRST_COLUMN = 100;

// What the build of a level needs to know of the world it goes into.
struct LevelPlacement {
    int firstColumn;    // of the file's first segment
    int roomForPieces;  // how many of the file's pieces (one object each) fit
    int floorRow;       // the world row of the floor: a piece on it or below never plays
};

// The most bytes a level file may hold: far more than any level needs.
inline constexpr std::size_t MAX_LEVEL_FILE_BYTES = std::size_t{1024} * 1024;

// Why a level file could not be read.
enum class LevelFault {
    NONE,
    CANNOT_OPEN,
    NO_FILE_START,
    NO_SEGMENT_START,
    NO_SEGMENT_END,
    TOO_MANY_OBJECTS,
};

// Reads and checks a whole level file into a description, building nothing
// and asking no manager: the format, and whether its pieces fit the room the
// world has for them and stand above its floor. Whatever the rows and tags
// hold that is amiss is logged as it is met and kept with its line, and so
// is the fault that stops the reading, if any (the description is then
// incomplete). The description's fingerprint is of the very bytes it was
// read from.
class LevelReader {
  public:
    LevelReader();

    // Reads the bytes of a level file; the description takes the name.
    LevelFault read(const std::string& bytes, const std::string& name,
                    const LevelPlacement& placement, LevelDescription& level);
    // Reads the file at the path, opened as it is, then its bytes as read does.
    LevelFault readFile(const std::string& path, const std::string& name,
                        const LevelPlacement& placement, LevelDescription& level);
    // What the last read met, in the log's words.
    const FaultList& getFaults() const;
    // The name of a level played from a file of its own: the file's name
    // without its extension.
    static std::string nameOf(const std::string& path);
    // Puts the fingerprint of the file's bytes, as a read takes it, in digest;
    // false when the file cannot be opened.
    static bool fingerprintOf(const std::string& path, std::string* digest);

  private:
    // The file's bytes; false, with the problem, when it cannot be read or
    // is no regular file of the size a level may have.
    static bool readBytes(const std::string& path, std::string* bytes, std::string* problem);
    // Reads the format into the description, which holds the name; the
    // largest end column starts at the first column.
    LevelFault readFormat(int firstColumn, LevelDescription& level);
    // Ends a read with the fault that stopped it, if any, logged and, where
    // no line has said it, kept.
    LevelFault finish(LevelFault fault, const std::string& name);
    // The next line into line; false once nothing more could be read. Every
    // attempt counts a line, so a fault at the end of the file names the line
    // after the last.
    bool nextLine(std::string& line);
    // Skips comment lines; 0 when the next other line contains the tag. The
    // line read is left in line.
    int readUntil(const char* tag, std::string& line);
    // Lays the segments out left to right, each starting where the widest row
    // read so far ended.
    LevelFault readSegments(int* largestEndColumn, std::vector<PlacedPiece>& pieces);
    // Reads one segment row starting at the column, on row y, into the
    // pieces; returns the row's end column. Pieces beyond the world's
    // capacity are not kept: such a level is refused anyway.
    int loadLine(const std::string& row, int column, int y, std::vector<PlacedPiece>& pieces);
    // Says that a piece of the row at world row y stands where nothing plays:
    // on the floor or below it; once a segment.
    void reportRowOutOfPlay(int y);
    // A level whose objects would not all fit leaves the tank or the level
    // end out, and cannot be played.
    LevelFault checkRoom(const LevelDescription& level, int roomForPieces);

    LineReader file;        // the file's bytes, as they were read
    int lineNumber;         // of the line read last
    int segmentStartLine;   // of the segment read last
    int lastPieceRow;       // the lowest world row where a piece plays, above the floor
    bool rowOutOfPlaySaid;  // in the segment read last
    FaultList faults;
};
