// Fuzz target for the sprite loader: the input is a sprite file, read by the
// real loader and, when it loads, every frame drawn through real curses.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "FuzzSupport.h"
#include "GraphicsManager.h"
#include "Position.h"
#include "ResourceManager.h"
#include "Sprite.h"

namespace {

const char* const INPUT_FILE = "fuzz-input.spr";
const char* const LABEL = "fuzz_spr";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    startEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    writeFuzzInput(INPUT_FILE, data, size);
    ResourceManager& resources = ResourceManager::getInstance();
    if (resources.loadSprite(INPUT_FILE, LABEL) != 0) {
        return 0;
    }
    const Sprite* sprite = resources.getSprite(LABEL);
    GraphicsManager& graphics = GraphicsManager::getInstance();
    for (int index = 0; index < sprite->getFrameCount(); index++) {
        graphics.drawFrame(Position(40, 12), sprite->getFrame(index), true, sprite->getColor());
        graphics.drawFrame(Position(-3, 22), sprite->getFrame(index), false, sprite->getColor());
    }
    graphics.swapBuffers();
    resources.unloadSprite(LABEL);
    return 0;
}
