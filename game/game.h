#pragma once

// Loads every sprite the game uses, with the red variants of the three
// enemies that have two colours.
void loadResources();

// Registers the game's levels, in menu order.
void registerLevels();
