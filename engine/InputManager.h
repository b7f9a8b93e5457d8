#pragma once

#include <deque>

#include "Manager.h"

class InputWatcher;

// What getKey answers when no key is pending.
inline constexpr int NO_KEY = -1;

// Turns what the terminal delivers into keyboard and mouse events for the
// objects registered for "__keyboard__" and "__mouse__". Each frame it reads
// everything that is waiting; the terminal reports the mouse only while some
// object listens to it.
class InputManager final : public Manager {
  public:
    static InputManager& getInstance();

    // Accepts "__keyboard__" and "__mouse__" only.
    bool isValid(const EventType& eventType) override;
    ~InputManager() override;
    // Sets the curses input modes; needs curses mode to be running.
    int startUp() override;
    void shutDown() override;

    // Reads and delivers, in order, the keys and clicks that are waiting (a
    // run of one key counts once); never waits beyond the short escape delay.
    // Stops early when the game is over. The watcher, if there is one, is
    // told of the frame's input (also without a terminal).
    void getInput();
    // Hands the key to the objects as if the terminal had given it.
    void deliverKey(int key);
    // The key as if typed at the terminal: the next getInput (or getKey)
    // reads it, before what the terminal holds; a getInput drops what it did
    // not read. For frames run without a terminal, by tests and tools.
    void typeKey(int key);
    // Null for none; not owned.
    void setInputWatcher(InputWatcher* watcher);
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
    // Reads and delivers what the terminal has for this frame.
    void readTerminalInput();
    // Mouse reporting on while an object listens to the mouse, off otherwise.
    void matchMouseReporting();
    // Whether the watcher keeps the terminal's key from the objects.
    bool isTakenByWatcher(int key) const;
    void deliverMouseReport();
    void checkForEndOfInput();

    bool mouseReporting;  // whether the terminal has been asked for mouse reports
    bool inputEnded;
    bool inputMayBePending;     // the last read found input, and curses may hold more
    InputWatcher* watcher;      // not owned; null for none
    std::deque<int> typedKeys;  // typed by typeKey, not read yet
};
