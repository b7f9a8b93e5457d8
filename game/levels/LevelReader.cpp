#include "levels/LevelReader.h"

#include <algorithm>
#include <filesystem>

#include "LogManager.h"
#include "ObjectList.h"
#include "WorldManager.h"

namespace {

// Where a level file's columns start: off the screen to the right, also on
// terminals wider than the usual placement.
const int FIRST_COLUMN = 100;
const int FIRST_ROW = 4;
const int LEVEL_END_DISTANCE = 180;

const char* const FILE_START = "sof";
const char* const SEGMENT_START = "start";
const char* const SEGMENT_END = "end";
const char* const FILE_END = "eof";
const char COMMENT = '#';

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
    return pieces.size() > static_cast<std::size_t>(MAX_OBJECTS);
}

// Lays the segments out left to right, each starting where the widest row
// read so far ended.
LevelFault readSegments(std::ifstream& file, int* largestEndColumn,
                        std::vector<PlacedPiece>& pieces) {
    int segmentStart = *largestEndColumn;
    std::string line;
    while (file.good()) {
        if (readUntil(SEGMENT_START, file, line) < 0) {
            return contains(line, FILE_END) ? LevelFault::NONE : LevelFault::NO_SEGMENT_START;
        }
        int y = FIRST_ROW;
        std::getline(file, line);
        while (file.good() && !contains(line, SEGMENT_END)) {
            *largestEndColumn =
                std::max(*largestEndColumn, loadLine(line, segmentStart, y, pieces));
            if (isOverCapacity(pieces)) {
                return LevelFault::TOO_MANY_OBJECTS;
            }
            y++;
            std::getline(file, line);
        }
        if (!file.good()) {
            return LevelFault::NO_SEGMENT_END;
        }
        segmentStart = *largestEndColumn;
    }
    return LevelFault::NONE;
}

}  // namespace

LevelFault readLevel(const std::string& dataDirectory, const std::string& name,
                     LevelDescription& level) {
    level = LevelDescription();
    level.name = name;
    std::ifstream file(std::filesystem::path(dataDirectory) / "levels" / (name + ".lvl"));
    if (!file.is_open()) {
        return LevelFault::CANNOT_OPEN;
    }
    // On a terminal wider than the usual placement the level starts at its
    // right edge, so that everything still comes in from off the screen.
    int largestEndColumn =
        std::max(FIRST_COLUMN, WorldManager::getInstance().getBoundary().getHorizontal());
    std::string line;
    if (readUntil(FILE_START, file, line) < 0) {
        return LevelFault::NO_FILE_START;
    }
    const LevelFault fault = readSegments(file, &largestEndColumn, level.pieces);
    if (fault == LevelFault::TOO_MANY_OBJECTS) {
        LogManager::getInstance().writeLog(
            "readLevel(): Level '%s' places more than [%d] objects, more than the world holds",
            name.c_str(), MAX_OBJECTS);
    }
    level.levelEndColumn = largestEndColumn + LEVEL_END_DISTANCE;
    return fault;
}

int readUntil(std::string tag, std::ifstream& file, std::string& line) {
    line = COMMENT;
    while (!line.empty() && line[0] == COMMENT && file.good()) {
        std::getline(file, line);
    }
    if (!file.good()) {
        LogManager::getInstance().writeLog("readUntil(): Hit end of file while looking for '%s'",
                                           tag.c_str());
        return -1;
    }
    if (contains(line, tag.c_str())) {
        return 0;
    }
    if (!contains(line, FILE_END)) {
        LogManager::getInstance().writeLog(
            "readUntil(): Expected '%s', but found '%s' first instead", tag.c_str(), line.c_str());
    }
    return -1;
}

int loadLine(std::string row, int column, int y, std::vector<PlacedPiece>& pieces) {
    for (const char cell : row) {
        if (cell == ROW_END) {
            return column;
        }
        if (const LevelCharacter* known = findCharacter(cell)) {
            if (!isOverCapacity(pieces)) {
                pieces.push_back({known->piece, Position(column, y)});
            }
        } else if (cell != EMPTY_CELL) {
            LogManager::getInstance().writeLog("loadLine(): Character '%c' not recognized", cell);
        }
        column++;
    }
    LogManager::getInstance().writeLog("loadLine(): Warning: Did not find '|' character on line");
    return column;
}
