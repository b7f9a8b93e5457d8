#pragma once

#include <string>
#include <vector>

// A fault met while reading a file: the line it is on (0 when it concerns the
// file as a whole) and the message as the log has it.
struct FileFault {
    int line;
    std::string text;
};

// Faults a reader kept this many of; beyond them only a count, so that a
// file full of faults costs no more memory than a short one.
inline constexpr int MAX_KEPT_FAULTS = 100;

// What a file reader found wrong with one file, for a caller that reports
// faults itself: every fault is written to the log, as a reader without a
// caller does, and kept with its line.
class FaultList {
  public:
    FaultList();

    // Logs the message and keeps it with the line (cut as the log cuts it).
    void add(int line, const char* format, ...) __attribute__((format(printf, 3, 4)));
    void clear();

    bool isEmpty() const;
    // The first MAX_KEPT_FAULTS faults, in the order they were met.
    const std::vector<FileFault>& getFaults() const;
    // Faults logged after the kept ones were full.
    int getUnkeptCount() const;
    // The first fault's message, or empty.
    std::string getFirstText() const;

  private:
    std::vector<FileFault> faults;
    int unkept;
};
