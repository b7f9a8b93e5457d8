#pragma once

#include <string>

#include "screens/GameScreens.h"

// The game without a terminal, for playing replays through its frames as
// fast as they run: the world, the game's levels and sprites from the data
// directory, scores kept for the run only, no log and no file written.
class HeadlessGame {
  public:
    HeadlessGame();
    // Stops what start started.
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // -1 with the problem, in words for the player, when a picture the game
    // needs could not be loaded.
    int start(const std::string& dataDirectory, std::string* problem);

  private:
    void stop();

    GameScreens screens;
    bool started;
};
