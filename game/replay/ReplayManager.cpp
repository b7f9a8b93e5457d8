#include "replay/ReplayManager.h"

#include "InputManager.h"
#include "LogManager.h"
#include "WorldManager.h"
#include "common/Notices.h"
#include "levels/HighScoreManager.h"
#include "levels/LevelManager.h"
#include "replay/BestRuns.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayRecorder.h"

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
    const LevelManager& levels = LevelManager::getInstance();
    for (int index = 0; index < levels.getLevelCount(); index++) {
        bestRuns->removeStaleTemporaries(levels.getLevelName(index));
    }
    recorder = std::make_unique<ReplayRecorder>(bestRuns.get(), recordFile);
    LevelManager::getInstance().setScreenChangeGuard(nullptr);
    player.reset();
    demoFile = std::move(shippedDemo);
    demoTurn = 0;
    // Written at once, so that a record that cannot be kept is known before play.
    if (recorder->writeRecord() < 0) {
        return -1;
    }
    LevelManager::getInstance().setRunObserver(recorder.get());
    InputManager::getInstance().setInputWatcher(recorder.get());
    return Manager::startUp();
}

void ReplayManager::shutDown() {
    if (recorder) {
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
    if (!bestRuns->exists(name)) {
        Notices::getInstance().answer(BestRuns::missingNotice(name));
        return -1;
    }
    Replay replay;
    if (!readBestRun(index, &replay)) {
        Notices::getInstance().answer(BestRuns::unplayableNotice(name));
        return -1;
    }
    play(std::move(replay), ReplayPlayer::WATCH);
    return 0;
}

int ReplayManager::playDemo() {
    if (!isStarted() || isPlaying()) {
        return -1;
    }
    const LevelManager& levels = LevelManager::getInstance();
    const int count = levels.getLevelCount();
    Replay replay;
    for (int tried = 0; tried < count; tried++) {
        const int index = (demoTurn + tried) % count;
        const std::string name = levels.getLevelName(index);
        if (bestRuns->exists(name) && readBestRun(index, &replay)) {
            demoTurn = index + 1;
            play(std::move(replay), ReplayPlayer::DEMO);
            return 0;
        }
    }
    if (demoFile.empty() || !readPlayable(demoFile, &replay)) {
        return -1;
    }
    play(std::move(replay), ReplayPlayer::DEMO);
    return 0;
}

void ReplayManager::keepBestRun(const std::string& runName) {
    if (recorder) {
        recorder->keepBestRun(runName);
    }
}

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
    if (readReplay(file, replay, &problem) < 0 ||
        ReplayPlayer::check(*replay, WorldManager::getInstance().getBoundary(), &problem) < 0) {
        LogManager::getInstance().writeLog("ReplayManager::readPlayable(): Replay '%s': %s",
                                           file.c_str(), problem.c_str());
        return false;
    }
    return true;
}

bool ReplayManager::readBestRun(int index, Replay* replay) const {
    const std::string name = LevelManager::getInstance().getLevelName(index);
    std::string problem;
    if (bestRuns->read(name, HighScoreManager::getInstance().getScore(index), replay, &problem) <
            0 ||
        ReplayPlayer::check(*replay, WorldManager::getInstance().getBoundary(), &problem) < 0) {
        LogManager::getInstance().writeLog("ReplayManager::readBestRun(): Best run '%s': %s",
                                           bestRuns->pathOf(name).c_str(), problem.c_str());
        return false;
    }
    return true;
}

void ReplayManager::play(Replay replay, ReplayPlayer::Mode mode) {
    player = std::make_unique<ReplayPlayer>(std::move(replay), mode, [this] { playbackEnded(); });
    InputManager::getInstance().setInputWatcher(player.get());
    LevelManager::getInstance().setScreenChangeGuard(player.get());
    player->start();
}

void ReplayManager::playbackEnded() {
    InputManager::getInstance().setInputWatcher(recorder.get());
    LevelManager::getInstance().setScreenChangeGuard(nullptr);
}
