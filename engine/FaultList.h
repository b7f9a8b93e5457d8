#pragma once

#include <string>
#include <vector>

// A fault met while reading a file: the line it is on (a line the file has,
// or 0 when it concerns the file as a whole) and what is wrong, in words for
// the person who made the file.
struct FileFault {
    int line;
    std::string words;
};

// Faults a reader kept this many of; beyond them only a count, so that a
// file full of faults costs no more memory than a short one.
inline constexpr int MAX_KEPT_FAULTS = 100;

// What a file reader found wrong with one file, for a caller that reports
// faults itself: every fault is written to the log in the log's own words,
// as a reader without a caller does, and kept with its line in the words of
// the file's maker.
class FaultList {
  public:
    FaultList();

    // Keeps the fault's words with the line (cut as the log cuts a line),
    // and logs the message.
    void add(int line, const std::string& words, const char* logFormat, ...)
        __attribute__((format(printf, 4, 5)));
    // Words formatted as printf formats them, for add().
    static std::string say(const char* format, ...) __attribute__((format(printf, 1, 2)));
    void clear();

    bool isEmpty() const;
    // Every fault met, the kept and the unkept ones.
    int getCount() const;
    // The first MAX_KEPT_FAULTS faults, in the order they were met.
    const std::vector<FileFault>& getFaults() const;
    // Faults met after the kept ones were full.
    int getUnkeptCount() const;
    // The first fault in one line, or empty.
    std::string getFirstText() const;
    // A fault in one line: "line 5: " and its words, or its words alone.
    static std::string inOneLine(const FileFault& fault);

  private:
    std::vector<FileFault> faults;
    int unkept;
};
