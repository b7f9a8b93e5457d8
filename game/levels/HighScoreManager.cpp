#include "levels/HighScoreManager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "LogManager.h"
#include "levels/LevelManager.h"
#include "utility.h"

namespace {

const char* const NO_FILE = "__no_file__";

bool isMissing(const std::string& file) {
    std::error_code error;
    return std::filesystem::status(file, error).type() == std::filesystem::file_type::not_found;
}

// A save writes "<score file>.tmp-" and six random characters beside the
// score file (mkstemp's pattern), then renames it over the score file.
const char* const TEMPORARY_MARK = ".tmp-";
const std::size_t TEMPORARY_RANDOM_LENGTH = 6;

std::filesystem::path directoryOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

std::string temporaryPrefix(const std::filesystem::path& file) {
    return file.filename().string() + TEMPORARY_MARK;
}

// Whether the name is one of a save's temporary files for the file.
bool isTemporaryName(const std::string& name, const std::string& prefix) {
    if (name.size() != prefix.size() + TEMPORARY_RANDOM_LENGTH || name.rfind(prefix, 0) != 0) {
        return false;
    }
    return std::all_of(name.begin() + prefix.size(), name.end(),
                       [](unsigned char c) { return std::isalnum(c) != 0; });
}

// Writes all of the text to the descriptor; false on any error.
bool writeAll(int descriptor, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t result = write(descriptor, text.data() + written, text.size() - written);
        if (result < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        written += static_cast<std::size_t>(result);
    }
    return true;
}

// Whether the file exists as one the player may not write or made read-only
// (errno then says why); such a file is left alone.
bool isReadOnly(const std::string& file, mode_t* mode) {
    struct stat info {};
    if (stat(file.c_str(), &info) != 0) {
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        return false;
    }
    // The new file keeps the old one's permissions.
    *mode = info.st_mode & 07777;
    if ((info.st_mode & 0222) == 0) {
        errno = EACCES;
        return true;
    }
    return access(file.c_str(), W_OK) != 0;
}

// Replaces the file with the text so that a reader only ever sees the old
// file or the new one: a temporary in the same directory, renamed over it.
// Returns 0, or the errno of the step that failed, which *step names.
int replaceFile(const std::string& file, const std::string& text, const char** step) {
    mode_t mode = 0644;
    if (isReadOnly(file, &mode)) {
        *step = "the file is read-only";
        return errno;
    }
    const std::filesystem::path target(file);
    const std::filesystem::path directory = directoryOf(target);
    std::string temporary = (directory / (temporaryPrefix(target) + "XXXXXX")).string();
    const int descriptor = mkstemp(temporary.data());
    if (descriptor < 0) {
        *step = "creating a temporary file beside it";
        return errno;
    }
    int error = 0;
    if (!writeAll(descriptor, text)) {
        *step = "writing the temporary file";
    } else if (fchmod(descriptor, mode) != 0) {
        *step = "setting the temporary file's permissions";
    } else if (fsync(descriptor) != 0) {
        *step = "syncing the temporary file";
    }
    error = *step ? errno : 0;
    if (close(descriptor) != 0 && error == 0) {
        *step = "closing the temporary file";
        error = errno;
    }
    if (error == 0 && std::rename(temporary.c_str(), file.c_str()) != 0) {
        *step = "renaming the temporary file over it";
        error = errno;
    }
    if (error != 0) {
        unlink(temporary.c_str());
        return error;
    }
    const int directoryDescriptor = open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (directoryDescriptor >= 0) {
        fsync(directoryDescriptor);
        close(directoryDescriptor);
    }
    return 0;
}

// A save that was cut short (the process killed) leaves its temporary file
// behind; only files of exactly that pattern are removed.
void removeStaleTemporaries(const std::string& file) {
    const std::filesystem::path target(file);
    const std::string prefix = temporaryPrefix(target);
    std::error_code error;
    std::filesystem::directory_iterator entry(directoryOf(target), error);
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (isTemporaryName(name, prefix) &&
            entry->symlink_status(error).type() == std::filesystem::file_type::regular) {
            std::filesystem::remove(entry->path(), error);
            LogManager::getInstance().writeLog(
                "HighScoreManager::startUp(): Removed '%s', left by an interrupted save",
                entry->path().c_str());
        }
    }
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

HighScoreManager::HighScoreManager() : scoreCount(0), fileName(NO_FILE), inMemoryOnly(false) {}

HighScoreManager& HighScoreManager::getInstance() {
    static HighScoreManager highScoreMan;
    return highScoreMan;
}

int HighScoreManager::startUp(std::string file, std::string startingFile) {
    if (startTable() < 0) {
        return -1;
    }
    LogManager& log = LogManager::getInstance();
    requestedFile = file;
    removeStaleTemporaries(file);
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
    setStarted(false);
}

int HighScoreManager::loadScores(std::string file) {
    LogManager& log = LogManager::getInstance();
    std::ifstream input(file);
    if (!input.is_open()) {
        log.writeLog("HighScoreManager::loadScores(): Unable to load file '%s'", file.c_str());
        return -1;
    }
    std::vector<bool> read(scoreCount, false);
    std::string line;
    std::string previous;
    bool previousSkipped = false;
    long repeats = 0;  // lines equal to the skipped one before them, not yet logged
    while (input.good()) {
        std::getline(input, line);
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

int HighScoreManager::writeScores(std::string file) {
    const std::string* names = LevelManager::getInstance().getLevels();
    std::string text;
    for (int index = 0; index < scoreCount; index++) {
        text += names[index] + ":" + std::to_string(scores[index]) + "\r\n";
    }
    const char* step = nullptr;
    const int error = replaceFile(file, text, &step);
    if (error != 0) {
        saveError = std::strerror(error);
        LogManager::getInstance().writeLog(
            "HighScoreManager::writeScores(): Unable to write file '%s', %s: %s", file.c_str(),
            step, saveError.c_str());
        return -1;
    }
    saveError.clear();
    return 0;
}

std::string HighScoreManager::getSaveError() const { return saveError; }
