#pragma once

#include <cstdio>
#include <string>

// The program's arguments: none to play, --help or --version to be told
// something and leave.
class CommandLine {
  public:
    enum Action { PLAY, HELP, VERSION, MISUSE };

    CommandLine(int argc, const char* const* argv);

    Action getAction() const;
    // Prints what a non-playing action asks for and returns the exit status:
    // the usage or the version on out with 0, the usage on err with 2.
    int respond(std::FILE* out, std::FILE* err) const;

    static std::string usage();
    static std::string version();

  private:
    Action action;
    std::string unknownArgument;  // the first argument not understood
};
