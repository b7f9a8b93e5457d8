// Fuzz target for the level loader: the input is a level file, read and
// checked by the real loader and, when it loads, built with the game's own
// pictures and played for one frame drawn through real curses.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "FuzzSupport.h"
#include "GameManager.h"
#include "WorldManager.h"
#include "common/Notices.h"
#include "levels/HighScoreManager.h"
#include "levels/LevelManager.h"
#include "screens/GameScreens.h"

namespace {

// The first level of the list, read from the working directory.
const char* const INPUT_FILE = "levels/level1.lvl";

GameScreens screens;

}  // namespace

// The engine and the game's managers as the game starts them.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    startGame(TARNWICK_SOURCE_DIR, &screens);
    HighScoreManager::getInstance().startUp("fuzz-scores.sco");
    std::error_code error;
    std::filesystem::create_directory("levels", error);
    require(!error, "making levels/");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    writeFuzzInput(INPUT_FILE, data, size);
    if (LevelManager::getInstance().loadLevel(0) == 0) {
        GameManager::getInstance().runFrame();
    }
    WorldManager::getInstance().clear();
    Notices::getInstance().clear();
    return 0;
}
