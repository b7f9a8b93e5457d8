#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "levels/LevelReader.h"
#include "screens/GameScreens.h"

class FaultList;

// Checks level, sprite and key files with the game's own readers, for people
// who make them, and writes each fault met as "FILE:LINE: text" in the
// reader's words ("FILE: text" for the file as a whole). The kind of a file
// is told by its extension: ".lvl" for a level, ".spr" for a sprite, and a
// key file is named "keys" or ends in ".keys". A level is also
// checked for the room its objects need in the world. Control bytes, from a
// file or its name, are written as \xNN so that no file drives the terminal.
// Nothing is logged to any file.
class FileChecker {
  public:
    explicit FileChecker(std::FILE* out);

    // Checks every file; 0 when none has a fault, 1 otherwise.
    int check(const std::vector<std::string>& files);
    // Whether the level file can be played; when not, its faults are
    // written. What the game plays in spite of (an unknown character, a row
    // without its bar) is left to the log.
    bool canPlayLevel(const std::string& file);

  private:
    // True when the file has no fault.
    bool checkFile(const std::string& file);
    bool checkLevel(const std::string& file);
    bool checkSprite(const std::string& file);
    bool checkKeys(const std::string& file);
    // Whether the file can be read as a file of its kind, within the limit
    // its reader keeps to; when not, the reason is written.
    bool isReadable(const std::string& file, std::size_t limit);
    // A level checked starts where it starts on the narrowest terminal, with
    // the room the game's screens leave for its pieces.
    LevelPlacement placement() const;
    void writeFaults(const std::string& file, const FaultList& faults);
    void writeFault(const std::string& file, int line, const std::string& text);

    std::FILE* out;       // not owned
    GameScreens screens;  // how a level is built: the room it needs
};
