#pragma once

#include <memory>
#include <string>

#include "Manager.h"
#include "replay/Replay.h"
#include "replay/ReplayPlayer.h"

class BestRuns;
class ReplayRecorder;

// The game's replays: records every level the player plays (into the record
// file when one is asked for, and as the level's best run when it ends with
// a new best score), and plays replays back: from the command line, a best
// run watched from the menu, or the menu's demo. A replay changes no score
// and no file.
class ReplayManager final : public Manager {
  public:
    static ReplayManager& getInstance();

    // The best runs are kept in bestRunDirectory (empty: the working
    // directory), the demo shipped with the game is shippedDemo (empty:
    // none), and every level played goes into recordFile unless it is empty.
    // -1, with getProblem saying why, when the record file cannot be written.
    int startUp(std::string bestRunDirectory, std::string shippedDemo,
                const std::string& recordFile);
    // The level in play ends with the program, and the record is written.
    void shutDown() override;

    // Plays a replay given on the command line, checked by ReplayPlayer::check.
    void playFromCommandLine(Replay replay);
    // Plays the best run of the level at that index; -1, with a notice for
    // the menu, when it has none or it cannot be played.
    int watchBestRun(int index);
    // Plays the best runs of the levels in turn, one each time, or the demo
    // shipped with the game while there is none; -1 when nothing can be played.
    int playDemo();
    // The level in play has just been finished with a new best score: its
    // run is kept as the best run of that name (a level's, or a challenge's).
    void keepBestRun(const std::string& runName);

    bool isPlaying() const;
    // The playback under way or the last one; null before the first.
    const ReplayPlayer* getPlayer() const;
    // Why the record could not be written, or why a replay from the command
    // line stopped; empty when neither happened.
    std::string getProblem() const;

  private:
    ReplayManager();
    ~ReplayManager() override;

    // The replay in the file, when it can be played here; logs why not.
    bool readPlayable(const std::string& file, Replay* replay) const;
    // The best run of the level at the index, when it is still the level's
    // best and can be played here; logs why not.
    bool readBestRun(int index, Replay* replay) const;
    void play(Replay replay, ReplayPlayer::Mode mode);
    void playbackEnded();

    std::unique_ptr<BestRuns> bestRuns;
    std::unique_ptr<ReplayRecorder> recorder;
    std::unique_ptr<ReplayPlayer> player;
    std::string demoFile;
    int demoTurn;  // the level whose best run the next demo tries first
};
