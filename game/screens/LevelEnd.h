#pragma once

#include "Object.h"

class EventKeyboard;

// The level's end marker: drifts in like the enemies, and when it touches the
// tank the level is complete. It then turns into the level-complete banner
// whose keys lead to the next level ("n"), a replay ("r") or the menu ("m").
// The run goes to the level's table, and what came of it is said under the
// banner.
class LevelEnd final : public Object {
  public:
    // The marker at column x, on the view's middle row.
    explicit LevelEnd(int x);
    // The steps a marker starting at column x takes to reach the tank where
    // it stands; 0 without a tank.
    static int stepsToReach(int x, const Object* tank);
    int eventHandler(Event* event) override;
    // The marker, or the banner with its keys and the line under it.
    void draw() override;
    // The banner's keys, as it offers them.
    static std::string keysLine();

    // Turns the marker into the banner at the centre of the screen.
    void transform();
    bool isBanner() const;

  private:
    void completeLevel();
    void keyPress(const EventKeyboard* keyboard);

    bool banner;  // transformed: the level is complete
};

// Blows up every enemy and enemy bullet in the world, awarding nothing.
void destroyAllEnemies();
// Whether a level end in the world has turned into the banner.
bool isLevelComplete();
