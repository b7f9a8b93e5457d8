#pragma once

#include <cstdio>
#include <string>

#include "Manager.h"

inline const char* const LOG_FILE_NAME = "tarnwick.log";

// Owns the log file. Each entry is a time-stamp line (LF), then " - ", the
// message and CR LF.
class LogManager : public Manager {
  public:
    static LogManager& getInstance();

    ~LogManager() override;
    // Opens the log file afresh; -1 when it cannot be opened.
    int startUp(bool flush);
    void shutDown() override;

    // The file the next start opens: LOG_FILE_NAME in the working directory
    // unless the program names another.
    void setLogFile(const std::string& path);
    std::string getLogFile() const;

    // Appends one entry; returns the length of the formatted message. While no
    // file is open nothing is written and 0 is returned.
    int writeLog(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // The local time in ctime layout with its newline, in a buffer the next call overwrites.
    char* getTimeString();

  private:
    LogManager();

    bool flush;           // flush after every entry
    std::FILE* logFile;   // open between a successful startUp and shutDown
    std::string logPath;  // where startUp opens the file
};
