#include "replay/ReplayPlayer.h"

#include <map>

#include "EventKeyboard.h"
#include "GameManager.h"
#include "InputManager.h"
#include "LogManager.h"
#include "WorldManager.h"
#include "common/HelperFunctions.h"
#include "common/KeyNames.h"
#include "common/Notices.h"
#include "enemies/BombEnemy.h"
#include "levels/LevelManager.h"
#include "levels/LevelReader.h"
#include "replay/ReplayLabel.h"
#include "vocabulary/GameKeys.h"
#include "vocabulary/ObjectTypes.h"

namespace {

const int FAST_FACTOR = 4;

void sizeWorld(const Box& size) {
    WorldManager& world = WorldManager::getInstance();
    world.setBoundary(size);
    world.setView(size);
}

// The fingerprints of the level files read so far, by level name: each file
// is read once, however many of a replay's levels it holds.
using Fingerprints = std::map<std::string, std::string>;

// Why the level cannot be played as recorded, or empty.
std::string whyUnplayable(const LevelRecord& level, const Box& band, Fingerprints& files) {
    LevelManager& levels = LevelManager::getInstance();
    const int index = levels.findLevel(level.levelName);
    if (index < 0) {
        return "level '" + level.levelName + "' is not one of the game's";
    }
    const auto known = files.find(level.levelName);
    std::string file = known == files.end() ? "" : known->second;
    if (known == files.end()) {
        if (!LevelReader::fingerprintOf(levels.getLevelFile(index), &file)) {
            return "level '" + level.levelName + "' cannot be read";
        }
        files[level.levelName] = file;
    }
    if (file != level.levelFile) {
        return "level '" + level.levelName + "' has changed since the replay was recorded";
    }
    if (level.worldWidth > band.getHorizontal() || level.worldHeight != band.getVertical()) {
        return "level '" + level.levelName + "' was recorded in a world of " +
               std::to_string(level.worldWidth) + " x " + std::to_string(level.worldHeight) +
               ", which a band of " + std::to_string(band.getHorizontal()) + " x " +
               std::to_string(band.getVertical()) + " cannot show";
    }
    return "";
}

}  // namespace

ReplayPlayer::ReplayPlayer(Replay played, Mode playMode, std::function<void()> whenEnded,
                           std::function<void()> backOutTo)
    : replay(std::move(played)),
      mode(playMode),
      ended(std::move(whenEnded)),
      leave(std::move(backOutTo)),
      levelIndex(0),
      keyIndex(0),
      started(false),
      holding(false),
      paused(false),
      fast(false),
      over(false),
      asRecorded(true),
      firstDifference(-1),
      keysAtRecordedEnd(false),
      departedBefore(-1) {}

int ReplayPlayer::check(const Replay& replay, const Box& band, std::string* problem) {
    Fingerprints files;
    for (const LevelRecord& level : replay.levels) {
        const std::string reason = whyUnplayable(level, band, files);
        if (!reason.empty()) {
            *problem = reason;
            return -1;
        }
    }
    return 0;
}

void ReplayPlayer::start() {
    homeWorld = WorldManager::getInstance().getBoundary();
    WorldManager::getInstance().changeWorld([this] { startLevel(); });
}

const LevelRecord& ReplayPlayer::currentLevel() const { return replay.levels[levelIndex]; }

// Runs where no event is being delivered, so the level manager's change of
// the world is made at once, and with it the carried state and the label
// (none when the world is full: the playback goes on without it).
void ReplayPlayer::startLevel() {
    const LevelRecord& level = currentLevel();
    // Before the level is read: a wider world places the level further right.
    sizeWorld(Box(Position(0, 0), level.worldWidth, level.worldHeight));
    BombEnemy::globalBombRate = level.bombRate;
    LevelManager& levels = LevelManager::getInstance();
    if (levels.replayLevel(levels.findLevel(level.levelName), level.seed, level.levelFile,
                           level.tankStart) < 0) {
        stop("level '" + level.levelName + "' cannot be replayed as it was recorded");
        return;
    }
    // The tank follows held keys as it did when the level was played.
    InputManager::getInstance().setReportsKeyReleases(level.keyReleases);
    keyIndex = 0;
    departedBefore = -1;
    started = true;
    new ReplayLabel(labelText());
}

bool ReplayPlayer::takeTerminalKey(int key, KeyAction action) {
    if (over) {
        return false;
    }
    // A key steers the playback when it goes down; its repeats and its
    // release are kept from the world all the same.
    if (action == KeyAction::REPEATED || action == KeyAction::RELEASED) {
        return true;
    }
    if (mode == DEMO) {
        backOut();
        return true;
    }
    switch (EventKeyboard(key).getLowerCaseKey()) {
        case QUIT_KEY:
            backOut();
            break;
        case PAUSE_KEY:
            togglePause();
            break;
        case FASTER_KEY:
            toggleSpeed();
            break;
        default:
            break;
    }
    return true;
}

void ReplayPlayer::inputRead() { playStep(); }

bool ReplayPlayer::allowsScreenChange() {
    if (over) {
        return true;
    }
    // At the recorded end the next screen is the playback's to choose.
    if (!keysAtRecordedEnd && departedBefore < 0) {
        departedBefore = WorldManager::getInstance().getStepCount() + 1;
    }
    return false;
}

// Before each step its keys; after the level's last step the keys of the
// frame that left it, and then the level has ended. At most one level ends
// in a frame, so that a replay of many short levels still answers its keys.
void ReplayPlayer::playStep() {
    const WorldManager& world = WorldManager::getInstance();
    if (!started || over || holding || world.isPaused()) {
        return;
    }
    const int steps = world.getStepCount();
    const LevelRecord& level = currentLevel();
    if (!standsAsRecorded(level, steps)) {
        LogManager::getInstance().writeLog(
            "ReplayPlayer::playStep(): Level '%s' stands otherwise than its checkpoint after "
            "step [%d] says",
            level.levelName.c_str(), steps);
        endLevelEarly(steps);
        return;
    }
    keysAtRecordedEnd = steps >= level.outcome.steps;
    deliverKeysOf(steps + 1);
    keysAtRecordedEnd = false;
    if (departedBefore >= 0) {
        LogManager::getInstance().writeLog(
            "ReplayPlayer::playStep(): Level '%s' ends before step [%d], whose keys ask for "
            "another screen; it was recorded to go on to step [%d]",
            level.levelName.c_str(), departedBefore, level.outcome.steps);
        endLevelEarly(departedBefore);
    } else if (steps >= level.outcome.steps) {
        endLevel();
    }
}

void ReplayPlayer::deliverKeysOf(int step) {
    const std::vector<RecordedKey>& keys = currentLevel().keys;
    while (keyIndex < keys.size() && keys[keyIndex].step < step) {
        keyIndex++;
    }
    for (; keyIndex < keys.size() && keys[keyIndex].step == step; keyIndex++) {
        InputManager::getInstance().deliverKey(keys[keyIndex].code, keys[keyIndex].action);
    }
}

void ReplayPlayer::endLevelEarly(int step) {
    outcomes.push_back(currentOutcome());
    notAsRecorded(step);
    goOn();
}

void ReplayPlayer::endLevel() {
    const LevelRecord& level = currentLevel();
    const LevelOutcome outcome = currentOutcome();
    outcomes.push_back(outcome);
    if (outcome != level.outcome) {
        notAsRecorded(outcome.steps);
        LogManager::getInstance().writeLog(
            "ReplayPlayer::endLevel(): Level '%s' ended after [%d] steps with [%d] points and [%d] "
            "lives, recorded after [%d] steps with [%d] points and [%d] lives%s",
            level.levelName.c_str(), outcome.steps, outcome.score, outcome.lives,
            level.outcome.steps, level.outcome.score, level.outcome.lives,
            outcome.world == level.outcome.world ? "" : ", the world elsewhere");
    }
    goOn();
}

// To the next level, or the end.
void ReplayPlayer::goOn() {
    if (levelIndex + 1 < replay.levels.size()) {
        levelIndex++;
        startLevel();
    } else if (mode == DEMO) {
        backOut();
    } else {
        hold();
    }
}

void ReplayPlayer::notAsRecorded(int step) {
    if (asRecorded) {
        firstDifference = step;
    }
    asRecorded = false;
}

// The last picture stands; the screen change its last keys asked for was
// refused.
void ReplayPlayer::hold() {
    holding = true;
    WorldManager::getInstance().setPaused(true);
    GameManager::getInstance().setSpeedFactor(1);
    showLabel();
}

void ReplayPlayer::backOut() {
    over = true;
    InputManager& input = InputManager::getInstance();
    input.setReportsKeyReleases(input.terminalReportsKeyReleases());
    GameManager& game = GameManager::getInstance();
    game.setSpeedFactor(1);
    if (mode == FROM_COMMAND_LINE) {
        game.setGameOver(true);
    } else {
        sizeWorld(homeWorld);
        if (leave) {
            leave();
        } else {
            LevelManager::getInstance().loadMenu();
        }
    }
    ended();
}

void ReplayPlayer::stop(const std::string& reason) {
    problem = reason;
    LogManager::getInstance().writeLog("ReplayPlayer::stop(): The replay stops: %s",
                                       reason.c_str());
    if (mode != FROM_COMMAND_LINE) {
        Notices::getInstance().answer("The replay stopped: " + reason);
    }
    backOut();
}

void ReplayPlayer::togglePause() {
    if (!started || holding) {
        return;
    }
    paused = !paused;
    WorldManager::getInstance().setPaused(paused);
    showLabel();
}

void ReplayPlayer::toggleSpeed() {
    if (!started || holding) {
        return;
    }
    fast = !fast;
    GameManager::getInstance().setSpeedFactor(fast ? FAST_FACTOR : 1);
    showLabel();
}

void ReplayPlayer::showLabel() const {
    if (ReplayLabel* label = findLastOfType<ReplayLabel>(REPLAY_LABEL_TYPE)) {
        label->setText(labelText());
    }
}

std::string ReplayPlayer::labelText() const {
    if (mode == DEMO) {
        return "DEMO - press any key";
    }
    const std::string quit = "  " + keyName(QUIT_KEY) +
                             (mode == FROM_COMMAND_LINE ? " quit"
                              : leave                   ? " back"
                                                        : " menu");
    const std::string pause = "  " + keyName(PAUSE_KEY);
    if (holding) {
        // Short enough to stand between the lives and the score.
        return (asRecorded ? std::string("REPLAY ended")
                           : "NOT as recorded from step " + std::to_string(firstDifference)) +
               quit;
    }
    if (paused) {
        return "REPLAY paused" + pause + " go on" + quit;
    }
    if (fast) {
        return "REPLAY x4" + pause + " pause  " + keyName(FASTER_KEY) + " normal" + quit;
    }
    return "REPLAY" + pause + " pause  " + keyName(FASTER_KEY) + " faster" + quit;
}

std::string ReplayPlayer::getKeysOffered() const {
    if (mode == DEMO) {
        return "press any key";
    }
    return "[" + keyName(QUIT_KEY) + "] " + (mode == FROM_COMMAND_LINE ? "quit" : "back");
}

bool ReplayPlayer::isOver() const { return over; }

bool ReplayPlayer::isHolding() const { return holding; }

const std::vector<LevelOutcome>& ReplayPlayer::getOutcomes() const { return outcomes; }

const Replay& ReplayPlayer::getReplay() const { return replay; }

std::size_t ReplayPlayer::getLevelIndex() const { return levelIndex; }

bool ReplayPlayer::hasEndedAsRecorded() const { return asRecorded; }

int ReplayPlayer::getFirstDifference() const { return firstDifference; }

std::string ReplayPlayer::getProblem() const { return problem; }
