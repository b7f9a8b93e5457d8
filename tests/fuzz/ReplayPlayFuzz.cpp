// Fuzz target for the playback of replays: the input is a replay file's
// text. When it reads, each level is given the real fingerprint of its file
// (so that inputs reach the playback rather than stop at the check), and the
// replay plays through the game's own frame for a few dozen frames on the
// game's levels and pictures, pressing its recorded keys, the terminal's own
// keys now and then, and last q. Whatever it holds, nothing outlives its
// screen and no key leads the playback out of it.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "FuzzSupport.h"
#include "GameManager.h"
#include "InputManager.h"
#include "WorldManager.h"
#include "common/Notices.h"
#include "enemies/BombEnemy.h"
#include "levels/HighScoreManager.h"
#include "levels/LevelManager.h"
#include "levels/LevelReader.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayManager.h"
#include "replay/ReplayPlayer.h"
#include "screens/BandLayout.h"
#include "screens/GameScreens.h"

namespace {

const int FRAMES = 40;

GameScreens screens;
std::map<std::string, std::string> fingerprints;  // of the game's level files, by level

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    startGame(TARNWICK_SOURCE_DIR, &screens);
    LevelManager& levels = LevelManager::getInstance();
    levels.setDataDirectory(TARNWICK_SOURCE_DIR);
    require(HighScoreManager::getInstance().startUpInMemory() == 0, "the scores' start");
    for (int index = 0; index < levels.getLevelCount(); index++) {
        std::string& fingerprint = fingerprints[levels.getLevelName(index)];
        require(LevelReader::fingerprintOf(levels.getLevelFile(index), &fingerprint),
                "reading the game's levels");
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Replay replay;
    std::string problem;
    if (parseReplay(text, &replay, &problem) != 0) {
        return 0;
    }
    for (LevelRecord& level : replay.levels) {
        level.levelFile = fingerprints[level.levelName];
    }
    // What the program plays from its command line.
    if (ReplayPlayer::check(replay, Box(Position(0, 0), MAX_WORLD_EXTENT, BandLayout::ROWS),
                            &problem) != 0) {
        return 0;
    }
    const Box home = WorldManager::getInstance().getBoundary();
    ReplayManager& replays = ReplayManager::getInstance();
    replays.playFromCommandLine(replay);
    GameManager& game = GameManager::getInstance();
    InputManager& input = InputManager::getInstance();
    // The terminal's keys of the playback, drawn from the input's own bytes.
    const char steering[] = {'p', 'f', 'x'};
    for (int frame = 0; frame < FRAMES && replays.isPlaying(); frame++) {
        if (data[frame % size] % 16 == 0) {
            input.typeKey(steering[data[(frame + 1) % size] % sizeof steering]);
        }
        game.runFrame();
    }
    if (replays.isPlaying()) {
        input.typeKey('q');
        game.runFrame();
    }
    require(!replays.isPlaying(), "q backing out of the playback");
    game.setGameOver(false);
    game.setSpeedFactor(1);
    WorldManager& world = WorldManager::getInstance();
    world.clear();
    world.setBoundary(home);
    world.setView(home);
    Notices::getInstance().clear();
    BombEnemy::globalBombRate = BombEnemy::START_BOMB_RATE;
    return 0;
}
