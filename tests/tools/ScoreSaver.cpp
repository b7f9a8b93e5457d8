// Saves the high scores of the game's levels over and over, for the kill
// loop, which kills it at random moments: the records alternate between 1 and
// 2 for the first level. Usage: score_saver SCORE_FILE [SAVES]; without SAVES
// it saves until it is killed. It creates the file "saving" in the working
// directory once its start (which removes stale temporaries) is done.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "levels/HighScoreManager.h"
#include "levels/LevelManager.h"
#include "program/SpriteCatalogue.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s SCORE_FILE [SAVES]\n", argv[0]);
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
    if (std::FILE* ready = std::fopen("saving", "w")) {
        std::fclose(ready);
    }
    for (long round = 0; saves < 0 || round < saves; round++) {
        if (scores.saveScore(round % 2 == 0 ? 1 : 2, 0, true) < 0) {
            std::fprintf(stderr, "score_saver: %s\n", scores.getSaveError().c_str());
            return 1;
        }
    }
    return 0;
}
