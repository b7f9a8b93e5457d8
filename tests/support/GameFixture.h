#pragma once

#include <functional>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "screens/GameScreens.h"

class ViewObject;

// One picture of the game: the label its objects look it up by, its file in
// sprites/, and the size of the small stand-in the tests load under the label.
struct GameSprite {
    const char* label;
    const char* file;
    int frames;
    int width;
    int height;
    const char* color;
};

// Every label the game looks up, in the order of the game's catalogue: the
// tests' own copy of the names, independent of the game's vocabulary.
extern const std::vector<GameSprite> GAME_SPRITES;
// The game's six levels, in menu order.
extern const std::vector<std::string> GAME_LEVEL_NAMES;

// Everything of a level a player could see, object by object, but for the
// helpers that are no part of it (the pause control, a replay's label, and
// the hints and the message line they use, which come in play only): what a
// playback must show step for step as the play did.
std::string levelState();

// The world fixture with the game's own managers reset: no levels registered
// (or the game's six with registerGameLevels()), the game's screens to load,
// each level seeded from random() as the test left it, the high scores
// unstarted, no tables, no notices, and the shared bomb rate at its start value.
// Sprites for every label of the game can be loaded with loadGameSprites():
// small pictures of known sizes, made by the test, never the game's art.
class GameFixture : public WorldFixture {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The six levels of the game, in menu order.
    void registerGameLevels();
    // The same, each written as an empty stretch: its end at column 280.
    void registerEmptyGameLevels();
    // Every label of the game with the sizes of GAME_SPRITES. A label loaded
    // before keeps its earlier sprite (lookups find the first).
    void loadGameSprites();
    // Writes levels/<name>.lvl.
    void writeLevel(const std::string& name, const std::string& content);
    // Writes the score file and starts the high-score manager with it.
    int startScores(const std::string& content, const std::string& file = "scores.sco");
    // The player's own tables of the levels registered and of the arcade
    // run, in the working directory beside the scores, entered under the name.
    int startTables(const std::string& playerName = "player");

    // The on-screen counter with the label, or null.
    ViewObject* counter(const std::string& label) const;
    // What the tank's counters show, or -1 when there is no such counter.
    int livesShown() const;
    int scoreShown() const;
    // Where the explosions of the world are, in world order.
    std::vector<Position> explosions() const;

    // A player bullet two columns right of the target, flying left into it.
    void shootFromRight(const Object* target);

    // The world's tank takes its last hit, as from an enemy bullet.
    void loseLastLife();
    // Lets the level end enter the world a few columns right of the tank and
    // steps until it has turned into the banner or the budget of updates has
    // run out, then reads the next frame's input, when a run recorded goes to
    // its table; whether the banner came.
    bool completeLevel(int budget = 40);

    // The first seed for which the draws made right after seeding satisfy the
    // predicate (a failure of the test when none below 100000 does).
    static unsigned seedWhere(const std::function<bool()>& wanted);
    // A seed whose first draw, reduced by the modulus, gives the value.
    static unsigned seedDrawing(long modulus, long value);

  private:
    GameScreens screens;  // what the level manager builds its screens with
};
