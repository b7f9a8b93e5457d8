/*
 * Turns the program's arguments into one action with its files, seed and names, and answers the
 * actions that only print. The constructor reads the arguments from left to right through the take
 * methods, which share an index into argv, and then checks the combination as a whole, so that the
 * order of the options matters little. The first problem found goes through misuse(), which wipes
 * what was gathered and ends the reading. After that the object is only read: callers ask for the
 * action and its values, or let respond() print and give the exit status.
 */
#include "program/CommandLine.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "Escaping.h"
#include "levels/ScoreTable.h"
#include "program/MachineTables.h"

// Each early return below follows a call of misuse(), here or in a helper, so the object is left
// with the action MISUSE and a problem to print.
CommandLine::CommandLine(int argc, const char* const* argv)
    : action(PLAY), seeded(false), seed(0), daily(false), playerNamed(false) {
    bool help = false;
    bool version = false;
    bool keys = false;
    int next = 1;
    while (next < argc) {
        // The index moves past the option before a helper sees it, so *next is the option's first
        // value, or argc when nothing follows.
        const std::string option = argv[next++];
        if (option == "--help") {
            help = true;
        } else if (option == "--version") {
            version = true;
        } else if (option == "--keys") {
            keys = true;
        } else if (option == "--record" || option == "--replay" || option == "--cast") {
            if (!takeReplayFile(option, argc, argv, &next)) {
                return;
            }
        } else if (option == "--daily") {
            daily = true;
        } else if (option == "--seed") {
            if (!takeSeed(argc, argv, &next)) {
                return;
            }
        } else if (option == "--name") {
            if (!takePlayerName(argc, argv, &next)) {
                return;
            }
        } else if (!takeFiles(option, argc, argv, &next)) {
            // Reading stops at the first bad argument, so '--help --bogus' is a misuse, not a
            // request for help.
            return;
        }
    }
    // These checks wait until everything is read, so '--name A --replay f' and '--replay f --name
    // A' are refused alike. checkReplayFiles() must come before the tests below, as it is what
    // turns the action into REPLAY.
    if (!checkPlayerName() || !checkReplayFiles()) {
        return;
    }
    // A replay's levels have their seeds, and checking plays nothing.
    if (seeded && action != PLAY && action != PLAY_LEVEL) {
        misuse("'--seed' goes with playing only, not with '--replay', '--check' or '--verify'");
        return;
    }
    // The run of the day has its level and its seed.
    if (daily && (action != PLAY || seeded)) {
        misuse("'--daily' goes with '--record' only");
        return;
    }
    // Being told something comes before playing or checking.
    if (help || version) {
        // Help wins over version when both are given, and either wins over --keys. The files of a
        // --level given as well are dropped. After --check or --verify a '--help' is taken as a
        // file name and does not get here.
        action = help ? HELP : VERSION;
        files.clear();
    } else if (keys) {
        // A replay needs no test of its own, as it has already changed the action, and --cast
        // without --replay has been refused by now. A repeated --keys passes.
        if (action != PLAY || !recordFile.empty() || seeded || daily || playerNamed) {
            misuse("'--keys' goes with no other option");
            return;
        }
        action = KEYS;
    }
}

// Gets every argument the constructor does not know itself, so unknown options and stray words are
// reported here too.
bool CommandLine::takeFiles(const std::string& option, int argc, const char* const* argv,
                            int* next) {
    const bool level = option == "--level";
    if (!level && option != "--check" && option != "--verify") {
        // An empty argument has no first character to judge by and is called an unknown argument.
        const bool isOption = !option.empty() && option[0] == '-';
        misuse((isOption ? "unknown option '" : "unknown argument '") + option + "'");
        return false;
    }
    // While the arguments are read only this method moves the action away from PLAY on success, so
    // another action here means that an earlier --level was accepted. --check and --verify leave
    // nothing behind them to read.
    if (action != PLAY) {
        misuse("'--level', '--check' and '--verify' cannot be given together or twice");
        return false;
    }
    // --level takes one file; --check and --verify every argument after it,
    // so that any file name can be given.
    const int end = level ? std::min(*next + 1, argc) : argc;
    // For '--level a' in second place *next is 2 and end is 3, so one name is taken. With nothing
    // after the option *next equals argc, the loop does not run and the empty list is reported
    // below. For --check and --verify the index ends at argc, which also ends the constructor's
    // loop.
    for (; *next < end; (*next)++) {
        files.push_back(argv[*next]);
    }
    if (files.empty()) {
        misuse("'" + option + "' needs a FILE");
        return false;
    }
    action = level ? PLAY_LEVEL : option == "--check" ? CHECK : VERIFY;
    return true;
}

bool CommandLine::takeReplayFile(const std::string& option, int argc, const char* const* argv,
                                 int* next) {
    // The reference lets the three options share the tests and the store below. The last branch
    // stands for --cast, the one other option the constructor passes.
    std::string& file = option == "--record"   ? recordFile
                        : option == "--replay" ? replayFile
                                               : castFile;
    // A file name that is not empty doubles as the mark that its option was given, which is why an
    // empty FILE is refused next.
    if (!file.empty()) {
        misuse("'" + option + "' cannot be given twice");
        return false;
    }
    if (*next >= argc || argv[*next][0] == '\0') {
        misuse("'" + option + "' needs a FILE");
        return false;
    }
    // The value is taken whatever it looks like: '--record --daily' records to a file called
    // '--daily'.
    file = argv[(*next)++];
    return true;
}

bool CommandLine::takePlayerName(int argc, const char* const* argv, int* next) {
    if (playerNamed) {
        misuse("'--name' cannot be given twice");
        return false;
    }
    if (*next >= argc) {
        misuse("'--name' needs a NAME");
        return false;
    }
    // Stored before it is judged, but a refused name does not stay: misuse() clears it, after the
    // message quoting it has been built.
    playerName = argv[(*next)++];
    std::string why;
    if (!isPlayerName(playerName, &why)) {
        misuse("the name '" + playerName + "' of --name is refused: it " + why);
        return false;
    }
    playerNamed = true;
    return true;
}

bool CommandLine::checkPlayerName() {
    // The name is written in the tables, which only the game's levels played have.
    if (playerNamed && (action != PLAY || !replayFile.empty())) {
        misuse("'--name' goes with neither '--replay', '--level', '--check' nor '--verify'");
        return false;
    }
    return true;
}

bool CommandLine::takeSeed(int argc, const char* const* argv, int* next) {
    if (seeded) {
        misuse("'--seed' cannot be given twice");
        return false;
    }
    // A missing value becomes empty text and fails the digit test like any other bad number.
    const std::string text = *next < argc ? argv[(*next)++] : "";
    // Digits alone are let through because strtoul would also accept a sign or leading blanks, as
    // in '-1'. Ten digits are enough for 4294967295, the largest 32-bit seed; a longer text is
    // refused even when it is padded with zeros.
    const bool digits = !text.empty() && text.size() <= 10 &&
                        text.find_first_not_of("0123456789") == std::string::npos;
    const unsigned long value = digits ? std::strtoul(text.c_str(), nullptr, 10) : 0;
    // The digit test is needed beside the range, because bad text leaves the value at 0, which is
    // a valid seed. Where unsigned long is the wider type, 4294967296 passes the digit test and is
    // refused here.
    if (!digits || value > UINT_MAX) {
        misuse("'--seed' needs a NUMBER from 0 to " + std::to_string(UINT_MAX));
        return false;
    }
    seeded = true;
    seed = static_cast<unsigned>(value);
    return true;
}

bool CommandLine::checkReplayFiles() {
    // Comes before the early return below, which would otherwise let a lone --cast through.
    if (!castFile.empty() && replayFile.empty()) {
        misuse("'--cast' goes with '--replay' only");
        return false;
    }
    if (recordFile.empty() && replayFile.empty()) {
        return true;
    }
    // A replay plays none of the player's levels, and a level file's run
    // could not be replayed among the game's levels.
    if (!recordFile.empty() && !replayFile.empty()) {
        misuse("'--record' and '--replay' cannot be given together");
        return false;
    }
    // A replay has not changed the action yet, so anything but PLAY comes from --level, --check or
    // --verify.
    if (action != PLAY) {
        misuse("'--record' and '--replay' go with none of '--level', '--check' and '--verify'");
        return false;
    }
    if (!replayFile.empty()) {
        // Set last, so that the test above still sees PLAY. The constructor's tests of --seed and
        // --daily then see a replay by its action.
        action = REPLAY;
    }
    return true;
}

// Clears the options gathered so far, so that a caller finds no half-read request beside MISUSE.
// The number in seed may remain, but without seeded it means nothing.
void CommandLine::misuse(const std::string& text) {
    action = MISUSE;
    problem = text;
    files.clear();
    recordFile.clear();
    replayFile.clear();
    castFile.clear();
    seeded = false;
    daily = false;
    playerName.clear();
    playerNamed = false;
}

CommandLine::Action CommandLine::getAction() const { return action; }

const std::vector<std::string>& CommandLine::getFiles() const { return files; }

const std::string& CommandLine::getRecordFile() const { return recordFile; }

const std::string& CommandLine::getReplayFile() const { return replayFile; }

const std::string& CommandLine::getCastFile() const { return castFile; }

bool CommandLine::isSeeded() const { return seeded; }

// Ask isSeeded() first: 0 is both the initial value and a seed that can be given.
unsigned CommandLine::getSeed() const { return seed; }
// The pointer leads into this object and is good only as long as the object lives.
const std::string* CommandLine::getPlayerName() const {
    return playerNamed ? &playerName : nullptr;
}

bool CommandLine::isDaily() const { return daily; }

// Meant for HELP, VERSION and MISUSE; the other actions print nothing and return 0, which says
// nothing about how they went.
int CommandLine::respond(std::FILE* out, std::FILE* err) const {
    switch (action) {
        case HELP:
            std::fputs(usage().c_str(), out);
            return 0;
        case VERSION:
            std::fprintf(out, "%s\n", version().c_str());
            return 0;
        case MISUSE:
            // One line, which quotes the argument as it was given; the usage
            // is a key away.
            std::fprintf(err, "tarnwick: %s; try 'tarnwick --help'\n",
                         escapeControlBytes(problem).c_str());
            return 2;
        // The remaining actions are listed without a default, so that a compiler that checks
        // switches over enums can point here when an action is added.
        case PLAY:
        case REPLAY:
        case PLAY_LEVEL:
        case CHECK:
        case KEYS:
        case VERIFY:
            break;
    }
    return 0;
}

// Adjacent literals are joined before + applies, so the text is two long literals with the shared
// score directory between them. The conditional needs its parentheses, as + binds tighter than ?:,
// and it gives a std::string, which makes the additions work. With no shared directory it adds
// nothing and the sentence runs straight on to its comma.
std::string CommandLine::usage() {
    return "Usage: tarnwick [--help | --version]\n"
           "       tarnwick [--record FILE] [--seed N | --daily] [--name NAME]\n"
           "       tarnwick --replay FILE [--cast OUT]\n"
           "       tarnwick --level FILE [--seed N]\n"
           "       tarnwick --check FILE...\n"
           "       tarnwick --keys\n"
           "       tarnwick --verify FILE...\n"
           "\n"
           "An action game for the text terminal: a tank drives along the floor or the\n"
           "ceiling and shoots the enemies that drift in from the right.\n"
           "\n"
           "Options:\n"
           "  --help           print this text and exit\n"
           "  --version        print the version and exit\n"
           "  --record FILE    play, and keep a replay of every level played in FILE\n"
           "  --seed N         start every level of this run on the seed N (0 to\n"
           "                   4294967295) instead of one from the clock: the same\n"
           "                   enemies and scenery as anyone's with that seed; the\n"
           "                   level-complete banner and the game-over picture show it\n"
           "  --daily          play the run of the day at once: a level and a seed worked\n"
           "                   out from the date in UTC, the same for every player that\n"
           "                   day, its best of the day kept apart (on the menu: d)\n"
           "  --name NAME      enter the runs in the tables under NAME (1 to 16 printable\n"
           "                   characters), not the settings' name or the login name\n"
           "  --replay FILE    play the levels of a replay back as they were played: p\n"
           "                   pauses, f runs four times faster (again: as fast as\n"
           "                   played), q quits; the end stands until q\n"
           "  --cast OUT       with --replay: write the replay to OUT as an asciicast\n"
           "                   (version 2) that asciinema and its players show, at once,\n"
           "                   without a terminal\n"
           "  --level FILE     play the level file on its own, for making levels: no score\n"
           "                   is kept, and where the game would go to the menu it ends\n"
           "  --check FILE...  check level (.lvl), sprite (.spr) and key files (keys) with\n"
           "                   the game's own readers, print each fault as FILE:LINE: text,\n"
           "                   and exit with 0 when all are good, 1 otherwise\n"
           "  --keys           print the keys in force as a key file, its faults on\n"
           "                   standard error (tarnwick --keys > FILE starts a key file)\n"
           "  --verify FILE... play replays through without a terminal, as fast as they\n"
           "                   run, and print for each level FILE: LEVEL: its steps,\n"
           "                   points, lives and 'as recorded' or 'NOT as recorded from\n"
           "                   step N'; exit with 0 when every level played as recorded,\n"
           "                   1 otherwise, 2 when a file cannot be read\n"
           "\n"
           "Keys: on the menu 1 to 6 start a level, 7 the arcade run (the six levels in a\n"
           "row, the lives and the score carried from one to the next), d the run of the\n"
           "day, w and a level's number show the best run of that level, b the tables of\n"
           "the best runs, ? the help, and q quits; 30 seconds without a key and the menu\n"
           "plays a demo until a key is pressed. In a level a and d step, space, w or s\n"
           "flip between floor and ceiling, the arrow keys turn the turret and fire, p or\n"
           "Esc pauses (and resumes), q pauses and a second q quits, ? shows the help over\n"
           "the pause, m goes back to the menu; a level also pauses when the terminal\n"
           "loses the focus. On a terminal that reports key releases (kitty, foot,\n"
           "WezTerm, Alacritty 0.13 and later, Ghostty, iTerm2 3.5 and later, rio, Windows\n"
           "Terminal) a held move key steps the tank at a steady pace from the press to\n"
           "the release, a held arrow fires whenever the gun is ready, and both work\n"
           "together.\n"
           "\n"
           "Your own keys: the key file $XDG_CONFIG_HOME/tarnwick/keys (by default\n"
           "~/.config/tarnwick/keys) binds actions to keys, one line each, such as\n"
           "  left = a j\n"
           "  flip = Space k\n"
           "with # comments; tarnwick --keys lists every action. A wrong line is left\n"
           "out and named on the menu.\n"
           "\n"
           "Tables: each level keeps its ten best runs, with the player's name, the date\n"
           "and the run to watch; the name is --name, else the name = ... line of\n"
           "$XDG_CONFIG_HOME/tarnwick/settings (by default ~/.config/tarnwick/settings),\n"
           "else the login name. A game built to share them keeps the machine's tables in\n"
           "a directory of its own" +
           (sharedScoreDirectory().empty() ? "" : " (" + sharedScoreDirectory() + ")") +
           ", or the player's own when it cannot.\n"
           "\n"
           "Files: started in a directory that holds sprites/ and levels/, the game reads\n"
           "its data there and keeps scores.sco, the tables and their runs (level1.table,\n"
           "level1-0.replay and so on), hints.txt (the enemies met) and tarnwick.log there\n"
           "too. Otherwise the data comes from $TARNWICK_DATA_DIR or the installed data\n"
           "directory, and the scores, tables, hints and the log are kept in\n"
           "$XDG_STATE_HOME/tarnwick (by default ~/.local/state/tarnwick).\n"
           "\n"
           "The terminal needs at least 80 x 24 cells; NO_COLOR set to anything but the\n"
           "empty string turns the colours off. See tarnwick(6).\n";
}

// The first part is made a std::string because two plain C strings cannot be added.
std::string CommandLine::version() { return std::string("tarnwick ") + TARNWICK_VERSION; }
