/*
 * Turns a small text file into a map of values by key. read() loads the whole text and hands it to
 * parse(), which logs a faulty line and carries on with the next. The map is not cleared between
 * calls, so a second read replaces the keys it sets and keeps the others.
 */
#include "program/Settings.h"

#include <algorithm>
#include <sstream>

#include "BoundedFile.h"
#include "LogManager.h"

namespace {

const std::size_t SETTINGS_LIMIT = 65536;
// The carriage return is here because getline removes only the newline from a line ending in both.
const char* const BLANKS = " \t\r";

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(BLANKS);
    if (first == std::string::npos) {
        return "";
    }
    // For " a b " the first is 1 and the last 3, so 3 characters are kept.
    return text.substr(first, text.find_last_not_of(BLANKS) - first + 1);
}

}  // namespace

const char* const Settings::NAME = "name";

Settings::Settings(std::vector<std::string> keys) : knownKeys(std::move(keys)) {}

int Settings::read(const std::string& path) {
    BoundedFile source(path, SETTINGS_LIMIT);
    std::string text;
    if (source.read(&text) < 0) {
        if (source.wasMissing()) {
            return 0;
        }
        LogManager::getInstance().writeLog("Settings::read(): '%s' %s", path.c_str(),
                                           source.getProblem().c_str());
        return -1;
    }
    parse(text, path);
    return 0;
}

// The settings' text and the file's path, named at every call.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
void Settings::parse(const std::string& text, const std::string& path) {
    LogManager& log = LogManager::getInstance();
    std::istringstream input(text);
    std::string line;
    int number = 0;
    while (std::getline(input, line)) {
        number++;
        const std::string content = trimmed(line);
        if (content.empty() || content[0] == '#') {
            continue;
        }
        // Only the first sign splits the line: "name = a=b" gives the value "a=b".
        const std::size_t equals = content.find('=');
        if (equals == std::string::npos) {
            log.writeLog("Settings::parse(): '%s' line [%d] is no 'key = value', skipped",
                         path.c_str(), number);
            continue;
        }
        const std::string key = trimmed(content.substr(0, equals));
        if (std::find(knownKeys.begin(), knownKeys.end(), key) == knownKeys.end()) {
            log.writeLog(
                "Settings::parse(): '%s' line [%d] sets '%s', which is no setting, skipped",
                path.c_str(), number, key.c_str());
            continue;
        }
        // "name =" stores an empty string, which get() returns as set, not as null.
        values[key] = trimmed(content.substr(equals + 1));
    }
}

// The pointer leads into the map: it lasts as long as this object, and a later parse() may change
// the text behind it.
const std::string* Settings::get(const std::string& key) const {
    const auto found = values.find(key);
    return found == values.end() ? nullptr : &found->second;
}
