/*
 * Keeps the best score of the daily run in memory and in a one-line file. The date, level and seed
 * are worked out afresh from the clock at each question, and the stored best counts only while its
 * run equals today's, so a new day needs no reset. Levels must be registered before the start,
 * since reading the file looks its level up by name.
 */
#include "levels/DailyChallenge.h"

#include <cstring>
#include <sstream>

#include "AtomicFile.h"
#include "BoundedFile.h"
#include "LogManager.h"
#include "levels/LevelManager.h"
#include "utility.h"

namespace {

// Far more than its one line: a larger file is none of ours.
const std::size_t MAX_DAILY_FILE_BYTES = std::size_t{4} * 1024;

std::time_t systemTime() { return std::time(nullptr); }

// The level and seed count as well as the date: with another number of levels the same date can
// draw another level, and a best made on the old one then no longer applies.
bool sameRun(const DailyRun& one, const DailyRun& other) {
    return one.date == other.date && one.levelIndex == other.levelIndex && one.seed == other.seed;
}

}  // namespace

DailyChallenge::DailyChallenge() : clock(systemTime), bestScore(0) {}

DailyChallenge& DailyChallenge::getInstance() {
    static DailyChallenge dailyChallenge;
    return dailyChallenge;
}

int DailyChallenge::startUp(const std::string& path) {
    shutDown();
    LogManager& log = LogManager::getInstance();
    // Clears what an interrupted save left beside the file, before the file itself is read.
    logRemovedTemporaries("DailyChallenge::startUp()", AtomicFile(path).removeStaleTemporaries());
    BoundedFile source(path, MAX_DAILY_FILE_BYTES);
    std::string bytes;
    if (source.read(&bytes) < 0 && !source.wasMissing()) {
        log.writeLog("DailyChallenge::startUp(): '%s' %s; the day's best is not kept", path.c_str(),
                     source.getProblem().c_str());
        // The manager still starts, but the path stays empty, so write() does nothing and the
        // unreadable file is not overwritten.
        Manager::startUp();
        return -1;
    }
    // Without a line feed find() gives npos, and substr() then takes the whole text.
    const std::string line = bytes.substr(0, bytes.find('\n'));
    if (!bytes.empty() && !readLine(line)) {
        log.writeLog(
            "DailyChallenge::startUp(): '%s' holds no line 'date level seed score'; "
            "it is replaced at the next best",
            path.c_str());
    }
    file = path;
    return Manager::startUp();
}

int DailyChallenge::startUpInMemory() {
    shutDown();
    return Manager::startUp();
}

// The clock is left alone, so one set before startUp() stays in use after it.
void DailyChallenge::shutDown() {
    file.clear();
    bestRun = DailyRun();
    bestScore = 0;
    setStarted(false);
}

void DailyChallenge::setClock(Clock newClock) {
    clock = newClock ? std::move(newClock) : systemTime;
}

DailyRun DailyChallenge::today() const {
    return dailyRunAt(clock(), LevelManager::getInstance().getLevelCount());
}

int DailyChallenge::start() const {
    const DailyRun run = today();
    return LevelManager::getInstance().loadChallenge(run.levelIndex, run.seed);
}

int DailyChallenge::getBestToday() const { return sameRun(bestRun, today()) ? bestScore : 0; }

bool DailyChallenge::finish(int points) {
    // A tie is no new best, and neither are 0 points on a fresh day, where the best so far is 0.
    if (points <= getBestToday()) {
        return false;
    }
    bestRun = today();
    bestScore = points;
    write();
    return true;
}

bool DailyChallenge::readLine(const std::string& line) {
    std::istringstream fields(line);
    std::string date;
    std::string levelName;
    // Read as long long, so that a number too large for the member's type is met by the range
    // check instead of being wrapped. The members are set only after every check has passed.
    long long seed = -1;
    long long score = -1;
    std::string rest;
    if (!(fields >> date >> levelName >> seed >> score) || (fields >> rest) || seed < 0 ||
        seed > 0xffffffffLL || score < 0 || score > 0x7fffffffLL) {
        return false;
    }
    const int index = LevelManager::getInstance().findLevel(levelName);
    if (index < 0) {
        return false;
    }
    bestRun.date = date;
    bestRun.levelIndex = index;
    bestRun.seed = static_cast<unsigned>(seed);
    bestScore = static_cast<int>(score);
    return true;
}

void DailyChallenge::write() const {
    if (file.empty()) {
        return;
    }
    // The level goes out by name, not by index, so the line still finds its level when the order
    // of registration changes.
    const std::string text = bestRun.date + " " +
                             LevelManager::getInstance().getLevelName(bestRun.levelIndex) + " " +
                             std::to_string(bestRun.seed) + " " + std::to_string(bestScore) + "\n";
    AtomicFile target(file);
    if (const int error = target.replace(text)) {
        LogManager::getInstance().writeLog("DailyChallenge::write(): Unable to write '%s' (%s: %s)",
                                           file.c_str(), target.getFailedStep(),
                                           std::strerror(error));
    }
}
