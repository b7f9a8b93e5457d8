#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Manager.h"
#include "replay/Replay.h"
#include "replay/ReplayPlayer.h"

class BestRuns;
class ReplayRecorder;
struct TableEntry;

// The game's replays: records every level the player plays (into the record
// file when one is asked for, and into the level's table when it is finished
// or lost), and plays replays back: from the command line, a best run or an
// entry's run watched, or the menu's demo. A replay changes no score and no
// file.
class ReplayManager final : public Manager {
  public:
    static ReplayManager& getInstance();

    // The runs kept by name (the run of the day's) go into bestRunDirectory
    // (empty: the working directory), the demo shipped with the game is
    // shippedDemo (empty: none), and every level played goes into
    // recordFile unless it is empty. -1, with
    // getProblem saying why, when the record file cannot be written.
    int startUp(std::string bestRunDirectory, std::string shippedDemo,
                const std::string& recordFile);
    // The level in play ends with the program, and the record is written.
    void shutDown() override;

    // Plays a replay given on the command line, checked by ReplayPlayer::check.
    void playFromCommandLine(Replay replay);
    // Plays the best run of the level at that index; -1, with a notice for
    // the menu, when it has none or it cannot be played.
    int watchBestRun(int index);
    // Plays the run of the entry of the table; backing out of it comes back
    // to the tables of the best runs, at the level and rank given. -1
    // (logged) when it cannot be played.
    int watchEntry(const std::string& table, const TableEntry& entry, int levelIndex, int rank);
    // Plays the best runs of the levels in turn, one each time, or the demo
    // shipped with the game while there is none; -1 when nothing can be played.
    int playDemo();
    // The level in play has just been finished, or lost: its run goes to its table.
    void keepRun();
    // The run of the day has just been finished with its best score of the
    // day: its run is kept as the best run of that name.
    void keepBestRun(const std::string& runName);
    // The arcade run has just ended in the level in play, lost or done: its
    // levels go to its table.
    void keepArcadeRun();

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
    // Whether the replay can be played here; logs why not, naming where it came from.
    bool isPlayable(const Replay& replay, const std::string& origin) const;
    // The best run of the level at the index, when it has one that can be
    // played; -1 when it has none, -2 when it cannot be played.
    int readBestRun(int index, Replay* replay) const;
    // leave: where backing out goes; empty for the menu.
    void play(Replay replay, ReplayPlayer::Mode mode, std::function<void()> leave = {});
    void playbackEnded();

    std::unique_ptr<BestRuns> bestRuns;
    std::unique_ptr<ReplayRecorder> recorder;
    std::unique_ptr<ReplayPlayer> player;
    std::string demoFile;
    int demoTurn;  // the level whose best run the next demo tries first
};
