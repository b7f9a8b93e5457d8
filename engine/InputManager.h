#pragma once

#include "Manager.h"

// Turns what the terminal delivers into keyboard and mouse events, at most one
// per frame, for the objects registered for "__keyboard__" and "__mouse__".
class InputManager : public Manager {
  public:
    static InputManager& getInstance();

    // Accepts "__keyboard__" and "__mouse__" only.
    bool isValid(std::string eventType) override;
    ~InputManager() override;
    // Sets the curses input modes; needs curses mode to be running.
    int startUp() override;
    void shutDown() override;

    // Reads and delivers at most one pending key or click; never waits.
    void getInput();

  private:
    InputManager();
};
