#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "GameManager.h"
#include "GraphicsManager.h"
#include "LogManager.h"
#include "common/Notices.h"
#include "levels/HighScoreManager.h"
#include "levels/LevelManager.h"
#include "levels/LevelReader.h"
#include "shell/BandLayout.h"
#include "shell/CommandLine.h"
#include "shell/FileChecker.h"
#include "shell/GameFileLocator.h"
#include "shell/GameScreens.h"
#include "shell/SingleLevelScreens.h"
#include "shell/SplashScreen.h"
#include "shell/game.h"

namespace {

// The game's levels with the player's scores; or the level file alone, with
// scores that last for the run.
void registerLevelsAndScores(const std::string* levelFile, const GameFiles& files) {
    HighScoreManager& scores = HighScoreManager::getInstance();
    if (levelFile) {
        LevelManager::getInstance().addLevel(LevelReader::nameOf(*levelFile), *levelFile);
        scores.startUpInMemory();
    } else {
        registerLevels();
        scores.startUp(files.scoreFile, files.startingScores);
    }
}

// With no menu to show them, its notices (a level file that broke between two
// plays, pictures that could not be loaded) are said once the terminal is
// back; 1 when there was one.
int sayNotices() {
    const std::vector<std::string>& notices = Notices::getInstance().getLines();
    for (const std::string& notice : notices) {
        std::fprintf(stderr, "tarnwick: %s\n", notice.c_str());
    }
    return notices.empty() ? 0 : 1;
}

// The game's levels with their scores, from the splash on; or, given a
// level file, that level alone, with nothing kept of its scores.
int play(const std::string* levelFile) {
    // Found before curses starts, so that a failure is a plain line in the
    // terminal and never a blank screen.
    if (levelFile && !FileChecker(stderr).canPlayLevel(*levelFile)) {
        return 1;
    }
    GameFiles files;
    std::string problem;
    if (GameFileLocator::fromEnvironment().locate(&files, &problem) < 0) {
        std::fprintf(stderr, "tarnwick: %s\n", problem.c_str());
        return 1;
    }
    LogManager& log = LogManager::getInstance();
    log.setLogFile(files.logFile);
    GameManager& game = GameManager::getInstance();
    if (game.startUp(static_cast<long>(std::time(nullptr)), true) < 0) {
        log.writeLog("Error starting Game Manager");
        game.shutDown();
        // The terminal is back to normal now: say why in it.
        std::fprintf(stderr, "tarnwick: %s\n", game.getStartUpError().c_str());
        return 1;
    }
    BandLayout layout(GraphicsManager::getInstance().getHorizontal());
    layout.sizeWorld();
    game.setScreenLayout(&layout);
    const std::unique_ptr<GameScreens> screens =
        levelFile ? std::make_unique<SingleLevelScreens>() : std::make_unique<GameScreens>();
    LevelManager& levels = LevelManager::getInstance();
    levels.startUp();
    levels.setScreenBuilder(screens.get());
    levels.setDataDirectory(files.dataDirectory);
    registerLevelsAndScores(levelFile, files);
    const std::vector<MissingPicture> missing = loadResources(files.dataDirectory);
    if (!missing.empty()) {
        log.writeLog("Error starting the game: [%d] pictures it needs could not be loaded",
                     static_cast<int>(missing.size()));
        game.shutDown();
        levels.setScreenBuilder(nullptr);
        for (const MissingPicture& picture : missing) {
            std::fprintf(stderr, "tarnwick: %s: %s\n", picture.file.c_str(),
                         picture.reason.c_str());
        }
        return 1;
    }
    if (levelFile) {
        levels.loadLevel(0);
    } else {
        new SplashScreen();
    }
    game.run(33);
    game.shutDown();
    levels.setScreenBuilder(nullptr);
    return levelFile ? sayNotices() : 0;
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLine commandLine(argc, argv);
    switch (commandLine.getAction()) {
        case CommandLine::PLAY:
            return play(nullptr);
        case CommandLine::PLAY_LEVEL:
            return play(&commandLine.getFiles().front());
        case CommandLine::CHECK:
            return FileChecker(stdout).check(commandLine.getFiles());
        case CommandLine::HELP:
        case CommandLine::VERSION:
        case CommandLine::MISUSE:
            break;
    }
    return commandLine.respond(stdout, stderr);
}
