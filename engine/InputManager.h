#pragma once

#include "Manager.h"

// What getKey answers when no key is pending.
inline constexpr int NO_KEY = -1;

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
    // Reads at most one pending input for a screen that only takes keys and
    // delivers nothing: the key, or NO_KEY (a click is dropped).
    int getKey();

  private:
    InputManager();

    // The next pending input from curses, or NO_KEY. A resize is no input:
    // the graphics manager follows the terminal's new size.
    int readInput();
};
