// The player's name for the tables: its sources in their order, the refusal
// of a name that is none, and the settings file one of them reads.

#include <string>
#include <vector>

#include "WorldFixture.h"
#include "program/PlayerName.h"
#include "program/Settings.h"

namespace {

using PlayerNames = WorldFixture;

// A source that gave nothing: with given false it is passed over in silence. A source that is
// given but empty, such as emptyUser below, is refused and logged instead.
const NameSource ABSENT = {"", false, ""};

// One call of choosePlayerName(): logged lists the messages that call must add, in order, and
// stays empty where the choice must be silent.
struct ChoiceCase {
    const char* what;
    std::vector<NameSource> sources;
    std::string chosen;
    std::vector<std::string> logged;
};

TEST_F(PlayerNames, TheFirstGoodNameOfTheSourcesInTheirOrderIsChosen) {
    const NameSource commandLine = {"--name", true, "carol"};
    const NameSource settings = {"'/home/c/.config/tarnwick/settings'", true, "Carol C."};
    // These are 20 characters against a limit of 16, so the length alone makes the name bad.
    const NameSource badSettings = {"'/home/c/.config/tarnwick/settings'", true,
                                    "a name much too long"};
    const NameSource login = {"the user database", true, "carol"};
    // The escape character is real here, while the expected message spells it as the four
    // characters \x1b: a refused name must not reach the log with its control characters working.
    const NameSource badLogin = {"the user database", true, "ca\x1b[2Jrol"};
    const NameSource user = {"$USER", true, "cc"};
    const NameSource emptyUser = {"$USER", true, ""};
    const ChoiceCase cases[] = {
        {"the command line first", {commandLine, settings, login, user}, "carol", {}},
        {"then the settings", {ABSENT, settings, login, user}, "Carol C.", {}},
        {"then the login name", {ABSENT, ABSENT, login, user}, "carol", {}},
        {"then $USER", {ABSENT, ABSENT, ABSENT, user}, "cc", {}},
        {"then the default", {ABSENT, ABSENT, ABSENT, ABSENT}, "player", {}},
        {"a bad name is refused with its source, and the next one tried",
         {ABSENT, badSettings, badLogin, user},
         "cc",
         {"choosePlayerName(): The name 'a name much too long' of "
          "'/home/c/.config/tarnwick/settings' is refused: it is longer than 16 characters",
          "choosePlayerName(): The name 'ca\\x1b[2Jrol' of the user database is refused: it holds "
          "a character that is not printable"}},
        {"an empty variable is no name either",
         {ABSENT, ABSENT, ABSENT, emptyUser},
         "player",
         {"choosePlayerName(): The name '' of $USER is refused: it is empty"}},
    };
    for (const ChoiceCase& c : cases) {
        // The log keeps growing through the cases, so its length before the call marks where this
        // case's messages begin. Comparing the whole rest, not searching it, also catches a
        // message too many.
        const std::size_t before = logMessages().size();
        EXPECT_EQ(choosePlayerName(c.sources), c.chosen) << c.what;
        const std::vector<std::string> all = logMessages();
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()),
                  c.logged)
            << c.what;
    }
}

TEST_F(PlayerNames, SourcesComeInTheGamesOrderAndNameTheSettingsFile) {
    const std::string fromCommandLine = "alice";
    // The null pointer stands for settings without a name: that source still takes its place in
    // the list, with given false, so the order and the count of four stay the same.
    const std::vector<NameSource> sources =
        playerNameSources(&fromCommandLine, nullptr, "/x/settings");
    ASSERT_EQ(sources.size(), 4U);
    EXPECT_EQ(sources[0].what, "--name");
    EXPECT_TRUE(sources[0].given);
    EXPECT_EQ(sources[0].value, "alice");
    EXPECT_EQ(sources[1].what, "'/x/settings'");
    EXPECT_FALSE(sources[1].given);
    // Only the labels are checked for the last two, since their values depend on who runs the
    // test.
    EXPECT_EQ(sources[2].what, "the user database");
    EXPECT_EQ(sources[3].what, "$USER");
}

TEST_F(PlayerNames, SettingsAreKeyEqualsValueLinesWithComments) {
    Settings settings;
    settings.parse(
        "# the player's settings\n"
        "\n"
        "   # an indented comment\n"
        "name = first\n"
        "  name\t=  Alice  Smith \r\n"
        "colour = blue\n"
        "just words\n"
        "name=#1 player\n",
        "settings");
    const std::string* name = settings.get(Settings::NAME);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(*name, "#1 player") << "the last line counts, and a # after the = is the value's";
    EXPECT_EQ(settings.get("colour"), nullptr);
    EXPECT_EQ(logMessages(),
              (std::vector<std::string>{
                  "Settings::parse(): 'settings' line [6] sets 'colour', which is no setting, "
                  "skipped",
                  "Settings::parse(): 'settings' line [7] is no 'key = value', skipped"}));
}

TEST_F(PlayerNames, AMissingSettingsFileHoldsNoSettingsAndADirectoryIsRefused) {
    Settings settings;
    // A file that does not exist is a normal state, so the result is 0 with nothing logged; a path
    // that exists but cannot serve gives -1 and a message.
    EXPECT_EQ(settings.read(workDirectory + "/no such file"), 0);
    EXPECT_EQ(settings.get(Settings::NAME), nullptr);
    EXPECT_TRUE(logMessages().empty());
    EXPECT_EQ(settings.read(workDirectory), -1);
    EXPECT_TRUE(
        logged("Settings::read(): '" + workDirectory + "' is a directory, not a regular file"));
    writeFile("settings", "name = bob\n");
    EXPECT_EQ(settings.read(workDirectory + "/settings"), 0);
    ASSERT_NE(settings.get(Settings::NAME), nullptr);
    EXPECT_EQ(*settings.get(Settings::NAME), "bob");
}

}  // namespace
