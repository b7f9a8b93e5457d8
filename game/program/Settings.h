#pragma once

#include <map>
#include <string>
#include <vector>

// The player's settings file: one "key = value" to a line, blanks around the
// key and the value ignored; a line whose first character that is not blank
// is "#" is a comment, and an empty line is nothing. A key given again
// counts from its last line. A line that is none of these, and a key the
// game does not know, are logged and skipped.
class Settings {
  public:
    // The player's name in the tables of the best runs.
    static const char* const NAME;

    // Settings that know the keys, as the game's are NAME.
    explicit Settings(std::vector<std::string> knownKeys = {NAME});

    // Reads the file: a missing one holds no settings, one that cannot be
    // read (logged) none either. -1 for the latter.
    int read(const std::string& path);
    // Reads settings from the text, for the file named (in the log).
    void parse(const std::string& text, const std::string& path);

    // The value of the key, or null when it was not set.
    const std::string* get(const std::string& key) const;

  private:
    std::vector<std::string> knownKeys;
    std::map<std::string, std::string> values;
};
