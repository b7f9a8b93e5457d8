#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "Box.h"

struct LevelRecord;

// Plays replay files through the game's frames with no terminal, as fast as
// they run, and says of each level in them, one line each, how it ended and
// whether it played as recorded: from its first step, against every
// checkpoint and its end. Each level is played on its own, from its record,
// as a replay plays it; nothing is written but the lines.
class ReplayVerifier {
  public:
    // The levels' lines go to out, a file that cannot be read is said on
    // err; a level is played in a world the band can hold.
    ReplayVerifier(std::FILE* out, std::FILE* err, const Box& band);

    // The exit status: 0 when every level of every file played as recorded,
    // 2 when a file could not be read, 1 otherwise.
    int verify(const std::vector<std::string>& files);

  private:
    // 0, 1 or 2, as for verify.
    int verifyFile(const std::string& file);
    // Whether the level played as recorded; its line says how it went.
    bool verifyLevel(const std::string& file, LevelRecord level);
    void writeLine(const std::string& file, const std::string& levelName, int steps, int score,
                   int lives, const std::string& verdict);

    std::FILE* out;
    std::FILE* err;
    Box band;
};
