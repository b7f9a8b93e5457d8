/*
 * Decides which directories one run reads from and writes to, and turns them into the full set of
 * file paths. fromEnvironment gathers the candidate places, and locate tries them in a fixed
 * order: working directory, data directory variable, installed data. The state directory is
 * settled only once data has been found there, so a run without data creates nothing. Key file and
 * settings paths are worked out independently of both, from the configuration base alone.
 */
#include "program/GameFileLocator.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {

const char* const SCORE_FILE = "scores.sco";
const char* const HINT_FILE = "hints.txt";
const char* const DAILY_FILE = "daily.sco";
const char* const LOG_FILE = "tarnwick.log";
const char* const STARTING_SCORES = "levels/initial.sco";
// The game's own directory in the player's state and configuration directories.
const char* const SUBDIRECTORY = "tarnwick";
const char* const KEY_FILE = "keys";
const char* const SETTINGS_FILE = "settings";

// An unset variable and one set to nothing both come back as "", which the callers treat as no
// place given.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool isDirectory(const fs::path& path) {
    // With an error code the query doesn't throw: a path that is missing or can't be examined
    // simply counts as no directory.
    std::error_code error;
    return fs::is_directory(path, error);
}

bool holdsData(const fs::path& directory) {
    return isDirectory(directory / "sprites") && isDirectory(directory / "levels");
}

// Where an installed game keeps its data: beside the executable's bin/, so
// that an installed tree still works after it is moved.
std::string installedData() {
    std::error_code error;
    // The link names the running executable itself, so the result depends neither on the working
    // directory nor on how the game was started. If it can't be read, the directory fixed at build
    // time is used.
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error) {
        return TARNWICK_INSTALLED_DATA_DIR;
    }
    // Any ".." is folded by text alone, without looking at the disk: "/opt/game/bin/../share"
    // would become "/opt/game/share".
    return (executable.parent_path() / TARNWICK_DATA_FROM_BINDIR).lexically_normal().string();
}

std::string homeDirectory() {
    std::string variable = environment("HOME");
    // An unset, empty or relative HOME fails this test, and the user database is asked instead.
    // The result may still be empty.
    if (fs::path(variable).is_absolute()) {
        return variable;
    }
    const passwd* user = getpwuid(getuid());
    return user && user->pw_dir ? user->pw_dir : "";
}

// Creates the directory and any missing parent, each private to the player.
int makePrivateDirectories(const fs::path& directory, std::string* problem) {
    fs::path built;
    int failure = 0;
    // Builds the path up one part at a time: for "/home/u/.local" it tries "/", "/home", then
    // "/home/u/.local" by way of "/home/u". Parts that exist already are passed over with their
    // modes unchanged; only directories made here are set to 0700.
    for (const fs::path& part : directory) {
        built /= part;
        if (mkdir(built.c_str(), 0700) == 0) {
            // The umask must not open up (or lock out) what is the player's own.
            chmod(built.c_str(), 0700);
        } else if (errno != EEXIST) {
            failure = errno;
            break;
        }
    }
    // EEXIST is also what mkdir gives when a plain file has the name, so the end result is tested
    // too. In that case no failure was recorded, and the message falls back to ENOTDIR.
    if (failure == 0 && isDirectory(directory)) {
        return 0;
    }
    *problem = "cannot create the directory '" + directory.string() +
               "' for the scores and the log: " + std::strerror(failure ? failure : ENOTDIR);
    return -1;
}

}  // namespace

GameFileLocator::GameFileLocator(std::string dataDirectoryVariable, std::string stateHome,
                                 std::string configHome, std::string home,
                                 std::string installedDataDirectory)
    : dataDirectoryVariable(std::move(dataDirectoryVariable)),
      stateHome(std::move(stateHome)),
      configHome(std::move(configHome)),
      home(std::move(home)),
      installedDataDirectory(std::move(installedDataDirectory)) {}

GameFileLocator GameFileLocator::fromEnvironment() {
    return GameFileLocator(environment("TARNWICK_DATA_DIR"), environment("XDG_STATE_HOME"),
                           environment("XDG_CONFIG_HOME"), homeDirectory(), installedData());
}

int GameFileLocator::locate(GameFiles* files, std::string* problem, StateDirectoryUse use) const {
    // Everything but the key file and settings is then a bare name relative to the working
    // directory, which must not change before the files are opened. The initializer is positional
    // and must follow the order of GameFiles' fields. No starting scores are named here, and no
    // state directory is created.
    if (holdsData(".")) {
        *files = GameFiles{"",        "",           SCORE_FILE, LOG_FILE,         "",
                           HINT_FILE, getKeyFile(), DAILY_FILE, getSettingsFile()};
        return 0;
    }
    std::string data;
    // A variable that is set but names no data directory is passed over quietly for the installed
    // data; its value shows up only in the message when both fail.
    if (!dataDirectoryVariable.empty() && holdsData(dataDirectoryVariable)) {
        data = dataDirectoryVariable;
    } else if (!installedDataDirectory.empty() && holdsData(installedDataDirectory)) {
        data = installedDataDirectory;
    } else {
        const std::string variable = dataDirectoryVariable.empty()
                                         ? std::string("(not set)")
                                         : "('" + dataDirectoryVariable + "')";
        *problem =
            "cannot find the game's data (sprites/ and levels/) in the current directory, in "
            "$TARNWICK_DATA_DIR " +
            variable + " or in " + installedDataDirectory;
        return -1;
    }
    std::string state;
    // files is filled in only after this succeeds, so on any -1 the caller's structure is left as
    // it was.
    if (locateStateDirectory(&state, problem, use) < 0) {
        return -1;
    }
    *files = GameFiles{data,
                       state,
                       (fs::path(state) / SCORE_FILE).string(),
                       (fs::path(state) / LOG_FILE).string(),
                       (fs::path(data) / STARTING_SCORES).string(),
                       (fs::path(state) / HINT_FILE).string(),
                       getKeyFile(),
                       (fs::path(state) / DAILY_FILE).string(),
                       getSettingsFile()};
    return 0;
}

std::string GameFileLocator::getKeyFile() const { return configurationFile(KEY_FILE); }

std::string GameFileLocator::getSettingsFile() const { return configurationFile(SETTINGS_FILE); }

// As for the state directory, a relative base directory is ignored.
std::string GameFileLocator::configurationFile(const char* name) const {
    // For a home of "/home/u" and no configuration base, "keys" becomes
    // "/home/u/.config/tarnwick/keys". Nothing is created or looked up, so the file need not
    // exist.
    fs::path base;
    if (fs::path(configHome).is_absolute()) {
        base = configHome;
    } else if (fs::path(home).is_absolute()) {
        base = fs::path(home) / ".config";
    } else {
        return "";
    }
    return (base / SUBDIRECTORY / name).string();
}

// Two out parameters, the place and why it could not be had.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
int GameFileLocator::locateStateDirectory(std::string* directory, std::string* problem,
                                          StateDirectoryUse use) const {
    // A relative base directory means nothing stable: it is ignored, as the
    // base directory rules ask.
    fs::path base;
    if (fs::path(stateHome).is_absolute()) {
        base = stateHome;
    } else if (fs::path(home).is_absolute()) {
        base = fs::path(home) / ".local" / "state";
    } else {
        *problem =
            "cannot find a place for the scores and the log: neither $XDG_STATE_HOME nor "
            "$HOME names a directory";
        return -1;
    }
    const fs::path state = base / SUBDIRECTORY;
    *directory = state.string();
    // With ONLY_NAMED the path is handed back without touching the disk, so the directory may not
    // exist.
    return use == ONLY_NAMED ? 0 : makePrivateDirectories(state, problem);
}
