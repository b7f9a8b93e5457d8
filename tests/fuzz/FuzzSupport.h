#pragma once

// What the fuzz targets share: their input as a file, and the engine.

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "Box.h"
#include "GraphicsManager.h"
#include "LogManager.h"
#include "Position.h"
#include "ResourceManager.h"
#include "WorldManager.h"
#include "levels/LevelManager.h"
#include "shell/game.h"

// Writes the fuzzer's input to the file that the reader under test then
// opens; false when it cannot be written.
inline bool writeFuzzInput(const char* file, const std::uint8_t* data, std::size_t size) {
    std::FILE* out = std::fopen(file, "wb");
    if (!out) {
        return false;
    }
    const bool written = std::fwrite(data, 1, size, out) == size;
    return std::fclose(out) == 0 && written;
}

// The engine as the game starts it, its screen going to /dev/null; false
// when curses does not start.
inline bool startEngine() {
    LogManager::getInstance().startUp(false);
    WorldManager& world = WorldManager::getInstance();
    world.startUp();
    ResourceManager::getInstance().startUp();
    GraphicsManager& graphics = GraphicsManager::getInstance();
    graphics.setTerminal(std::fopen("/dev/null", "w"), std::fopen("/dev/null", "r"),
                         "xterm-256color");
    if (graphics.startUp() != 0) {
        return false;
    }
    const Box screen(Position(0, 0), graphics.getHorizontal(), graphics.getVertical());
    world.setBoundary(screen);
    world.setView(screen);
    return true;
}

// The log and the game's six levels, for a reader that looks their names up.
inline bool startLevelList() {
    LogManager::getInstance().startUp(false);
    LevelManager::getInstance().startUp();
    registerLevels();
    return true;
}
