#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Box.h"
#include "Emphasis.h"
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
// of characters, strings and sprite frames into a frame of cells the size of
// the terminal, which is shown (curses' full-screen window is given the cells
// that changed) and started blank once per frame. "$" is transparent;
// everything is bold unless a picture is given another emphasis. Colour is
// left out when the terminal has none or the environment variable NO_COLOR
// is set to a non-empty value.
class GraphicsManager final : public Manager {
  public:
    static GraphicsManager& getInstance();

    ~GraphicsManager() override;
    // Enters curses mode on the chosen terminal; -1, without entering it, when
    // the terminal cannot be driven (see getStartUpError).
    int startUp() override;
    // Leaves curses mode and gives the terminal back as it was.
    void shutDown() override;
    // Whether colours are shown: the terminal has them and NO_COLOR is not set.
    bool isColored() const;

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

    // The part of the world that drawing shows: the world manager's view,
    // which it gives here whenever it changes.
    void setView(const Box& view);
    // Drawing takes world positions and draws only what the view shows, at
    // the view's origin on the screen, into the frame the next swapBuffers
    // shows; nothing (returning -1) while curses mode is not running.
    int drawCh(const Position& worldPos, char ch, int color);
    // Its control bytes are drawn escaped, as \xNN.
    int drawString(const Position& worldPos, const std::string& text, Justification just,
                   int color);
    int drawFrame(const Position& worldPos, const Frame& frame, bool centered, int color);
    // The same, drawing only the cells of the frame within the area (world
    // cells), for a picture confined to part of the world, and with the
    // emphasis given.
    int drawFrame(const Position& worldPos, const Frame& frame, bool centered, int color,
                  const Box& area, Emphasis emphasis = Emphasis::BOLD);
    // Draws the text in the middle of the terminal, in its default colours,
    // broken into lines that fit its width: for a screen that stands in for
    // the view.
    int drawNotice(const std::string& text);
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
    // Where the terminal's own background is black (as the terminal says),
    // the colours are drawn on it rather than on black: the picture is the
    // same, and curses then sets no background at each change of colour.
    // Each start draws on black until told; nothing changes without colour.
    void setDefaultBackgroundIsBlack(bool black);
    // Shows what was drawn (curses is given the cells that changed since the
    // frame before), then starts the next frame blank.
    int swapBuffers();
    // On (as after start), each blank is sent with the attributes that cost
    // the fewest switches and look the same; off, every blank goes as erased:
    // the plain reference that tests compare the picture with.
    void setMatchingBlanks(bool matching);

  private:
    GraphicsManager();

    int failStartUp(std::string reason);
    // Refreshes into the frame file, then sends what curses wrote there to
    // the terminal in one write, between the begin and end of synchronized
    // output (nothing at all when nothing changed).
    int refreshSynchronized();
    // Draws one character at a screen cell; -1 when the cell is off the screen.
    int drawCell(int row, int column, char ch, int color);
    // What curses shows for a control character there, in the frame.
    void drawControl(int row, int column, unsigned char ch, std::uint32_t attributes);
    // Draws the characters of one row from the view cell on, only within the
    // part of the view given (view cells).
    void drawRow(const Position& viewCell, const char* text, int length, int color,
                 Emphasis emphasis, const Box& part);
    // The attributes (the emphasis, the colour pair) a character of the
    // colour is drawn with.
    std::uint32_t attributesOf(int color, Emphasis emphasis = Emphasis::BOLD) const;
    // The frames take the terminal's size: a blank frame to draw, and nothing
    // known shown, so that the next frame gives curses every row.
    void sizeFrames();
    // Colours 1 to 7 and colour 0's own pair on the background; false when
    // colour 0's pair could not be made.
    bool makeColorPairs(short background);
    void rememberPairBackgrounds();
    // The background colour of a colour pair (-1 without colour).
    short backgroundOf(short pair) const;
    // Whether two cells' attributes (curses cells) look the same on a blank.
    bool looksAlikeAsBlanks(std::uint32_t a, std::uint32_t b) const;
    // Gives every blank of the row being drawn, from the first to the last
    // cell that differs from the row shown, the attributes that cost curses
    // the fewest switches without changing how it looks; sent holds the
    // attributes of the last cell curses sends before them.
    void matchBlanksToTerminal(std::uint32_t* drawn, const std::uint32_t* shown, int first,
                               int last, std::uint32_t& sent) const;
    // Gives curses the cells of the frame that differ from what it shows.
    void handFrameToCurses();
    // The cells of the blank frame between the columns of a row given to curses.
    void keepShownBlanks(std::size_t rowStart, int first, int last);

    static constexpr int REMEMBERED_PAIRS = 256;

    _win_st* window;   // the drawing window, while curses mode runs
    screen* terminal;  // the curses screen of the terminal we drive
    std::FILE* output;
    std::FILE* input;
    std::string terminalType;
    int fixedColumns;  // the size set for the terminal, or 0 to ask it
    int fixedRows;
    std::string startUpError;
    Box view;             // the world cells drawing shows
    Position viewOrigin;  // screen cell of the view's corner
    int shownColumns;     // the terminal's size as the drawing window last took it
    int shownRows;
    bool colored;                        // colour pairs in use since the last start
    std::vector<short> pairBackgrounds;  // by pair, as curses had them at start
    bool matchingBlanks;
    // Curses cells, row by row, of the terminal's size: the frame being
    // drawn, the one curses was last given (which the terminal shows), and
    // the blank frame each frame starts from: erased cells, but where the
    // terminal shows a blank that looks erased, that blank as it is shown.
    std::vector<std::uint32_t> frameCells;
    std::vector<std::uint32_t> shownCells;
    std::vector<std::uint32_t> blankCells;
    std::uint32_t erasedCell;        // what a cell of a new frame holds
    std::uint32_t windowAttributes;  // the drawing window's (bold), which every drawn cell takes
    short blackPair;                 // the colour pair colour 0 is drawn with
    bool onDefaultBackground;        // the pairs' background is the terminal's own
    int terminalOutput;              // a descriptor of our own for the terminal, while curses runs
    std::FILE* frameFile;  // what curses writes during a synchronized frame; null for none
    std::string modesOff;  // sent before curses mode is left
};
