#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Manager.h"
#include "levels/ScoreTable.h"
#include "levels/TableFiles.h"
#include "replay/Replay.h"

// The tables of the best runs, one for each level (a table has a name: other
// kinds of run can have theirs), with the recorded run of every entry, kept
// while the entry is in its table. The tables are the player's own, beside
// the score file, whose best of each level always agrees with them; or, in a
// game built for it that could open them at its start, the machine's, shared
// by its players, whose bests the high scores then show. Every line read
// from a table is checked as hostile, and a line skipped is logged once.
class TableManager final : public Manager {
  public:
    // Whose tables are shown and entered in.
    enum Kind { PLAYERS_OWN, MACHINES };

    static TableManager& getInstance();

    // The files of each table (a level's by its name), whose kind they are,
    // and the name the player's runs are entered under. Leftovers of saves
    // cut short are removed; the player's own tables are brought to agree
    // with the started high scores.
    int startUp(std::vector<std::unique_ptr<TableFiles>> files, Kind kind, std::string playerName);
    void shutDown() override;

    Kind getKind() const;
    const std::string& getPlayerName() const;
    // Whether there is a table of that name.
    bool hasTable(const std::string& name) const;

    // The table as its file holds it now; empty when it has none or cannot
    // be read (logged). The machine's bests go to the high scores.
    ScoreTable getTable(const std::string& name);
    // Reads every level's table of the machine's again, for its high scores.
    void refreshBests();

    // A run of a level the player started begins: the news of the last one goes.
    void runStarting();
    // Enters the run in its level's table, with its record: the rank, 0 when
    // it does not enter or the level has no table, -1 when it could not be
    // saved (getSaveProblem says why, and the menu too). An entry pushed out
    // takes its run with it. A score above the level's high score is its new
    // high score (also of a level without a table, for the run of the program).
    int enter(const LevelRecord& run);
    // Enters a run of several levels in the table of that name, which is no
    // level's (the arcade run's), ranked by the score its last level was left
    // with; the rank, 0 or -1 as enter says. No level's high score changes.
    int enterRun(const std::string& table, const Replay& run);
    // What the last run entered means for the player: "New record!", "New
    // entry #3 in the level2 top ten", or empty.
    const std::string& getNews() const;
    // Why the last run entered could not be kept in full, or empty.
    const std::string& getSaveProblem() const;

    // Gives the entry, as the player saw it, another name; -1 when it is not
    // in the table any more, or the table cannot be written.
    int rename(const std::string& table, const TableEntry& entry, const std::string& name);
    // The recorded run of the entry; -1 with the problem (logged) when it has
    // none, cannot be read or is no run of that entry.
    int readRun(const std::string& table, const TableEntry& entry, Replay* replay,
                std::string* problem);

  private:
    TableManager();
    ~TableManager() override;

    // The files of the table, or null when it has none.
    TableFiles* filesOf(const std::string& name) const;
    // The table in the files, read under the lock, which is given to hold;
    // null (and an empty table) when either cannot be had, which the files
    // say.
    std::unique_ptr<FileLock> lockAndRead(TableFiles& files, FileLock::Kind lockKind,
                                          ScoreTable* table);
    // Logs each fault not logged before for the table.
    void logFaults(const TableFiles& files, const std::vector<FileFault>& faults);
    // Empties the run slots the table does not name and removes temporaries.
    void removeLeftovers(TableFiles& files, const ScoreTable& table);
    // The start of one table: leftovers, and the player's own table brought
    // to agree with the level's high score.
    void startTable(TableFiles& files, int levelIndex);
    // Makes the score file's score an entry of the player's, with the best
    // run an earlier version kept when it is that score's; -1 when the table
    // cannot be written (logged).
    int carryScore(TableFiles& files, ScoreTable* table, int score);
    // The table's best becomes the level's high score, written when it is the player's.
    void storeBest(int levelIndex, int best);
    // The run entered in the table's files: the rank, 0 or -1 as enter says.
    int enterInTable(TableFiles& files, const Replay& run);
    // Stores the run's score as its level's high score, when it is above it;
    // whether it was.
    bool keepRecord(const LevelRecord& run);
    // The entry's run from its slot, checked to be the entry's; -1 with the problem.
    int readEntryRun(TableFiles& files, const TableEntry& entry, Replay* replay,
                     std::string* problem);

    std::vector<std::unique_ptr<TableFiles>> tables;
    Kind kind;
    std::string playerName;
    std::map<std::string, std::set<std::string>> loggedFaults;  // by table name
    std::string news;
    std::string saveProblem;
};

// What the player is told when the run they just finished could not be
// entered, before the reason.
inline const char* const UNSAVED_ENTRY = "The new entry could not be saved: ";
// The same for a new best that the score file could not take.
inline const char* const UNSAVED_RECORD = "The new record could not be saved: ";
