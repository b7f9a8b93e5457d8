#include "program/Program.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Escaping.h"
#include "GameManager.h"
#include "GraphicsManager.h"
#include "HeadlessTerminal.h"
#include "LogManager.h"
#include "Privileges.h"
#include "common/Notices.h"
#include "levels/DailyChallenge.h"
#include "levels/HighScoreManager.h"
#include "levels/LevelManager.h"
#include "levels/LevelReader.h"
#include "levels/PlayerTableFiles.h"
#include "program/CommandLine.h"
#include "program/FileChecker.h"
#include "program/GameFileLocator.h"
#include "program/HeadlessGame.h"
#include "program/KeyFile.h"
#include "program/MachineTables.h"
#include "program/PlayerName.h"
#include "program/Settings.h"
#include "program/SpriteCatalogue.h"
#include "replay/ReplayCast.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayManager.h"
#include "replay/ReplayPlayer.h"
#include "replay/ReplayVerifier.h"
#include "replay/TableManager.h"
#include "screens/BandLayout.h"
#include "screens/GameScreens.h"
#include "screens/HintMemory.h"
#include "screens/SingleLevelScreens.h"
#include "screens/SplashScreen.h"
#include "vocabulary/LevelNames.h"

namespace {

const char* const DEMO_FILE = "levels/demo.replay";
// The terminal a cast is made for: the type that asciicast players show.
const char* const CAST_TERMINAL = "xterm-256color";

// How a run goes beyond the game's levels and scores: a level file played
// alone, a replay watched, a record kept (at most one is given); the name
// the player gave; the machine's tables, opened at the start.
struct PlayOptions {
    const std::string* levelFile = nullptr;
    const std::string* recordFile = nullptr;
    const std::string* replayFile = nullptr;
    const std::string* castFile = nullptr;  // with replayFile: written instead of shown
    const unsigned* seed = nullptr;         // of every level played, instead of the clock
    bool daily = false;                     // the run of the day at once
    const std::string* playerName = nullptr;
    MachineTables* machineTables = nullptr;
};

// One line for the player on standard error, named after the program; what
// it quotes from outside (a path, a variable, a line of a file) cannot drive
// the terminal.
void complain(const std::string& line) {
    std::fprintf(stderr, "tarnwick: %s\n", escapeControlBytes(line).c_str());
}

// Says why the run cannot go on; the exit status for it.
int refuse(const std::string& problem) {
    complain(problem);
    return 1;
}

// The game's levels; or the level file alone.
void registerPlayedLevels(const std::string* levelFile, const GameFiles& files) {
    LevelManager& levels = LevelManager::getInstance();
    levels.startUp();
    levels.setDataDirectory(files.dataDirectory);
    if (levelFile) {
        levels.addLevel(LevelReader::nameOf(*levelFile), *levelFile);
    } else {
        registerLevels();
    }
}

// Where a replay from the command line is played: a band as wide as the
// replay's world, whatever that is.
Box replayBand() { return Box(Position(0, 0), MAX_WORLD_EXTENT, BandLayout::ROWS); }

// The replay named on the command line, read and checked against the
// game's levels as they are now; -1 with the reason.
int readCommandLineReplay(const std::string& file, Replay* replay, std::string* problem) {
    if (readReplay(file, replay, problem) < 0 ||
        ReplayPlayer::check(*replay, replayBand(), problem) < 0) {
        *problem = file + ": " + *problem;
        return -1;
    }
    return 0;
}

// Whether the machine's tables are the ones played for: the game's levels
// are played, and they could be opened at the start.
bool playsForTheMachine(const PlayOptions& options) {
    return !options.levelFile && !options.replayFile && !options.machineTables->files.empty();
}

// The player's scores; or, for a level file, scores that last for the run;
// or the machine's bests, which its tables hold.
void startScores(const PlayOptions& options, const GameFiles& files) {
    HighScoreManager& scores = HighScoreManager::getInstance();
    if (options.levelFile || playsForTheMachine(options)) {
        scores.startUpInMemory();
    } else if (options.replayFile) {
        // A replay shows the player's scores and changes nothing of theirs.
        scores.startUpReadOnly(files.scoreFile, files.startingScores);
    } else {
        scores.startUp(files.scoreFile, files.startingScores);
    }
}

// The log, opened before the screen is taken, so that one that cannot be
// written is said in the terminal: the game then goes on without a log. A
// replay from the command line writes none.
void startLog(const PlayOptions& options, const GameFiles& files) {
    LogManager& log = LogManager::getInstance();
    log.setLogFile(options.replayFile ? "" : files.logFile);
    if (log.startUp(true) < 0) {
        complain("cannot write the log file '" + files.logFile + "' (" + log.getOpenProblem() +
                 "): the game goes on without a log");
    }
}

// What the player has met of the enemies, kept for the hints; a level file
// played on its own, or a replay, keeps nothing of it.
void startHints(const PlayOptions& options, const GameFiles& files) {
    if (!options.levelFile && !options.replayFile) {
        HintMemory::getInstance().startUp(files.hintFile);
    }
}

// The best of the run of the day; a level file or a replay keeps none.
void startDailyRun(const PlayOptions& options, const GameFiles& files) {
    DailyChallenge& daily = DailyChallenge::getInstance();
    if (options.levelFile || options.replayFile) {
        daily.startUpInMemory();
    } else {
        daily.startUp(files.dailyFile);
    }
}

// The tables of the best runs: the machine's when they could be opened, or
// else the player's own beside the score file, the levels' and the arcade
// run's (and the menu says why, when the game has the machine's), entered
// under the player's name.
void startTables(const PlayOptions& options, const GameFiles& files) {
    // A level file played on its own has no table: its best counts for the
    // run of the program only.
    if (options.levelFile) {
        TableManager::getInstance().startUp({}, TableManager::PLAYERS_OWN, DEFAULT_PLAYER_NAME);
        return;
    }
    Settings settings;
    if (!files.settingsFile.empty()) {
        settings.read(files.settingsFile);
    }
    const std::string name = choosePlayerName(
        playerNameSources(options.playerName, settings.get(Settings::NAME), files.settingsFile));
    MachineTables& machine = *options.machineTables;
    if (playsForTheMachine(options)) {
        TableManager::getInstance().startUp(std::move(machine.files), TableManager::MACHINES, name);
        return;
    }
    if (!machine.problem.empty()) {
        LogManager::getInstance().writeLog("main(): The tables of this machine cannot be used: %s",
                                           machine.problem.c_str());
        Notices::getInstance().post("The machine's tables cannot be used: yours are kept; " +
                                    seeTheLog());
    }
    std::vector<std::unique_ptr<TableFiles>> own;
    const LevelManager& levels = LevelManager::getInstance();
    own.reserve(static_cast<std::size_t>(levels.getLevelCount()) + 1);
    for (int index = 0; index < levels.getLevelCount(); index++) {
        own.push_back(
            std::make_unique<PlayerTableFiles>(files.stateDirectory, levels.getLevelName(index)));
    }
    own.push_back(std::make_unique<PlayerTableFiles>(files.stateDirectory, ARCADE_RUN));
    TableManager::getInstance().startUp(std::move(own), TableManager::PLAYERS_OWN, name);
}

// With no menu to show them, its notices (a level file that broke between two
// plays, pictures that could not be loaded) are said once the terminal is
// back; 1 when there was one.
int sayNotices() {
    const std::vector<std::string>& notices = Notices::getInstance().getLines();
    for (const std::string& notice : notices) {
        complain(notice);
    }
    return notices.empty() ? 0 : 1;
}

// The game's replays: the demo, the record asked for, and the runs that go
// to the tables; -1 with the problem when the record cannot be kept. A level
// file played on its own has no demo.
int startReplays(const GameFiles& files, const PlayOptions& options) {
    return ReplayManager::getInstance().startUp(
        files.stateDirectory,
        options.levelFile ? "" : (std::filesystem::path(files.dataDirectory) / DEMO_FILE).string(),
        options.recordFile ? *options.recordFile : "");
}

// Plays the replay under way into the cast, frame after frame; the exit status.
int writeCast(HeadlessTerminal& terminal, const PlayOptions& options) {
    const std::string& castFile = *options.castFile;
    std::FILE* cast = std::fopen(castFile.c_str(), "w");
    if (!cast) {
        return refuse("cannot write the cast '" + castFile + "': " + std::strerror(errno));
    }
    const std::string title =
        "Tarnwick - " + std::filesystem::path(*options.replayFile).filename().string();
    const int written =
        ReplayCast(terminal, cast).record(*ReplayManager::getInstance().getPlayer(), title);
    if (std::fclose(cast) != 0 || written < 0) {
        return refuse("cannot write the cast '" + castFile + "'");
    }
    return 0;
}

// One play of the game: the game's levels with their scores, from the splash
// on; or, given a level file, that level alone, with nothing kept of its
// scores; or the levels of a replay, played back once it has been read and
// checked, on the terminal or into a cast.
class Play {
  public:
    explicit Play(const PlayOptions& options) : options(options) {}

    // The exit status.
    int run() {
        if (!findFiles() || !makeCastTerminal() || !startEngine() || !startGame()) {
            return 1;
        }
        showFirstScreen();
        return finish(playOut());
    }

  private:
    // Found and read before curses starts, so that a failure is a plain line
    // in the terminal and never a blank screen; false after saying why.
    bool findFiles() {
        const std::string* levelFile = options.levelFile;
        if (levelFile && !FileChecker(stderr).canPlayLevel(*levelFile)) {
            return false;
        }
        std::string problem;
        // A replay writes nothing: no state directory is made for it either.
        const GameFileLocator::StateDirectoryUse use =
            options.replayFile ? GameFileLocator::ONLY_NAMED : GameFileLocator::MADE_WHEN_MISSING;
        if (GameFileLocator::fromEnvironment().locate(&files, &problem, use) < 0) {
            refuse(problem);
            return false;
        }
        registerPlayedLevels(levelFile, files);
        if (options.replayFile &&
            readCommandLineReplay(*options.replayFile, &replay, &problem) < 0) {
            refuse(problem);
            return false;
        }
        return true;
    }

    // A cast is played on a terminal no one sees, as wide as the replay's
    // widest world; false after saying why.
    bool makeCastTerminal() {
        if (!options.castFile) {
            return true;
        }
        int width = 0;
        for (const LevelRecord& level : replay.levels) {
            width = std::max(width, level.worldWidth);
        }
        castTerminal = std::make_unique<HeadlessTerminal>(width, BandLayout::ROWS, CAST_TERMINAL);
        if (castTerminal->install() < 0) {
            refuse("cannot make a terminal for the cast");
            return false;
        }
        return true;
    }

    // The log, then the engine; false after saying why.
    bool startEngine() {
        startLog(options, files);
        LogManager& log = LogManager::getInstance();
        GameManager& game = GameManager::getInstance();
        if (game.startUp(static_cast<long>(std::time(nullptr)), true) < 0) {
            log.writeLog("Error starting Game Manager");
            game.shutDown();
            // The terminal is back to normal now: say why in it.
            refuse(game.getStartUpError());
            return false;
        }
        return true;
    }

    // The band, the screens, the scores, the pictures and the replays; false
    // after stopping the engine and saying why.
    bool startGame() {
        // A replay is shown in the world it was played in.
        layout = std::make_unique<BandLayout>(options.replayFile
                                                  ? replay.levels.front().worldWidth
                                                  : GraphicsManager::getInstance().getHorizontal());
        layout->sizeWorld();
        GameManager::getInstance().setScreenLayout(layout.get());
        const std::string* levelFile = options.levelFile;
        screens = levelFile ? std::make_unique<SingleLevelScreens>(layout.get())
                            : std::make_unique<GameScreens>(layout.get());
        LevelManager& levels = LevelManager::getInstance();
        levels.setScreenBuilder(screens.get());
        if (options.seed) {
            const unsigned seed = *options.seed;
            levels.setSeedSource([seed] { return seed; });
        }
        startScores(options, files);
        startHints(options, files);
        startDailyRun(options, files);
        loadPlayerKeys(files.keyFile);
        const std::vector<MissingPicture> missing = loadResources(files.dataDirectory);
        if (!missing.empty()) {
            LogManager::getInstance().writeLog(
                "Error starting the game: [%d] pictures it needs could not be loaded",
                static_cast<int>(missing.size()));
            stop();
            for (const MissingPicture& picture : missing) {
                complain(picture.file + ": " + picture.reason);
            }
            return false;
        }
        // A replay from the command line keeps nothing and touches no table; a
        // level file's runs are recorded in memory only, for its best of the run.
        if (!options.replayFile && startReplays(files, options) < 0) {
            stop();
            refuse(ReplayManager::getInstance().getProblem());
            return false;
        }
        // Each table opens several files: the first picture does not wait
        // for them, and no screen asks for a table before the second frame.
        if (!options.replayFile) {
            GameManager::getInstance().runAfterNextFrame([this] { startTables(options, files); });
        }
        return true;
    }

    void showFirstScreen() {
        if (options.levelFile) {
            LevelManager::getInstance().loadLevel(0);
        } else if (options.replayFile) {
            ReplayManager::getInstance().playFromCommandLine(replay);
        } else if (options.daily) {
            DailyChallenge::getInstance().start();
        } else {
            new SplashScreen();
        }
    }

    // The frame loop; or, for a cast, the replay written into it. The exit
    // status of the play itself.
    int playOut() {
        if (castTerminal) {
            return writeCast(*castTerminal, options);
        }
        GameManager::getInstance().run(DEFAULT_FRAME_TIME);
        return 0;
    }

    // Stops everything once the play is out; the exit status.
    int finish(int playStatus) {
        ReplayManager& replays = ReplayManager::getInstance();
        replays.shutDown();
        TableManager::getInstance().shutDown();
        stop();
        if (!replays.getProblem().empty()) {
            return refuse(replays.getProblem());
        }
        return options.levelFile ? sayNotices() : playStatus;
    }

    // Leaves curses and lets go of the band and the screens, which live no
    // longer than the play.
    void stop() {
        GameManager& game = GameManager::getInstance();
        game.shutDown();
        game.setScreenLayout(nullptr);
        LevelManager::getInstance().setScreenBuilder(nullptr);
    }

    const PlayOptions& options;
    GameFiles files;
    Replay replay;  // the one watched, read before the engine starts
    std::unique_ptr<HeadlessTerminal> castTerminal;  // what a cast is played on, if one is made
    std::unique_ptr<BandLayout> layout;
    std::unique_ptr<GameScreens> screens;
};

// The replays played through with no terminal, each level said to be as
// recorded or not on standard output; the exit status of ReplayVerifier,
// and 2 when the game's data cannot be found.
int verify(const std::vector<std::string>& replayFiles) {
    const int cannotVerify = 2;
    GameFiles files;
    std::string problem;
    if (GameFileLocator::fromEnvironment().locate(&files, &problem, GameFileLocator::ONLY_NAMED) <
        0) {
        complain(problem);
        return cannotVerify;
    }
    HeadlessGame game;
    if (game.start(files.dataDirectory, &problem) < 0) {
        complain(problem);
        return cannotVerify;
    }
    return ReplayVerifier(stdout, stderr, replayBand()).verify(replayFiles);
}

}  // namespace

int runProgram(int argc, char** argv) {
    // First of all, before any variable, file or key is read: the machine's
    // tables are opened while the program still runs with the group that may
    // write them, and that group is given up for good.
    MachineTables machine = openMachineTables(sharedScoreDirectory(), sharedTableNames());
    if (runsAsAnotherUser()) {
        return refuse(
            "runs as another user than the one who started it (it was installed "
            "set-user-id, which it never should be), and so does not start");
    }
    if (const int error = dropExtraGroup()) {
        return refuse(std::string("cannot give up the group it was started with: ") +
                      std::strerror(error));
    }
    const CommandLine commandLine(argc, argv);
    PlayOptions options;
    options.machineTables = &machine;
    const unsigned seed = commandLine.getSeed();
    if (commandLine.isSeeded()) {
        options.seed = &seed;
    }
    options.daily = commandLine.isDaily();
    switch (commandLine.getAction()) {
        case CommandLine::PLAY:
            if (!commandLine.getRecordFile().empty()) {
                options.recordFile = &commandLine.getRecordFile();
            }
            options.playerName = commandLine.getPlayerName();
            return Play(options).run();
        case CommandLine::REPLAY:
            options.replayFile = &commandLine.getReplayFile();
            if (!commandLine.getCastFile().empty()) {
                options.castFile = &commandLine.getCastFile();
            }
            return Play(options).run();
        case CommandLine::PLAY_LEVEL:
            options.levelFile = &commandLine.getFiles().front();
            return Play(options).run();
        case CommandLine::CHECK:
            return FileChecker(stdout).check(commandLine.getFiles());
        case CommandLine::KEYS:
            return showPlayerKeys(GameFileLocator::fromEnvironment().getKeyFile(), stdout, stderr);
        case CommandLine::VERIFY:
            return verify(commandLine.getFiles());
        case CommandLine::HELP:
        case CommandLine::VERSION:
        case CommandLine::MISUSE:
            break;
    }
    return commandLine.respond(stdout, stderr);
}
