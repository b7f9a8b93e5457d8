#pragma once

#include "Manager.h"

// What getKey answers when no key is pending.
inline constexpr int NO_KEY = -1;

// Turns what the terminal delivers into keyboard and mouse events for the
// objects registered for "__keyboard__" and "__mouse__". Each frame it reads
// everything that is waiting; the terminal reports the mouse only while some
// object listens to it.
class InputManager : public Manager {
  public:
    static InputManager& getInstance();

    // Accepts "__keyboard__" and "__mouse__" only.
    bool isValid(std::string eventType) override;
    ~InputManager() override;
    // Sets the curses input modes; needs curses mode to be running.
    int startUp() override;
    void shutDown() override;

    // Reads and delivers, in order, the keys and clicks that are waiting (a
    // run of one key counts once); never waits beyond the short escape delay.
    // Stops early when the game is over.
    void getInput();
    // Reads at most one pending input for a screen that only takes keys and
    // delivers nothing: the key, or NO_KEY (a click is dropped).
    int getKey();
    // Whether the input has ended (end of file, or the terminal gone): then
    // no key can ever come again.
    bool hasInputEnded() const;
    // Waits until a key may be there to read, a signal arrives or the time
    // has passed; at once when the last read found input (curses may hold
    // more), and not at all while curses mode is not running.
    void waitForInput(long microseconds);

  protected:
    // While the world is paused only the objects active while paused hear input.
    bool shouldDeliverTo(const Object* object) const override;

  private:
    InputManager();

    // The next pending input from curses, or NO_KEY. A resize is no input:
    // the graphics manager follows the terminal's new size.
    int readInput();
    // Mouse reporting on while an object listens to the mouse, off otherwise.
    void matchMouseReporting();
    void deliverKey(int key);
    void deliverMouseReport();

    bool mouseReporting;  // whether the terminal has been asked for mouse reports
    void checkForEndOfInput();

    bool inputEnded;
    bool inputMayBePending;  // the last read found input, and curses may hold more
};
