/*
 * Checks where the game looks for its data and where it keeps its scores, log, key file and
 * settings. Data is searched for in the working directory, then in the one named by the
 * environment, then in the installed one. Data in the working directory keeps scores and log there
 * too; otherwise they go to a state directory. A test lays out directories, runs locate(), which
 * fills in the files and the problem text, and compares paths. Relative names in the tests resolve
 * against the test's own directory, which is the working directory.
 */
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "WorldFixture.h"
#include "program/GameFileLocator.h"

namespace {

namespace fs = std::filesystem;

// Each test works in its own temporary directory: "home" stands for the
// player's home, "env" for $TARNWICK_DATA_DIR and "inst" for the installed
// data directory.
class Locator : public WorldFixture {
  protected:
    void makeData(const std::string& directory) {
        fs::create_directories(directory + "/sprites");
        fs::create_directories(directory + "/levels");
    }

    // Gives a full path, which matters because a relative base directory from the environment is
    // ignored.
    std::string path(const std::string& relative) const { return workDirectory + "/" + relative; }

    int locate(const std::string& dataVariable, const std::string& stateHome) {
        // The helper takes no base directory for the configuration, the third argument; tests that
        // need one build their own locator.
        const GameFileLocator locator(dataVariable, stateHome, "", path("home"), path("inst"));
        return locator.locate(&files, &problem);
    }

    static unsigned modeOf(const std::string& directory) {
        struct stat info {};
        EXPECT_EQ(stat(directory.c_str(), &info), 0) << directory;
        // The mask drops the file type bits, so the result can be compared with modes such as
        // 0700.
        return info.st_mode & 0777;
    }

    GameFiles files;
    std::string problem;
};

TEST_F(Locator, DataInTheWorkingDirectoryKeepsEverythingThere) {
    makeData(".");
    makeData("env");
    ASSERT_EQ(locate(path("env"), path("state")), 0);
    EXPECT_EQ(files.dataDirectory, "");
    EXPECT_EQ(files.stateDirectory, "");
    EXPECT_EQ(files.scoreFile, "scores.sco");
    EXPECT_EQ(files.logFile, "tarnwick.log");
    EXPECT_EQ(files.startingScores, "");
    EXPECT_EQ(files.hintFile, "hints.txt");
    EXPECT_EQ(files.dailyFile, "daily.sco");
    EXPECT_FALSE(fs::exists("state")) << "no state directory is made for a local run";
}

struct SearchCase {
    const char* name;
    bool localSprites;  // the working directory has sprites/ but no levels/
    bool envData;       // the directory of $TARNWICK_DATA_DIR holds the data
    bool installedData;
    const char* found;  // relative to the test directory
};

// The third row puts sprites/ in the working directory without levels/, so the search has to go on
// to the installed data.
const SearchCase SEARCHES[] = {
    {"VariableFirst", false, true, true, "env"},
    {"InstalledWhenTheVariableHasNone", false, false, true, "inst"},
    {"HalfTheDataHereIsNone", true, false, true, "inst"},
    {"VariableAlone", false, true, false, "env"},
};

class DataSearch : public Locator, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(DataSearch, TakesTheFirstPlaceThatHoldsTheData) {
    const SearchCase& search = GetParam();
    // The directory exists in every case, so a case without envData shows that it is passed over
    // for lack of data, not for being absent.
    fs::create_directory("env");
    if (search.localSprites) {
        fs::create_directory("sprites");
    }
    if (search.envData) {
        makeData("env");
    }
    if (search.installedData) {
        makeData("inst");
    }
    ASSERT_EQ(locate(path("env"), path("state")), 0) << problem;
    const std::string data = path(search.found);
    EXPECT_EQ(files.dataDirectory, data);
    EXPECT_EQ(files.stateDirectory, path("state/tarnwick"));
    EXPECT_EQ(files.scoreFile, path("state/tarnwick/scores.sco"));
    EXPECT_EQ(files.logFile, path("state/tarnwick/tarnwick.log"));
    EXPECT_EQ(files.startingScores, data + "/levels/initial.sco");
    EXPECT_EQ(files.hintFile, path("state/tarnwick/hints.txt"));
    EXPECT_EQ(files.dailyFile, path("state/tarnwick/daily.sco"));
}

INSTANTIATE_TEST_SUITE_P(Places, DataSearch, ::testing::ValuesIn(SEARCHES),
                         [](const ::testing::TestParamInfo<SearchCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(Locator, NoDataAnywhereNamesEveryPlaceLookedIn) {
    fs::create_directory("env");
    EXPECT_EQ(locate(path("env"), path("state")), -1);
    EXPECT_EQ(problem,
              "cannot find the game's data (sprites/ and levels/) in the current directory, in "
              "$TARNWICK_DATA_DIR ('" +
                  path("env") + "') or in " + path("inst"));
    EXPECT_EQ(locate("", path("state")), -1);
    EXPECT_EQ(problem,
              "cannot find the game's data (sprites/ and levels/) in the current directory, in "
              "$TARNWICK_DATA_DIR (not set) or in " +
                  path("inst"));
    EXPECT_FALSE(fs::exists("state")) << "nothing is made when the game cannot run";
}

struct StateCase {
    const char* name;
    const char* stateHome;  // relative to the test directory unless it starts with '!'
    const char* expected;
};

const StateCase STATES[] = {
    {"FromTheVariable", "xdg", "xdg/tarnwick"},
    {"UnsetMeansHome", "!", "home/.local/state/tarnwick"},
    {"RelativeIsIgnored", "!relative/state", "home/.local/state/tarnwick"},
};

class StateDirectory : public Locator, public ::testing::WithParamInterface<StateCase> {};

TEST_P(StateDirectory, IsMadePrivateWithItsParents) {
    const StateCase& state = GetParam();
    makeData("inst");
    const std::string stateHome = state.stateHome;
    // The '!' is cut off and the rest passed on as it stands, so "!relative/state" reaches the
    // locator as a relative path, while a value without the mark is made a full one.
    ASSERT_EQ(locate("", stateHome[0] == '!' ? stateHome.substr(1) : path(stateHome)), 0)
        << problem;
    EXPECT_EQ(files.stateDirectory, path(state.expected));
    EXPECT_TRUE(fs::is_directory(files.stateDirectory));
    // Every directory the game made is the player's alone.
    for (fs::path made = state.expected; !made.empty(); made = made.parent_path()) {
        EXPECT_EQ(modeOf(made.string()), 0700u) << made;
    }
    EXPECT_FALSE(fs::exists("relative"));
}

INSTANTIATE_TEST_SUITE_P(Bases, StateDirectory, ::testing::ValuesIn(STATES),
                         [](const ::testing::TestParamInfo<StateCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(Locator, AnExistingStateDirectoryIsLeftAsItIs) {
    makeData("inst");
    fs::create_directories("xdg/tarnwick");
    // Set explicitly because the umask affects the mode of a new directory. It differs from 0700,
    // so a locator that tightened it would be caught.
    chmod("xdg/tarnwick", 0750);
    ASSERT_EQ(locate("", path("xdg")), 0) << problem;
    EXPECT_EQ(modeOf("xdg/tarnwick"), 0750u);
}

TEST_F(Locator, ARunThatWritesNothingOnlyNamesTheStateDirectory) {
    makeData("inst");
    const GameFileLocator locator("", path("xdg"), "", path("home"), path("inst"));
    // ONLY_NAMED fills in the same paths but makes no directory, so even the parent xdg must be
    // missing afterwards.
    ASSERT_EQ(locator.locate(&files, &problem, GameFileLocator::ONLY_NAMED), 0) << problem;
    EXPECT_EQ(files.stateDirectory, path("xdg/tarnwick"));
    EXPECT_EQ(files.scoreFile, path("xdg/tarnwick/scores.sco"));
    EXPECT_FALSE(fs::exists("xdg"));
}

TEST_F(Locator, AStateDirectoryThatCannotBeMadeStopsTheStart) {
    makeData("inst");
    // A plain file in the place of the parent makes the creation fail with the system's "Not a
    // directory", while the message names the full directory that was wanted.
    writeFile("xdg", "a file where a directory should be");
    EXPECT_EQ(locate("", path("xdg")), -1);
    EXPECT_EQ(problem, "cannot create the directory '" + path("xdg/tarnwick") +
                           "' for the scores and the log: Not a directory");

    // The data is found in inst here too, so the failure comes from the state directory alone.
    const GameFileLocator homeless("", "", "", "", path("inst"));
    EXPECT_EQ(homeless.locate(&files, &problem), -1);
    EXPECT_EQ(problem,
              "cannot find a place for the scores and the log: neither $XDG_STATE_HOME nor "
              "$HOME names a directory");
}

// The key file and the settings go with the player, wherever the data and
// the scores are.
TEST_F(Locator, TheKeyFileAndSettingsAreInTheConfigurationDirectory) {
    makeData("inst");
    const struct {
        const char* name;
        std::string configHome;
        std::string home;
        std::string directory;
    } cases[] = {
        {"its base directory", path("conf"), path("home"), path("conf/tarnwick/")},
        {"a relative one is ignored", "conf", path("home"), path("home/.config/tarnwick/")},
        {"by default under the home", "", path("home"), path("home/.config/tarnwick/")},
        {"neither: no key file", "", "", ""},
    };
    for (const auto& c : cases) {
        // The state base is given each time, so that the case with neither a configuration base
        // nor a home still succeeds and just lacks its key file and settings.
        const GameFileLocator locator("", path("state"), c.configHome, c.home, path("inst"));
        ASSERT_EQ(locator.locate(&files, &problem), 0) << c.name << ": " << problem;
        EXPECT_EQ(files.keyFile, c.directory.empty() ? "" : c.directory + "keys") << c.name;
        EXPECT_EQ(files.settingsFile, c.directory.empty() ? "" : c.directory + "settings")
            << c.name;
    }
    // Made after the loop, as data here would take the place of inst in the cases above.
    makeData(".");
    const GameFileLocator here("", "", path("conf"), path("home"), path("inst"));
    ASSERT_EQ(here.locate(&files, &problem), 0);
    EXPECT_EQ(files.keyFile, path("conf/tarnwick/keys")) << "data in the working directory";
    EXPECT_EQ(files.settingsFile, path("conf/tarnwick/settings"));
}

}  // namespace
