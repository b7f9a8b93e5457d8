#pragma once

#include <cstdio>
#include <string>
#include <vector>

// The program's arguments: none to play (--record FILE to keep a replay of
// the run, --seed N to start every level on that seed, --daily to play the
// run of the day at once, --name NAME to name the player in the tables),
// --replay FILE to watch one (with --cast OUT to write it as an asciicast
// instead), --level FILE to play one level file (--seed N too), --check
// FILE... to check data files, --verify FILE... to play replays through and
// say whether they played as recorded, --keys to be shown the keys in force,
// --help or --version to be told something and leave.
class CommandLine {
  public:
    enum Action { PLAY, REPLAY, PLAY_LEVEL, CHECK, VERIFY, KEYS, HELP, VERSION, MISUSE };

    CommandLine(int argc, const char* const* argv);

    Action getAction() const;
    // The files named for --level (one), --check or --verify (one or more).
    const std::vector<std::string>& getFiles() const;
    // The file named for --record when playing, the one for --replay when
    // replaying; empty otherwise.
    const std::string& getRecordFile() const;
    const std::string& getReplayFile() const;
    // The asciicast to write the replay to, or empty to show it.
    const std::string& getCastFile() const;
    // Whether --seed was given, and its number: the seed of every level played.
    bool isSeeded() const;
    unsigned getSeed() const;
    // Whether --daily was given: the run of the day is played at once.
    bool isDaily() const;
    // The name given for --name, or null.
    const std::string* getPlayerName() const;
    // Prints what a non-playing, non-checking action asks for and returns the
    // exit status: the usage or the version on out with 0, or for a misuse
    // one line on err saying what is wrong, with 2.
    int respond(std::FILE* out, std::FILE* err) const;

    static std::string usage();
    static std::string version();

  private:
    // Takes the files of --level or --check from argv[*next] on; false, with
    // the problem noted, for any other option or one without its file.
    bool takeFiles(const std::string& option, int argc, const char* const* argv, int* next);
    // Takes the file of --record, --replay or --cast from argv[*next];
    // false, with the problem noted, when there is none or the option came
    // before.
    bool takeReplayFile(const std::string& option, int argc, const char* const* argv, int* next);
    // Takes the number of --seed from argv[*next]; false, with the problem
    // noted, when it is no number that fits a seed or the option came before.
    bool takeSeed(int argc, const char* const* argv, int* next);
    // Whether --record and --replay go with the rest; false with the problem noted.
    bool checkReplayFiles();
    // Takes the name of --name from argv[*next]; false, with the problem
    // noted, when there is none, it is no player's name or came before.
    bool takePlayerName(int argc, const char* const* argv, int* next);
    // Whether --name goes with the rest; false with the problem noted.
    bool checkPlayerName();
    void misuse(const std::string& text);

    Action action;
    std::vector<std::string> files;
    std::string problem;  // what was wrong with the arguments, for MISUSE
    std::string recordFile;
    std::string replayFile;
    std::string castFile;
    bool seeded;
    unsigned seed;
    bool daily;
    std::string playerName;
    bool playerNamed;  // --name was given
};
