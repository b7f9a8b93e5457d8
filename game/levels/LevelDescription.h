#pragma once

#include <string>
#include <vector>

#include "Position.h"
#include "vocabulary/LevelCharacters.h"

// One thing a level file's row places, at its world cell.
struct PlacedPiece {
    LevelPiece piece;
    Position at;
};

// A level file as read and checked, before anything is built from it.
struct LevelDescription {
    std::string name;
    std::vector<PlacedPiece> pieces;  // in file order, row by row
    int levelEndColumn = 0;           // where the level's end marker starts
    std::string fileFingerprint;      // SHA-256 of the file's bytes, to tell a changed file
};
