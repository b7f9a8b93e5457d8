#pragma once

#include <string>

#include "Object.h"

class EventKeyboard;

// The picture put up when the tank's last life is lost, above the whole
// world; offers a replay ("r") or the menu ("m"), with the keys in force
// shown in it. Its existence tells the rest of the game the play ended. The
// run goes to the level's table, and what came of it is said under the
// picture.
class GameOver final : public Object {
  public:
    GameOver();
    int eventHandler(Event* event) override;
    // The picture and the keys it offers.
    void draw() override;
    // Those keys, as it offers them.
    static std::string keysLine();

  private:
    void keyPress(const EventKeyboard* keyboard);
};
