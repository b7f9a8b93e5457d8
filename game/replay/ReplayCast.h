#pragma once

#include <cstdio>
#include <string>

class HeadlessTerminal;
class ReplayPlayer;

// A replay as an asciicast that any terminal player shows: the frames of the
// playback run one after another as fast as they can, and each frame's bytes
// (what curses sent the headless terminal for it, in the game's real output)
// go into the cast at 33 ms a step, with a marker named after each level at
// the frame it starts. A frame that sends nothing adds no event.
class ReplayCast {
  public:
    // Writes to out (not owned), from the terminal the game was started on.
    ReplayCast(HeadlessTerminal& terminal, std::FILE* out);

    // Runs the frames of the playback under way until its last picture
    // stands, or it stopped; -1 when the cast could not be written.
    int record(const ReplayPlayer& player, const std::string& title);

  private:
    HeadlessTerminal& terminal;
    std::FILE* out;
};
