/*
 * Replays recorded levels through the game's own frames and prints one verdict line for each. A
 * file is read whole, then its levels are taken in order: each is moved into a replay of its own,
 * checked, handed to the replay manager and driven frame by frame until the player holds or is
 * over. Results climb from level to file to the whole list, where the worst one becomes the exit
 * status.
 */
#include "replay/ReplayVerifier.h"

#include <algorithm>
#include <utility>

#include "Escaping.h"
#include "GameManager.h"
#include "replay/Replay.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayManager.h"
#include "replay/ReplayPlayer.h"

namespace {

// Ordered from best to worst, because verify folds the files' results with std::max: files giving
// 0, 2 and 1 end as 2.
const int AS_RECORDED = 0;
const int NOT_AS_RECORDED = 1;
const int UNREADABLE = 2;

// Frames beyond the recorded steps that a playback may take to come to its
// end: the frame that builds the level and the one that ends it.
const long SPARE_FRAMES = 10;

std::string notAsRecordedFrom(int step) {
    return "NOT as recorded from step " + std::to_string(step);
}

}  // namespace

// Two streams, in the order of the standard ones.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
ReplayVerifier::ReplayVerifier(std::FILE* output, std::FILE* errors, const Box& playBand)
    : out(output), err(errors), band(playBand) {}

int ReplayVerifier::verify(const std::vector<std::string>& files) {
    int status = AS_RECORDED;
    for (const std::string& file : files) {
        status = std::max(status, verifyFile(file));
    }
    return status;
}

int ReplayVerifier::verifyFile(const std::string& file) {
    Replay replay;
    std::string problem;
    if (readReplay(file, &replay, &problem) < 0) {
        // The path and the problem may carry control bytes, which would act on a terminal if
        // printed raw.
        std::fprintf(err, "tarnwick: %s\n", escapeControlBytes(file + ": " + problem).c_str());
        return UNREADABLE;
    }
    int status = AS_RECORDED;
    for (LevelRecord& level : replay.levels) {
        // The level is moved out, so its place in the replay is spent after this call. A level
        // that fails does not stop those behind it.
        if (!verifyLevel(file, std::move(level))) {
            status = NOT_AS_RECORDED;
        }
    }
    return status;
}

bool ReplayVerifier::verifyLevel(const std::string& file, LevelRecord level) {
    // The name and the step count are taken before the level is moved away below.
    const std::string name = level.levelName;
    // A record of 300 steps gets at most 310 frames, so a playback that stalls still ends.
    const long frameLimit = level.outcome.steps + SPARE_FRAMES;
    Replay alone;
    alone.levels.push_back(std::move(level));
    // A level that cannot be played as recorded differs from its first step.
    std::string problem;
    if (ReplayPlayer::check(alone, band, &problem) < 0) {
        writeLine(file, name, 0, 0, 0, notAsRecordedFrom(0) + " (" + problem + ")");
        return false;
    }
    ReplayManager& replays = ReplayManager::getInstance();
    replays.playFromCommandLine(std::move(alone));
    const ReplayPlayer& player = *replays.getPlayer();
    GameManager& game = GameManager::getInstance();
    for (long frame = 0; frame < frameLimit && !player.isHolding() && !player.isOver(); frame++) {
        game.runFrame();
    }
    // Holding is the one good way out of the loop. Running out of frames, or being over without
    // holding, fails the level, and its line shows zeros as there is no end to report.
    if (!player.isHolding() || player.getOutcomes().empty()) {
        const std::string why =
            player.getProblem().empty() ? "it did not come to its end" : player.getProblem();
        writeLine(file, name, 0, 0, 0, notAsRecordedFrom(0) + " (" + why + ")");
        return false;
    }
    const LevelOutcome& played = player.getOutcomes().back();
    const bool asRecorded = player.hasEndedAsRecorded();
    writeLine(file, name, played.steps, played.score, played.lives,
              asRecorded ? "as recorded" : notAsRecordedFrom(player.getFirstDifference()));
    return asRecorded;
}

// Six values of a line, named at every call.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
void ReplayVerifier::writeLine(const std::string& file, const std::string& levelName, int steps,
                               int score, int lives, const std::string& verdict) {
    const std::string where = escapeControlBytes(file + ": " + levelName);
    std::fprintf(out, "%s: %d steps, %d points, %d lives: %s\n", where.c_str(), steps, score, lives,
                 escapeControlBytes(verdict).c_str());
}
