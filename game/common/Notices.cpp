#include "common/Notices.h"

#include <algorithm>
#include <filesystem>

#include "LogManager.h"

Notices::Notices() = default;

Notices& Notices::getInstance() {
    static Notices notices;
    return notices;
}

void Notices::post(const std::string& line) {
    if (std::find(lines.begin(), lines.end(), line) == lines.end()) {
        lines.push_back(line);
    }
}

void Notices::withdraw(const std::string& line) {
    lines.erase(std::remove(lines.begin(), lines.end(), line), lines.end());
}

void Notices::withdrawStartingWith(const std::string& start) {
    lines.erase(
        std::remove_if(lines.begin(), lines.end(),
                       [&start](const std::string& line) { return line.rfind(start, 0) == 0; }),
        lines.end());
}

void Notices::clear() { lines.clear(); }

const std::vector<std::string>& Notices::getLines() const { return lines; }

std::string seeTheLog() {
    return "see " +
           std::filesystem::path(LogManager::getInstance().getLogFile()).filename().string();
}
