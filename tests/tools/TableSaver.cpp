// Enters runs in the table of level1 over and over, for the kill loop, which
// kills it at random moments; and checks what the loop left. The tables are
// the player's own (own) or a machine's, kept in place (shared).
//
//   table_saver files                  the file names a machine's table needs
//   table_saver save own|shared DIR [SAVES]
//       starts the tables in DIR (which removes what saves cut short left),
//       creates the file "saving" in the working directory, then enters runs
//       scoring one more than the table's best each, SAVES of them or until
//       it is killed
//   table_saver check own|shared DIR
//       reads the table as it is, changing nothing, and prints its entries,
//       the best of the score file (own) and the runs no entry names; fails
//       unless every line is an entry, the scores are the ten (or fewer)
//       last entered, one apart, the run of each is whole and its own, and
//       the score file holds the table's best or the one before it
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "levels/HighScoreManager.h"
#include "levels/LevelManager.h"
#include "levels/PlayerTableFiles.h"
#include "levels/ScoreTable.h"
#include "levels/SharedTableFiles.h"
#include "replay/ReplayFile.h"
#include "replay/TableManager.h"

namespace {

const char* const LEVEL = "level1";

int usage(const char* program) {
    std::fprintf(stderr, "usage: %s files | save own|shared DIR [SAVES] | check own|shared DIR\n",
                 program);
    return 2;
}

// The kind and the directory, named at every call.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
std::unique_ptr<TableFiles> openTable(const std::string& kind, const std::string& directory) {
    if (kind == "own") {
        return std::make_unique<PlayerTableFiles>(directory, LEVEL);
    }
    const int opened = open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    std::string problem;
    std::unique_ptr<TableFiles> files =
        opened < 0 ? nullptr : SharedTableFiles::open(opened, directory, LEVEL, &problem);
    if (opened >= 0) {
        close(opened);
    }
    if (!files) {
        std::fprintf(stderr, "table_saver: cannot open the shared table: %s\n", problem.c_str());
    }
    return files;
}

LevelRecord runScoring(int score) {
    LevelRecord run;
    run.levelName = LEVEL;
    run.levelFile = std::string(64, 'a');
    run.seed = static_cast<unsigned>(score);
    run.worldWidth = 80;
    run.worldHeight = 24;
    // Long enough that a kill often lands in the middle of writing it, and
    // short of the first checkpoint.
    const int codes[] = {'d', ' ', 'a'};
    for (int step = 1; step <= 290; step++) {
        for (const int code : codes) {
            run.keys.push_back({step, code});
        }
    }
    run.outcome = {290, score, 3, 0};
    return run;
}

int save(const std::string& kind, const std::string& directory, long saves) {
    HighScoreManager& scores = HighScoreManager::getInstance();
    if (kind == "own" ? scores.startUp(directory + "/scores.sco") < 0
                      : scores.startUpInMemory() < 0) {
        std::fprintf(stderr, "table_saver: the scores cannot be started\n");
        return 1;
    }
    std::vector<std::unique_ptr<TableFiles>> files;
    files.push_back(openTable(kind, directory));
    if (!files.back()) {
        return 1;
    }
    TableManager& tables = TableManager::getInstance();
    tables.startUp(std::move(files),
                   kind == "own" ? TableManager::PLAYERS_OWN : TableManager::MACHINES, "saver");
    if (std::FILE* ready = std::fopen("saving", "w")) {
        std::fclose(ready);
    }
    for (long round = 0; saves < 0 || round < saves; round++) {
        const int best = tables.getTable(LEVEL).getBestScore();
        if (tables.enter(runScoring(best + 1)) != 1) {
            std::fprintf(stderr, "table_saver: %s\n", tables.getSaveProblem().c_str());
            return 1;
        }
    }
    return 0;
}

int check(const std::string& kind, const std::string& directory) {
    const std::unique_ptr<TableFiles> files = openTable(kind, directory);
    if (!files) {
        return 1;
    }
    std::string text;
    std::string problem;
    if (files->readTable(&text) < 0) {
        std::fprintf(stderr, "table_saver: %s\n", files->getProblem().c_str());
        return 1;
    }
    std::vector<FileFault> faults;
    const ScoreTable table = ScoreTable::parse(LEVEL, text, &faults);
    if (!faults.empty()) {
        std::fprintf(stderr, "table_saver: the table is torn: line %d: %s\n", faults[0].line,
                     faults[0].words.c_str());
        return 1;
    }
    const std::vector<TableEntry>& entries = table.getEntries();
    for (std::size_t index = 0; index < entries.size(); index++) {
        const TableEntry& entry = entries[index];
        if (entry.score != entries[0].score - static_cast<int>(index)) {
            std::fprintf(stderr, "table_saver: the scores are not the last entered: %s\n",
                         text.c_str());
            return 1;
        }
        std::string run;
        Replay replay;
        if (entry.run != TableEntry::NO_RUN &&
            files->readRun(entry.run, &run, MAX_REPLAY_FILE_BYTES) < 0) {
            problem = files->getProblem();
        }
        if (entry.run == TableEntry::NO_RUN || !problem.empty() ||
            parseReplay(run, &replay, &problem) < 0 ||
            replay.levels.front().outcome.score != entry.score) {
            std::fprintf(stderr, "table_saver: the run of the entry of %d is not whole: %s\n",
                         entry.score, problem.c_str());
            return 1;
        }
    }
    if (entries.size() < static_cast<std::size_t>(ScoreTable::CAPACITY) && !entries.empty() &&
        entries.back().score != 1) {
        std::fprintf(stderr, "table_saver: entries are missing: %s\n", text.c_str());
        return 1;
    }
    // The score file is written after the table: it holds the table's best,
    // or the one before when a kill came between the two.
    int stored = table.getBestScore();
    if (kind == "own") {
        HighScoreManager& scores = HighScoreManager::getInstance();
        if (scores.startUpReadOnly(directory + "/scores.sco") < 0) {
            std::fprintf(stderr, "table_saver: the score file cannot be read\n");
            return 1;
        }
        stored = scores.getScore(0);
        if (stored != table.getBestScore() && stored != table.getBestScore() - 1) {
            std::fprintf(stderr, "table_saver: the score file's best %d is apart from %d\n", stored,
                         table.getBestScore());
            return 1;
        }
    }
    int unnamed = 0;
    for (int slot = 0; slot < ScoreTable::RUN_SLOTS; slot++) {
        unnamed += !table.namesRun(slot) && files->hasRun(slot) ? 1 : 0;
    }
    std::printf("entries %zu best %d scores %d unnamed-runs %d\n", entries.size(),
                table.getBestScore(), stored, unnamed);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "files") {
        for (const std::string& name : SharedTableFiles::fileNames(LEVEL)) {
            std::printf("%s\n", name.c_str());
        }
        return 0;
    }
    if (argc < 4) {
        return usage(argv[0]);
    }
    const std::string action = argv[1];
    const std::string kind = argv[2];
    const std::string directory = argv[3];
    if (kind != "own" && kind != "shared") {
        return usage(argv[0]);
    }
    LevelManager::getInstance().startUp();
    LevelManager::getInstance().addLevel(LEVEL);
    if (action == "save") {
        return save(kind, directory, argc > 4 ? std::atol(argv[4]) : -1);
    }
    if (action == "check") {
        return check(kind, directory);
    }
    return usage(argv[0]);
}
