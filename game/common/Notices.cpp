/*
 * Keeps the notices with their flags, and beside them a plain list of their lines that getLines
 * can hand out by reference. The two must stay in step: removals go through keepOnly, which
 * rebuilds the lines, and add appends to both.
 */
#include "common/Notices.h"

#include <algorithm>
#include <filesystem>

#include "LogManager.h"

Notices::Notices() = default;

Notices& Notices::getInstance() {
    static Notices notices;
    return notices;
}

template <typename Keep>
void Notices::keepOnly(Keep keep) {
    // The test is turned round because remove_if drops what it matches; the survivors keep their
    // order.
    notices.erase(std::remove_if(notices.begin(), notices.end(),
                                 [&keep](const Notice& notice) { return !keep(notice); }),
                  notices.end());
    lines.clear();
    for (const Notice& notice : notices) {
        lines.push_back(notice.line);
    }
}

void Notices::add(const std::string& line, bool isAnswer) {
    // Taking out an equal line first avoids duplicates, moves a repeated answer to the end and
    // makes it count as not yet shown.
    withdraw(line);
    notices.push_back({line, isAnswer, false});
    lines.push_back(line);
}

void Notices::post(const std::string& line) {
    if (std::find(lines.begin(), lines.end(), line) == lines.end()) {
        add(line, false);
    }
}

void Notices::answer(const std::string& line) { add(line, true); }

void Notices::withdraw(const std::string& line) {
    keepOnly([&line](const Notice& notice) { return notice.line != line; });
}

void Notices::withdrawStartingWith(const std::string& start) {
    // Searching back from position 0 can match only there, so this tests the beginning. An empty
    // start matches every line.
    keepOnly([&start](const Notice& notice) { return notice.line.rfind(start, 0) != 0; });
}

void Notices::markShown() {
    for (Notice& notice : notices) {
        notice.shown = true;
    }
}

void Notices::menuEntered() {
    // An answer that no menu has shown yet survives this.
    keepOnly([](const Notice& notice) { return !(notice.answer && notice.shown); });
}

void Notices::dropAnswers() {
    keepOnly([](const Notice& notice) { return !notice.answer; });
}

void Notices::clear() {
    keepOnly([](const Notice&) { return false; });
}

const std::vector<std::string>& Notices::getLines() const { return lines; }

std::string seeTheLog() {
    return "see " +
           std::filesystem::path(LogManager::getInstance().getLogFile()).filename().string();
}
