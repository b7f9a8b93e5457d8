#pragma once

#include <string>
#include <vector>

// One place a player's name may come from: what it is called (for the line
// that refuses it) and its value, when it gives one.
struct NameSource {
    std::string what;  // "--name", "'<settings file>'", "the user database", "$USER"
    bool given;
    std::string value;
};

// Whose runs the tables record: the first good name among the sources, in
// their order, or "player" when none gives one. A name a source gives that
// is no player's name (ScoreTable's rule) is refused with one log line
// naming the source, and the next is tried.
std::string choosePlayerName(const std::vector<NameSource>& sources);

// The sources in the game's order: the command line's name, the settings
// file's, the login name of the user database, $USER.
std::vector<NameSource> playerNameSources(const std::string* commandLineName,
                                          const std::string* settingsName,
                                          const std::string& settingsFile);

// The name when no source gives one.
inline const char* const DEFAULT_PLAYER_NAME = "player";
