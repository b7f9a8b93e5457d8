#pragma once

#include <string>

#include "Object.h"

class EventKeyboard;

inline const std::string GAME_OVER_TYPE = "GameOver";

// The picture put up when the tank's last life is lost; offers a replay ("r")
// or the menu ("m"). Its existence tells the rest of the game the play ended.
class GameOver : public Object {
  public:
    GameOver();
    int eventHandler(Event* event) override;

  private:
    void keyPress(const EventKeyboard* keyboard);
};
