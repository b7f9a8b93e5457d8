/*
 * Turns the program's arguments into one action with its file names, or into a misuse with a
 * message. The constructor walks the arguments once and hands whatever is not --help or --version
 * to takeFiles, which either fills the file list or records the misuse and ends the walk. The
 * action and files can then be read, or respond can print the text that belongs to the action and
 * give the exit status.
 */
#include "shell/CommandLine.h"

#include <algorithm>

// PLAY stays when there are no arguments; argv[0], the program's name, is passed over.
CommandLine::CommandLine(int argc, const char* const* argv) : action(PLAY) {
    bool help = false;
    bool version = false;
    int next = 1;
    while (next < argc) {
        const std::string option = argv[next++];
        if (option == "--help") {
            help = true;
        } else if (option == "--version") {
            version = true;
        } else if (!takeFiles(option, argc, argv, &next)) {
            // takeFiles has already set MISUSE, and leaving here keeps an earlier --help from
            // replacing it: "--help --bogus" is a misuse.
            return;
        }
    }
    // Being told something comes before playing or checking.
    if (help || version) {
        // --help wins when both are given.
        action = help ? HELP : VERSION;
        files.clear();
    }
}

bool CommandLine::takeFiles(const std::string& option, int argc, const char* const* argv,
                            int* next) {
    const bool level = option == "--level";
    if (!level && option != "--check") {
        misuse("unknown argument '" + option + "'");
        return false;
    }
    // PLAY doubles as "no file option yet", so a second --level is refused here. After --check
    // nothing gets this far, since it takes the rest as file names.
    if (action != PLAY) {
        misuse("'--level' and '--check' cannot be given together or twice");
        return false;
    }
    // --level takes one file; --check every argument after it, so that any
    // file name can be checked.
    const int end = level ? std::min(*next + 1, argc) : argc;
    // Advancing the caller's index keeps the constructor from reading the files as options. With
    // --level as the last of 2 arguments, next is 2 and end is min(3, 2) = 2, so nothing is taken
    // and the empty list is reported below.
    for (; *next < end; (*next)++) {
        files.push_back(argv[*next]);
    }
    if (files.empty()) {
        misuse("'" + option + "' needs a FILE");
        return false;
    }
    action = level ? PLAY_LEVEL : CHECK;
    return true;
}

void CommandLine::misuse(const std::string& text) {
    action = MISUSE;
    problem = text;
    // Names taken before the fault go too, so a misuse carries no files.
    files.clear();
}

CommandLine::Action CommandLine::getAction() const { return action; }

const std::vector<std::string>& CommandLine::getFiles() const { return files; }

int CommandLine::respond(std::FILE* out, std::FILE* err) const {
    switch (action) {
        case HELP:
            std::fputs(usage().c_str(), out);
            return 0;
        case VERSION:
            std::fprintf(out, "%s\n", version().c_str());
            return 0;
        case MISUSE:
            std::fprintf(err, "tarnwick: %s\n%s", problem.c_str(), usage().c_str());
            return 2;
        case PLAY:
        case PLAY_LEVEL:
        case CHECK:
            // Nothing is printed for these, and the 0 returned below is not the outcome of a
            // check.
            break;
    }
    return 0;
}

std::string CommandLine::usage() {
    return "Usage: tarnwick [--help | --version]\n"
           "       tarnwick --level FILE\n"
           "       tarnwick --check FILE...\n"
           "\n"
           "An action game for the text terminal: a tank drives along the floor or the\n"
           "ceiling and shoots the enemies that drift in from the right.\n"
           "\n"
           "Options:\n"
           "  --help           print this text and exit\n"
           "  --version        print the version and exit\n"
           "  --level FILE     play the level file on its own, for making levels: no score\n"
           "                   is kept, and where the game would go to the menu it ends\n"
           "  --check FILE...  check level (.lvl) and sprite (.spr) files with the game's\n"
           "                   own readers, print each fault as FILE:LINE: text, and exit\n"
           "                   with 0 when all are good, 1 otherwise\n"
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
