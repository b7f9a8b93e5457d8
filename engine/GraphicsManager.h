#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "Frame.h"
#include "Manager.h"
#include "Position.h"

// Opaque curses types, so that the curses header (and its macros) stays out
// of every header of the engine. The window's tag is curses' own name.
struct _win_st;  // NOLINT(bugprone-reserved-identifier)
struct screen;

enum Justification {
    LEFT_JUSTIFIED = 0,
    CENTER_JUSTIFIED = 1,
    RIGHT_JUSTIFIED = 2,
};

// The engine's only way to the screen: curses mode, colour pairs, and drawing
// of characters, strings and sprite frames into a full-screen window that is
// shown and erased once per frame. "$" is transparent; everything is bold.
// Colour is left out when the terminal has none or the environment variable
// NO_COLOR is set to a non-empty value.
class GraphicsManager final : public Manager {
  public:
    static GraphicsManager& getInstance();

    ~GraphicsManager() override;
    // Enters curses mode on the chosen terminal; -1, without entering it, when
    // the terminal cannot be driven (see getStartUpError).
    int startUp() override;
    // Leaves curses mode and gives the terminal back as it was.
    void shutDown() override;

    // The terminal the next startUp drives: the standard streams and $TERM
    // unless a caller (a test on a pseudo-terminal) chooses others. An empty
    // type means $TERM. The standard streams must be terminals, so that the
    // player can see and steer the program; streams a caller chooses (a file,
    // to measure the output) need not be.
    void setTerminal(std::FILE* output, std::FILE* input, std::string terminalType);
    // The size the next startUp gives a terminal that cannot tell its own (a
    // file); 0 for either asks the terminal, the default.
    void setFixedSize(int columnCount, int rowCount);
    // Why the last start failed, in words for the player; empty after a good start.
    std::string getStartUpError() const;

    // Drawing takes world positions and draws only what the view shows, at
    // the view's origin on the screen; nothing (returning -1) while curses
    // mode is not running.
    int drawCh(const Position& worldPos, char ch, int color) const;
    // Its control bytes are drawn escaped, as \xNN.
    int drawString(const Position& worldPos, const std::string& text, Justification just,
                   int color) const;
    int drawFrame(const Position& worldPos, const Frame& frame, bool centered, int color) const;
    // Draws the text in the middle of the terminal, in its default colours,
    // broken into lines that fit its width: for a screen that stands in for
    // the view.
    int drawNotice(const std::string& text) const;
    // The terminal's size.
    int getHorizontal() const;
    int getVertical() const;
    // The screen cell where the view's corner is shown; (0, 0) after start.
    void setViewOrigin(const Position& origin);
    // After the terminal changed size: the drawing window takes the new size
    // and the next frame repaints the whole screen.
    void followTerminalSize();
    // The descriptor keys are read from while curses mode runs, else -1.
    int getInputDescriptor() const;
    // Sends the bytes to the terminal at once, beside curses; -1 when they
    // could not be sent (or curses mode is not running).
    int writeToTerminal(const std::string& bytes) const;
    // The texts that turn on and off the terminal's modes another manager
    // has turned on (key reports, focus reports): the second is sent on
    // every way out of curses mode, before the screen is left (the normal
    // end, a fatal signal, a stop by SIGTSTP), and the first again when a
    // stopped program continues.
    void setModeTexts(const std::string& on, const std::string& off);
    // Whether the program has been stopped and continued since the last call.
    bool hasResumedSinceAsked();
    // On a terminal that shows synchronized output, each frame that changes
    // something goes out in one write wrapped in its begin and end.
    void setSynchronizedOutput(bool synchronized);
    // Shows what was drawn, then erases the window for the next frame.
    int swapBuffers();
    // On (as after start), each blank is sent with the attributes that cost
    // the fewest switches and look the same; off, every blank goes as erased:
    // the plain reference that tests compare the picture with.
    void setMatchingBlanks(bool matching);
    void setViewDimensions(int horizontal, int vertical);

  private:
    GraphicsManager();

    int failStartUp(std::string reason);
    // Refreshes into the frame file, then sends what curses wrote there to
    // the terminal in one write, between the begin and end of synchronized
    // output (nothing at all when nothing changed).
    int refreshSynchronized();
    // Draws one character at a screen cell; -1 when the cell is off the window.
    int drawCell(int row, int column, char ch, int color) const;
    void drawRow(const Position& viewCell, const char* text, int length, int color) const;
    void rememberPairBackgrounds();
    // The background colour of a colour pair (-1 without colour).
    short backgroundOf(short pair) const;
    // Whether two cells' attributes (curses chtypes) look the same on a blank.
    bool looksAlikeAsBlanks(unsigned long a, unsigned long b) const;
    // Gives every blank of the window the attributes that cost curses the
    // fewest switches without changing how it looks.
    void matchBlanksToTerminal() const;

    static constexpr int REMEMBERED_PAIRS = 256;

    _win_st* window;   // the drawing window, while curses mode runs
    screen* terminal;  // the curses screen of the terminal we drive
    std::FILE* output;
    std::FILE* input;
    std::string terminalType;
    int fixedColumns;  // the size set for the terminal, or 0 to ask it
    int fixedRows;
    std::string startUpError;
    Position viewOrigin;  // screen cell of the view's corner
    int shownColumns;     // the terminal's size as the drawing window last took it
    int shownRows;
    bool colored;                        // colour pairs in use since the last start
    std::vector<short> pairBackgrounds;  // by pair, as curses had them at start
    bool matchingBlanks;
    int terminalOutput;    // a descriptor of our own for the terminal, while curses runs
    std::FILE* frameFile;  // what curses writes during a synchronized frame; null for none
    std::string modesOff;  // sent before curses mode is left
};
