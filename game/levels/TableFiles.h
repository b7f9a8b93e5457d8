#pragma once

#include <memory>
#include <string>
#include <vector>

#include "FileLock.h"

// Where one table of the best runs and the recorded runs of its entries are
// kept, one run to a slot (ScoreTable::RUN_SLOTS of them), and how the
// processes that share them take turns: each read of the table and its runs
// is made under the shared lock, each change under the exclusive one.
class TableFiles {
  public:
    // Bytes a table's file may hold: ten lines, and room for any junk around them.
    static constexpr std::size_t TABLE_LIMIT = 65536;
    // How long a lock another game holds is waited for.
    static constexpr long LOCK_WAIT_MILLISECONDS = 2000;

    explicit TableFiles(std::string tableName);
    virtual ~TableFiles();
    TableFiles(const TableFiles&) = delete;
    TableFiles& operator=(const TableFiles&) = delete;

    const std::string& getTableName() const;

    // The lock, held while it lives; null when it cannot be had.
    virtual std::unique_ptr<FileLock> lock(FileLock::Kind kind) = 0;
    // The table's text, empty while there is no table yet; -1 when it
    // cannot be read.
    virtual int readTable(std::string* text) = 0;
    // Replaces the table whole: a reader, or a process killed meanwhile,
    // meets the old table or the new one.
    virtual int replaceTable(const std::string& text) = 0;
    // The run in the slot, at most limit bytes.
    virtual int readRun(int slot, std::string* text, std::size_t limit) = 0;
    // Writes the run into a slot the table does not name.
    virtual int writeRun(int slot, const std::string& text) = 0;
    // The slot holds no run any more; -1 when it still does.
    virtual int removeRun(int slot) = 0;
    // Whether the slot holds a run.
    virtual bool hasRun(int slot) = 0;
    // Removes what saves cut short left behind; the paths of what was removed.
    virtual std::vector<std::string> removeTemporaries() = 0;
    // Where the table is kept, and the run of a slot, for the log.
    virtual std::string describe() const = 0;
    virtual std::string describeRun(int slot) const = 0;
    // The file an earlier version of the game kept the best run of the
    // table's level in, alone; empty where there was none.
    virtual std::string formerBestRunPath() const;

    // Why the last operation that failed (-1, or no lock) failed, for the log.
    const std::string& getProblem() const;
    // The same for the player, short: the system's words when it gave some.
    const std::string& getReason() const;

  protected:
    // Keeps why the operation failed; -1.
    int fail(std::string why);
    // The same for what failed with the system's error: "WHAT: its words".
    int failWith(const std::string& what, int error);

  private:
    std::string tableName;
    std::string problem;
    std::string reason;
};
