#pragma once

#include <cstdio>
#include <string>

#include "Frame.h"
#include "Manager.h"
#include "Position.h"

// Opaque curses types, so that the curses header (and its macros) stays out
// of every header of the engine.
struct _win_st;
struct screen;

enum Justification {
    LEFT_JUSTIFIED = 0,
    CENTER_JUSTIFIED = 1,
    RIGHT_JUSTIFIED = 2,
};

// The engine's only way to the screen: curses mode, colour pairs, and drawing
// of characters, strings and sprite frames into a full-screen window that is
// shown and erased once per frame. "$" is transparent; everything is bold.
class GraphicsManager : public Manager {
  public:
    static GraphicsManager& getInstance();

    ~GraphicsManager() override;
    // Enters curses mode on the chosen terminal; -1 when it cannot.
    int startUp() override;
    // Leaves curses mode and gives the terminal back as it was.
    void shutDown() override;

    // The terminal the next startUp drives: the standard streams and $TERM
    // unless a caller (a test on a pseudo-terminal) chooses others. An empty
    // type means $TERM.
    void setTerminal(std::FILE* output, std::FILE* input, std::string terminalType);

    // Drawing takes world positions and draws nothing (returning -1) while
    // curses mode is not running.
    int drawCh(Position worldPos, char ch, int color) const;
    int drawString(Position worldPos, std::string str, Justification just, int color) const;
    int drawFrame(Position worldPos, Frame frame, bool centered, int color) const;
    int getHorizontal() const;
    int getVertical() const;
    // Shows what was drawn, then erases the window for the next frame.
    int swapBuffers();
    void setViewDimensions(int horizontal, int vertical);

  private:
    GraphicsManager();

    _win_st* window;   // the drawing window, while curses mode runs
    screen* terminal;  // the curses screen of the terminal we drive
    std::FILE* output;
    std::FILE* input;
    std::string terminalType;
};
