// Records replays of the game's levels played by the scripted player of the
// data suite, the way the golden replays of the tests and the demo shipped
// with the game are made: each level on the seed (1 unless given), in a
// world of 80 x 24, after a fresh start of the program, played until it is
// won or lost and a second longer, then left for the menu.
// Usage: record_replays [--seed N] DATA_DIRECTORY FILE LEVEL...
// The levels go into FILE one after another, as a run of the game records
// them with --record.
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Box.h"
#include "GameManager.h"
#include "InputManager.h"
#include "LogManager.h"
#include "ResourceManager.h"
#include "ScriptedPlayer.h"
#include "WorldManager.h"
#include "common/HelperFunctions.h"
#include "levels/HighScoreManager.h"
#include "levels/LevelManager.h"
#include "program/SpriteCatalogue.h"
#include "replay/ReplayManager.h"
#include "screens/GameScreens.h"
#include "screens/LevelEnd.h"
#include "vocabulary/ObjectTypes.h"

namespace {

const int WIDTH = 80;
const int HEIGHT = 24;
const int FRAME_LIMIT = 5000;  // the longest level ends after about 3300
const int FRAMES_AFTER_THE_END = 30;

bool isOver() { return isStopped() || isLevelComplete(); }

// A frame of the loop, with the player's key typed in it.
void playFrame(ScriptedPlayer& player) {
    const int key = player.chooseKey();
    if (key != NO_KEY) {
        InputManager::getInstance().typeKey(key);
    }
    GameManager::getInstance().runFrame();
}

int record(const std::string& file, unsigned seed, char** levelNames, int count) {
    LevelManager& levels = LevelManager::getInstance();
    if (ReplayManager::getInstance().startUp("", "", file) < 0) {
        std::fprintf(stderr, "record_replays: %s\n",
                     ReplayManager::getInstance().getProblem().c_str());
        return 1;
    }
    levels.setSeedSource([seed] { return seed; });
    for (int at = 0; at < count; at++) {
        ScriptedPlayer player;
        if (levels.loadLevel(levels.findLevel(levelNames[at])) < 0) {
            std::fprintf(stderr, "record_replays: cannot play level '%s'\n", levelNames[at]);
            return 1;
        }
        for (int frame = 0; frame < FRAME_LIMIT && !isOver(); frame++) {
            playFrame(player);
        }
        for (int frame = 0; frame < FRAMES_AFTER_THE_END; frame++) {
            playFrame(player);
        }
        levels.loadMenu();
    }
    ReplayManager::getInstance().shutDown();
    return ReplayManager::getInstance().getProblem().empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    unsigned seed = 1;
    if (argc > 2 && std::string(argv[1]) == "--seed") {
        seed = static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10));
        argv += 2;
        argc -= 2;
    }
    if (argc < 4) {
        std::fprintf(stderr, "usage: record_replays [--seed N] DATA_DIRECTORY FILE LEVEL...\n");
        return 2;
    }
    const std::string file = std::filesystem::absolute(argv[2]).string();
    const std::string data = std::filesystem::absolute(argv[1]).string();
    // The log, the scores and the best runs of the plays go to a scratch directory.
    char scratch[] = "/tmp/record-replays-XXXXXX";
    if (!mkdtemp(scratch)) {
        std::perror("record_replays");
        return 1;
    }
    std::filesystem::current_path(scratch);
    LogManager::getInstance().setLogFile("record.log");
    LogManager::getInstance().startUp(false);
    WorldManager& world = WorldManager::getInstance();
    world.startUp();
    ResourceManager::getInstance().startUp();
    const Box screen(Position(0, 0), WIDTH, HEIGHT);
    world.setBoundary(screen);
    world.setView(screen);
    GameScreens screens;
    LevelManager& levels = LevelManager::getInstance();
    levels.startUp();
    levels.setScreenBuilder(&screens);
    levels.setDataDirectory(data);
    registerLevels();
    HighScoreManager::getInstance().startUp("scores.sco");
    loadResources(data);
    const int status = record(file, seed, argv + 3, argc - 3);
    world.shutDown();
    ResourceManager::getInstance().shutDown();
    LogManager::getInstance().shutDown();
    levels.setScreenBuilder(nullptr);
    std::filesystem::remove_all(scratch);
    return status;
}
