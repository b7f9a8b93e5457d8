// Saves the high scores of the game's levels over and over, for the kill
// loop, which kills it at random moments: the records alternate between 1 and
// 2 for the first level, and after each record its best run is saved beside
// the score file, as the game saves them, one after the other.
// Usage: score_saver SCORE_FILE [SAVES]; without SAVES it saves until it is
// killed. It creates the file "saving" in the working directory once its
// start (which removes stale temporaries) is done.
// Usage: score_saver --offered SCORE_FILE: says whether the first level's best
// run beside the score file would be offered for watching: "offered SCORE", or
// "refused" and why.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "levels/HighScoreManager.h"
#include "levels/LevelManager.h"
#include "replay/BestRuns.h"
#include "replay/Replay.h"

namespace {

// A run of the first level that made the score.
LevelRecord runWith(int score) {
    LevelRecord run;
    run.levelName = LevelManager::getInstance().getLevelName(0);
    run.levelFile = std::string(64, '0');
    run.worldWidth = 80;
    run.worldHeight = 24;
    run.keys = {{2, 'd'}, {3, ' '}};
    run.outcome = {10, score, 5, 0};
    return run;
}

int sayWhetherOffered(HighScoreManager& scores, const BestRuns& bestRuns) {
    Replay run;
    std::string problem;
    const std::string level = LevelManager::getInstance().getLevelName(0);
    if (bestRuns.read(level, scores.getScore(0), &run, &problem) < 0) {
        std::printf("refused: %s\n", problem.c_str());
    } else {
        std::printf("offered %d\n", run.levels.front().outcome.score);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool offered = argc > 2 && std::string(argv[1]) == "--offered";
    if (offered) {
        argv++;
        argc--;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s [--offered] SCORE_FILE [SAVES]\n", argv[0]);
        return 2;
    }
    const long saves = argc > 2 ? std::atol(argv[2]) : -1;
    LevelManager::getInstance().startUp();
    registerLevels();
    HighScoreManager& scores = HighScoreManager::getInstance();
    if (scores.startUp(argv[1]) < 0) {
        std::fprintf(stderr, "score_saver: cannot read '%s'\n", argv[1]);
        return 1;
    }
    const BestRuns bestRuns(std::filesystem::path(argv[1]).parent_path().string());
    if (offered) {
        return sayWhetherOffered(scores, bestRuns);
    }
    bestRuns.removeStaleTemporaries(LevelManager::getInstance().getLevelName(0));
    if (std::FILE* ready = std::fopen("saving", "w")) {
        std::fclose(ready);
    }
    for (long round = 0; saves < 0 || round < saves; round++) {
        const int record = round % 2 == 0 ? 1 : 2;
        if (scores.saveScore(record, 0, true) < 0) {
            std::fprintf(stderr, "score_saver: %s\n", scores.getSaveError().c_str());
            return 1;
        }
        const LevelRecord run = runWith(record);
        if (bestRuns.save(run, run.levelName) < 0) {
            std::fprintf(stderr, "score_saver: the best run could not be saved\n");
            return 1;
        }
    }
    return 0;
}
