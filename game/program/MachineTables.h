#pragma once

#include <memory>
#include <string>
#include <vector>

class TableFiles;

// The tables the players of a machine share, for a game built with a shared
// score directory: the files of every table, opened for reading and writing
// at the program's very start, while it still runs with the group that may
// write them (and gives up right after).
struct MachineTables {
    std::vector<std::unique_ptr<TableFiles>> files;  // one for each table; none without them
    std::string problem;  // why they cannot be used; empty when they can or there are none
};

// The shared score directory the game was built with; empty for none.
std::string sharedScoreDirectory();
// The names of the tables kept there: the game's levels' and the arcade run's.
std::vector<std::string> sharedTableNames();
// Opens every file of the tables in the directory (none for an empty one);
// when any cannot be opened, none is kept, and the problem says which.
MachineTables openMachineTables(const std::string& directory,
                                const std::vector<std::string>& tableNames);
