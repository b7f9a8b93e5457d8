#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "levels/LevelDescription.h"

// Why a level file could not be read.
enum class LevelFault {
    NONE,
    CANNOT_OPEN,
    NO_FILE_START,
    NO_SEGMENT_START,
    NO_SEGMENT_END,
    TOO_MANY_OBJECTS,
};

// Reads and checks the whole file "levels/" + name + ".lvl" in the data
// directory (empty for the working directory) into the description, building
// nothing. What the rows and tags hold that is amiss
// is logged as it is met; the fault found, if any, is the caller's to report
// (the description is then incomplete).
LevelFault readLevel(const std::string& dataDirectory, const std::string& name,
                     LevelDescription& level);

// Skips comment lines; 0 when the next other line contains the tag. The line
// read is left in line.
int readUntil(std::string tag, std::ifstream& file, std::string& line);
// Reads one segment row starting at the column, on row y, into the pieces;
// returns the row's end column. Pieces beyond the world's capacity are not
// kept: such a level is refused anyway.
int loadLine(std::string row, int column, int y, std::vector<PlacedPiece>& pieces);
