#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Box.h"
#include "InputWatcher.h"
#include "levels/ScreenChangeGuard.h"
#include "replay/Replay.h"

// Plays a replay back in the world: starts each level on its recorded seed,
// world and carried state, and delivers the recorded keys before the steps
// they came before, through the input manager like the terminal's. The
// terminal's own keys steer the playback: "p" pauses, "f" runs it four times
// faster (and back), "q" backs out; in a demo any key backs out. When its
// last level has ended, a replay holds its last picture until "q" (a demo
// goes back to the menu at once). Each level's end is checked against the
// record, and the label says when one ended otherwise. A replay plays, never
// the game: a recorded key that asks for another screen before its level's
// recorded end ends that level there, as not recorded so; the playback
// itself goes from level to level as the record says.
class ReplayPlayer final : public InputWatcher, public ScreenChangeGuard {
  public:
    enum Mode {
        FROM_COMMAND_LINE,  // backing out ends the program
        WATCH,              // a best run, watched from the menu
        DEMO,               // played by the menu on its own
    };

    // whenEnded is called once, when the playback has backed out or stopped;
    // leave, unless empty, is where backing out of a playback watched goes
    // (to the menu when empty).
    ReplayPlayer(Replay played, Mode playMode, std::function<void()> whenEnded,
                 std::function<void()> backOutTo = {});

    // 0 when every level of the replay can be played in the world the band
    // holds (a world no wider than it, as high); -1 with the problem.
    static int check(const Replay& replay, const Box& band, std::string* problem);

    // Asks for the first level: at once, or at the start of the next frame
    // when an event handler asks.
    void start();
    bool takeTerminalKey(int key, KeyAction action) override;
    void inputRead() override;
    // Only the playback's own backing out changes the screen.
    bool allowsScreenChange() override;

    // Backed out, or stopped.
    bool isOver() const;
    // The last level has ended and its picture stands.
    bool isHolding() const;
    // How each level played so far ended.
    const std::vector<LevelOutcome>& getOutcomes() const;
    // The replay played, and the index of its level shown now (its last once
    // the last has ended).
    const Replay& getReplay() const;
    std::size_t getLevelIndex() const;
    // Whether every level played so far ended as recorded.
    bool hasEndedAsRecorded() const;
    // The step from which the first level that went otherwise than recorded
    // stood otherwise, or -1.
    int getFirstDifference() const;
    // Why the playback stopped before its end, or empty.
    std::string getProblem() const;
    // The keys that lead out of the playback, as a picture of it offers them.
    std::string getKeysOffered() const;

  private:
    const LevelRecord& currentLevel() const;
    void startLevel();
    void playStep();
    void deliverKeysOf(int step);
    // The level's recorded end has come: is it as recorded?
    void endLevel();
    // The level went otherwise than recorded at the step: its playback ends.
    void endLevelEarly(int step);
    void goOn();
    // Notes that a level stands otherwise than recorded, from that step on.
    void notAsRecorded(int step);
    void hold();
    void backOut();
    void stop(const std::string& reason);
    void togglePause();
    void toggleSpeed();
    // The label of the level shown, looked up afresh: the world owns it.
    void showLabel() const;
    std::string labelText() const;

    Replay replay;
    Mode mode;
    std::function<void()> ended;
    std::function<void()> leave;  // empty: back to the menu
    Box homeWorld;                // the world's size before the playback, given back after it
    std::size_t levelIndex;
    std::size_t keyIndex;  // the next entry of the level's keys
    bool started;          // the first level has been built
    bool holding;
    bool paused;
    bool fast;
    bool over;
    bool asRecorded;
    int firstDifference;     // the step from which a level stood otherwise, or -1
    bool keysAtRecordedEnd;  // the keys delivered now are those of the step after the last
    int departedBefore;      // the step whose keys asked for another screen, or -1
    std::vector<LevelOutcome> outcomes;
    std::string problem;
};
