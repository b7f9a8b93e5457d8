/*
 * Logs each fault as it is added, then keeps it for the caller or, once the list is full, only
 * counts it. Faults leave the list only through clear, which resets the count too.
 */
#include "FaultList.h"

#include <cstdarg>
#include <cstdio>

#include "LogManager.h"

FaultList::FaultList() : unkept(0) {}

void FaultList::add(int line, const std::string& words, const char* logFormat, ...) {
    va_list arguments;
    va_start(arguments, logFormat);
    LogManager::getInstance().writeLogArguments(logFormat, arguments);
    va_end(arguments);
    if (static_cast<int>(faults.size()) < MAX_KEPT_FAULTS) {
        faults.push_back({line, words.substr(0, LOG_LINE_LIMIT)});
    } else {
        unkept++;
    }
}

std::string FaultList::say(const char* format, ...) {
    char text[LOG_LINE_LIMIT + 1];
    va_list arguments;
    va_start(arguments, format);
    // Longer text is cut to LOG_LINE_LIMIT characters; the extra byte of the buffer holds the
    // terminating null.
    std::vsnprintf(text, sizeof(text), format, arguments);
    va_end(arguments);
    return text;
}

void FaultList::clear() {
    faults.clear();
    unkept = 0;
}

bool FaultList::isEmpty() const { return faults.empty(); }

// With 130 faults met, 100 are kept and 30 only counted, so this gives 130.
int FaultList::getCount() const { return static_cast<int>(faults.size()) + unkept; }

const std::vector<FileFault>& FaultList::getFaults() const { return faults; }

int FaultList::getUnkeptCount() const { return unkept; }

std::string FaultList::getFirstText() const {
    return faults.empty() ? "" : inOneLine(faults.front());
}

std::string FaultList::inOneLine(const FileFault& fault) {
    return fault.line > 0 ? "line " + std::to_string(fault.line) + ": " + fault.words : fault.words;
}
