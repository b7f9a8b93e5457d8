// Fuzz target for the key file parser: the input is a key file's text.
// Whatever it holds, the bindings it gives leave no action without a key and
// read back from their own key file with no fault as the same bindings, so
// that no key of them does two things on one screen.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "program/KeyFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    KeyFileFaults faults;
    const KeyBindings bindings = applyKeyFile(parseKeyFile(text, &faults), &faults);
    require(faults.size() <= static_cast<std::size_t>(MAX_KEPT_FAULTS) + 1, "bounded faults");
    KeyFileFaults again;
    const KeyBindings reread = applyKeyFile(parseKeyFile(formatKeyFile(bindings), &again), &again);
    require(again.empty(), "the printed bindings read back without a fault");
    for (int index = 0; index < GAME_ACTION_COUNT; index++) {
        const auto action = static_cast<GameAction>(index);
        require(!bindings.getKeys(action).empty(), "a key for every action");
        require(reread.getKeys(action) == bindings.getKeys(action), "the same keys read back");
    }
    return 0;
}
