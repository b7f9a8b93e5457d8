#pragma once

#include <cstddef>
#include <string>

// A text read a line at a time, as std::getline reads a stream, but without
// a stream (whose locale costs a program hundreds of kilobytes of memory): a
// line feed ends a line and is dropped, a last line without one is a line
// too, and a read past the last line finds none.
class LineReader {
  public:
    explicit LineReader(std::string text = "");

    // The next line, or false when none is left: then the line is emptied
    // by the read that finds the end, and left as it was by any read after.
    bool next(std::string& line);
    // Whether a read has run into the end of the text: after a last line
    // without a line feed, or a read that found no line. A line feed that
    // ends the text is not the end yet: the read after it finds no line.
    bool atEnd() const;
    // Whether the last read found no line.
    bool lastReadFailed() const;

  private:
    std::string text;
    std::size_t position;  // of the next line's first character
    bool ended;
    bool failed;
};
