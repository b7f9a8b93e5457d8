/*
 * Opens a set of score tables as one unit: a single directory descriptor serves every table, and
 * the result holds either one entry for each name, in the order given, or none.
 */
#include "program/MachineTables.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iterator>

#include "levels/SharedTableFiles.h"
#include "vocabulary/LevelNames.h"

std::string sharedScoreDirectory() { return TARNWICK_SHARED_SCORE_DIR; }

std::vector<std::string> sharedTableNames() {
    std::vector<std::string> names(std::begin(GAME_LEVELS), std::end(GAME_LEVELS));
    names.push_back(ARCADE_RUN);
    return names;
}

MachineTables openMachineTables(const std::string& directory,
                                const std::vector<std::string>& tableNames) {
    MachineTables tables;
    if (directory.empty()) {
        return tables;
    }
    const int opened = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (opened < 0) {
        tables.problem = "'" + directory + "' cannot be opened: " + std::strerror(errno);
        return tables;
    }
    for (const std::string& name : tableNames) {
        std::unique_ptr<SharedTableFiles> files =
            SharedTableFiles::open(opened, directory, name, &tables.problem);
        if (!files) {
            // Lets go of the tables opened before the failing one: if the third of five fails, two
            // are dropped and the last two are not tried.
            tables.files.clear();
            break;
        }
        tables.files.push_back(std::move(files));
    }
    // Reached after a failure too, since the loop breaks instead of returning.
    close(opened);
    return tables;
}
