#include "FaultList.h"

#include <cstdarg>
#include <cstdio>

#include "LogManager.h"

FaultList::FaultList() : unkept(0) {}

void FaultList::add(int line, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    va_list kept;
    va_copy(kept, arguments);
    LogManager::getInstance().writeLogArguments(format, arguments);
    va_end(arguments);
    if (static_cast<int>(faults.size()) < MAX_KEPT_FAULTS) {
        char text[LOG_LINE_LIMIT + 1];
        std::vsnprintf(text, sizeof(text), format, kept);
        faults.push_back({line, text});
    } else {
        unkept++;
    }
    va_end(kept);
}

void FaultList::clear() {
    faults.clear();
    unkept = 0;
}

bool FaultList::isEmpty() const { return faults.empty(); }

const std::vector<FileFault>& FaultList::getFaults() const { return faults; }

int FaultList::getUnkeptCount() const { return unkept; }

std::string FaultList::getFirstText() const { return faults.empty() ? "" : faults.front().text; }
