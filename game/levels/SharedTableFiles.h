#pragma once

#include <memory>
#include <string>
#include <vector>

#include "InPlaceFile.h"
#include "levels/TableFiles.h"

// A table shared by the players of a machine, in a directory that only the
// game's group may write: every file is made by the package, and opened at
// the program's start, before the group is given up, so that the game can
// write them and the players cannot. With no right left to create or rename
// a file there, the table is kept whole in place: "<name>.lock" is the lock,
// and its one character names the slot, "<name>.table-0" or "-1", that holds
// the table (see InPlaceFile); the run of slot n is "<name>-<n>.replay",
// empty while the slot is free.
class SharedTableFiles final : public TableFiles {
  public:
    // The file names a table needs in the shared directory.
    static std::vector<std::string> fileNames(const std::string& tableName);
    // Opens the table's files, relative to the open directory, for reading
    // and writing; null with the problem when any cannot be, or is no
    // regular file. Nothing is created.
    static std::unique_ptr<SharedTableFiles> open(int directory, const std::string& directoryPath,
                                                  const std::string& tableName,
                                                  std::string* problem);
    ~SharedTableFiles() override;

    std::unique_ptr<FileLock> lock(FileLock::Kind kind) override;
    int readTable(std::string* text) override;
    int replaceTable(const std::string& text) override;
    int readRun(int slot, std::string* text, std::size_t limit) override;
    int writeRun(int slot, const std::string& text) override;
    int removeRun(int slot) override;
    bool hasRun(int slot) override;
    std::vector<std::string> removeTemporaries() override;
    std::string describe() const override;
    std::string describeRun(int slot) const override;

  private:
    // The descriptors in the order of fileNames, all open.
    SharedTableFiles(std::string path, const std::string& tableName, std::vector<int> files);
    int runDescriptor(int slot) const;

    std::string directoryPath;
    std::vector<int> descriptors;  // owned: the lock, the two table slots, the runs
    InPlaceFile table;
};
