#pragma once

#include <cstddef>
#include <string>

// A file reached through a descriptor opened earlier, read and rewritten
// whole in place: for a process that may no longer open the file by its
// name (it gave up the group that may write it).
class DescriptorFile {
  public:
    // The descriptor is not owned; it must be open for reading, and for
    // writing to rewrite the file.
    explicit DescriptorFile(int file);

    // 0 with the file's bytes, at most limit of them; otherwise the errno
    // (EFBIG for a larger file), with getFailedStep naming the step.
    int read(std::string* bytes, std::size_t limit);
    // Replaces the file's bytes with the text and syncs it; 0 or the errno.
    // Not whole while it runs: a reader may meet part of the text.
    int rewrite(const std::string& text);
    // The step the last read or rewrite failed at, in words; null after a good one.
    const char* getFailedStep() const;

  private:
    int fail(const char* step, int error);

    int descriptor;
    const char* failedStep;
};
