#include "levels/HighScoreManager.h"

#include <cstring>
#include <filesystem>
#include <utility>

#include "AtomicFile.h"
#include "BoundedFile.h"
#include "LineReader.h"
#include "LogManager.h"
#include "levels/LevelManager.h"
#include "utility.h"

namespace {

const char* const NO_FILE = "__no_file__";

bool isMissing(const std::string& file) {
    std::error_code error;
    return std::filesystem::status(file, error).type() == std::filesystem::file_type::not_found;
}

// Says how often a skipped line came again right after itself, if it did.
void logRepeatedLine(const std::string& line, long repeats) {
    if (repeats > 0) {
        LogManager::getInstance().writeLog(
            "HighScoreManager::loadScores(): Line '%s' came [%ld] more times in a row, skipped "
            "each time",
            line.c_str(), repeats);
    }
}

}  // namespace

HighScoreManager::HighScoreManager()
    : scoreCount(0), fileName(NO_FILE), inMemoryOnly(false), readScoreFile(false) {}

HighScoreManager& HighScoreManager::getInstance() {
    static HighScoreManager highScoreMan;
    return highScoreMan;
}

int HighScoreManager::startUp(const std::string& file, const std::string& startingFile) {
    if (startTable() < 0) {
        return -1;
    }
    // A save that was cut short (the process killed) leaves its temporary behind.
    logRemovedTemporaries("HighScoreManager::startUp()", AtomicFile(file).removeStaleTemporaries());
    return readAtStart(file, startingFile);
}

int HighScoreManager::startUpReadOnly(const std::string& file, const std::string& startingFile) {
    if (startTable() < 0) {
        return -1;
    }
    const int result = readAtStart(file, startingFile);
    inMemoryOnly = true;
    return result;
}

int HighScoreManager::readAtStart(const std::string& file, const std::string& startingFile) {
    LogManager& log = LogManager::getInstance();
    requestedFile = file;
    // A first run: every level at 0, or at the starting scores.
    std::string source = file;
    if (isMissing(file)) {
        log.writeLog("HighScoreManager()::startUp(): No score file '%s' yet", file.c_str());
        source = startingFile;
    }
    if (!source.empty() && !isMissing(source) && loadScores(source) < 0) {
        log.writeLog("HighScoreManager()::startUp(): Was unable to load scores from file '%s'",
                     source.c_str());
        return -1;
    }
    fileName = file;
    readScoreFile = source == file && !isMissing(file);
    return Manager::startUp();
}

int HighScoreManager::startUpInMemory() {
    if (startTable() < 0) {
        return -1;
    }
    inMemoryOnly = true;
    return Manager::startUp();
}

int HighScoreManager::startTable() {
    // A start that fails leaves the manager not started, also when an
    // earlier start succeeded.
    setStarted(false);
    fileName = NO_FILE;
    requestedFile.clear();
    inMemoryOnly = false;
    readScoreFile = false;
    LevelManager& levels = LevelManager::getInstance();
    if (!levels.isStarted()) {
        LogManager::getInstance().writeLog(
            "HighScoreManager()::startUp(): LevelManager isn't started up");
        return -1;
    }
    scoreCount = levels.getLevelCount();
    scores.assign(scoreCount, 0);
    return 0;
}

void HighScoreManager::shutDown() {
    // With its table gone the manager holds no scores: it is not started, and
    // no file counts as loaded or asked for until the next start.
    scores.clear();
    scoreCount = 0;
    fileName = NO_FILE;
    requestedFile.clear();
    inMemoryOnly = false;
    readScoreFile = false;
    setStarted(false);
}

int HighScoreManager::loadScores(const std::string& file) {
    LogManager& log = LogManager::getInstance();
    BoundedFile source(file, MAX_SCORE_FILE_BYTES);
    std::string bytes;
    if (source.read(&bytes) < 0) {
        log.writeLog("HighScoreManager::loadScores(): Unable to load file '%s': %s", file.c_str(),
                     source.getProblem().c_str());
        return -1;
    }
    LineReader input(std::move(bytes));
    std::vector<bool> read(scoreCount, false);
    std::string line;
    std::string previous;
    bool previousSkipped = false;
    long repeats = 0;  // lines equal to the skipped one before them, not yet logged
    // Nothing read after the last line feed is the file's end, not an empty
    // line of it: a file written by the game reads without a word.
    while (input.next(line)) {
        // A skipped line met again is skipped again for the same reason: it
        // is only counted, so that a huge file of one bad line costs little
        // more than reading it.
        if (previousSkipped && line == previous) {
            repeats++;
            continue;
        }
        logRepeatedLine(previous, repeats);
        repeats = 0;
        previousSkipped = !readScoreLine(line, read);
        previous.swap(line);
    }
    logRepeatedLine(previous, repeats);
    const LevelManager& levels = LevelManager::getInstance();
    for (int index = 0; index < scoreCount; index++) {
        if (!read[index]) {
            log.writeLog("HighScoreManager::loadScores(): Did not find a score for level '%s'",
                         levels.getLevelName(index).c_str());
            scores[index] = 0;
        }
    }
    return 0;
}

bool HighScoreManager::readScoreLine(const std::string& line, std::vector<bool>& read) {
    LogManager& log = LogManager::getInstance();
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) {
        log.writeLog("HighScoreManager::loadScores(): Did not find colon on line '%s', skipping",
                     line.c_str());
        return false;
    }
    const std::string name = line.substr(0, colon);
    const int index = LevelManager::getInstance().findLevel(name);
    if (index < 0 || index >= scoreCount) {
        log.writeLog("HighScoreManager::loadScores(): Unable to find level '%s'", name.c_str());
        return false;
    }
    if (read[index]) {
        log.writeLog("HighScoreManager::loadScores(): Score for level '%s' already read as [%d]",
                     name.c_str(), scores[index]);
        return false;
    }
    // A number outside the range of an int is no score at all: wrapped, it
    // could become an unbeatable one.
    if (!stringToInt(line.substr(colon + 1), &scores[index])) {
        log.writeLog("HighScoreManager::loadScores(): Score on line '%s' is out of range, skipping",
                     line.c_str());
        return false;
    }
    read[index] = true;
    return true;
}

int HighScoreManager::getScore(int index) const {
    LogManager& log = LogManager::getInstance();
    if (!isStarted()) {
        log.writeLog("HighScoreManager::getScore(): HighScoreManager not started");
        return -1;
    }
    if (index < 0 || index >= scoreCount) {
        log.writeLog("HighScoreManager::getScore(): Index [%d] is out of range [0, %d]", index,
                     scoreCount);
        return -1;
    }
    return scores[index];
}

int HighScoreManager::saveScore(int score, int index, bool write) {
    if (index < 0 || index >= scoreCount) {
        LogManager::getInstance().writeLog(
            "HighScoreManager::saveScore(): index [%d] is not in range [0, %d]", index, scoreCount);
        return -1;
    }
    scores[index] = score;
    if (!write || inMemoryOnly) {
        return 0;
    }
    if (fileName != NO_FILE) {
        return writeScores(fileName);
    }
    // No score file was read at start: write the one that was asked for, and
    // from then on it is the loaded file.
    if (requestedFile.empty() || writeScores(requestedFile) < 0) {
        return -1;
    }
    fileName = requestedFile;
    return Manager::startUp();
}

int HighScoreManager::writeScores() {
    if (fileName == NO_FILE) {
        LogManager::getInstance().writeLog("HighScoreManager::writeScores(): No file loaded");
        return -1;
    }
    return writeScores(fileName);
}

int HighScoreManager::writeScores(const std::string& file) {
    const std::string* names = LevelManager::getInstance().getLevels();
    std::string text;
    for (int index = 0; index < scoreCount; index++) {
        text += names[index] + ":" + std::to_string(scores[index]) + "\r\n";
    }
    AtomicFile target(file);
    const int error = target.replace(text);
    if (error != 0) {
        saveError = std::strerror(error);
        LogManager::getInstance().writeLog(
            "HighScoreManager::writeScores(): Unable to write file '%s', %s: %s", file.c_str(),
            target.getFailedStep(), saveError.c_str());
        return -1;
    }
    saveError.clear();
    return 0;
}

std::string HighScoreManager::getSaveError() const { return saveError; }

bool HighScoreManager::hasReadScoreFile() const { return readScoreFile; }
