#include "LogManager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <ctime>
#include <string_view>

#include "Escaping.h"

namespace {

// Room kept below the size limit for the line that says the limit was reached.
const long LIMIT_LINE_ROOM = 256;

// What stands between an entry's time-stamp line and its message, and what
// ends the entry.
const char* const ENTRY_SEPARATOR = " - ";
const char* const ENTRY_END = "\r\n";

// The bytes putEntry writes for the stamp and the message.
long entrySize(const char* stamp, const std::string& message) {
    return static_cast<long>(std::strlen(stamp) + std::strlen(ENTRY_SEPARATOR) + message.size() +
                             std::strlen(ENTRY_END));
}

// The largest length up to the limit at which the escaped text can be cut
// without splitting an escape (a backslash, "x" and two digits).
std::size_t escapeBoundary(const std::string& escaped, std::size_t limit) {
    const std::size_t escapeLength = 4;
    for (std::size_t back = 1; back < escapeLength && back <= limit; back++) {
        const std::size_t start = limit - back;
        if (escaped.compare(start, 2, "\\x") == 0) {
            return start;
        }
    }
    return limit;
}

// Writes one entry; the stamp is plain text, never a format.
void putEntry(std::FILE* file, const char* stamp, const std::string& message) {
    std::fputs(stamp, file);
    std::fputs(ENTRY_SEPARATOR, file);
    std::fputs(message.c_str(), file);
    std::fputs(ENTRY_END, file);
}

}  // namespace

LogManager::LogManager()
    : flush(false),
      logFile(nullptr),
      logPath(LOG_FILE_NAME),
      lastMessage(),
      lastLength(-1),
      repeats(0),
      size(0),
      full(false) {}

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
        writeRepeats();
        std::fflush(logFile);
    }
    std::FILE* file = nullptr;
    if (!logPath.empty()) {
        file = openFile();
        if (!file) {
            return -1;
        }
    }
    closeFile();
    openProblem.clear();
    logFile = file;
    flush = flushEveryEntry;
    return Manager::startUp();
}

// Opens the log afresh, or null with the reason kept. What stands at the path
// may be anything: a FIFO or a device would block or swallow the log, so only
// a regular file is truncated and written.
std::FILE* LogManager::openFile() {
    const int descriptor =
        open(logPath.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        openProblem = std::strerror(errno);
        return nullptr;
    }
    struct stat info {};
    if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        openProblem = S_ISDIR(info.st_mode) ? std::strerror(EISDIR) : "not a regular file";
        close(descriptor);
        return nullptr;
    }
    // Binary mode: the entries carry their own LF and CR LF endings.
    std::FILE* file = nullptr;
    if (ftruncate(descriptor, 0) != 0 ||
        fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK) != 0 ||
        !(file = fdopen(descriptor, "wb"))) {
        openProblem = std::strerror(errno);
        close(descriptor);
        return nullptr;
    }
    return file;
}

bool LogManager::isOpen() const { return logFile != nullptr; }

std::string LogManager::getOpenProblem() const { return openProblem; }

void LogManager::setLogFile(const std::string& path) { logPath = path; }

std::string LogManager::getLogFile() const { return logPath; }

void LogManager::shutDown() {
    if (logFile) {
        writeRepeats();
    }
    closeFile();
}

void LogManager::closeFile() {
    if (logFile) {
        std::fclose(logFile);
        logFile = nullptr;
    }
    lastMessage.clear();
    lastLength = -1;
    repeats = 0;
    size = 0;
    full = false;
}

int LogManager::writeLog(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const int length = writeLogArguments(format, arguments);
    va_end(arguments);
    return length;
}

int LogManager::writeLogArguments(const char* format, va_list arguments) {
    if (!logFile) {
        return 0;
    }
    // Formatting into a fixed buffer reads a huge argument once and keeps
    // only what is written.
    char text[LOG_LINE_LIMIT + 1];
    const int length = std::vsnprintf(text, sizeof(text), format, arguments);
    if (length < 0) {
        return length;
    }
    // A repeat is only counted: it costs no copy and no write.
    const std::string_view kept(text, std::min(length, LOG_LINE_LIMIT));
    if (length == lastLength && kept == lastMessage) {
        repeats++;
        return length;
    }
    writeRepeats();
    lastMessage.assign(kept);
    lastLength = length;
    // What the message holds from outside (a path, a line of a file) never
    // reaches the file as a control byte; escaped, it is cut again to the limit.
    std::string shown = escapeControlBytes(lastMessage);
    const bool cut = length > LOG_LINE_LIMIT || shown.size() > LOG_LINE_LIMIT;
    if (shown.size() > LOG_LINE_LIMIT) {
        shown.resize(escapeBoundary(shown, LOG_LINE_LIMIT));
    }
    if (cut) {
        shown += "... [cut, " + std::to_string(length) + " characters in all]";
    }
    writeEntry(shown);
    return length;
}

void LogManager::writeRepeats() {
    if (repeats == 0) {
        return;
    }
    writeEntry("LogManager::writeLog(): The line before was repeated [" + std::to_string(repeats) +
               "] more times");
    repeats = 0;
}

void LogManager::writeEntry(const std::string& message) {
    if (full) {
        return;
    }
    const char* stamp = getTimeString();
    const long bytes = entrySize(stamp, message);
    if (size + bytes > LOG_SIZE_LIMIT - LIMIT_LINE_ROOM) {
        full = true;
        putEntry(logFile, stamp,
                 "LogManager::writeLog(): The log has reached its limit of [" +
                     std::to_string(LOG_SIZE_LIMIT) + "] bytes; nothing more is written");
        std::fflush(logFile);
        return;
    }
    putEntry(logFile, stamp, message);
    size += bytes;
    if (flush) {
        std::fflush(logFile);
    }
}

char* LogManager::getTimeString() {
    const std::time_t now = std::time(nullptr);
    return std::ctime(&now);
}
