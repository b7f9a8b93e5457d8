#pragma once

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

// What a terminal answers to the device-attributes question, the last of
// those asked at start: a terminal that knows neither the keyboard protocol
// nor synchronized output.
inline const std::string PLAIN_TERMINAL_ANSWERS = "\033[?62;22c";
// A terminal that speaks the keyboard protocol (no flags in force yet) and
// shows synchronized output, as kitty answers.
inline const std::string KEY_REPORTING_TERMINAL_ANSWERS = "\033[?0u\033[?2026;2$y\033[?62;22c";
// A terminal that says its own background is black, as xterm does on black.
inline const std::string BLACK_BACKGROUND_TERMINAL_ANSWERS =
    "\033]11;rgb:0000/0000/0000\033\\" + PLAIN_TERMINAL_ANSWERS;

// A real terminal for the graphics and input managers in tests: a
// pseudo-terminal whose slave side curses drives and whose master side a
// thread keeps drained (so the slave never blocks) and tests write keys to.
// It answers the device-attributes question as a terminal would, with the
// answers it is given.
class PseudoTerminal {
  public:
    explicit PseudoTerminal(int width = 80, int height = 24,
                            std::string answers = PLAIN_TERMINAL_ANSWERS);
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // Bytes as the keyboard would send them; returns once they can be read.
    void type(const std::string& bytes);
    // The same for a program in another process, which reads them at once.
    void typeForChild(const std::string& bytes);
    // Gives the terminal a new size and tells this process, as a terminal
    // window does when it is resized.
    void resize(int width, int height);
    // Closes the terminal's far side, as when its window is closed.
    void hangUp();
    std::FILE* output() const { return slaveOutput; }
    std::FILE* input() const { return slaveInput; }
    // Everything the program has sent to the terminal so far, once the
    // terminal has read all of it.
    std::string received();

  private:
    void drain();

    const std::string answers;
    std::mutex receivedLock;
    std::string receivedBytes;  // guarded by receivedLock
    int master = -1;
    std::FILE* slaveOutput = nullptr;
    std::FILE* slaveInput = nullptr;
    std::atomic<bool> stopping{false};
    std::atomic<int> quietReads{0};  // the drainer's polls that found nothing
    std::thread drainer;
};

// One cell of what curses last sent to the terminal.
struct Cell {
    char character;
    int pair;
    bool bold;
    bool dim;
};

// Starts the graphics and input managers on the terminal with the given
// terminfo type, sizes the world and the view to it, and stops them again.
// The size is terminfo's (80 x 24 for the usual types), or with
// sizeFromTerminal the terminal's own, which then follows its resizes.
// LINES and COLUMNS of the environment are ignored either way.
void startCurses(std::FILE* output, std::FILE* input, const std::string& terminalType,
                 bool sizeFromTerminal = false);
void stopCurses();

// A pseudo-terminal of 80 x 24 with curses started on it as
// "xterm-256color", and stopped again before the terminal closes.
class CursesTerminal {
  public:
    explicit CursesTerminal(const std::string& answers = PLAIN_TERMINAL_ANSWERS);
    ~CursesTerminal();
    CursesTerminal(const CursesTerminal&) = delete;
    CursesTerminal& operator=(const CursesTerminal&) = delete;

    void type(const std::string& bytes) { terminal.type(bytes); }
    std::string received() { return terminal.received(); }

  private:
    PseudoTerminal terminal;
};

// Reads the cell from curses' record of the physical screen (valid after a
// swapBuffers).
Cell screenCell(int x, int y);
// The characters of one screen row.
std::string screenRow(int y);
// A key's escape sequence from terminfo, e.g. "kcuu1" for the up arrow.
std::string keySequence(const char* capability);
