/*
 * Turns a level file's bytes into a list of placed pieces and an end column, keeping what is wrong
 * with the file as a list of faults. A read resets the description and the faults, takes the
 * fingerprint, then walks the lines once: a file start tag, segments of rows, a file end tag. The
 * line reader, the line counter and the segment marks are shared by the methods, so they work only
 * in the order that read() calls them. The number of pieces is checked twice, against the world's
 * whole capacity while reading and against the room left once the file is done.
 */
#include "levels/LevelReader.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "BoundedFile.h"
#include "LogManager.h"
#include "ObjectList.h"
#include "Sha256.h"
#include "utility.h"

namespace {

// World row of a segment's first line; the lines under it take rows 5, 6 and so on.
const int FIRST_ROW = 4;
// Columns between the end of the widest row and the level's end: rows that end at column 142 put
// it at 322.
const int LEVEL_END_DISTANCE = 180;

const char* const FILE_START = "sof";
const char* const SEGMENT_START = "start";
const char* const SEGMENT_END = "end";
const char* const FILE_END = "eof";
const char COMMENT = '#';

// A tag counts wherever it stands in the line, so text before or after it does no harm.
bool contains(const std::string& line, const char* tag) {
    return line.find(tag) != std::string::npos;
}

const LevelCharacter* findCharacter(char cell) {
    for (const LevelCharacter& known : LEVEL_CHARACTERS) {
        if (known.character == cell) {
            return &known;
        }
    }
    return nullptr;
}

// More pieces than the world holds objects: no level that size can be built,
// and reading on would only fill memory.
bool isOverCapacity(const std::vector<PlacedPiece>& pieces) {
    // True only from MAX_OBJECTS + 1 pieces on, so a list of exactly MAX_OBJECTS still passes here
    // and is left to checkRoom().
    return pieces.size() > static_cast<std::size_t>(MAX_OBJECTS);
}

// What the log says of the fault, before the level's name.
const char* faultText(LevelFault fault) {
    switch (fault) {
        case LevelFault::NONE:
            break;
        case LevelFault::CANNOT_OPEN:
            return "Unable to open level";
        case LevelFault::NO_FILE_START:
            return "Unable to find file start tag in level";
        case LevelFault::NO_SEGMENT_START:
            return "Unable to find segment start tag in level";
        case LevelFault::NO_SEGMENT_END:
            return "Unable to find segment end tag in level";
        case LevelFault::TOO_MANY_OBJECTS:
            return "Too many objects for the world in level";
    }
    return "";
}

}  // namespace

LevelReader::LevelReader()
    : lineNumber(0), segmentStartLine(0), lastPieceRow(0), rowOutOfPlaySaid(false) {}

// The bytes and a name, both strings, as the header documents them.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
LevelFault LevelReader::read(const std::string& bytes, const std::string& name,
                             const LevelPlacement& placement, LevelDescription& level) {
    // The description is emptied first, so nothing of an earlier level survives a read that fails
    // part way.
    level = LevelDescription();
    level.name = name;
    level.fileFingerprint = sha256Hex(bytes);
    faults.clear();
    file = LineReader(bytes);
    lineNumber = 0;
    // Needed before the rows are read, as loadLine() compares each row with it. A floor on row 24
    // gives 23.
    lastPieceRow = placement.floorRow - 1;
    LevelFault fault = readFormat(placement.firstColumn, level);
    if (fault == LevelFault::NONE) {
        // The room is a matter of the whole file.
        fault = checkRoom(level, placement.roomForPieces);
    }
    return finish(fault, name);
}

// A path and a name, both strings, as the header documents them.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
LevelFault LevelReader::readFile(const std::string& path, const std::string& name,
                                 const LevelPlacement& placement, LevelDescription& level) {
    std::string bytes;
    std::string problem;
    if (readBytes(path, &bytes, &problem)) {
        return read(bytes, name, placement, level);
    }
    // There are no bytes to fingerprint here, so the description carries the name alone.
    level = LevelDescription();
    level.name = name;
    faults.clear();
    faults.add(0, problem, "LevelManager::loadLevel(): %s '%s': %s",
               faultText(LevelFault::CANNOT_OPEN), name.c_str(), problem.c_str());
    return LevelFault::CANNOT_OPEN;
}

LevelFault LevelReader::finish(LevelFault fault, const std::string& name) {
    const char* const logFormat = "LevelManager::loadLevel(): %s '%s'";
    // Reading noticed this one only at the end of the file; it is kept against the line that
    // opened the segment, where the maintainer of the level has to look.
    if (fault == LevelFault::NO_SEGMENT_END) {
        faults.add(segmentStartLine, "the segment that starts here has no 'end' line", logFormat,
                   faultText(fault), name.c_str());
    } else if (fault != LevelFault::NONE) {
        // The line where it was met has said what is wrong.
        LogManager::getInstance().writeLog(logFormat, faultText(fault), name.c_str());
    }
    return fault;
}

LevelFault LevelReader::readFormat(int firstColumn, LevelDescription& level) {
    LevelFault fault = LevelFault::NONE;
    // Grows through the whole file and never shrinks. With no rows at all it stays at the first
    // column, and the level end lies 180 columns beyond that.
    int largestEndColumn = firstColumn;
    std::string line;
    if (readUntil(FILE_START, line) < 0) {
        fault = LevelFault::NO_FILE_START;
    } else {
        fault = readSegments(&largestEndColumn, level.pieces);
    }
    if (fault == LevelFault::TOO_MANY_OBJECTS) {
        faults.add(lineNumber,
                   FaultList::say("the level places more pieces than the world holds objects "
                                  "(%d)",
                                  MAX_OBJECTS),
                   "readLevel(): Level '%s' places more than [%d] objects, more than the world "
                   "holds",
                   level.name.c_str(), MAX_OBJECTS);
    }
    level.levelEndColumn = largestEndColumn + LEVEL_END_DISTANCE;
    return fault;
}

const FaultList& LevelReader::getFaults() const { return faults; }

std::string LevelReader::nameOf(const std::string& path) {
    // Only the last extension goes: "maps/a.b.lvl" gives "a.b".
    return std::filesystem::path(path).stem().string();
}

// Uses the same size limit and the same hash as a read, so the result can be compared with a
// description's fingerprint. On failure the digest is left as it was.
bool LevelReader::fingerprintOf(const std::string& path, std::string* digest) {
    std::string bytes;
    std::string problem;
    if (!readBytes(path, &bytes, &problem)) {
        return false;
    }
    *digest = sha256Hex(bytes);
    return true;
}

// Three out parameters, each named at every call.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
bool LevelReader::readBytes(const std::string& path, std::string* bytes, std::string* problem) {
    BoundedFile file(path, MAX_LEVEL_FILE_BYTES);
    if (file.read(bytes) < 0) {
        *problem = file.getProblem();
        return false;
    }
    return true;
}

bool LevelReader::nextLine(std::string& line) {
    lineNumber++;
    file.next(line);
    return !file.atEnd();
}

LevelFault LevelReader::readSegments(int* largestEndColumn, std::vector<PlacedPiece>& pieces) {
    // All rows of a segment start at this column, and it moves only once the segment has ended.
    // From column 100, rows 30 and 42 cells wide end at 130 and 142, so the next segment starts at
    // 142.
    int segmentStart = *largestEndColumn;
    std::string line;
    while (!file.atEnd()) {
        if (readUntil(SEGMENT_START, line) < 0) {
            // readUntil() also fails on the file's end tag, which is the normal way out; the line
            // it left behind tells the two cases apart.
            return contains(line, FILE_END) ? LevelFault::NONE : LevelFault::NO_SEGMENT_START;
        }
        segmentStartLine = lineNumber;
        rowOutOfPlaySaid = false;
        int y = FIRST_ROW;
        bool more = nextLine(line);
        // Rows are taken as they come: comment lines are not skipped inside a segment, and an
        // empty line still uses up a row.
        while (more && !contains(line, SEGMENT_END)) {
            *largestEndColumn =
                std::max(*largestEndColumn, loadLine(line, segmentStart, y, pieces));
            // Checked after each row, so an oversized file stops here instead of being read to its
            // end.
            if (isOverCapacity(pieces)) {
                return LevelFault::TOO_MANY_OBJECTS;
            }
            y++;
            more = nextLine(line);
        }
        if (!more) {
            return LevelFault::NO_SEGMENT_END;
        }
        segmentStart = *largestEndColumn;
    }
    return LevelFault::NONE;
}

int LevelReader::readUntil(const char* tag, std::string& line) {
    // Starts as a comment line so that the loop below runs at least once.
    line = COMMENT;
    bool more = !file.atEnd();
    // An empty line ends the skipping as well, and is then reported as a fault further down.
    while (more && !line.empty() && line[0] == COMMENT) {
        more = nextLine(line);
    }
    if (!more) {
        if (contains(line, FILE_END)) {
            // A last "eof" without its line feed ends the file as it should:
            // the log has always said so, but it is no fault of the file.
            LogManager::getInstance().writeLog(
                "readUntil(): Hit end of file while looking for '%s'", tag);
        } else {
            // After the file's start, the line that can end the file is its end.
            const char* awaited = std::strcmp(tag, FILE_START) == 0 ? FILE_START : FILE_END;
            faults.add(0, FaultList::say("the file ends before its '%s' line", awaited),
                       "readUntil(): Hit end of file while looking for '%s'", tag);
        }
        return -1;
    }
    // Tested before the file's end tag, so a line that holds both counts as the tag looked for.
    if (contains(line, tag)) {
        return 0;
    }
    // Meeting the end tag is no fault at this point; the caller decides from the line whether the
    // file may end here.
    if (!contains(line, FILE_END)) {
        std::string words;
        if (line.empty()) {
            words = "an empty line: between the tags only comment lines (#) may stand";
        } else if (std::strcmp(tag, FILE_START) == 0) {
            words = FaultList::say("expected '%s', found '%s'", tag, line.c_str());
        } else {
            words =
                FaultList::say("expected '%s' or '%s', found '%s'", tag, FILE_END, line.c_str());
        }
        faults.add(lineNumber, words, "readUntil(): Expected '%s', but found '%s' first instead",
                   tag, line.c_str());
    }
    return -1;
}

int LevelReader::loadLine(const std::string& row, int column, int y,
                          std::vector<PlacedPiece>& pieces) {
    // Set for a known character even when the piece is not kept, so the warning about the row does
    // not depend on capacity.
    bool placed = false;
    bool barFound = false;
    for (const char cell : row) {
        // Whatever follows the bar is ignored, and the bar takes no column: five cells before it,
        // from column 100, return 105.
        if (cell == ROW_END) {
            barFound = true;
            break;
        }
        if (const LevelCharacter* known = findCharacter(cell)) {
            // Stops the list at MAX_OBJECTS + 1 even within one very long row, which is just
            // enough for readSegments() to see the excess.
            if (!isOverCapacity(pieces)) {
                pieces.push_back({known->piece, Position(column, y)});
            }
            placed = true;
        } else if (cell != EMPTY_CELL) {
            faults.add(lineNumber, FaultList::say("unknown character '%c'", cell),
                       "loadLine(): Character '%c' not recognized", cell);
        }
        // Empty and unknown cells take a column too, so one bad character does not shift the
        // pieces after it.
        column++;
    }
    // Said once a segment: the rows below the first such one are lower still.
    if (placed && y > lastPieceRow && !rowOutOfPlaySaid) {
        rowOutOfPlaySaid = true;
        reportRowOutOfPlay(y);
    }
    if (!barFound) {
        faults.add(lineNumber, "the row has no '|' at its end",
                   "loadLine(): Warning: Did not find '|' character on line");
    }
    return column;
}

void LevelReader::reportRowOutOfPlay(int y) {
    // The message counts rows from 1 within the segment. With the floor on row 24, a piece at y 24
    // is on row 21, "the floor", and rows 1 to 20 are allowed.
    const int floor = lastPieceRow + 1;
    faults.add(lineNumber,
               FaultList::say("row %d of the segment is %s: a piece may stand on rows 1 to %d",
                              y - FIRST_ROW + 1, y == floor ? "the floor" : "below the floor",
                              lastPieceRow - FIRST_ROW + 1),
               "loadLine(): A piece on row [%d], where nothing plays: the floor is row [%d]", y,
               floor);
}

LevelFault LevelReader::checkRoom(const LevelDescription& level, int roomForPieces) {
    const int pieces = static_cast<int>(level.pieces.size());
    if (pieces <= roomForPieces) {
        return LevelFault::NONE;
    }
    // What the whole level needs: its pieces and what is built around them.
    const int needed = MAX_OBJECTS - roomForPieces + pieces;
    faults.add(0,
               FaultList::say("the level needs room for %d objects, the world holds %d", needed,
                              MAX_OBJECTS),
               "LevelManager::loadLevel(): Level '%s' needs room for [%d] objects, the world "
               "holds [%d]",
               level.name.c_str(), needed, MAX_OBJECTS);
    return LevelFault::TOO_MANY_OBJECTS;
}
