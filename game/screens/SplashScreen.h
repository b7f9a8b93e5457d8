#pragma once

#include "Object.h"

// The first screen: plays its animation once, holds the last picture for two
// seconds, then hands over to the main menu. Any key hands over at once.
class SplashScreen final : public Object {
  public:
    SplashScreen();
    int eventHandler(Event* event) override;

  private:
    void showMenu();

    bool skipRequested;  // a key was pressed: the menu comes with the next step
    bool leaving;        // the menu is up; this screen goes at the next update
};
