#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "GameManager.h"
#include "GraphicsManager.h"
#include "LogManager.h"
#include "levels/HighScoreManager.h"
#include "levels/LevelManager.h"
#include "shell/BandLayout.h"
#include "shell/CommandLine.h"
#include "shell/GameFileLocator.h"
#include "shell/GameScreens.h"
#include "shell/SplashScreen.h"
#include "shell/game.h"

int main(int argc, char** argv) {
    const CommandLine commandLine(argc, argv);
    if (commandLine.getAction() != CommandLine::PLAY) {
        return commandLine.respond(stdout, stderr);
    }
    // Found before curses starts, so that a failure is a plain line in the
    // terminal and never a blank screen.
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
    GameScreens screens;
    LevelManager& levels = LevelManager::getInstance();
    levels.startUp();
    levels.setScreenBuilder(&screens);
    levels.setDataDirectory(files.dataDirectory);
    registerLevels();
    HighScoreManager::getInstance().startUp(files.scoreFile, files.startingScores);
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
    new SplashScreen();
    game.run(33);
    game.shutDown();
    levels.setScreenBuilder(nullptr);
    return 0;
}
