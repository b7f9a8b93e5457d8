// Fuzz target for the key decoder: the input is what a terminal sends, read
// in pieces whose length and whose ends (kept, or given as typed bytes as
// where curses has waited) the first byte chooses. Whatever it holds, what
// is kept stays bounded, every byte gives at most one report, and every key
// is one the game can be given.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "EventKeyboard.h"
#include "FuzzSupport.h"
#include "KeyDecoder.h"

namespace {

bool isGivenKey(int key) { return key >= 0 && key <= EventKeyboard::END; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::size_t piece = 1 + data[0] % 16;
    const bool flush = (data[0] & 0x80) != 0;
    KeyDecoder decoder;
    std::vector<TerminalReport> reports;
    for (std::size_t at = 1; at < size; at++) {
        decoder.feed(data[at], &reports);
        if (at % piece == 0) {
            decoder.endOfInput(flush, &reports);
        }
        require(decoder.pendingBytes() <= KeyDecoder::MAX_SEQUENCE, "a bounded sequence");
    }
    decoder.endOfInput(true, &reports);
    require(decoder.pendingBytes() == 0, "nothing kept after the flush");
    require(reports.size() <= size - 1, "at most a report a byte");
    for (const TerminalReport& report : reports) {
        if (report.kind == TerminalReport::KEY) {
            require(isGivenKey(report.key) && isGivenKey(report.baseKey), "a key the game takes");
        } else if (report.kind == TerminalReport::MOUSE) {
            require(report.x >= -1 && report.y >= -1, "a cell on the screen's side");
        }
    }
    return 0;
}
