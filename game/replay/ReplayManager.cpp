/*
 * Connects recording and playback to the input and level managers: the input watcher is the
 * recorder during play and the player during a playback. A best run, an entry's run or the demo is
 * read, checked against the present world, then moved into a new player, which is attached and
 * started. When the player reports its end, the recorder becomes the watcher again. These three
 * kinds of playback are refused until startUp() has succeeded and while another playback is under
 * way.
 */
#include "replay/ReplayManager.h"

#include "InputManager.h"
#include "LogManager.h"
#include "WorldManager.h"
#include "common/Notices.h"
#include "levels/DailyChallenge.h"
#include "levels/HighScoreManager.h"
#include "levels/LevelManager.h"
#include "replay/BestRuns.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayRecorder.h"
#include "replay/TableManager.h"

ReplayManager::ReplayManager() : demoTurn(0) {}

ReplayManager::~ReplayManager() = default;

ReplayManager& ReplayManager::getInstance() {
    static ReplayManager replayMan;
    return replayMan;
}

// Three paths, named at every call.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
int ReplayManager::startUp(std::string bestRunDirectory, std::string shippedDemo,
                           const std::string& recordFile) {
    shutDown();
    bestRuns = std::make_unique<BestRuns>(std::move(bestRunDirectory));
    bestRuns->removeStaleTemporaries(DAILY_RUN_NAME);
    recorder = std::make_unique<ReplayRecorder>(bestRuns.get(), recordFile);
    LevelManager::getInstance().setScreenChangeGuard(nullptr);
    player.reset();
    demoFile = std::move(shippedDemo);
    demoTurn = 0;
    // Written at once, so that a record that cannot be kept is known before play.
    if (recorder->writeRecord() < 0) {
        // The recorder is kept but not attached, so getProblem() can still tell what failed, while
        // isStarted() stays false after the shutDown() above.
        return -1;
    }
    LevelManager::getInstance().setRunObserver(recorder.get());
    InputManager::getInstance().setInputWatcher(recorder.get());
    return Manager::startUp();
}

void ReplayManager::shutDown() {
    if (recorder) {
        // The run is finished while the recorder is still attached. Recorder and player both
        // outlive the shutdown, so getProblem() can be asked afterwards.
        recorder->finish();
    }
    LevelManager::getInstance().setRunObserver(nullptr);
    LevelManager::getInstance().setScreenChangeGuard(nullptr);
    InputManager::getInstance().setInputWatcher(nullptr);
    setStarted(false);
}

void ReplayManager::playFromCommandLine(Replay replay) {
    play(std::move(replay), ReplayPlayer::FROM_COMMAND_LINE);
}

int ReplayManager::watchBestRun(int index) {
    if (!isStarted() || isPlaying()) {
        return -1;
    }
    const std::string name = LevelManager::getInstance().getLevelName(index);
    Replay replay;
    const int found = readBestRun(index, &replay);
    if (found < 0) {
        // -1 from readBestRun() means there is no run to show; -2 means there is one that cannot
        // be played, and the notice says which.
        Notices::getInstance().answer(found == -1 ? BestRuns::missingNotice(name)
                                                  : BestRuns::unplayableNotice(name));
        return -1;
    }
    play(std::move(replay), ReplayPlayer::WATCH);
    return 0;
}

int ReplayManager::watchEntry(const std::string& table, const TableEntry& entry, int levelIndex,
                              int rank) {
    if (!isStarted() || isPlaying()) {
        return -1;
    }
    Replay replay;
    std::string problem;
    if (TableManager::getInstance().readRun(table, entry, &replay, &problem) < 0 ||
        !isPlayable(replay, "the run of an entry of " + table)) {
        return -1;
    }
    // Level and rank are captured by value, because the player calls this only when it is backed
    // out of, after this call has returned.
    play(std::move(replay), ReplayPlayer::WATCH,
         [levelIndex, rank] { LevelManager::getInstance().loadBestRuns(levelIndex, rank); });
    return 0;
}

int ReplayManager::readBestRun(int index, Replay* replay) const {
    const std::string name = LevelManager::getInstance().getLevelName(index);
    TableManager& tables = TableManager::getInstance();
    const ScoreTable table = tables.getTable(name);
    if (table.isEmpty() || table.getEntries().front().run == TableEntry::NO_RUN) {
        return -1;
    }
    // A run is the best one only while its score is the level's high score.
    const int best = HighScoreManager::getInstance().getScore(index);
    // With a top entry of 27500 and a high score of 30000 the stored run is not the one that made
    // the high score, so the result is -2.
    if (table.getBestScore() != best) {
        LogManager::getInstance().writeLog(
            "ReplayManager::readBestRun(): The best run of %s: its score [%d] is not the level's "
            "high score [%d]",
            name.c_str(), table.getBestScore(), best);
        return -2;
    }
    std::string problem;
    if (tables.readRun(name, table.getEntries().front(), replay, &problem) < 0 ||
        !isPlayable(*replay, "the best run of " + name)) {
        return -2;
    }
    return 0;
}

int ReplayManager::playDemo() {
    if (!isStarted() || isPlaying()) {
        return -1;
    }
    const int count = LevelManager::getInstance().getLevelCount();
    Replay replay;
    for (int tried = 0; tried < count; tried++) {
        // With 3 levels and demoTurn 2 the order is 2, 0, 1; if level 0 plays, the next demo
        // begins at 1. demoTurn may equal count after the last level, and the remainder wraps it.
        // With no levels the loop is skipped, so nothing is divided by zero.
        const int index = (demoTurn + tried) % count;
        if (readBestRun(index, &replay) == 0) {
            demoTurn = index + 1;
            play(std::move(replay), ReplayPlayer::DEMO);
            return 0;
        }
    }
    // Reached only when no level has a playable best run. demoTurn stays as it was, so the next
    // demo tries the levels in the same order.
    if (demoFile.empty() || !readPlayable(demoFile, &replay)) {
        return -1;
    }
    play(std::move(replay), ReplayPlayer::DEMO);
    return 0;
}

void ReplayManager::keepRun() {
    if (recorder) {
        recorder->keepRun();
    }
}

void ReplayManager::keepBestRun(const std::string& runName) {
    if (recorder) {
        recorder->keepBestRun(runName);
    }
}

void ReplayManager::keepArcadeRun() {
    if (recorder) {
        recorder->keepArcadeRun();
    }
}

// A replay that holds its last picture still counts as playing, until it is backed out of.
bool ReplayManager::isPlaying() const { return player && !player->isOver(); }

const ReplayPlayer* ReplayManager::getPlayer() const { return player.get(); }

std::string ReplayManager::getProblem() const {
    if (recorder && !recorder->getRecordProblem().empty()) {
        return recorder->getRecordProblem();
    }
    return player ? player->getProblem() : "";
}

bool ReplayManager::readPlayable(const std::string& file, Replay* replay) const {
    std::string problem;
    if (readReplay(file, replay, &problem) < 0) {
        LogManager::getInstance().writeLog("ReplayManager::readPlayable(): Replay '%s': %s",
                                           file.c_str(), problem.c_str());
        return false;
    }
    return isPlayable(*replay, "'" + file + "'");
}

// The boundary serves as the band the replay must fit. A playback resizes the world to its level,
// so the callers make sure that none is under way.
bool ReplayManager::isPlayable(const Replay& replay, const std::string& origin) const {
    std::string problem;
    if (ReplayPlayer::check(replay, WorldManager::getInstance().getBoundary(), &problem) < 0) {
        LogManager::getInstance().writeLog("ReplayManager::readPlayable(): Replay %s: %s",
                                           origin.c_str(), problem.c_str());
        return false;
    }
    return true;
}

void ReplayManager::play(Replay replay, ReplayPlayer::Mode mode, std::function<void()> leave) {
    player = std::make_unique<ReplayPlayer>(
        std::move(replay), mode, [this] { playbackEnded(); }, std::move(leave));
    // Watcher and guard are set before start(), which may build the first level at once. If that
    // level cannot be replayed, the player ends inside start() and playbackEnded() detaches it;
    // attached later, a finished player would remain in place.
    InputManager::getInstance().setInputWatcher(player.get());
    LevelManager::getInstance().setScreenChangeGuard(player.get());
    player->start();
}

// Called from within the player's own backing out, so the player must not be destroyed here. It
// stays for getPlayer() and getProblem() until the next playback or startUp() replaces it.
void ReplayManager::playbackEnded() {
    InputManager::getInstance().setInputWatcher(recorder.get());
    LevelManager::getInstance().setScreenChangeGuard(nullptr);
}
