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
const char* const VERSION = "1";
const std::size_t MAX_LINE_LENGTH = 8192;
const std::size_t MAX_DIGITS = 18;  // any such number fits a long long
const std::size_t FINGERPRINT_DIGITS = 16;
const std::size_t QUOTED_LENGTH = 40;  // of a bad line, in a message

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

    bool fingerprintAt(std::size_t word, const char* what, std::uint64_t* value) {
        const std::string& text = words[word];
        if (text.size() != FINGERPRINT_DIGITS ||
            text.find_first_not_of("0123456789abcdef") != std::string::npos) {
            return fail(std::string(what) + " '" + text + "' is not 16 hexadecimal digits");
        }
        *value = std::stoull(text, nullptr, 16);
        return true;
    }

    bool readHeader() {
        if (!nextLine()) {
            return problem.empty() ? fail("the file is empty") : false;
        }
        if (words.size() == 2 && words[0] == HEADER && words[1] != VERSION) {
            return fail("the replay format's version '" + words[1] +
                        "' is not one this game reads (it reads " + VERSION + ")");
        }
        if (words.size() != 2 || words[0] != HEADER) {
            return fail(std::string("not a replay file: it should begin with '") + HEADER + " " +
                        VERSION + "'");
        }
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
        return field() && expect("level-file", 2, "level-file FINGERPRINT") &&
               fingerprintAt(1, "fingerprint", &level->levelFile) && field() &&
               expect("seed", 2, "seed NUMBER") && number(1, "seed", 0, UINT_MAX, &level->seed) &&
               field() && expect("world", 3, "world WIDTH HEIGHT") &&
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

    bool readKeysAndEnd(LevelRecord* level) {
        int keysLine = 0;
        while (field()) {
            if (words[0] == "end") {
                return readEnd(level, keysLine);
            }
            if (words[0] != "keys" || words.size() < 3) {
                return fail(
                    "expected 'keys STEP CODE...' or 'end STEPS SCORE LIVES FINGERPRINT', "
                    "found '" +
                    found() + "'");
            }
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
            for (std::size_t word = 2; word < words.size(); word++) {
                int code = 0;
                if (!number(word, "key code", 0, MAX_KEY_CODE, &code)) {
                    return false;
                }
                level->keys.push_back({step, code});
            }
            keysLine = lineNumber;
        }
        return false;
    }

    bool readEnd(LevelRecord* level, int keysLine) {
        LevelOutcome& outcome = level->outcome;
        if (!expect("end", 5, "end STEPS SCORE LIVES FINGERPRINT") ||
            !number(1, "steps", 0, MAX_REPLAY_STEPS, &outcome.steps) ||
            !number(2, "score", INT_MIN, INT_MAX, &outcome.score) ||
            !number(3, "lives", 0, MAX_REPLAY_LIVES, &outcome.lives) ||
            !fingerprintAt(4, "fingerprint", &outcome.world)) {
            return false;
        }
        if (!level->keys.empty() && level->keys.back().step > outcome.steps + 1) {
            return fail("the level ends after step " + words[1] + ", but line " +
                        std::to_string(keysLine) + " gives keys for step " +
                        std::to_string(level->keys.back().step));
        }
        return true;
    }

    const std::string& text;  // not copied: a replay may be large
    std::size_t position;     // where the next line starts
    std::string line;
    std::vector<std::string> words;
    int lineNumber;
    std::string problem;
};

}  // namespace

std::string formatReplay(const Replay& replay) {
    std::ostringstream text;
    text << HEADER << " " << VERSION << "\n";
    for (const LevelRecord& level : replay.levels) {
        text << "level " << level.levelName << "\n"
             << "level-file " << hex(level.levelFile) << "\n"
             << "seed " << level.seed << "\n"
             << "world " << level.worldWidth << " " << level.worldHeight << "\n"
             << "bomb-rate " << level.bombRate << "\n";
        // The keys of one step on one line.
        for (std::size_t key = 0; key < level.keys.size(); key++) {
            const int step = level.keys[key].step;
            if (key == 0 || level.keys[key - 1].step != step) {
                text << (key == 0 ? "" : "\n") << "keys " << step;
            }
            text << " " << level.keys[key].code;
        }
        text << (level.keys.empty() ? "" : "\n");
        const LevelOutcome& outcome = level.outcome;
        text << "end " << outcome.steps << " " << outcome.score << " " << outcome.lives << " "
             << hex(outcome.world) << "\n";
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
