#pragma once

#include <string>

// Loads every sprite the game uses from sprites/ in the data directory (empty
// for the working directory), with the red variants of the three enemies that
// have two colours.
void loadResources(const std::string& dataDirectory);

// Registers the game's levels, in menu order.
void registerLevels();
