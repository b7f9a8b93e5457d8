#pragma once

#include <string>

#include "levels/TableFiles.h"

// A table kept in a directory of the player's own, beside the score file:
// the table in "<name>.table", replaced whole through a temporary file, and
// the run of slot n in "<name>-<n>.replay", made when first needed. The lock
// is the directory's.
class PlayerTableFiles final : public TableFiles {
  public:
    // Empty directory: the working directory.
    PlayerTableFiles(std::string tableDirectory, const std::string& tableName);
    ~PlayerTableFiles() override;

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
    // "<name>.replay", beside the table.
    std::string formerBestRunPath() const override;

    std::string tablePath() const;
    std::string runPath(int slot) const;

  private:
    std::string pathOf(const std::string& fileName) const;
    // Replaces the file at the path whole with the text.
    int replaceFile(const std::string& path, const std::string& text);

    std::string directory;
    int lockDescriptor;  // of the directory, opened at the first lock; -1 before
};
