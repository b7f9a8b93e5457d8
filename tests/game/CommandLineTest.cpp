/*
 * Builds CommandLine objects from handmade argument lists and checks what they decided. The
 * constructor does all the parsing: it settles on one action and keeps the values that go with it,
 * which the getters then give out. Wrong use is an action too, MISUSE, and shows no text until
 * respond() is called with the two output streams. Most tests are tables, so a new rule usually
 * means a new row.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "program/CommandLine.h"

namespace {

// One command line and what the getters must return for it. A field left out of a row is still
// checked: it expects no files, an empty file name or no player name.
struct ArgumentsCase {
    std::vector<const char*> arguments;  // after the program's name
    CommandLine::Action action;
    std::vector<std::string> files = {};
    std::string recordFile = "";
    std::string replayFile = "";
    // Null expects getPlayerName() to return null, which is different from an empty name; an empty
    // one is refused as misuse.
    const char* playerName = nullptr;  // given with --name
};

// The rows also fix what is left after parsing. Misuse keeps nothing: "--record a --record b"
// expects an empty record file, not "a". Help and version drop the file of --level, while a replay
// file or name already read stays, as in "--replay run.replay --help". Help wins over version in
// either order, but it does not excuse an unknown argument after it.
const ArgumentsCase CASES[] = {
    {{}, CommandLine::PLAY},
    {{"--help"}, CommandLine::HELP},
    {{"--version"}, CommandLine::VERSION},
    {{"--version", "--help"}, CommandLine::HELP},
    {{"--help", "--version"}, CommandLine::HELP},
    // Only the exact long options count.
    {{"-h"}, CommandLine::MISUSE},
    {{"--Help"}, CommandLine::MISUSE},
    {{"help"}, CommandLine::MISUSE},
    {{""}, CommandLine::MISUSE},
    {{"--help", "extra"}, CommandLine::MISUSE},
    {{"level1"}, CommandLine::MISUSE},
    {{"--level", "my.lvl"}, CommandLine::PLAY_LEVEL, {"my.lvl"}},
    {{"--level", "a.lvl", "b.lvl"}, CommandLine::MISUSE},
    {{"--level"}, CommandLine::MISUSE},
    {{"--level", "my.lvl", "--help"}, CommandLine::HELP},
    {{"--version", "--level", "my.lvl"}, CommandLine::VERSION},
    {{"--check", "a.lvl"}, CommandLine::CHECK, {"a.lvl"}},
    // Every argument after --check is a file, whatever its name.
    {{"--check", "a.lvl", "--help", "-"}, CommandLine::CHECK, {"a.lvl", "--help", "-"}},
    {{"--check"}, CommandLine::MISUSE},
    {{"--level", "a.lvl", "--check", "b.spr"}, CommandLine::MISUSE},
    {{"--level", "a.lvl", "--level", "b.lvl"}, CommandLine::MISUSE},
    // A file name is taken as it is: an empty one is the file system's to refuse.
    {{"--level", ""}, CommandLine::PLAY_LEVEL, {""}},
    {{"--record", "run.replay"}, CommandLine::PLAY, {}, "run.replay"},
    {{"--replay", "run.replay"}, CommandLine::REPLAY, {}, "", "run.replay"},
    // A file whose name looks like an option is still the option's file.
    {{"--record", "--help"}, CommandLine::PLAY, {}, "--help"},
    {{"--replay", "run.replay", "--help"}, CommandLine::HELP, {}, "", "run.replay"},
    {{"--record"}, CommandLine::MISUSE},
    {{"--replay", ""}, CommandLine::MISUSE},
    {{"--record", "a", "--record", "b"}, CommandLine::MISUSE},
    {{"--record", "a", "--replay", "b"}, CommandLine::MISUSE},
    {{"--replay", "a", "--level", "b.lvl"}, CommandLine::MISUSE},
    {{"--check", "a.lvl", "--record", "b"}, CommandLine::CHECK, {"a.lvl", "--record", "b"}},
    {{"--help", "--verify", "a.replay"}, CommandLine::HELP},
    {{"--verify", "a.replay", "--keys", "b"}, CommandLine::VERIFY, {"a.replay", "--keys", "b"}},
    {{"--verify"}, CommandLine::MISUSE},
    {{"--check", "a.lvl", "--verify", "b"}, CommandLine::CHECK, {"a.lvl", "--verify", "b"}},
    {{"--level", "a.lvl", "--verify", "b"}, CommandLine::MISUSE},
    {{"--replay", "a", "--verify", "b"}, CommandLine::MISUSE},
    {{"--name", "alice b"}, CommandLine::PLAY, {}, "", "", "alice b"},
    {{"--record", "r", "--name", "alice"}, CommandLine::PLAY, {}, "r", "", "alice"},
    // Like a file, a name that looks like an option is the option's name.
    {{"--name", "--help"}, CommandLine::PLAY, {}, "", "", "--help"},
    {{"--name", "alice", "--help"}, CommandLine::HELP, {}, "", "", "alice"},
    {{"--name"}, CommandLine::MISUSE},
    {{"--name", ""}, CommandLine::MISUSE},
    {{"--name", "a", "--name", "b"}, CommandLine::MISUSE},
    {{"--name", "a", "--level", "b.lvl"}, CommandLine::MISUSE},
    {{"--replay", "r", "--name", "a"}, CommandLine::MISUSE},
    {{"--name", "a", "--verify", "b"}, CommandLine::MISUSE},
    {{"--name", "a", "--seed", "7"}, CommandLine::PLAY, {}, "", "", "a"},
};

TEST(CommandLine, ArgumentsChooseTheAction) {
    for (const ArgumentsCase& c : CASES) {
        // The list starts with the program's name, as main() would receive it, and has no null at
        // its end: the count passed along is the only limit.
        std::vector<const char*> argv = {"tarnwick"};
        std::string shown = "tarnwick";
        for (const char* argument : c.arguments) {
            argv.push_back(argument);
            // The quotes keep an empty argument visible in a failure message, where it appears as
            // ''.
            shown += std::string(" '") + argument + "'";
        }
        // Made only after the last push_back(), because a growing vector may move its storage and
        // leave data() pointing at the old place.
        const CommandLine commandLine(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(commandLine.getAction(), c.action) << shown;
        EXPECT_EQ(commandLine.getFiles(), c.files) << shown;
        EXPECT_EQ(commandLine.getRecordFile(), c.recordFile) << shown;
        EXPECT_EQ(commandLine.getReplayFile(), c.replayFile) << shown;
        const std::string* name = commandLine.getPlayerName();
        // Null on either side becomes "(none)", so that a missing name can be compared and printed
        // like any other. The right side is a std::string, which makes this a comparison of text
        // and not of pointers.
        EXPECT_EQ(name ? name->c_str() : "(none)",
                  std::string(c.playerName ? c.playerName : "(none)"))
            << shown;
    }
}

// The cast file comes before the replay it belongs to, so whether the two fit together cannot be
// judged until all arguments have been read. The action stays REPLAY; the cast adds only a file
// name.
TEST(CommandLine, ACastIsTheReplaysWrittenElsewhere) {
    const char* const argv[] = {"tarnwick", "--cast", "run.cast", "--replay", "run.replay"};
    const CommandLine commandLine(5, argv);
    EXPECT_EQ(commandLine.getAction(), CommandLine::REPLAY);
    EXPECT_EQ(commandLine.getReplayFile(), "run.replay");
    EXPECT_EQ(commandLine.getCastFile(), "run.cast");
}

// Zero is a valid seed, so getSeed() alone cannot tell "--seed 0" from no seed at all; isSeeded()
// makes that difference. The largest value, 4294967295, is the top of a 32-bit unsigned, and
// leading zeros are accepted.
TEST(CommandLine, ASeedIsTakenForPlayingOnly) {
    struct SeedCase {
        std::vector<const char*> arguments;
        CommandLine::Action action;
        unsigned seed;
    };
    const SeedCase cases[] = {
        {{"--seed", "7"}, CommandLine::PLAY, 7},
        {{"--record", "run.replay", "--seed", "0"}, CommandLine::PLAY, 0},
        {{"--seed", "4294967295", "--level", "a.lvl"}, CommandLine::PLAY_LEVEL, 4294967295u},
        {{"--seed", "0007"}, CommandLine::PLAY, 7},
    };
    for (const SeedCase& c : cases) {
        std::vector<const char*> argv = {"tarnwick"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        const CommandLine commandLine(static_cast<int>(argv.size()), argv.data());
        // The second argument labels a failure, so each row needs at least two.
        EXPECT_EQ(commandLine.getAction(), c.action) << c.arguments[1];
        EXPECT_TRUE(commandLine.isSeeded()) << c.arguments[1];
        EXPECT_EQ(commandLine.getSeed(), c.seed) << c.arguments[1];
    }
    const char* const unseeded[] = {"tarnwick"};
    EXPECT_FALSE(CommandLine(1, unseeded).isSeeded());
}

// A daily run may be combined with a record file and still counts as plain playing, told apart by
// isDaily() only.
TEST(CommandLine, TheDailyRunIsPlayedAtOnceAndRecordedAsAsked) {
    const char* const argv[] = {"tarnwick", "--daily", "--record", "run.replay"};
    const CommandLine commandLine(4, argv);
    EXPECT_EQ(commandLine.getAction(), CommandLine::PLAY);
    EXPECT_TRUE(commandLine.isDaily());
    EXPECT_EQ(commandLine.getRecordFile(), "run.replay");
    // The same array with a count of 1: the options are still there but lie beyond the count, so
    // they must not be read.
    EXPECT_FALSE(CommandLine(1, argv).isDaily());
}

struct MisuseCase {
    std::vector<const char*> arguments;
    // Without the closing hint and line break, which the test appends to each row before
    // comparing.
    const char* problem;  // the whole of standard error, before the pointer to --help
};

// Each row must give exit status 2, nothing on standard output and exactly one line on standard
// error, even where the arguments break more than one rule.
TEST(CommandLine, MisuseSaysWhatIsWrongInOneLine) {
    // The seed rows stand just outside the accepted range: 4294967296 is one too many, "-1" has a
    // sign and "7x" has something after the number. "seventeen letters" has 17 characters, one
    // above the limit. The name with an escape character must come back spelled out as \x1b, so
    // that printing the error cannot send a control sequence to the terminal.
    const MisuseCase cases[] = {
        {{"--bogus"}, "tarnwick: unknown option '--bogus'"},
        {{"-h"}, "tarnwick: unknown option '-h'"},
        {{"level1"}, "tarnwick: unknown argument 'level1'"},
        {{"--level"}, "tarnwick: '--level' needs a FILE"},
        {{"--check"}, "tarnwick: '--check' needs a FILE"},
        {{"--level", "a.lvl", "--check", "b.lvl"},
         "tarnwick: '--level', '--check' and '--verify' cannot be given together or twice"},
        {{"--verify"}, "tarnwick: '--verify' needs a FILE"},
        {{"--cast", "a.cast"}, "tarnwick: '--cast' goes with '--replay' only"},
        {{"--seed"}, "tarnwick: '--seed' needs a NUMBER from 0 to 4294967295"},
        {{"--seed", "4294967296"}, "tarnwick: '--seed' needs a NUMBER from 0 to 4294967295"},
        {{"--seed", "-1"}, "tarnwick: '--seed' needs a NUMBER from 0 to 4294967295"},
        {{"--seed", "7x"}, "tarnwick: '--seed' needs a NUMBER from 0 to 4294967295"},
        {{"--seed", "1", "--seed", "2"}, "tarnwick: '--seed' cannot be given twice"},
        {{"--seed", "1", "--replay", "a"},
         "tarnwick: '--seed' goes with playing only, not with '--replay', '--check' or "
         "'--verify'"},
        {{"--seed", "1", "--keys"}, "tarnwick: '--keys' goes with no other option"},
        {{"--daily", "--seed", "1"}, "tarnwick: '--daily' goes with '--record' only"},
        {{"--level", "a.lvl", "--daily"}, "tarnwick: '--daily' goes with '--record' only"},
        {{"--daily", "--replay", "a"}, "tarnwick: '--daily' goes with '--record' only"},
        {{"--replay", "a", "--cast", "b", "--cast", "c"},
         "tarnwick: '--cast' cannot be given twice"},
        {{"--replay", "a", "--cast"}, "tarnwick: '--cast' needs a FILE"},
        {{"--replay"}, "tarnwick: '--replay' needs a FILE"},
        {{"--replay", "a", "--replay", "b"}, "tarnwick: '--replay' cannot be given twice"},
        {{"--replay", "a", "--record", "b"},
         "tarnwick: '--record' and '--replay' cannot be given together"},
        {{"--level", "a.lvl", "--record", "b"},
         "tarnwick: '--record' and '--replay' go with none of '--level', '--check' and "
         "'--verify'"},
        {{"--name"}, "tarnwick: '--name' needs a NAME"},
        {{"--name", "seventeen letters"},
         "tarnwick: the name 'seventeen letters' of --name is refused: it is longer than 16 "
         "characters"},
        {{"--name", "a\x1b[2Jb"},
         "tarnwick: the name 'a\\x1b[2Jb' of --name is refused: it holds a character that is not "
         "printable"},
        {{"--name", "a", "--check", "b.lvl"},
         "tarnwick: '--name' goes with neither '--replay', '--level', '--check' nor '--verify'"},
    };
    for (const MisuseCase& c : cases) {
        std::vector<const char*> argv = {"tarnwick"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        const CommandLine commandLine(static_cast<int>(argv.size()), argv.data());
        // Temporary files stand in for the two output streams and are removed by the system when
        // they are closed.
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        ASSERT_TRUE(out && err);
        const int status = commandLine.respond(out, err);
        // The file has only been written from its start, so the position equals the number of
        // bytes written.
        const long outSize = std::ftell(out);
        // C requires repositioning between writing and reading the same stream; without it the
        // read below would be undefined, and it would start at the end of the text.
        std::rewind(err);
        char written[400] = "";
        // One byte is held back, so at most 399 are read. A longer message would be cut and fail
        // the comparison, so the buffer has to grow with the texts.
        const std::size_t length = std::fread(written, 1, sizeof(written) - 1, err);
        std::fclose(out);
        std::fclose(err);
        EXPECT_EQ(status, 2) << c.problem;
        EXPECT_EQ(outSize, 0) << c.problem;
        EXPECT_EQ(std::string(written, length),
                  std::string(c.problem) + "; try 'tarnwick --help'\n");
    }
}

}  // namespace
