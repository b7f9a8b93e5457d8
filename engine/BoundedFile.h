#pragma once

#include <cstddef>
#include <string>

// Reads a whole file that comes from outside, whatever its path names: it
// opens without blocking, refuses what is not a regular file (a directory, a
// device, a FIFO) before reading anything, and reads at most the limit its
// caller gives, so that no file can hang a reader or fill the memory. Every
// reader of a data file goes through it and parses the bytes it returns.
class BoundedFile {
  public:
    // limit: the most bytes a file of its kind may hold, well above any real one.
    BoundedFile(std::string path, std::size_t limit);

    // 0 with the file's bytes; -1, leaving them alone, with getProblem() saying
    // why in words that follow the path ("cannot be read: ...", "is a FIFO,
    // not a regular file", "is larger than ...").
    int read(std::string* bytes);
    const std::string& getProblem() const;
    // Whether the last read failed because nothing is at the path.
    bool wasMissing() const;

  private:
    int refuse(std::string why);

    std::string path;
    std::size_t limit;
    std::string problem;  // why the last read failed, or empty
    bool missing;
};
