#pragma once

#include <string>

// Where one run of the game reads its data and keeps the player's files.
struct GameFiles {
    std::string dataDirectory;   // holds sprites/ and levels/; empty: the working directory
    std::string stateDirectory;  // the player's own directory; empty: the working directory
    std::string scoreFile;
    std::string logFile;
    std::string startingScores;  // shipped scores a first run starts from; empty when none
    std::string hintFile;        // the enemy kinds met, for the hints
    std::string keyFile;         // the player's keys, which need not exist; empty: none
    std::string dailyFile;       // the best score of the run of the day
    std::string settingsFile;    // the player's settings, which need not exist; empty: none
};

// Finds the game's files. A working directory that holds sprites/ and levels/
// keeps everything in it; otherwise the data comes from $TARNWICK_DATA_DIR or
// from the installed data directory, and the scores and the log go to the
// player's state directory, which is created when missing. The player's key
// file and settings are in $XDG_CONFIG_HOME/tarnwick (by default
// ~/.config/tarnwick) either way.
class GameFileLocator {
  public:
    // What locate does with a missing state directory: a run that writes
    // nothing (a replay, a verification) only names it.
    enum StateDirectoryUse { MADE_WHEN_MISSING, ONLY_NAMED };

    // Each place is a path or empty when there is none.
    GameFileLocator(std::string dataDirectoryVariable, std::string stateHome,
                    std::string configHome, std::string home, std::string installedDataDirectory);
    // The places this process names: its environment and its executable.
    static GameFileLocator fromEnvironment();

    // Fills the files in; -1 with a one-line reason, for the player, when the
    // data cannot be found or the state directory cannot be made. (Nothing can
    // be logged yet: the log's place is part of the answer.)
    int locate(GameFiles* files, std::string* problem,
               StateDirectoryUse use = MADE_WHEN_MISSING) const;
    // The player's key file, as locate gives it, also where no data is found.
    std::string getKeyFile() const;
    // The player's settings, likewise.
    std::string getSettingsFile() const;

  private:
    int locateStateDirectory(std::string* directory, std::string* problem,
                             StateDirectoryUse use) const;
    // The file of that name in the game's configuration directory; empty
    // when there is none.
    std::string configurationFile(const char* name) const;

    std::string dataDirectoryVariable;   // $TARNWICK_DATA_DIR
    std::string stateHome;               // $XDG_STATE_HOME
    std::string configHome;              // $XDG_CONFIG_HOME
    std::string home;                    // $HOME, or the home of the user database
    std::string installedDataDirectory;  // beside the executable's bin/
};
