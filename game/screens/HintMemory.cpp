/*
 * Counts, for each enemy kind, the levels it was met in, and stops its hint once the count reaches
 * the limit. startUp() fills the map from the file, met() and forgetAll() change it, and each
 * change goes through write(), which replaces the whole file. An empty file name turns writing
 * off, which is how a run in memory and one with an unreadable file work.
 */
#include "screens/HintMemory.h"

#include <algorithm>
#include <cstring>
#include <sstream>

#include "AtomicFile.h"
#include "BoundedFile.h"
#include "LogManager.h"
#include "enemies/EnemyGuide.h"
#include "utility.h"

namespace {

// Far more than the lines of the eight kinds: a larger file is none of ours.
const std::size_t MAX_HINT_FILE_BYTES = std::size_t{64} * 1024;
// Three digits end at 999, so std::stoi() below cannot overflow.
const std::size_t MAX_COUNT_DIGITS = 3;

// The count of the line "type:count", or -1 when it holds none.
int countOf(const std::string& digits) {
    if (digits.empty() || digits.size() > MAX_COUNT_DIGITS ||
        digits.find_first_not_of("0123456789") != std::string::npos) {
        return -1;
    }
    return std::stoi(digits);
}

}  // namespace

HintMemory::HintMemory() = default;

HintMemory& HintMemory::getInstance() {
    static HintMemory hintMemory;
    return hintMemory;
}

// The path is stored only once the file has been read or found missing. After a failed read it
// stays empty, so write() leaves the unreadable file as it is.
int HintMemory::startUp(const std::string& path) {
    shutDown();
    LogManager& log = LogManager::getInstance();
    logRemovedTemporaries("HintMemory::startUp()", AtomicFile(path).removeStaleTemporaries());
    BoundedFile source(path, MAX_HINT_FILE_BYTES);
    std::string bytes;
    if (source.read(&bytes) < 0 && !source.wasMissing()) {
        log.writeLog("HintMemory::startUp(): '%s' %s; the hints start afresh and are not kept",
                     path.c_str(), source.getProblem().c_str());
        Manager::startUp();
        return -1;
    }
    std::istringstream lines(bytes);
    int skipped = 0;
    int firstSkipped = 0;
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        number++;
        // The counter goes up for every refused line, but the comparison holds only for the first,
        // whose number is kept for the log.
        if (!readLine(line) && skipped++ == 0) {
            firstSkipped = number;
        }
    }
    if (skipped > 0) {
        log.writeLog(
            "HintMemory::startUp(): Skipped [%d] lines of '%s' that name no enemy kind with a "
            "count, the first line [%d]",
            skipped, path.c_str(), firstSkipped);
    }
    file = path;
    return Manager::startUp();
}

int HintMemory::startUpInMemory() {
    shutDown();
    return Manager::startUp();
}

void HintMemory::shutDown() {
    levelsMet.clear();
    file.clear();
    setStarted(false);
}

bool HintMemory::readLine(const std::string& line) {
    const std::size_t colon = line.rfind(':');
    if (colon == std::string::npos || !findEnemyKindGuide(line.substr(0, colon))) {
        return false;
    }
    const int count = countOf(line.substr(colon + 1));
    if (count < 0) {
        return false;
    }
    // A larger count is cut to the limit, so "type:12" is stored as 3. Of two lines for one kind,
    // the later wins.
    levelsMet[line.substr(0, colon)] = std::min(count, LEVELS_ANNOUNCED);
    return true;
}

// Counts 0, 1 and 2 still announce; 3 does not.
bool HintMemory::isAnnounced(const std::string& type) const {
    const auto found = levelsMet.find(type);
    return found == levelsMet.end() || found->second < LEVELS_ANNOUNCED;
}

void HintMemory::met(const std::string& type) {
    // A kind not met before enters the map with 0. At the limit nothing changes, so the file is
    // not rewritten.
    int& levels = levelsMet[type];
    if (levels < LEVELS_ANNOUNCED) {
        levels++;
        write();
    }
}

void HintMemory::forgetAll() {
    levelsMet.clear();
    write();
}

void HintMemory::write() {
    if (file.empty()) {
        return;
    }
    std::string text;
    // Goes by the guide's order and kinds, so lines skipped at startup vanish with the first
    // rewrite.
    for (const EnemyKindGuide& kind : enemyKindGuides()) {
        const auto found = levelsMet.find(kind.type);
        if (found != levelsMet.end()) {
            text += kind.type + ":" + std::to_string(found->second) + "\n";
        }
    }
    AtomicFile target(file);
    if (const int error = target.replace(text)) {
        LogManager::getInstance().writeLog("HintMemory::write(): Unable to write '%s' (%s: %s)",
                                           file.c_str(), target.getFailedStep(),
                                           std::strerror(error));
    }
}
