#pragma once

#include <string>
#include <vector>

// Replaces a whole file so that a reader only ever sees the old file or the
// new one: the text goes to a temporary file beside it ("<name>.tmp-" and six
// characters), which is synced and renamed over it. A file the player made
// read-only is left alone, and the new file keeps the old one's permissions.
class AtomicFile {
  public:
    explicit AtomicFile(std::string path);

    // 0, or the errno of the step that failed, which getFailedStep names.
    int replace(const std::string& text);
    // The step the last replace failed at, in words; null after a good one.
    const char* getFailedStep() const;
    // Removes the temporaries that replaces cut short (the process killed)
    // left beside the file, only files of exactly their pattern; returns the
    // paths removed.
    std::vector<std::string> removeStaleTemporaries() const;
    // The same for each of the files, listing each of their directories once
    // however many of its files are named.
    static std::vector<std::string> removeStaleTemporaries(const std::vector<std::string>& paths);

  private:
    std::string path;
    const char* failedStep;
};
