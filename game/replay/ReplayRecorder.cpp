#include "replay/ReplayRecorder.h"

#include "Box.h"
#include "InputManager.h"
#include "LogManager.h"
#include "WorldManager.h"
#include "enemies/BombEnemy.h"
#include "levels/LevelManager.h"
#include "replay/BestRuns.h"
#include "replay/ReplayFile.h"
#include "replay/TableManager.h"
#include "vocabulary/LevelNames.h"

ReplayRecorder::ReplayRecorder(const BestRuns* runs, std::string file)
    : bestRuns(runs),
      recordFile(std::move(file)),
      recording(false),
      runDue(false),
      keysDropped(false),
      arcadeRunDue(false),
      arcadeRunOpen(false),
      keysOfStep(0) {}

void ReplayRecorder::levelStarting(const LevelStart& start) {
    // Any level but the next of the open arcade run means it was left.
    if (arcadeRunOpen && (!start.arcadeRun || start.index == 0)) {
        enterArcadeRun();
    }
    if (start.arcadeRun && start.index == 0) {
        arcadeRun.levels.clear();
        arcadeRunOpen = true;
    }
    arcadeRunDue = false;
    const Box world = WorldManager::getInstance().getBoundary();
    level = LevelRecord();
    level.levelName = start.name;
    level.levelFile = start.fileFingerprint;
    level.seed = start.seed;
    level.worldWidth = world.getHorizontal();
    level.worldHeight = world.getVertical();
    // Kept from level to level for the whole run of the program.
    level.bombRate = BombEnemy::globalBombRate;
    level.keyReleases = InputManager::getInstance().reportsKeyReleases();
    level.tankStart = start.tank;
    recording = true;
    runDue = false;
    keysDropped = false;
    TableManager::getInstance().runStarting();
}

void ReplayRecorder::worldLeaving() {
    if (recording) {
        if (runDue) {
            enterRun();
        }
        endLevel();
    }
    // The screen that comes is no level of the arcade run: it was left.
    if (arcadeRunOpen && !LevelManager::getInstance().isArcadeRun()) {
        enterArcadeRun();
    }
}

void ReplayRecorder::inputStarting() {
    if (!recording) {
        return;
    }
    // Before the keys of the next step, as a playback looks at it; and
    // before a run is cut at this step, which holds it too.
    takeCheckpoint();
    if (runDue) {
        enterRun();
    }
    if (arcadeRunDue) {
        enterArcadeRun();
    }
    // A level played longer than a record holds is recorded up to there.
    if (WorldManager::getInstance().getStepCount() >= MAX_REPLAY_STEPS) {
        endLevel();
    }
}

void ReplayRecorder::keyDelivering(int key, KeyAction action) {
    const WorldManager& world = WorldManager::getInstance();
    // While the world stands paused keys reach only the pause's screens;
    // a release, which reaches no screen, ends a hold whenever it comes.
    if (!recording || (world.isPaused() && action != KeyAction::RELEASED)) {
        return;
    }
    const int step = world.getStepCount() + 1;
    if (level.keys.empty() || level.keys.back().step != step) {
        keysOfStep = 0;
    }
    if (keysOfStep < MAX_KEYS_PER_STEP && key >= 0 && key <= MAX_KEY_CODE) {
        level.keys.push_back({step, key, action});
        keysOfStep++;
    } else if (!keysDropped) {
        keysDropped = true;
        LogManager::getInstance().writeLog(
            "ReplayRecorder::keyDelivering(): Key [%d] before step [%d] of level '%s' is left out "
            "of its record",
            key, step, level.levelName.c_str());
    }
}

// Once for each step that is a checkpoint's, however many frames stand on it
// (a pause).
void ReplayRecorder::takeCheckpoint() {
    const int steps = WorldManager::getInstance().getStepCount();
    const bool taken = !level.checkpoints.empty() && level.checkpoints.back().steps == steps;
    if (steps > 0 && steps % CHECKPOINT_STEPS == 0 && !taken) {
        level.checkpoints.push_back(currentOutcome());
    }
}

void ReplayRecorder::keepRun() {
    if (recording) {
        runDue = true;
        bestRunName.clear();
    }
}

void ReplayRecorder::keepBestRun(const std::string& runName) {
    if (recording) {
        runDue = true;
        bestRunName = runName;
    }
}

void ReplayRecorder::keepArcadeRun() {
    if (recordsArcadeLevel()) {
        arcadeRunDue = true;
    }
}

// The program's end leaves the level in play as a change of screen does, and
// the arcade run with it.
void ReplayRecorder::finish() {
    worldLeaving();
    if (arcadeRunOpen) {
        enterArcadeRun();
    }
}

void ReplayRecorder::endLevel() {
    level.outcome = currentOutcome();
    if (recordsArcadeLevel()) {
        arcadeRun.levels.push_back(level);
    }
    recording = false;
    if (recordFile.empty()) {
        return;
    }
    if (run.levels.size() == static_cast<std::size_t>(MAX_REPLAY_LEVELS)) {
        LogManager::getInstance().writeLog(
            "ReplayRecorder::endLevel(): The record '%s' is full; level '%s' is left out",
            recordFile.c_str(), level.levelName.c_str());
        return;
    }
    run.levels.push_back(level);
    writeRecord();
}

void ReplayRecorder::enterRun() {
    runDue = false;
    LevelRecord run = level;
    run.outcome = currentOutcome();
    if (!bestRunName.empty()) {
        bestRuns->save(run, bestRunName);
    } else if (TableManager::getInstance().enter(run) == 1) {
        BestRuns::withdrawNotices(run.levelName);
    }
}

void ReplayRecorder::enterArcadeRun() {
    Replay entered = std::move(arcadeRun);
    arcadeRun.levels.clear();
    if (recordsArcadeLevel()) {
        entered.levels.push_back(level);
        entered.levels.back().outcome = currentOutcome();
    }
    arcadeRunDue = false;
    arcadeRunOpen = false;
    if (!entered.levels.empty()) {
        TableManager::getInstance().enterRun(ARCADE_RUN, entered);
    }
}

// A level started while the run is open is one of its levels: any other
// closes the run first.
bool ReplayRecorder::recordsArcadeLevel() const { return recording && arcadeRunOpen; }

int ReplayRecorder::writeRecord() {
    if (recordFile.empty()) {
        return 0;
    }
    std::string problem;
    if (writeReplay(recordFile, run, &problem) < 0) {
        recordProblem = "cannot write the record '" + recordFile + "', " + problem;
        LogManager::getInstance().writeLog(
            "ReplayRecorder::writeRecord(): Unable to write file '%s', %s", recordFile.c_str(),
            problem.c_str());
        return -1;
    }
    recordProblem.clear();
    return 0;
}

std::string ReplayRecorder::getRecordProblem() const { return recordProblem; }
