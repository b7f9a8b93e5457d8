// Fuzz target for the replay reader: the input is a replay file's text, read
// for the game's six levels. Whatever it holds, the reader refuses it with a
// line's number or reads a replay that survives a round trip: written out and
// read back, it gives the same text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "replay/ReplayFile.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    startLevelList();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Replay replay;
    std::string problem;
    if (parseReplay(text, &replay, &problem) != 0) {
        if (problem.rfind("line ", 0) != 0) {
            __builtin_trap();
        }
        return 0;
    }
    const std::string written = formatReplay(replay);
    Replay again;
    if (parseReplay(written, &again, &problem) != 0 || formatReplay(again) != written) {
        __builtin_trap();
    }
    return 0;
}
