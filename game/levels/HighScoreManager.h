#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "Manager.h"

// The most bytes a score file may hold: far more than the lines of every level.
inline constexpr std::size_t MAX_SCORE_FILE_BYTES = std::size_t{1024} * 1024;

// Keeps one best score per registered level, read from the score file at
// start and written back whole when a level ends with a better score. Lines
// are "name:score" with CR LF; the file is replaced atomically, never when the
// player made it read-only, and temporaries of interrupted saves are removed
// at the next start.
class HighScoreManager final : public Manager {
  public:
    static HighScoreManager& getInstance();

    // Sizes the table by the levels registered now and reads the file. A
    // missing file is an empty table, or the starting scores when they exist,
    // and is created by the first save. The manager counts as started unless
    // a file that exists could not be read.
    int startUp(const std::string& file, const std::string& startingFile = "");
    // The same start, but the file is only read: nothing is removed beside
    // it, and a save stores the score and writes nothing.
    int startUpReadOnly(const std::string& file, const std::string& startingFile = "");
    // Sizes the table by the levels registered now, every level at 0, and
    // keeps it in memory only: no file is read, and a save stores the score
    // and writes nothing.
    int startUpInMemory();
    // Frees the table and leaves the manager not started.
    void shutDown() override;

    // The stored score, or -1 while not started or out of range.
    int getScore(int index) const;
    // Stores the score and, with write, rewrites the score file.
    int saveScore(int score, int index, bool write);
    // Rewrites the loaded file.
    int writeScores();
    // Whether the scores were read from the score file itself: neither the
    // starting scores nor none.
    bool hasReadScoreFile() const;
    // Why the last write failed, in the system's words (for the player);
    // empty after a good one. The table keeps the scores either way.
    std::string getSaveError() const;
    int loadScores(const std::string& file);
    int writeScores(const std::string& file);

  private:
    HighScoreManager();

    // Stores the line's score unless the line has no colon, names no level
    // or one already read, or holds a number out of range (each logged);
    // whether it stored one.
    bool readScoreLine(const std::string& line, std::vector<bool>& read);
    // Sizes the table for a start; -1 while there are no levels to size it by.
    int startTable();
    // Reads the file, or the starting scores when it is missing, into the table.
    int readAtStart(const std::string& file, const std::string& startingFile);

    int scoreCount;
    std::vector<int> scores;    // entry i: the best of level i
    std::string fileName;       // the file loaded, "__no_file__" before
    std::string requestedFile;  // the file asked for at start, loaded or not
    std::string saveError;      // why the last write failed, or empty
    bool inMemoryOnly;          // no score file: saves write nothing
    bool readScoreFile;         // the scores at start came from the score file
};
