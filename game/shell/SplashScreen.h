#pragma once

#include "Object.h"

// The first screen: plays its animation once, holds the last picture for two
// seconds, then hands over to the main menu.
class SplashScreen : public Object {
  public:
    SplashScreen();
    int eventHandler(Event* event) override;
};
