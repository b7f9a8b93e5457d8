#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "FaultList.h"

// One run in a table of the best: what it scored, who played it and when,
// and where its recorded run is kept.
struct TableEntry {
    static constexpr int UNKNOWN_LIVES = -1;
    static constexpr int NO_RUN = -1;

    int score = 0;
    int lives = UNKNOWN_LIVES;  // left at the run's end
    std::string date;           // local time, "YYYY-MM-DD HH:MM"
    int run = NO_RUN;           // the run slot that holds its recorded run
    std::string name;           // who played it

    bool operator==(const TableEntry& other) const;
};

// The ten best runs of one table (a level's, or any other kind of run's),
// best first; of equal scores the older stays ahead. Its file holds one entry
// per line, in rank order, its fields parted by single spaces:
//
//   SCORE LIVES DATE TIME RUN NAME
//   27500 5 2026-12-26 04:31 3 alice
//
// LIVES and RUN may be "-" (not known, no recorded run); NAME is the rest
// of the line. A run slot is a number below RUN_SLOTS.
class ScoreTable {
  public:
    static constexpr int CAPACITY = 10;
    // One slot more than entries: a new run always finds a free one while
    // the runs of the ten it may join stay where they are.
    static constexpr int RUN_SLOTS = CAPACITY + 1;
    static constexpr std::size_t MAX_NAME_LENGTH = 16;

    explicit ScoreTable(std::string name = "");

    const std::string& getName() const;
    const std::vector<TableEntry>& getEntries() const;
    bool isEmpty() const;
    // The first entry's score, or 0 when there is none.
    int getBestScore() const;

    // Where a run of that score would stand (1 for the best), or 0 when it
    // would not enter: a score of 0 or less, or a full table of scores at
    // least as good.
    int rankOf(int score) const;
    // Enters the entry at rankOf its score; the rank, or 0 when it does not
    // enter. An entry pushed out of a full table is given in dropped.
    int insert(const TableEntry& entry, std::vector<TableEntry>* dropped);
    // Gives the entry at the rank (from 1) another name; -1 for no such entry.
    int rename(int rank, const std::string& name);
    // A run slot no entry names, or NO_RUN when all are named.
    int freeRunSlot() const;
    // Whether an entry names the run slot.
    bool namesRun(int slot) const;

    std::string format() const;
    // The entries of the file's text, in rank order whatever the order of
    // its lines. A line that is no entry, or lies beyond the ten best, is
    // left out with a fault for it (up to MAX_KEPT_FAULTS); an entry that
    // names a run slot an entry above it names too keeps no run.
    static ScoreTable parse(const std::string& name, const std::string& text,
                            std::vector<FileFault>* faults);

  private:
    std::string name;
    std::vector<TableEntry> entries;  // best first
};

// Whether the text can be a player's name in a table: one to MAX_NAME_LENGTH
// printable characters (a space is one). Otherwise false, with why.
bool isPlayerName(const std::string& name, std::string* why);

// The local date and time, in a table's form; and the same of now.
std::string tableDate(std::time_t when);
std::string tableDateNow();
