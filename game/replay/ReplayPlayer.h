#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Box.h"
#include "InputWatcher.h"
#include "replay/Replay.h"

class ReplayLabel;

// Plays a replay back in the world: starts each level on its recorded seed,
// world and carried state, and delivers the recorded keys before the steps
// they came before, through the input manager like the terminal's. The
// terminal's own keys steer the playback: "p" pauses, "f" runs it four times
// faster (and back), "q" backs out; in a demo any key backs out. When its
// last level has ended, a replay holds its last picture until "q" (a demo
// goes back to the menu at once). Each level's end is checked against the
// record, and the label says when one ended otherwise.
class ReplayPlayer final : public InputWatcher {
  public:
    enum Mode {
        FROM_COMMAND_LINE,  // backing out ends the program
        WATCH,              // a best run, watched from the menu
        DEMO,               // played by the menu on its own
    };

    // whenEnded is called once, when the playback has backed out or stopped.
    ReplayPlayer(Replay played, Mode playMode, std::function<void()> whenEnded);

    // 0 when every level of the replay can be played in the world the band
    // holds (a world no wider than it, as high); -1 with the problem.
    static int check(const Replay& replay, const Box& band, std::string* problem);

    // Asks for the first level: at once, or at the start of the next frame
    // when an event handler asks.
    void start();
    bool takeTerminalKey(int key, KeyAction action) override;
    void inputRead() override;

    // Backed out, or stopped.
    bool isOver() const;
    // The last level has ended and its picture stands.
    bool isHolding() const;
    // How each level played so far ended.
    const std::vector<LevelOutcome>& getOutcomes() const;
    // Whether every level played so far ended as recorded.
    bool hasEndedAsRecorded() const;
    // Why the playback stopped before its end, or empty.
    std::string getProblem() const;

  private:
    const LevelRecord& currentLevel() const;
    void startLevel();
    void playStep();
    void deliverKeysOf(int step);
    void endLevel();
    void hold();
    void backOut();
    void stop(const std::string& reason);
    void togglePause();
    void toggleSpeed();
    std::string labelText() const;

    Replay replay;
    Mode mode;
    std::function<void()> ended;
    Box homeWorld;  // the world's size before the playback, given back after it
    std::size_t levelIndex;
    std::size_t keyIndex;  // the next entry of the level's keys
    bool started;          // the first level has been built
    bool holding;
    bool paused;
    bool fast;
    bool over;
    bool asRecorded;
    ReplayLabel* label;  // of the level shown; not owned: the world deletes objects
    std::vector<LevelOutcome> outcomes;
    std::string problem;
};
