#include "replay/ReplayFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <vector>

#include "AtomicFile.h"
#include "BoundedFile.h"
#include "enemies/BombEnemy.h"
#include "levels/LevelManager.h"

namespace {

const char* const HEADER = "tarnwick-replay";
const char* const VERSION = "2";
// The version of a file in which a level's tank starts other than fresh,
// carried over in a run of levels; files without are still written in the
// version before, so that they stay as they were.
const char* const CARRIED_START_VERSION = "3";
// The version before checkpoints, whose weak fingerprint of the level file
// could be forged: its replays are recorded again, not read.
const char* const OLD_VERSION = "1";
const std::size_t MAX_LINE_LENGTH = 8192;
const std::size_t MAX_DIGITS = 18;  // any such number fits a long long
const std::size_t FINGERPRINT_DIGITS = 16;
const std::size_t LEVEL_FILE_DIGITS = 64;  // a SHA-256 digest in hexadecimal
const std::size_t QUOTED_LENGTH = 40;      // of a bad line, in a message
const char* const KEY_RELEASES = "key-releases";
const char* const TANK_START = "start";
// After a key's code in a level with key releases: repeated, released.
const char REPEAT_MARK = '+';
const char RELEASE_MARK = '-';

std::string actionMark(KeyAction action) {
    switch (action) {
        case KeyAction::REPEATED:
            return std::string(1, REPEAT_MARK);
        case KeyAction::RELEASED:
            return std::string(1, RELEASE_MARK);
        case KeyAction::TYPED:
        case KeyAction::PRESSED:
            break;
    }
    return "";
}

// What a key's word says it did, its mark taken off: in a level with key
// releases a bare code is a press; in any other every key was typed.
KeyAction takeAction(bool keyReleases, std::string* word) {
    if (!keyReleases) {
        return KeyAction::TYPED;
    }
    const char mark = word->empty() ? '\0' : word->back();
    if (mark != REPEAT_MARK && mark != RELEASE_MARK) {
        return KeyAction::PRESSED;
    }
    word->pop_back();
    return mark == REPEAT_MARK ? KeyAction::REPEATED : KeyAction::RELEASED;
}

std::string hex(std::uint64_t value) {
    char text[FINGERPRINT_DIGITS + 1];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// The words of a line, split at single spaces (an empty word where two meet).
std::vector<std::string> wordsOf(const std::string& line) {
    std::vector<std::string> words;
    std::size_t start = 0;
    while (true) {
        const std::size_t space = line.find(' ', start);
        words.push_back(line.substr(start, space - start));
        if (space == std::string::npos) {
            return words;
        }
        start = space + 1;
    }
}

bool isText(const std::string& line) {
    for (const char c : line) {
        if (c < ' ' || c > '~') {
            return false;
        }
    }
    return true;
}

// Reads the text of a replay line by line, checking each, and remembers the
// first problem with the number of its line.
class ReplayParser {
  public:
    explicit ReplayParser(const std::string& replayText)
        : text(replayText), position(0), lineNumber(0) {}

    int parse(Replay* replay, std::string* problem) {
        Replay read;
        const bool good = readHeader() && readLevels(&read);
        if (!good) {
            *problem = this->problem;
            return -1;
        }
        *replay = std::move(read);
        return 0;
    }

  private:
    bool fail(const std::string& text) {
        problem = "line " + std::to_string(lineNumber) + ": " + text;
        return false;
    }

    // The next line into line and its words; false at the end of the text
    // or on a line that is no text.
    bool nextLine() {
        lineNumber++;
        if (position >= text.size()) {
            return false;
        }
        const std::size_t lineEnd = std::min(text.find('\n', position), text.size());
        if (lineEnd - position > MAX_LINE_LENGTH) {
            return fail("is longer than " + std::to_string(MAX_LINE_LENGTH) + " characters");
        }
        line.assign(text, position, lineEnd - position);
        position = lineEnd + 1;
        if (!isText(line)) {
            return fail("holds a byte that is not text");
        }
        words = wordsOf(line);
        return true;
    }

    bool atEnd() const { return problem.empty() && position >= text.size(); }

    std::string found() const {
        return line.size() > QUOTED_LENGTH ? line.substr(0, QUOTED_LENGTH) + "..." : line;
    }

    // The line is the keyword and count - 1 more words.
    bool expect(const char* keyword, std::size_t count, const char* usage) {
        if (words.size() != count || words[0] != keyword) {
            return fail(std::string("expected '") + usage + "', found '" + found() + "'");
        }
        return true;
    }

    bool number(std::size_t word, const char* what, long long low, long long high,
                long long* value) {
        const std::string& text = words[word];
        const std::size_t digits = text.size() - (text.rfind('-', 0) == 0 ? 1 : 0);
        if (digits == 0 ||
            text.find_first_not_of("0123456789", text.size() - digits) != std::string::npos) {
            return fail(std::string(what) + " '" + text + "' is not a number");
        }
        const long long read =
            digits > MAX_DIGITS ? (text[0] == '-' ? LLONG_MIN : LLONG_MAX) : std::stoll(text);
        if (read < low || read > high) {
            return fail(std::string(what) + " '" + text + "' is out of range [" +
                        std::to_string(low) + ", " + std::to_string(high) + "]");
        }
        *value = read;
        return true;
    }

    template <typename Number>
    bool number(std::size_t word, const char* what, long long low, long long high, Number* value) {
        long long read = 0;
        if (!number(word, what, low, high, &read)) {
            return false;
        }
        *value = static_cast<Number>(read);
        return true;
    }

    // Whether the word is that many lower-case hexadecimal digits. A word's
    // place and a count of digits, named at every call.
    // NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
    bool isHex(std::size_t word, std::size_t digits, const char* what) {
        const std::string& text = words[word];
        if (text.size() != digits ||
            text.find_first_not_of("0123456789abcdef") != std::string::npos) {
            return fail(std::string(what) + " '" + text + "' is not " + std::to_string(digits) +
                        " hexadecimal digits");
        }
        return true;
    }

    bool fingerprintAt(std::size_t word, const char* what, std::uint64_t* value) {
        if (!isHex(word, FINGERPRINT_DIGITS, what)) {
            return false;
        }
        *value = std::stoull(words[word], nullptr, 16);
        return true;
    }

    bool readHeader() {
        if (!nextLine()) {
            return problem.empty() ? fail("the file is empty") : false;
        }
        if (words.size() == 2 && words[0] == HEADER && words[1] == OLD_VERSION) {
            return fail(std::string("the replay is in the format's version ") + OLD_VERSION +
                        ", which this game no longer plays: record it again");
        }
        if (words.size() == 2 && words[0] == HEADER && words[1] != VERSION &&
            words[1] != CARRIED_START_VERSION) {
            return fail("the replay format's version '" + words[1] +
                        "' is not one this game reads (it reads " + VERSION + " and " +
                        CARRIED_START_VERSION + ")");
        }
        if (words.size() != 2 || words[0] != HEADER) {
            return fail(std::string("not a replay file: it should begin with '") + HEADER + " " +
                        VERSION + "'");
        }
        carriedStarts = words[1] == CARRIED_START_VERSION;
        return true;
    }

    bool readLevels(Replay* replay) {
        while (nextLine()) {
            if (replay->levels.size() == static_cast<std::size_t>(MAX_REPLAY_LEVELS)) {
                return fail("more than " + std::to_string(MAX_REPLAY_LEVELS) + " levels");
            }
            replay->levels.emplace_back();
            if (!readLevel(&replay->levels.back())) {
                return false;
            }
        }
        if (!atEnd()) {
            return false;
        }
        if (replay->levels.empty()) {
            return fail("the file holds no level");
        }
        return true;
    }

    bool readLevel(LevelRecord* level) {
        if (!expect("level", 2, "level NAME")) {
            return false;
        }
        level->levelName = words[1];
        if (LevelManager::getInstance().findLevel(level->levelName) < 0) {
            return fail("unknown level '" + level->levelName + "'");
        }
        return readStart(level) && readKeysAndEnd(level);
    }

    // What the level's course depends on besides the keys.
    bool readStart(LevelRecord* level) {
        if (!field() || !expect("level-file", 2, "level-file SHA-256") ||
            !isHex(1, LEVEL_FILE_DIGITS, "the level file's SHA-256")) {
            return false;
        }
        level->levelFile = words[1];
        return field() && expect("seed", 2, "seed NUMBER") &&
               number(1, "seed", 0, UINT_MAX, &level->seed) && field() &&
               expect("world", 3, "world WIDTH HEIGHT") &&
               number(1, "width", 1, MAX_WORLD_EXTENT, &level->worldWidth) &&
               number(2, "height", 1, MAX_WORLD_EXTENT, &level->worldHeight) && field() &&
               expect("bomb-rate", 2, "bomb-rate NUMBER") &&
               number(1, "bomb rate", 0, BombEnemy::MAX_BOMB_RATE, &level->bombRate);
    }

    // The next line of a level, which must be there.
    bool field() {
        if (nextLine()) {
            return true;
        }
        return problem.empty() ? fail("the file ends before the level's 'end' line") : false;
    }

    // The keys and the checkpoints, in the order of their steps, then the end.
    bool readKeysAndEnd(LevelRecord* level) {
        tankStartRead = false;
        int keysLine = 0;
        int checkLine = 0;
        while (field()) {
            if (words[0] == "end") {
                return readEnd(level, keysLine, checkLine);
            }
            if (words[0] == "check") {
                if (!readCheckpoint(level)) {
                    return false;
                }
                checkLine = lineNumber;
                continue;
            }
            if (words[0] == TANK_START) {
                if (!readTankStart(level)) {
                    return false;
                }
                continue;
            }
            if (words[0] == KEY_RELEASES) {
                if (words.size() != 1 || level->keyReleases || !level->keys.empty()) {
                    return fail(std::string("'") + KEY_RELEASES +
                                "' stands alone, once, before the level's keys");
                }
                level->keyReleases = true;
                continue;
            }
            if (words[0] != "keys" || words.size() < 3) {
                return fail(
                    "expected 'keys STEP CODE...', 'check STEP SCORE LIVES FINGERPRINT' or 'end "
                    "STEPS SCORE LIVES FINGERPRINT', found '" +
                    found() + "'");
            }
            if (!readKeys(level)) {
                return false;
            }
            keysLine = lineNumber;
        }
        return false;
    }

    // What the tank started with, carried over from the level before.
    bool readTankStart(LevelRecord* level) {
        if (!carriedStarts) {
            return fail(std::string("a '") + TANK_START + "' line needs the format's version " +
                        CARRIED_START_VERSION);
        }
        if (tankStartRead || !level->keys.empty() || !level->checkpoints.empty()) {
            return fail(std::string("'") + TANK_START +
                        " LIVES SCORE' stands once, before the level's keys and checkpoints");
        }
        tankStartRead = true;
        return expect(TANK_START, 3, "start LIVES SCORE") &&
               number(1, "lives", 1, MAX_REPLAY_LIVES, &level->tankStart.lives) &&
               number(2, "score", INT_MIN, INT_MAX, &level->tankStart.points);
    }

    bool readKeys(LevelRecord* level) {
        if (words.size() - 2 > static_cast<std::size_t>(MAX_KEYS_PER_STEP)) {
            return fail("more than " + std::to_string(MAX_KEYS_PER_STEP) + " keys");
        }
        int step = 0;
        if (!number(1, "step", 1, MAX_REPLAY_STEPS + 1LL, &step)) {
            return false;
        }
        if (!level->keys.empty() && step <= level->keys.back().step) {
            return fail("step " + words[1] + " does not come after step " +
                        std::to_string(level->keys.back().step));
        }
        // Keys go before the step after the checkpoint that comes before them.
        if (!level->checkpoints.empty() && step <= level->checkpoints.back().steps) {
            return fail("step " + words[1] + " does not come after the checkpoint at step " +
                        std::to_string(level->checkpoints.back().steps));
        }
        for (std::size_t word = 2; word < words.size(); word++) {
            const KeyAction action = takeAction(level->keyReleases, &words[word]);
            int code = 0;
            if (!number(word, "key code", 0, MAX_KEY_CODE, &code)) {
                return false;
            }
            level->keys.push_back({step, code, action});
        }
        return true;
    }

    // A line of the keyword, the steps, the score, the lives and the
    // fingerprint of the world: how a level stood.
    bool readOutcome(const char* keyword, const char* usage, LevelOutcome* outcome) {
        return expect(keyword, 5, usage) &&
               number(1, "steps", 0, MAX_REPLAY_STEPS, &outcome->steps) &&
               number(2, "score", INT_MIN, INT_MAX, &outcome->score) &&
               number(3, "lives", 0, MAX_REPLAY_LIVES, &outcome->lives) &&
               fingerprintAt(4, "fingerprint", &outcome->world);
    }

    // Every CHECKPOINT_STEPS steps, none left out.
    bool readCheckpoint(LevelRecord* level) {
        LevelOutcome checkpoint;
        if (!readOutcome("check", "check STEP SCORE LIVES FINGERPRINT", &checkpoint)) {
            return false;
        }
        const long long due =
            static_cast<long long>(level->checkpoints.size() + 1) * CHECKPOINT_STEPS;
        if (checkpoint.steps != due) {
            return fail("a checkpoint at step " + words[1] + ", where the next is due at step " +
                        std::to_string(due));
        }
        if (!level->keys.empty() && level->keys.back().step > checkpoint.steps) {
            return fail("the checkpoint at step " + words[1] + " comes after keys for step " +
                        std::to_string(level->keys.back().step));
        }
        level->checkpoints.push_back(checkpoint);
        return true;
    }

    // Two line numbers, of the last keys and the last checkpoint, named at
    // the call.
    // NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
    bool readEnd(LevelRecord* level, int keysLine, int checkLine) {
        LevelOutcome& outcome = level->outcome;
        if (!readOutcome("end", "end STEPS SCORE LIVES FINGERPRINT", &outcome)) {
            return false;
        }
        if (!level->keys.empty() && level->keys.back().step > outcome.steps + 1) {
            return fail("the level ends after step " + words[1] + ", but line " +
                        std::to_string(keysLine) + " gives keys for step " +
                        std::to_string(level->keys.back().step));
        }
        const std::size_t due = static_cast<std::size_t>(outcome.steps / CHECKPOINT_STEPS);
        if (level->checkpoints.size() > due) {
            return fail("the level ends after step " + words[1] + ", but line " +
                        std::to_string(checkLine) + " holds a checkpoint at step " +
                        std::to_string(level->checkpoints.back().steps));
        }
        if (level->checkpoints.size() < due) {
            return fail("the level ends after step " + words[1] +
                        " without its checkpoint at step " +
                        std::to_string((level->checkpoints.size() + 1) * CHECKPOINT_STEPS));
        }
        return true;
    }

    const std::string& text;  // not copied: a replay may be large
    std::size_t position;     // where the next line starts
    std::string line;
    std::vector<std::string> words;
    int lineNumber;
    std::string problem;
    bool carriedStarts = false;  // the version read allows "start" lines
    bool tankStartRead = false;  // the level being read has its "start" line
};

}  // namespace

namespace {

void writeOutcome(std::ostringstream& text, const char* keyword, const LevelOutcome& outcome) {
    text << keyword << " " << outcome.steps << " " << outcome.score << " " << outcome.lives << " "
         << hex(outcome.world) << "\n";
}

}  // namespace

std::string formatReplay(const Replay& replay) {
    std::ostringstream text;
    const bool carriedStarts =
        std::any_of(replay.levels.begin(), replay.levels.end(),
                    [](const LevelRecord& level) { return !level.tankStart.isFresh(); });
    text << HEADER << " " << (carriedStarts ? CARRIED_START_VERSION : VERSION) << "\n";
    for (const LevelRecord& level : replay.levels) {
        text << "level " << level.levelName << "\n"
             << "level-file " << level.levelFile << "\n"
             << "seed " << level.seed << "\n"
             << "world " << level.worldWidth << " " << level.worldHeight << "\n"
             << "bomb-rate " << level.bombRate << "\n";
        if (!level.tankStart.isFresh()) {
            text << TANK_START << " " << level.tankStart.lives << " " << level.tankStart.points
                 << "\n";
        }
        if (level.keyReleases) {
            text << KEY_RELEASES << "\n";
        }
        // The keys of one step on one line; a checkpoint before the keys
        // that come after its step.
        const std::vector<LevelOutcome>& checkpoints = level.checkpoints;
        std::size_t check = 0;
        std::size_t key = 0;
        while (key < level.keys.size()) {
            const int step = level.keys[key].step;
            for (; check < checkpoints.size() && checkpoints[check].steps < step; check++) {
                writeOutcome(text, "check", checkpoints[check]);
            }
            text << "keys " << step;
            for (; key < level.keys.size() && level.keys[key].step == step; key++) {
                text << " " << level.keys[key].code << actionMark(level.keys[key].action);
            }
            text << "\n";
        }
        for (; check < checkpoints.size(); check++) {
            writeOutcome(text, "check", checkpoints[check]);
        }
        writeOutcome(text, "end", level.outcome);
    }
    return text.str();
}

int parseReplay(const std::string& text, Replay* replay, std::string* problem) {
    return ReplayParser(text).parse(replay, problem);
}

int readReplay(const std::string& path, Replay* replay, std::string* problem) {
    BoundedFile file(path, MAX_REPLAY_FILE_BYTES);
    std::string text;
    if (file.read(&text) < 0) {
        *problem = file.getProblem();
        return -1;
    }
    return parseReplay(text, replay, problem);
}

int writeReplay(const std::string& path, const Replay& replay, std::string* problem) {
    AtomicFile file(path);
    const int error = file.replace(formatReplay(replay));
    if (error != 0) {
        *problem = std::string(file.getFailedStep()) + ": " + std::strerror(error);
        return -1;
    }
    return 0;
}
