#pragma once

#include <string>

#include "WorldFixture.h"
#include "shell/GameScreens.h"

class Tank;
class ViewObject;

// The world fixture with the game's own managers reset: no levels registered
// (or the game's six with registerGameLevels()), the game's screens to load,
// each level seeded from random() as the test left it, the high scores
// unstarted, no notices, and the shared bomb rate at its start value. Sprites for every label of
// the game can be loaded with loadGameSprites(): small pictures of known sizes, made by the test,
// never the game's art.
class GameFixture : public WorldFixture {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The six levels of the game, in menu order.
    void registerGameLevels();
    // Every label of the game with the sizes of the table in GameFixture.cpp.
    // A label loaded before keeps its earlier sprite (lookups find the first).
    void loadGameSprites();
    // Writes levels/<name>.lvl.
    void writeLevel(const std::string& name, const std::string& content);
    // Writes the score file and starts the high-score manager with it.
    int startScores(const std::string& content, const std::string& file = "scores.sco");

    // The on-screen counter with the label, or null.
    ViewObject* counter(const std::string& label) const;

    // The world's tank takes its fifth hit, as from an enemy bullet.
    void loseLastLife();

    // Lets the level end enter a few columns right of the tank and steps
    // until it has become the banner; false when it never does.
    bool completeLevel();

  private:
    GameScreens screens;  // what the level manager builds its screens with
};
