#pragma once

#include <string>
#include <vector>

// A picture the game cannot be played without that did not load.
struct MissingPicture {
    std::string file;    // as the catalogue names it, in sprites/
    std::string reason;  // the loader's, as the log has it
};

// Loads every sprite the game uses from sprites/ in the data directory (empty
// for the working directory), with the red variants of the three enemies that
// have two colours. Returns the pictures that failed and are needed to play;
// any other that fails leaves its objects inert, and the menu says in a
// notice that some pictures are missing.
std::vector<MissingPicture> loadResources(const std::string& dataDirectory);
