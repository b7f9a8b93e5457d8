#include "LogManager.h"

#include <cstdarg>
#include <ctime>

LogManager::LogManager() : flush(false), logFile(nullptr), logPath(LOG_FILE_NAME) {}

LogManager::~LogManager() = default;

LogManager& LogManager::getInstance() {
    static LogManager logMan;
    return logMan;
}

int LogManager::startUp(bool flushEveryEntry) {
    // A file still open from an earlier start is replaced: its buffered
    // entries go out first, so that closing it later cannot write them into
    // the new, truncated log.
    if (logFile) {
        std::fflush(logFile);
    }
    // Binary mode: the entries carry their own LF and CR LF endings.
    std::FILE* file = std::fopen(logPath.c_str(), "wb");
    if (!file) {
        return -1;
    }
    if (logFile) {
        std::fclose(logFile);
    }
    logFile = file;
    flush = flushEveryEntry;
    return Manager::startUp();
}

void LogManager::setLogFile(const std::string& path) { logPath = path; }

std::string LogManager::getLogFile() const { return logPath; }

void LogManager::shutDown() {
    if (logFile) {
        std::fclose(logFile);
        logFile = nullptr;
    }
}

int LogManager::writeLog(const char* format, ...) {
    if (!logFile) {
        return 0;
    }
    std::fputs(getTimeString(), logFile);
    std::fputs(" - ", logFile);
    va_list arguments;
    va_start(arguments, format);
    const int written = std::vfprintf(logFile, format, arguments);
    va_end(arguments);
    std::fputs("\r\n", logFile);
    if (flush) {
        std::fflush(logFile);
    }
    return written;
}

char* LogManager::getTimeString() {
    const std::time_t now = std::time(nullptr);
    return std::ctime(&now);
}
