#pragma once

#include <cstdio>
#include <string>

// Writes a terminal session as an asciicast of version 2, the format that
// terminal players show: a header line with the terminal's size, then one
// line for each event, a JSON array of its time in seconds, its code and its
// text. The bytes the terminal was sent are written as they were (as JSON
// escapes where JSON needs them), so a player shows what the terminal showed.
class Asciicast {
  public:
    // Writes to out, which is not owned.
    explicit Asciicast(std::FILE* out);

    // The first line: a terminal of that size and type, under the title.
    void writeHeader(int columns, int rows, const std::string& title,
                     const std::string& terminalType);
    // What the terminal was sent, that many milliseconds after the start.
    void writeOutput(long milliseconds, const std::string& bytes);
    // A marker (a chapter a player can jump to) with its label.
    void writeMarker(long milliseconds, const std::string& label);
    // 0 when everything so far was written; -1 after a failed write.
    int getStatus() const;

    // The text as a JSON string, between its quotes. A byte of 0x80 or above
    // stands for the character of that number, so any bytes make valid JSON.
    static std::string quoted(const std::string& text);

  private:
    void writeEvent(long milliseconds, const char* code, const std::string& text);

    std::FILE* out;  // not owned
};
