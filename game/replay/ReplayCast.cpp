/*
 * Turns a playback under way into a cast: each pass of the loop runs one game frame, then takes
 * what the terminal was sent and stamps it by the frame's number, not by the clock.
 */
#include "replay/ReplayCast.h"

#include "Asciicast.h"
#include "GameManager.h"
#include "HeadlessTerminal.h"
#include "replay/ReplayPlayer.h"

ReplayCast::ReplayCast(HeadlessTerminal& castTerminal, std::FILE* output)
    : terminal(castTerminal), out(output) {}

int ReplayCast::record(const ReplayPlayer& player, const std::string& title) {
    Asciicast cast(out);
    cast.writeHeader(terminal.getColumns(), terminal.getRows(), title, terminal.getTerminalType());
    GameManager& game = GameManager::getInstance();
    const std::size_t levels = player.getReplay().levels.size();
    // One past the last index, so that the first level shown differs from it and gets a marker
    // too.
    std::size_t marked = levels;  // the level whose start was marked last
    // A frame of a replay is a step, as the player saw it: nothing pauses it.
    for (long frame = 0; !player.isHolding() && !player.isOver(); frame++) {
        game.runFrame();
        const long milliseconds = frame * DEFAULT_FRAME_TIME;
        // Asked after the frame has run, so a level's marker precedes that frame's output.
        const std::size_t shown = player.getLevelIndex();
        if (shown != marked && shown < levels) {
            cast.writeMarker(milliseconds, player.getReplay().levels[shown].levelName);
            marked = shown;
        }
        const std::string bytes = terminal.takeOutput();
        if (!bytes.empty()) {
            cast.writeOutput(milliseconds, bytes);
        }
    }
    std::fflush(out);
    return cast.getStatus();
}
