#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>

#include "Manager.h"

inline const char* const LOG_FILE_NAME = "tarnwick.log";
// Characters of one message that are kept; the rest is cut with a mark.
inline constexpr int LOG_LINE_LIMIT = 400;
// Bytes the log file may grow to, its last line saying that it stopped.
inline constexpr long LOG_SIZE_LIMIT = 4L * 1024 * 1024;

// Owns the log file. Each entry is a time-stamp line (LF), then " - ", the
// message and CR LF. The log stays small whatever happens: long messages are
// cut, a run of identical messages is written once with a count, and the
// file stops growing at its size limit.
class LogManager final : public Manager {
  public:
    static LogManager& getInstance();

    ~LogManager() override;
    // Opens the log file afresh; -1, with getOpenProblem saying why, when it
    // cannot be opened as a regular file (then nothing is written).
    int startUp(bool flush);
    void shutDown() override;
    bool isOpen() const;
    // Why the last start could not open the file, in the system's words.
    std::string getOpenProblem() const;

    // The file the next start opens: LOG_FILE_NAME in the working directory
    // unless the program names another; empty for none: the log is started
    // and writes nothing.
    void setLogFile(const std::string& path);
    std::string getLogFile() const;

    // Appends one entry (or counts it as a repeat of the one before); returns
    // the length of the formatted message. While no file is open nothing is
    // written and 0 is returned.
    int writeLog(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // The same, with the arguments of a caller's own variadic function.
    int writeLogArguments(const char* format, va_list arguments)
        __attribute__((format(printf, 2, 0)));
    // The local time in ctime layout with its newline, in a buffer the next call overwrites.
    char* getTimeString();

  private:
    LogManager();

    // Writes how often the last message was repeated, if it was.
    void writeRepeats();
    // Writes the entry unless the file has reached its size limit.
    void writeEntry(const std::string& message);
    std::FILE* openFile();
    void closeFile();

    bool flush;               // flush after every entry
    std::FILE* logFile;       // open between a successful startUp and shutDown
    std::string logPath;      // where startUp opens the file; empty for none
    std::string openProblem;  // why the last start could not open it, or empty
    std::string lastMessage;  // the last message as kept (cut), to spot repeats
    int lastLength;           // its length before any cut, -1 before the first
    int repeats;              // messages equal to it since, not yet written
    long size;                // bytes written to the file
    bool full;                // the size limit was reached: nothing more is written
};
