#pragma once

// What the fuzz targets share: their input as a file, and the engine. The
// targets start what they need in LLVMFuzzerInitialize, once.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "Box.h"
#include "GraphicsManager.h"
#include "LogManager.h"
#include "Position.h"
#include "ResourceManager.h"
#include "WorldManager.h"
#include "levels/LevelManager.h"
#include "levels/ScreenBuilder.h"
#include "program/SpriteCatalogue.h"

// Stops the fuzzer, saying what failed, when the target cannot do its work:
// a target that gave up on every input would pass having read none.
inline void require(bool done, const char* what) {
    if (!done) {
        std::fprintf(stderr, "fuzz target: %s failed\n", what);
        std::abort();
    }
}

// Writes the fuzzer's input to the file that the reader under test then
// opens.
inline void writeFuzzInput(const char* file, const std::uint8_t* data, std::size_t size) {
    std::FILE* out = std::fopen(file, "wb");
    require(out != nullptr, "opening the input file");
    const bool written = std::fwrite(data, 1, size, out) == size;
    require(std::fclose(out) == 0 && written, "writing the input file");
}

// The engine as the game starts it, its screen going to /dev/null.
inline void startEngine() {
    require(LogManager::getInstance().startUp(false) == 0, "the log's start");
    WorldManager& world = WorldManager::getInstance();
    require(world.startUp() == 0, "the world's start");
    require(ResourceManager::getInstance().startUp() == 0, "the resources' start");
    GraphicsManager& graphics = GraphicsManager::getInstance();
    graphics.setTerminal(std::fopen("/dev/null", "w"), std::fopen("/dev/null", "r"),
                         "xterm-256color");
    require(graphics.startUp() == 0, "curses' start");
    const Box screen(Position(0, 0), graphics.getHorizontal(), graphics.getVertical());
    world.setBoundary(screen);
    world.setView(screen);
}

// The log and the game's six levels, for a reader that looks their names up.
inline void startLevelList() {
    require(LogManager::getInstance().startUp(false) == 0, "the log's start");
    require(LevelManager::getInstance().startUp() == 0, "the level list's start");
    registerLevels();
}

// The engine, the game's pictures from the data directory and its levels as
// the game starts them, the screens made by the builder given.
inline void startGame(const char* dataDirectory, ScreenBuilder* screens) {
    startEngine();
    require(loadResources(dataDirectory).empty(), "loading the game's pictures");
    LevelManager& levels = LevelManager::getInstance();
    require(levels.startUp() == 0, "the level list's start");
    levels.setScreenBuilder(screens);
    registerLevels();
}
