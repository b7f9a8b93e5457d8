#include "program/KeyFile.h"

#include <algorithm>
#include <iterator>
#include <sstream>

#include "BoundedFile.h"
#include "Escaping.h"
#include "EventKeyboard.h"
#include "LogManager.h"
#include "common/KeyNames.h"
#include "common/Notices.h"
#include "utility.h"
#include "vocabulary/GameKeys.h"

namespace {

// Far beyond any key file; a larger one is no key file.
const std::size_t MAX_FILE_BYTES = std::size_t{64} * 1024;
// Faults shown on the menu; the rest are counted there, and all logged.
const std::size_t NOTICED_FAULTS = 3;
// A name longer than this is shown cut, in a fault.
const std::size_t QUOTED_LENGTH = 24;

// The keys of a screen, with the actions they do there; a key bound to two
// of them would do both.
using FixedKeys = std::vector<std::pair<int, const char*>>;

struct KeyScreen {
    const char* name;  // as a fault says where: "in play"
    std::vector<GameAction> actions;
    // Keys the screen answers to that no file binds, with what they do.
    FixedKeys fixedKeys;
};

using A = GameAction;

// The keys that pick a level, or the arcade run after them, by its number
// (the menu's and the best runs'), and the others.
FixedKeys withLevelNumbers(FixedKeys others) {
    FixedKeys keys;
    for (int number = 1; number <= 9; number++) {
        keys.emplace_back(LEVEL_KEY_BASE + number, "a level's or the arcade run's number");
    }
    keys.insert(keys.end(), others.begin(), others.end());
    return keys;
}

// The tank's keys stay in force under the level-complete banner.
const std::vector<KeyScreen>& screens() {
    static const std::vector<KeyScreen> all = {
        {"in play",
         {A::LEFT, A::RIGHT, A::FLIP, A::AIM_LEFT, A::AIM_STRAIGHT, A::AIM_RIGHT, A::PAUSE, A::QUIT,
          A::MENU},
         {}},
        {"while paused", {A::PAUSE, A::MENU, A::QUIT, A::HELP}, {}},
        {"on the menu",
         {A::HELP, A::QUIT, A::DAILY, A::BEST_RUNS},
         withLevelNumbers({{WATCH_KEY, "the key that watches a best run"}})},
        {"on the level-complete banner",
         {A::LEFT, A::RIGHT, A::FLIP, A::AIM_LEFT, A::AIM_STRAIGHT, A::AIM_RIGHT, A::NEXT_LEVEL,
          A::REPLAY, A::MENU},
         {}},
        {"on the game-over picture", {A::REPLAY, A::MENU}, {}},
        {"in the help", {A::HELP_PAGE, A::HINTS_AGAIN}, {}},
        {"on the best runs",
         {A::PREVIOUS_TABLE, A::NEXT_TABLE, A::ENTRY_UP, A::ENTRY_DOWN, A::WATCH_ENTRY, A::RENAME,
          A::BACK},
         withLevelNumbers({})},
        {"in the name field",
         {A::KEEP_NAME, A::CANCEL_NAME},
         {{EventKeyboard::BACKSPACE, "the key that erases"}}},
    };
    return all;
}

void addFault(KeyFileFaults* faults, int line, const std::string& text) {
    if (faults->size() < static_cast<std::size_t>(MAX_KEPT_FAULTS)) {
        faults->push_back({line, text});
    } else if (faults->size() == static_cast<std::size_t>(MAX_KEPT_FAULTS)) {
        faults->push_back({0, "more faults than these"});
    }
}

std::string quoted(const std::string& text) {
    return "'" + (text.size() > QUOTED_LENGTH ? text.substr(0, QUOTED_LENGTH) + "..." : text) + "'";
}

// The line without its comment: from a "#" at its start or after a blank.
std::string withoutComment(const std::string& line) {
    for (std::size_t at = 0; at < line.size(); at++) {
        if (line[at] == '#' && (at == 0 || line[at - 1] == ' ' || line[at - 1] == '\t')) {
            return line.substr(0, at);
        }
    }
    return line;
}

std::vector<std::string> wordsOf(const std::string& text) {
    std::istringstream stream(text);
    return std::vector<std::string>(std::istream_iterator<std::string>(stream),
                                    std::istream_iterator<std::string>());
}

// Reads one line that is not blank; false with its fault.
bool parseLine(const std::string& text, int number, KeyFileLine* line, KeyFileFaults* faults) {
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos) {
        addFault(faults, number, "expected 'ACTION = KEY ...', found " + quoted(text));
        return false;
    }
    const std::string name = trimmed(text.substr(0, equals));
    if (!actionOfName(name, &line->action)) {
        addFault(faults, number, "unknown action " + quoted(name));
        return false;
    }
    const std::vector<std::string> names = wordsOf(text.substr(equals + 1));
    if (names.empty()) {
        addFault(faults, number, std::string("no key for '") + actionName(line->action) + "'");
        return false;
    }
    line->line = number;
    line->keys.clear();
    for (const std::string& keyWord : names) {
        const int key = keyOfName(keyWord);
        if (key < 0) {
            addFault(faults, number, "unknown key " + quoted(keyWord));
            return false;
        }
        if (std::find(line->keys.begin(), line->keys.end(), key) == line->keys.end()) {
            line->keys.push_back(key);
        }
    }
    return true;
}

// Where each action's keys come from: the line that gave them, 0 for the
// defaults.
struct Binding {
    std::vector<int> keys;
    int line;
};

// The first key of a screen that does two things there: false with the
// line to leave out and its fault, or true when there is none.
bool findClash(const std::vector<Binding>& bindings, int* blamed, std::string* fault) {
    for (const KeyScreen& screen : screens()) {
        for (std::size_t first = 0; first < screen.actions.size(); first++) {
            const Binding& one = bindings[static_cast<int>(screen.actions[first])];
            for (const int key : one.keys) {
                for (const auto& fixed : screen.fixedKeys) {
                    if (fixed.first == key && one.line > 0) {
                        *blamed = one.line;
                        *fault = "'" + keyName(key) + "' is " + fixed.second + " " + screen.name;
                        return false;
                    }
                }
                for (std::size_t second = first + 1; second < screen.actions.size(); second++) {
                    const GameAction other = screen.actions[second];
                    const Binding& two = bindings[static_cast<int>(other)];
                    if (std::find(two.keys.begin(), two.keys.end(), key) == two.keys.end()) {
                        continue;
                    }
                    const bool firstIsLater = one.line > two.line;
                    *blamed = firstIsLater ? one.line : two.line;
                    *fault = "'" + keyName(key) + "' is also '" +
                             actionName(firstIsLater ? other : screen.actions[first]) + "' " +
                             screen.name;
                    return false;
                }
            }
        }
    }
    return true;
}

}  // namespace

std::vector<KeyFileLine> parseKeyFile(const std::string& text, KeyFileFaults* faults) {
    std::vector<KeyFileLine> lines;
    std::vector<int> boundOn(GAME_ACTION_COUNT, 0);  // the line that named each action
    std::istringstream stream(text);
    std::string raw;
    for (int number = 1; std::getline(stream, raw); number++) {
        if (!raw.empty() && raw.back() == '\r') {
            raw.pop_back();
        }
        const std::string content = trimmed(withoutComment(raw));
        KeyFileLine line;
        if (content.empty() || !parseLine(content, number, &line, faults)) {
            continue;
        }
        int& earlier = boundOn[static_cast<int>(line.action)];
        if (earlier > 0) {
            addFault(faults, number,
                     std::string("'") + actionName(line.action) + "' is bound on line " +
                         std::to_string(earlier) + " already");
            continue;
        }
        earlier = number;
        lines.push_back(line);
    }
    return lines;
}

KeyBindings applyKeyFile(const std::vector<KeyFileLine>& lines, KeyFileFaults* faults) {
    std::vector<Binding> bindings;
    bindings.reserve(GAME_ACTION_COUNT);
    for (int index = 0; index < GAME_ACTION_COUNT; index++) {
        bindings.push_back({KeyBindings::defaultKeys(static_cast<GameAction>(index)), 0});
    }
    for (const KeyFileLine& line : lines) {
        bindings[static_cast<int>(line.action)] = {line.keys, line.line};
    }
    // Each clash leaves one line out, so this ends.
    int blamed = 0;
    std::string fault;
    while (!findClash(bindings, &blamed, &fault)) {
        addFault(faults, blamed, fault);
        for (Binding& binding : bindings) {
            if (binding.line == blamed) {
                const auto action = static_cast<GameAction>(&binding - bindings.data());
                binding = {KeyBindings::defaultKeys(action), 0};
            }
        }
    }
    KeyBindings applied;
    for (int index = 0; index < GAME_ACTION_COUNT; index++) {
        applied.setKeys(static_cast<GameAction>(index), bindings[index].keys);
    }
    return applied;
}

KeyBindings readKeyFile(const std::string& path, KeyFileFaults* faults) {
    BoundedFile file(path, MAX_FILE_BYTES);
    std::string text;
    if (file.read(&text) < 0) {
        // No key file is the usual case: the defaults, and nothing to say.
        if (!file.wasMissing()) {
            addFault(faults, 0, file.getProblem());
        }
        return KeyBindings();
    }
    return applyKeyFile(parseKeyFile(text, faults), faults);
}

std::string formatKeyFile(const KeyBindings& bindings) {
    std::string text =
        "# Tarnwick's keys: one line for each action, ACTION = KEY KEY ...\n"
        "# A key is a character (a letter in either case) or one of Space, Esc,\n"
        "# Enter, Tab, Backspace, Left, Right, Up, Down, Home, End, PageUp,\n"
        "# PageDown, Insert, Delete, F1 to F12.\n";
    for (int index = 0; index < GAME_ACTION_COUNT; index++) {
        const auto action = static_cast<GameAction>(index);
        text += actionName(action);
        text += " =";
        for (const int key : bindings.getKeys(action)) {
            text += " " + keyName(key);
        }
        text += "\n";
    }
    return text;
}

std::string describeKeyFault(const FileFault& fault) {
    return (fault.line > 0 ? "keys line " + std::to_string(fault.line) : std::string("keys")) +
           ": " + fault.words;
}

void loadPlayerKeys(const std::string& path) {
    KeyFileFaults faults;
    KeyBindings::getInstance() = readKeyFile(path, &faults);
    Notices& notices = Notices::getInstance();
    for (std::size_t index = 0; index < faults.size(); index++) {
        LogManager::getInstance().writeLog("loadPlayerKeys(): Key file '%s': %s", path.c_str(),
                                           describeKeyFault(faults[index]).c_str());
        if (index < NOTICED_FAULTS) {
            notices.post(describeKeyFault(faults[index]));
        }
    }
    if (faults.size() > NOTICED_FAULTS) {
        notices.post("keys: " + std::to_string(faults.size() - NOTICED_FAULTS) +
                     " more lines left out: " + seeTheLog());
    }
}

// The output before the errors, as the standard streams come.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
int showPlayerKeys(const std::string& path, std::FILE* out, std::FILE* err) {
    KeyFileFaults faults;
    const KeyBindings bindings = readKeyFile(path, &faults);
    for (const FileFault& fault : faults) {
        std::fprintf(err, "tarnwick: %s\n", escapeControlBytes(describeKeyFault(fault)).c_str());
    }
    std::fputs(formatKeyFile(bindings).c_str(), out);
    return 0;
}
