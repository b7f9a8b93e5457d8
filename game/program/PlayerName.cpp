/*
 * Gathers the candidate names into a list of fixed order, where an absent one is marked and not
 * left out, then picks the first that passes isPlayerName.
 */
#include "program/PlayerName.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "LogManager.h"
#include "levels/ScoreTable.h"

std::string choosePlayerName(const std::vector<NameSource>& sources) {
    for (const NameSource& source : sources) {
        // Skipped without a log line; a source that gave an empty string still counts as given and
        // goes on to the check.
        if (!source.given) {
            continue;
        }
        std::string why;
        if (isPlayerName(source.value, &why)) {
            return source.value;
        }
        LogManager::getInstance().writeLog(
            "choosePlayerName(): The name '%s' of %s is refused: it %s", source.value.c_str(),
            source.what.c_str(), why.c_str());
    }
    return DEFAULT_PLAYER_NAME;
}

std::vector<NameSource> playerNameSources(const std::string* commandLineName,
                                          const std::string* settingsName,
                                          const std::string& settingsFile) {
    // Null when the user id has no entry. The record belongs to the C library and a later call may
    // overwrite it, so the name is copied into the list.
    const passwd* user = getpwuid(getuid());
    const char* userVariable = std::getenv("USER");
    return {
        {"--name", commandLineName != nullptr, commandLineName ? *commandLineName : ""},
        {"'" + settingsFile + "'", settingsName != nullptr, settingsName ? *settingsName : ""},
        {"the user database", user && user->pw_name, user && user->pw_name ? user->pw_name : ""},
        {"$USER", userVariable != nullptr, userVariable ? userVariable : ""},
    };
}
