#pragma once

#include <string>

#include "InputWatcher.h"
#include "levels/LevelRunObserver.h"
#include "replay/Replay.h"

// Records the levels the player plays: what each one's course depends on at
// its start, the keys the input manager delivered to it before each of its
// steps (none while the world stands paused), how it stood every
// CHECKPOINT_STEPS steps and when it was left. Every level of the run goes
// into the record file, when there is one, and the run of a level finished
// or lost is entered in its table; the levels of an arcade run go together,
// into the arcade run's table, when it ends.
class BestRuns;

class ReplayRecorder final : public InputWatcher, public LevelRunObserver {
  public:
    // recordFile empty: no record of the run is kept.
    // The best runs kept by name (not owned), and the record file, or empty.
    ReplayRecorder(const BestRuns* bestRuns, std::string recordFile);

    void levelStarting(const LevelStart& start) override;
    void worldLeaving() override;
    void inputStarting() override;
    void keyDelivering(int key, KeyAction action) override;

    // The level in play has just been finished, or lost: its run up to the
    // end of the step under way (or up to its leaving, if that comes first)
    // is entered in its table.
    void keepRun();
    // The run of the day has just been finished with its best score of the
    // day: its run, as above, is saved as the best run of that name.
    void keepBestRun(const std::string& runName);
    // The arcade run has just ended in its level in play (lost, or its last
    // level done): its levels, the one in play up to the end of the step under
    // way, are entered in its table. Left before that, by a change of screen
    // that does not go on with it or by the program's end, it is entered as
    // it was left.
    void keepArcadeRun();
    // The program ends: so does the level in play, and the record is written.
    void finish();
    // Writes the record file with the levels left so far (at the start,
    // none); -1 with getRecordProblem saying why.
    int writeRecord();
    std::string getRecordProblem() const;

  private:
    void takeCheckpoint();
    void endLevel();
    void enterRun();
    // The arcade run's levels so far, and the level in play with how it
    // stands now if it is still in play, go to its table; the run is over.
    void enterArcadeRun();
    // Whether the level in play is one of the open arcade run's.
    bool recordsArcadeLevel() const;

    const BestRuns* bestRuns;  // not owned
    std::string recordFile;
    bool recording;           // a level the player started is in play
    bool runDue;              // keepRun or keepBestRun was called for the level in play
    std::string bestRunName;  // the name keepBestRun gave; empty: the run goes to its table
    bool keysDropped;         // a step of the level in play had more keys than a record holds
    bool arcadeRunDue;        // keepArcadeRun was called for the level in play
    Replay arcadeRun;         // the levels of the open arcade run left so far
    bool arcadeRunOpen;       // an arcade run is under way and not yet entered
    int keysOfStep;           // kept so far for the step the keys go before
    LevelRecord level;        // the level in play, so far
    Replay run;               // the levels left so far, for the record file
    std::string recordProblem;
};
