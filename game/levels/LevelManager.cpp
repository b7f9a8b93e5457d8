#include "levels/LevelManager.h"

#include <algorithm>
#include <filesystem>

#include "LogManager.h"
#include "WorldManager.h"
#include "common/HelperFunctions.h"
#include "common/Notices.h"
#include "levels/LevelReader.h"
#include "levels/ScreenBuilder.h"
#include "vocabulary/ObjectTypes.h"

namespace {

// The notice for the menu about a level that could not be read.
std::string unreadableNotice(const std::string& name) {
    return "Level '" + name + "' could not be loaded: " + seeTheLog();
}

}  // namespace

LevelManager::LevelManager() : currentLevel(0), levelCount(0), builder(nullptr) {}

LevelManager& LevelManager::getInstance() {
    static LevelManager levelMan;
    return levelMan;
}

int LevelManager::startUp() {
    levelCount = 0;
    return Manager::startUp();
}

void LevelManager::shutDown() {}

void LevelManager::setScreenBuilder(ScreenBuilder* newBuilder) { builder = newBuilder; }

void LevelManager::addLevel(std::string name) {
    if (levelCount == MAX_LEVELS) {
        LogManager::getInstance().writeLog(
            "LevelManager::addLevel(): Unable to add level '%s'. Max limit reached", name.c_str());
        return;
    }
    levelFiles[levelCount] = "";
    levels[levelCount++] = name;
}

void LevelManager::addLevel(std::string name, std::string file) {
    const int index = levelCount;
    addLevel(name);
    if (levelCount > index) {
        levelFiles[index] = file;
    }
}

void LevelManager::removeLevel(std::string name) {
    const int index = findLevel(name);
    if (index < 0) {
        LogManager::getInstance().writeLog(
            "LevelManager::removeLevel(): Unable to remove level '%s'. Couldn't find it",
            name.c_str());
        return;
    }
    std::copy(levels + index + 1, levels + levelCount, levels + index);
    std::copy(levelFiles + index + 1, levelFiles + levelCount, levelFiles + index);
    levelCount--;
}

int LevelManager::findLevel(std::string name) const {
    for (int index = 0; index < levelCount; index++) {
        if (levels[index] == name) {
            return index;
        }
    }
    LogManager::getInstance().writeLog("LevelManager::findLevel(): Unable to find level '%s'",
                                       name.c_str());
    return -1;
}

std::string LevelManager::getLevelName(int index) const {
    if (index < 0 || index >= levelCount) {
        return "__out_of_range__";
    }
    return levels[index];
}

int LevelManager::getLevelCount() const { return levelCount; }

int LevelManager::getCurrentLevel() const { return currentLevel; }

void LevelManager::setCurrentLevel(int index) { currentLevel = index; }

const std::string* LevelManager::getLevels() const { return levels; }

void LevelManager::setDataDirectory(const std::string& directory) { dataDirectory = directory; }

std::string LevelManager::getLevelFile(int index) const {
    if (index < 0 || index >= levelCount) {
        return "__out_of_range__";
    }
    if (!levelFiles[index].empty()) {
        return levelFiles[index];
    }
    return (std::filesystem::path(dataDirectory) / "levels" / (levels[index] + ".lvl")).string();
}

ScreenBuilder* LevelManager::builderFor(const char* operation) const {
    if (!builder) {
        LogManager::getInstance().writeLog("LevelManager::%s(): No screen builder", operation);
    }
    return builder;
}

int LevelManager::loadMenu() {
    ScreenBuilder* screens = builderFor("loadMenu");
    if (!screens) {
        return -1;
    }
    WorldManager::getInstance().changeWorld([this, screens] {
        WorldManager::getInstance().clear();
        setCurrentLevel(-1);
        screens->buildMenu();
    });
    return 0;
}

int LevelManager::loadLevel(std::string name) {
    const int index = findLevel(name);
    if (index < 0) {
        LogManager::getInstance().writeLog(
            "LevelManager::loadLevel(): Level '%s' was not added and couldn't be loaded",
            name.c_str());
    }
    return loadLevel(index);
}

int LevelManager::loadLevel(int index) {
    if (index < 0 || index >= levelCount) {
        LogManager::getInstance().writeLog(
            "LevelManager::loadLevel(): Level index [%d] is out of range [0, %d]", index,
            levelCount);
        return -1;
    }
    ScreenBuilder* screens = builderFor("loadLevel");
    if (!screens) {
        return -1;
    }
    LevelDescription level;
    LevelReader reader;
    if (reader.read(getLevelFile(index), levels[index], *screens, level) != LevelFault::NONE) {
        reportUnreadable(levels[index]);
        return -1;
    }
    WorldManager::getInstance().changeWorld([this, screens, level, index] {
        WorldManager::getInstance().clear();
        setCurrentLevel(index);
        screens->buildLevel(level, index);
        Notices::getInstance().withdraw(unreadableNotice(level.name));
    });
    return 0;
}

// The log says what was wrong (the reader wrote it), the menu that the level
// could not be played.
void LevelManager::reportUnreadable(const std::string& name) {
    Notices::getInstance().post(unreadableNotice(name));
    if (!isInWorld(MENU_TYPE)) {
        loadMenu();
    }
}

void LevelManager::loadEmptyLevel() {
    if (ScreenBuilder* screens = builderFor("loadEmptyLevel")) {
        WorldManager::getInstance().changeWorld([screens] {
            WorldManager::getInstance().clear();
            screens->buildEmptyLevel();
        });
    }
}

void LevelManager::showGameOver() {
    if (ScreenBuilder* screens = builderFor("showGameOver")) {
        screens->buildGameOver();
    }
}
