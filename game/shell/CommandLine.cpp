#include "shell/CommandLine.h"

#include <cstring>

CommandLine::CommandLine(int argc, const char* const* argv) : action(PLAY) {
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--help") == 0) {
            action = HELP;
        } else if (std::strcmp(argv[i], "--version") == 0) {
            if (action != HELP) {
                action = VERSION;
            }
        } else {
            action = MISUSE;
            unknownArgument = argv[i];
            return;
        }
    }
}

CommandLine::Action CommandLine::getAction() const { return action; }

int CommandLine::respond(std::FILE* out, std::FILE* err) const {
    switch (action) {
        case HELP:
            std::fputs(usage().c_str(), out);
            return 0;
        case VERSION:
            std::fprintf(out, "%s\n", version().c_str());
            return 0;
        case MISUSE:
            std::fprintf(err, "tarnwick: unknown argument '%s'\n%s", unknownArgument.c_str(),
                         usage().c_str());
            return 2;
        case PLAY:
            break;
    }
    return 0;
}

std::string CommandLine::usage() {
    return "Usage: tarnwick [--help | --version]\n"
           "\n"
           "An action game for the text terminal: a tank drives along the floor or the\n"
           "ceiling and shoots the enemies that drift in from the right.\n"
           "\n"
           "Options:\n"
           "  --help     print this text and exit\n"
           "  --version  print the version and exit\n"
           "\n"
           "Keys: on the menu 1 to 6 start a level, ? shows the help and q quits. In a\n"
           "level a and d step, space, w or s flip between floor and ceiling, the arrow\n"
           "keys turn the turret and fire, p or Esc pauses (and resumes), q pauses and a\n"
           "second q quits, m goes back to the menu.\n"
           "\n"
           "Files: started in a directory that holds sprites/ and levels/, the game reads\n"
           "its data there and keeps scores.sco and tarnwick.log there too. Otherwise the\n"
           "data comes from $TARNWICK_DATA_DIR or the installed data directory, and the\n"
           "scores and the log are kept in $XDG_STATE_HOME/tarnwick (by default\n"
           "~/.local/state/tarnwick).\n"
           "\n"
           "The terminal needs at least 80 x 24 cells; NO_COLOR set to anything but the\n"
           "empty string turns the colours off. See tarnwick(6).\n";
}

std::string CommandLine::version() { return std::string("tarnwick ") + TARNWICK_VERSION; }
