#include "levels/LevelManager.h"

#include <algorithm>
#include <filesystem>

#include "LogManager.h"
#include "ViewObject.h"
#include "WorldManager.h"
#include "enemies/BasicEnemy.h"
#include "enemies/BombEnemy.h"
#include "enemies/FollowerEnemy.h"
#include "enemies/PinwheelEnemy.h"
#include "enemies/ShieldEnemy.h"
#include "enemies/ShootingEnemy.h"
#include "enemies/SpreadEnemy.h"
#include "levels/HighScoreManager.h"
#include "player/Tank.h"
#include "player/TankTreads.h"
#include "player/Wall.h"
#include "scenery/Background.h"
#include "scenery/BackgroundSkyline.h"
#include "scenery/ProgressBar.h"
#include "scenery/ProgressBarIcon.h"
#include "shell/LevelEnd.h"
#include "shell/MenuObject.h"
#include "shell/Tutorial.h"

namespace {

// Where a level file's columns start: off the screen to the right, also on
// terminals wider than the usual placement.
const int FIRST_COLUMN = 100;
const int FIRST_ROW = 4;
const int LEVEL_END_DISTANCE = 180;

bool contains(const std::string& line, const char* tag) {
    return line.find(tag) != std::string::npos;
}

}  // namespace

LevelManager::LevelManager() : currentLevel(0), levelCount(0) {}

LevelManager& LevelManager::getInstance() {
    static LevelManager levelMan;
    return levelMan;
}

int LevelManager::startUp() {
    levelCount = 0;
    return Manager::startUp();
}

void LevelManager::shutDown() {}

void LevelManager::addLevel(std::string name) {
    if (levelCount == MAX_LEVELS) {
        LogManager::getInstance().writeLog(
            "LevelManager::addLevel(): Unable to add level '%s'. Max limit reached", name.c_str());
        return;
    }
    levels[levelCount++] = name;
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

int LevelManager::loadMenu() {
    WorldManager::getInstance().clear();
    setCurrentLevel(-1);
    new MenuObject();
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
    LogManager& log = LogManager::getInstance();
    if (index < 0 || index >= levelCount) {
        log.writeLog("LevelManager::loadLevel(): Level index [%d] is out of range [0, %d]", index,
                     levelCount);
        return -1;
    }
    const std::string name = levels[index];
    WorldManager& world = WorldManager::getInstance();
    world.clear();
    std::ifstream file(std::filesystem::path(dataDirectory) / "levels" / (name + ".lvl"));
    // On a terminal wider than the usual placement the level starts at its
    // right edge, so that everything still comes in from off the screen.
    int largestEndColumn = std::max(FIRST_COLUMN, world.getBoundary().getHorizontal());
    if (!file.is_open()) {
        log.writeLog("LevelManager::loadLevel(): Unable to open level '%s'", name.c_str());
        return -1;
    }
    std::string line;
    if (readUntil("sof", file, line) < 0) {
        log.writeLog("LevelManager::loadLevel(): Unable to find file start tag in level '%s'",
                     name.c_str());
        return -1;
    }
    if (readSegments(file, name, &largestEndColumn) < 0) {
        return -1;
    }
    buildFixedObjects(index, largestEndColumn);
    return 0;
}

// Lays the segments out left to right, each starting where the widest row
// read so far ended.
int LevelManager::readSegments(std::ifstream& file, const std::string& name,
                               int* largestEndColumn) {
    LogManager& log = LogManager::getInstance();
    int segmentStart = *largestEndColumn;
    std::string line;
    while (file.good()) {
        if (readUntil("start", file, line) < 0) {
            if (contains(line, "eof")) {
                break;
            }
            log.writeLog(
                "LevelManager::loadLevel(): Unable to find segment start tag in level '%s'",
                name.c_str());
            return -1;
        }
        int y = FIRST_ROW;
        std::getline(file, line);
        while (file.good() && !contains(line, "end")) {
            *largestEndColumn = std::max(*largestEndColumn, loadLine(line, segmentStart, y));
            y++;
            std::getline(file, line);
        }
        if (!file.good()) {
            log.writeLog("LevelManager::loadLevel(): Unable to find segment end tag in level '%s'",
                         name.c_str());
            return -1;
        }
        segmentStart = *largestEndColumn;
    }
    return 0;
}

void LevelManager::buildFixedObjects(int index, int largestEndColumn) {
    const Box boundary = WorldManager::getInstance().getBoundary();
    const int width = boundary.getHorizontal();
    const int height = boundary.getVertical();
    new Tank();
    new TankTreads();
    createBoundaries();
    new BackgroundSkyline(Position(width / 2, height / 2));
    new BackgroundSkyline(Position(width / 2 + width, height / 2));
    new ProgressBar();
    new ProgressBarIcon(levels[index]);
    for (int i = 0; i < 3; i++) {
        new Background();
    }
    new LevelEnd(largestEndColumn + LEVEL_END_DISTANCE);
    setCurrentLevel(index);
    new ViewObject("High Score:", HighScoreManager::getInstance().getScore(currentLevel),
                   LOWER_RIGHT, false, 7);
}

void LevelManager::loadEmptyLevel() {
    WorldManager::getInstance().clear();
    new Tank();
    new TankTreads();
    createBoundaries();
}

int readUntil(std::string tag, std::ifstream& file, std::string& line) {
    line = "#";
    while (!line.empty() && line[0] == '#' && file.good()) {
        std::getline(file, line);
    }
    if (!file.good()) {
        LogManager::getInstance().writeLog("readUntil(): Hit end of file while looking for '%s'",
                                           tag.c_str());
        return -1;
    }
    if (contains(line, tag.c_str())) {
        return 0;
    }
    if (!contains(line, "eof")) {
        LogManager::getInstance().writeLog(
            "readUntil(): Expected '%s', but found '%s' first instead", tag.c_str(), line.c_str());
    }
    return -1;
}

int loadLine(std::string row, int column, int y) {
    for (const char cell : row) {
        const Position at(column, y);
        switch (cell) {
            case ' ':
                break;
            case 'e':
                new BasicEnemy(at);
                break;
            case 's':
                new ShootingEnemy(at);
                break;
            case 'p':
                new SpreadEnemy(at);
                break;
            case 'b':
                new BombEnemy(at);
                break;
            case 'd':
                new ShieldEnemy(at);
                break;
            case 'x':
                new PinwheelEnemy(at);
                break;
            case 'f':
                new FollowerEnemy(at);
                break;
            case 't':
                new Tutorial();
                break;
            case '|':
                return column;
            default:
                LogManager::getInstance().writeLog("loadLine(): Character '%c' not recognized",
                                                   cell);
                break;
        }
        column++;
    }
    LogManager::getInstance().writeLog("loadLine(): Warning: Did not find '|' character on line");
    return column;
}

void createBoundaries() {
    const int viewHeight = WorldManager::getInstance().getView().getVertical();
    new Wall(2);
    new Wall(viewHeight - 4);
}
