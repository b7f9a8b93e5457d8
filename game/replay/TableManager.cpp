/*
 * Keeps the tables of best runs in step with their files, the high scores and the player's
 * notices. Entries are not held in memory: showing, entering and renaming lock the files, read the
 * table afresh and, after a change, replace it under the same lock. A recorded run lies in a
 * numbered slot named by its entry, so a run is written before the table that names it, and a
 * dropped entry's run goes after the table has let go of it. startUp supplies the files and must
 * come before the rest.
 */
#include "replay/TableManager.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "LogManager.h"
#include "common/HelperFunctions.h"
#include "common/Notices.h"
#include "levels/HighScoreManager.h"
#include "levels/LevelManager.h"
#include "levels/TableFiles.h"
#include "replay/ReplayFile.h"
#include "utility.h"

namespace {

const char* const RECORD_NEWS = "New record!";

// The index of the level the table is of, or -1 for a table of another kind
// of run.
int levelOfTable(const std::string& table) {
    return LevelManager::getInstance().indexOfLevel(table);
}

// Whether the replay is the recorded run of the entry in that table: one
// level, the table's, or for a table of another kind of run its levels, the
// last of them left on the entry's score.
bool isRunOf(const Replay& replay, const std::string& table, const TableEntry& entry) {
    const bool levelTable = levelOfTable(table) >= 0;
    // The test for an empty replay comes first, as front and back need a level to look at.
    return !replay.levels.empty() &&
           (!levelTable ||
            (replay.levels.size() == 1 && replay.levels.front().levelName == table)) &&
           replay.levels.back().outcome.score == entry.score;
}

// What entering a run at that rank means for the player.
std::string entryNews(int rank, const std::string& table) {
    return "New entry #" + std::to_string(rank) + " in the " + table + " top ten";
}

}  // namespace

TableManager::TableManager() : kind(PLAYERS_OWN) {}

TableManager::~TableManager() = default;

TableManager& TableManager::getInstance() {
    static TableManager tableMan;
    return tableMan;
}

int TableManager::startUp(std::vector<std::unique_ptr<TableFiles>> files, Kind tablesKind,
                          std::string name) {
    // A second start begins from nothing: the files, logged faults and news of the one before are
    // dropped.
    shutDown();
    tables = std::move(files);
    kind = tablesKind;
    playerName = std::move(name);
    // The kind and the player's name are set by now, as startTable reads both. A table that is no
    // level's gets the index -1.
    for (const std::unique_ptr<TableFiles>& table : tables) {
        startTable(*table, levelOfTable(table->getTableName()));
    }
    return Manager::startUp();
}

// Forgetting the logged faults means that a later start logs them again. The kind and the player's
// name stay as they were.
void TableManager::shutDown() {
    tables.clear();
    loggedFaults.clear();
    news.clear();
    saveProblem.clear();
    setStarted(false);
}

TableManager::Kind TableManager::getKind() const { return kind; }

const std::string& TableManager::getPlayerName() const { return playerName; }

bool TableManager::hasTable(const std::string& name) const { return filesOf(name) != nullptr; }

// The pointer belongs to the list of tables and is good until shutDown or the next startUp.
TableFiles* TableManager::filesOf(const std::string& name) const {
    const auto found = std::find_if(
        tables.begin(), tables.end(),
        [&name](const std::unique_ptr<TableFiles>& t) { return t->getTableName() == name; });
    return found == tables.end() ? nullptr : found->get();
}

// The caller keeps the files locked for as long as it keeps the returned object, so whoever means
// to write must hold it until the writing is done. Faulty lines do not fail the read: they are
// logged and the lock is still returned.
std::unique_ptr<FileLock> TableManager::lockAndRead(TableFiles& files, FileLock::Kind lockKind,
                                                    ScoreTable* table) {
    std::unique_ptr<FileLock> held = files.lock(lockKind);
    std::string text;
    if (!held || files.readTable(&text) < 0) {
        *table = ScoreTable(files.getTableName());
        return nullptr;
    }
    std::vector<FileFault> faults;
    *table = ScoreTable::parse(files.getTableName(), text, &faults);
    logFaults(files, faults);
    return held;
}

void TableManager::logFaults(const TableFiles& files, const std::vector<FileFault>& faults) {
    // The first fault of a table creates its set. Faults are told apart by their words, so two
    // with the same words in one table are logged once.
    std::set<std::string>& logged = loggedFaults[files.getTableName()];
    for (const FileFault& fault : faults) {
        // A table is read again and again: its faults are said once.
        if (logged.insert(fault.words).second) {
            LogManager::getInstance().writeLog("TableManager::readTable(): In %s, %s",
                                               files.describe().c_str(), fault.words.c_str());
        }
    }
}

// Needs the exclusive lock. enterInTable writes a run before the table names it, so without the
// lock a run that another process is just saving would look like a leftover and be deleted.
void TableManager::removeLeftovers(TableFiles& files, const ScoreTable& table) {
    logRemovedTemporaries("TableManager::startUp()", files.removeTemporaries());
    LogManager& log = LogManager::getInstance();
    for (int slot = 0; slot < ScoreTable::RUN_SLOTS; slot++) {
        if (table.namesRun(slot) || !files.hasRun(slot)) {
            continue;
        }
        if (files.removeRun(slot) < 0) {
            log.writeLog("TableManager::startUp(): %s", files.getProblem().c_str());
        } else {
            log.writeLog(
                "TableManager::startUp(): Removed the run of slot [%d] of %s, which no entry names",
                slot, files.describe().c_str());
        }
    }
}

// Takes the exclusive lock even if the table turns out to need no change, because leftovers are
// deleted and an entry may be added on the strength of what was read.
void TableManager::startTable(TableFiles& files, int levelIndex) {
    ScoreTable table;
    const std::unique_ptr<FileLock> held = lockAndRead(files, FileLock::EXCLUSIVE, &table);
    if (!held) {
        // A table that cannot be read is left as it is, runs and all.
        LogManager::getInstance().writeLog("TableManager::startUp(): %s",
                                           files.getProblem().c_str());
        return;
    }
    removeLeftovers(files, table);
    // The machine's table is the authority on its bests: its best is passed on, and no score or
    // former run of the player's is carried into it.
    if (kind == MACHINES) {
        storeBest(levelIndex, table.getBestScore());
        return;
    }
    // A score file that cannot be read is not written over; a table of
    // another kind of run than a level's has no high score to agree with.
    HighScoreManager& scores = HighScoreManager::getInstance();
    if (!scores.isStarted() || levelIndex < 0) {
        return;
    }
    // The shipped starting scores are no player's.
    const int stored = scores.getScore(levelIndex);
    // The higher side wins. With 900 stored and 700 as the table's best, 900 becomes an entry;
    // with 700 stored and 900 in the table, the high score rises to 900. When they are equal
    // neither is touched.
    if (stored > table.getBestScore() && scores.hasReadScoreFile()) {
        // On failure the former run's file is left in place, so that the next start can try again
        // with it.
        if (carryScore(files, &table, stored) < 0) {
            return;
        }
    } else if (table.getBestScore() > stored) {
        storeBest(levelIndex, table.getBestScore());
    }
    // Its run, if it was the best one's, is the entry's now.
    const std::string former = files.formerBestRunPath();
    // unlink also serves as the test for the file: when there is none it fails, and nothing is
    // logged.
    if (!former.empty() && unlink(former.c_str()) == 0) {
        LogManager::getInstance().writeLog(
            "TableManager::startUp(): Removed '%s', the best run of an earlier version",
            former.c_str());
    }
}

// The entry starts out with unknown lives, the present date and no run. These are filled in only
// if the former run's file can be read, ends on this very score and can be copied into a slot;
// otherwise the bare score is entered.
int TableManager::carryScore(TableFiles& files, ScoreTable* table, int score) {
    TableEntry carried{score, TableEntry::UNKNOWN_LIVES, tableDateNow(), TableEntry::NO_RUN,
                       playerName};
    const std::string former = files.formerBestRunPath();
    Replay run;
    std::string why;
    struct stat info {};
    // The order matters: isRunOf looks at the replay that readReplay has filled, and the time stat
    // found becomes the entry's date below.
    if (!former.empty() && stat(former.c_str(), &info) == 0 &&
        readReplay(former, &run, &why) == 0 && isRunOf(run, files.getTableName(), carried)) {
        const int slot = table->freeRunSlot();
        if (files.writeRun(slot, formatReplay(run)) == 0) {
            carried.run = slot;
            carried.lives = run.levels.front().outcome.lives;
            carried.date = tableDate(info.st_mtime);
        }
    }
    std::vector<TableEntry> dropped;
    table->insert(carried, &dropped);
    LogManager& log = LogManager::getInstance();
    if (files.replaceTable(table->format()) < 0) {
        log.writeLog("TableManager::startUp(): %s", files.getProblem().c_str());
        return -1;
    }
    log.writeLog("TableManager::startUp(): The high score [%d] of level '%s' is now an entry of %s",
                 score, files.getTableName().c_str(), files.describe().c_str());
    return 0;
}

void TableManager::storeBest(int levelIndex, int best) {
    HighScoreManager& scores = HighScoreManager::getInstance();
    // The player's own high score can only rise here, while the machine's follows its table down
    // as well. With a high score of 500 and a table's best of 400, the player's stays at 500 and
    // the machine's becomes 400.
    if (levelIndex < 0 || (kind == PLAYERS_OWN && best <= scores.getScore(levelIndex))) {
        return;
    }
    // The player's own best goes to the score file; the machine's is only shown.
    scores.saveScore(best, levelIndex, kind == PLAYERS_OWN);
}

ScoreTable TableManager::getTable(const std::string& name) {
    TableFiles* files = filesOf(name);
    ScoreTable table(name);
    if (!files) {
        return table;
    }
    // The lock is a temporary that goes at the end of this condition, so the returned table is a
    // snapshot which others may change at once.
    if (!lockAndRead(*files, FileLock::SHARED, &table)) {
        LogManager::getInstance().writeLog("TableManager::getTable(): %s",
                                           files->getProblem().c_str());
    } else if (kind == MACHINES) {
        // A table that cannot be read says nothing of the machine's best.
        storeBest(levelOfTable(name), table.getBestScore());
    }
    return table;
}

void TableManager::refreshBests() {
    if (kind != MACHINES) {
        return;
    }
    for (const std::unique_ptr<TableFiles>& files : tables) {
        // Called for its side effect, the passing on of the best score; the table itself is
        // dropped.
        getTable(files->getTableName());
    }
}

void TableManager::runStarting() {
    news.clear();
    saveProblem.clear();
}

int TableManager::enter(const LevelRecord& run) {
    runStarting();
    if (!isStarted()) {
        return 0;
    }
    int rank = 0;
    // A level without a table leaves the rank at 0 and still goes on to the high score below.
    if (TableFiles* files = filesOf(run.levelName)) {
        Replay replay;
        replay.levels.push_back(run);
        rank = enterInTable(*files, replay);
        if (rank < 0) {
            return -1;
        }
    }
    // Comes after enterInTable, which may first have raised the high score to the best the table
    // held before this run. On a machine where another player has since reached 800, a run of 600
    // over an old high score of 500 is news of an entry, not of a record.
    if (keepRecord(run)) {
        news = RECORD_NEWS;
    } else if (rank > 0) {
        news = entryNews(rank, run.levelName);
    }
    return rank;
}

int TableManager::enterRun(const std::string& tableName, const Replay& run) {
    // Cleared before the checks, so old news is gone even when nothing is entered.
    runStarting();
    TableFiles* files = filesOf(tableName);
    if (!isStarted() || !files || run.levels.empty()) {
        return 0;
    }
    const int rank = enterInTable(*files, run);
    if (rank > 0) {
        news = entryNews(rank, tableName);
    }
    // The run's best is the one its levels were played against.
    if (rank == 1) {
        showHighScore(run.levels.back().outcome.score);
    }
    return rank;
}

int TableManager::enterInTable(TableFiles& files, const Replay& run) {
    ScoreTable table;
    const std::unique_ptr<FileLock> held = lockAndRead(files, FileLock::EXCLUSIVE, &table);
    // Another player's record since the level began is the one to beat.
    if (held) {
        // Uses the table as read, before the run is inserted. With the run's own score in it,
        // keepRecord would find the score equal to the high score and report no record.
        storeBest(levelOfTable(files.getTableName()), table.getBestScore());
    }
    const LevelOutcome& outcome = run.levels.back().outcome;
    const int score = outcome.score;
    // A score that does not rank ends here with nothing written and the notices untouched.
    if (held && table.rankOf(score) == 0) {
        return 0;
    }
    // Without the lock the table is empty and this slot means nothing; the test below then fails
    // before anything is written to it.
    const TableEntry entry{score, outcome.lives, tableDateNow(), table.freeRunSlot(), playerName};
    std::vector<TableEntry> dropped;
    int rank = 0;
    std::string problem;
    std::string reason;
    // The run first: the table names only a run that is whole.
    if (!held || files.writeRun(entry.run, formatReplay(run)) < 0) {
        problem = files.getProblem();
        reason = files.getReason();
    } else {
        rank = table.insert(entry, &dropped);
        if (files.replaceTable(table.format()) < 0) {
            // Both texts are copied before removeRun, which can fail with a problem of its own. A
            // problem that is not empty is also what marks the failure further down, where the
            // rank already given by insert is replaced by -1.
            problem = files.getProblem();
            reason = files.getReason();
            // The old table still stands and does not name this run, so the slot is emptied again.
            files.removeRun(entry.run);
        }
    }
    Notices& notices = Notices::getInstance();
    // Done on success and failure alike: a saved run clears the notice of an earlier failure, and
    // a new failure replaces it.
    notices.withdrawStartingWith(UNSAVED_ENTRY);
    LogManager& log = LogManager::getInstance();
    if (!problem.empty()) {
        const std::string& name = files.getTableName();
        const std::string what = (levelOfTable(name) >= 0 ? "level '" : "'") + name + "'";
        log.writeLog("TableManager::enter(): The run of %s with [%d] points is lost: %s",
                     what.c_str(), score, problem.c_str());
        // The player is told in the system's words, the log says the file and the step.
        saveProblem = UNSAVED_ENTRY + reason;
        notices.post(saveProblem);
        return -1;
    }
    for (const TableEntry& gone : dropped) {
        // Done only now that the new table is in place, still under the lock. A run that cannot be
        // removed does not undo the entry: it is logged, and the next startUp finds its slot
        // unnamed and tries again.
        if (gone.run != TableEntry::NO_RUN && files.removeRun(gone.run) < 0) {
            log.writeLog("TableManager::enter(): %s", files.getProblem().c_str());
        }
    }
    return rank;
}

bool TableManager::keepRecord(const LevelRecord& run) {
    const int index = LevelManager::getInstance().findLevel(run.levelName);
    HighScoreManager& scores = HighScoreManager::getInstance();
    const int score = run.outcome.score;
    // A score equal to the high score is no record.
    if (index < 0 || score <= scores.getScore(index)) {
        return false;
    }
    // Written to the player's score file; the machine's bests, and those of
    // a level file played on its own, are kept in memory.
    Notices& notices = Notices::getInstance();
    if (scores.saveScore(score, index, true) == 0) {
        notices.withdrawStartingWith(UNSAVED_RECORD);
    } else if (!scores.getSaveError().empty()) {
        saveProblem = UNSAVED_RECORD + scores.getSaveError();
        notices.withdrawStartingWith(UNSAVED_RECORD);
        notices.post(saveProblem);
    }
    showHighScore(score);
    return true;
}

const std::string& TableManager::getNews() const { return news; }

const std::string& TableManager::getSaveProblem() const { return saveProblem; }

int TableManager::rename(const std::string& table, const TableEntry& entry,
                         const std::string& name) {
    TableFiles* files = filesOf(table);
    if (!files) {
        return -1;
    }
    ScoreTable read;
    const std::unique_ptr<FileLock> held = lockAndRead(*files, FileLock::EXCLUSIVE, &read);
    const std::vector<TableEntry>& entries = read.getEntries();
    // The entry is looked up by its value in a fresh read, since the table may have changed after
    // the player saw it. Without the lock the list is empty, and the tests below look at the lock
    // before they use the result.
    const auto found = std::find(entries.begin(), entries.end(), entry);
    std::string problem;
    if (held && found == entries.end()) {
        problem = "the entry is no longer in the table";
    } else if (held && read.rename(static_cast<int>(found - entries.begin()) + 1, name) < 0) {
        problem = "the name is no player's name";
    } else if (!held || files->replaceTable(read.format()) < 0) {
        problem = files->getProblem();
    } else {
        return 0;
    }
    LogManager::getInstance().writeLog("TableManager::rename(): An entry of %s keeps its name: %s",
                                       files->describe().c_str(), problem.c_str());
    return -1;
}

// The problem must point to a string, as it is written through and logged. After -1 the replay is
// not to be used: it may hold a run that was parsed and then found not to be the entry's.
int TableManager::readRun(const std::string& table, const TableEntry& entry, Replay* replay,
                          std::string* problem) {
    TableFiles* files = filesOf(table);
    if (!files) {
        *problem = "there is no table of '" + table + "'";
    } else if (entry.run == TableEntry::NO_RUN) {
        *problem = "the entry has no recorded run";
    } else if (readEntryRun(*files, entry, replay, problem) == 0) {
        return 0;
    }
    LogManager::getInstance().writeLog(
        "TableManager::readRun(): The run of an entry of '%s' with [%d] points cannot be watched: "
        "%s",
        table.c_str(), entry.score, problem->c_str());
    return -1;
}

int TableManager::readEntryRun(TableFiles& files, const TableEntry& entry, Replay* replay,
                               std::string* problem) {
    // The lock covers the reading of the slot, not the time since the entry was shown. The slot
    // may hold another run by now, which isRunOf refuses when its score differs.
    const std::unique_ptr<FileLock> held = files.lock(FileLock::SHARED);
    std::string text;
    std::string why;
    if (!held || files.readRun(entry.run, &text, MAX_REPLAY_FILE_BYTES) < 0) {
        *problem = files.getProblem();
    } else if (parseReplay(text, replay, &why) < 0) {
        *problem = files.describeRun(entry.run) + ": " + why;
    } else if (!isRunOf(*replay, files.getTableName(), entry)) {
        *problem = files.describeRun(entry.run) + " is no run of the entry";
    } else {
        return 0;
    }
    return -1;
}
