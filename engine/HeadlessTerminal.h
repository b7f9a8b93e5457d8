#pragma once

#include <cstdio>
#include <string>

// A terminal that no one sees and no one types on: the graphics manager
// drives it as a terminal of its type and size, and what curses sent it for
// each frame can be taken from it, byte for byte. Its screen is a temporary
// file, emptied at each take; its keyboard a pipe that stays silent.
class HeadlessTerminal {
  public:
    HeadlessTerminal(int columnCount, int rowCount, std::string type);
    // Gives the graphics manager the standard streams back; it must be shut
    // down by then.
    ~HeadlessTerminal();
    HeadlessTerminal(const HeadlessTerminal&) = delete;
    HeadlessTerminal& operator=(const HeadlessTerminal&) = delete;

    // Makes it the terminal the graphics manager starts on next; -1 when its
    // files could not be made.
    int install();
    // The bytes sent to it since the last take (or since it was installed).
    std::string takeOutput();

    int getColumns() const;
    int getRows() const;
    const std::string& getTerminalType() const;

  private:
    int columns;
    int rows;
    std::string terminalType;
    std::FILE* screen;    // what curses writes to
    std::FILE* keyboard;  // the read end of the silent pipe
    int keyboardWriter;   // its write end, kept open so the input never ends
};
