/*
 * Brings up the game's singleton managers in order, with logging to no file and scores in memory,
 * then loads the resources; stop takes down what must not outlast the object.
 */
#include "program/HeadlessGame.h"

#include <vector>

#include "LogManager.h"
#include "ResourceManager.h"
#include "WorldManager.h"
#include "levels/HighScoreManager.h"
#include "levels/LevelManager.h"
#include "program/SpriteCatalogue.h"

HeadlessGame::HeadlessGame() : started(false) {}

HeadlessGame::~HeadlessGame() { stop(); }

int HeadlessGame::start(const std::string& dataDirectory, std::string* problem) {
    stop();
    // Set before any manager starts, so that a start that fails at the pictures is still undone by
    // stop.
    started = true;
    LogManager& log = LogManager::getInstance();
    log.setLogFile("");
    log.startUp(false);
    WorldManager::getInstance().startUp();
    ResourceManager::getInstance().startUp();
    LevelManager& levels = LevelManager::getInstance();
    levels.startUp();
    levels.setDataDirectory(dataDirectory);
    registerLevels();
    levels.setScreenBuilder(&screens);
    HighScoreManager::getInstance().startUpInMemory();
    const std::vector<MissingPicture> missing = loadResources(dataDirectory);
    if (!missing.empty()) {
        *problem = missing.front().file + ": " + missing.front().reason;
        return -1;
    }
    return 0;
}

void HeadlessGame::stop() {
    if (!started) {
        return;
    }
    started = false;
    WorldManager::getInstance().shutDown();
    ResourceManager::getInstance().shutDown();
    // The level manager is a singleton and would otherwise keep a pointer to this object's
    // screens.
    LevelManager::getInstance().setScreenBuilder(nullptr);
    LogManager::getInstance().shutDown();
}
