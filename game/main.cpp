#include <cstdio>
#include <ctime>

#include "GameManager.h"
#include "HighScoreManager.h"
#include "LevelManager.h"
#include "LogManager.h"
#include "SplashScreen.h"
#include "game.h"

int main() {
    LogManager& log = LogManager::getInstance();
    GameManager& game = GameManager::getInstance();
    if (game.startUp(static_cast<long>(std::time(nullptr)), true) < 0) {
        log.writeLog("Error starting Game Manager");
        game.shutDown();
        // The terminal is back to normal now: say why in it.
        std::fprintf(stderr, "tarnwick: %s\n", game.getStartUpError().c_str());
        return 1;
    }
    LevelManager::getInstance().startUp();
    registerLevels();
    HighScoreManager::getInstance().startUp("scores.sco");
    loadResources();
    new SplashScreen();
    game.run(33);
    game.shutDown();
    return 0;
}
