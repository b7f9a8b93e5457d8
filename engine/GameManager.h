#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Manager.h"

class Clock;
class ScreenLayout;

// Milliseconds per frame unless the game asks for another: about 30 a second.
inline constexpr int DEFAULT_FRAME_TIME = 33;

// Brings the engine up in a fixed order, runs the fixed-rate frame loop and
// takes the engine down again.
class GameManager final : public Manager {
  public:
    // How the loop sleeps the rest of a frame; tests install their own.
    using Sleeper = void (*)(long microseconds);

    static GameManager& getInstance();

    ~GameManager() override;
    // Seeds random() and starts the engine.
    int startUp(long seed, bool flush);
    // Starts the log, world, resource, graphics and input managers in that
    // order and sizes the world and the view to the terminal; -1 on failure.
    // A log that cannot be opened is no failure: nothing is logged then. A
    // log the program opened already is kept as it is.
    // First a closed standard descriptor is opened on /dev/null (so that no
    // file takes its place) and SIGXFSZ is ignored for good (so that a write
    // past the file-size limit fails as an error).
    int startUp(bool flush);
    // Stops every manager that reports itself started, the log last, and
    // gives the stop signals their dispositions from before the loop back.
    void shutDown() override;

    // Runs frames of frameTime milliseconds until the game is over, a stop
    // signal (SIGINT, SIGTERM, SIGHUP) arrives or the input ends (end of file,
    // the terminal gone); each ends the loop after the frame in which it
    // happened. From then on stop signals are ignored until shutDown is done.
    void run(int frameTime);
    // One frame exactly as the loop runs it: the input, the world's update
    // (beginning with the change that waits), its drawing, and the picture
    // shown. Tools, tests and headless players run their frames with it;
    // without a terminal the input is only what InputManager::typeKey typed
    // and nothing is shown.
    void runFrame();
    // Frames run so far, by the loop or by a caller of runFrame.
    long getFrameCount() const;
    // Work that need not hold up the picture: the task runs once, right after
    // the next frame has been shown. Tasks not yet run are dropped at shutDown.
    void runAfterNextFrame(std::function<void()> task);

    void setGameOver(bool gameOver);
    bool getGameOver() const;
    int getFrameTime() const;
    void setFrameTime(int frameTime);
    // Runs the frames factor times as often as the frame time says (1, the
    // default, for the normal pace); the frame time itself, and so every
    // count of steps, stays as it is.
    void setSpeedFactor(int factor);
    int getSpeedFactor() const;
    // Null restores the real sleep.
    void setSleeper(Sleeper sleeper);
    // Why the last start failed, in words for the player; empty after a good start.
    std::string getStartUpError() const;
    // Where the view goes on the terminal and what a terminal too small for
    // it shows; null shows the view at the top left on any terminal.
    void setScreenLayout(ScreenLayout* layout);

  private:
    GameManager();

    // Keeps the reason for the player; -1.
    int failStartUp(std::string reason);
    // Places the view for the terminal's present size; false while the
    // terminal is too small for it.
    bool layOutScreen();
    void passKeyToLayout();
    void waitForNextFrame(long budget, const Clock& clock);

    bool gameOver;    // ends the loop after the current frame
    int frameTime;    // milliseconds per frame
    int speedFactor;  // frames run this many times as often as frameTime says
    Sleeper sleeper;
    std::string startUpError;
    ScreenLayout* screenLayout;  // not owned
    bool terminalFitted;         // the terminal held the view when last laid out
    long frameCount;             // frames run since the program started
    std::vector<std::function<void()>> afterNextFrame;
};
