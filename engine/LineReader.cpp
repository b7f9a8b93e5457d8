/*
 * Hands out a stored text line by line: each read finds the next line feed, copies what stands
 * before it and moves the position past it, so "a\nb" gives "a", then "b".
 */
#include "LineReader.h"

#include <utility>

LineReader::LineReader(std::string text)
    : text(std::move(text)), position(0), ended(false), failed(false) {}

bool LineReader::next(std::string& line) {
    if (ended) {
        failed = true;
        return false;
    }
    line.clear();
    if (position >= text.size()) {
        ended = true;
        failed = true;
        return false;
    }
    failed = false;
    const std::size_t lineFeed = text.find('\n', position);
    if (lineFeed == std::string::npos) {
        line.assign(text, position, std::string::npos);
        // Only this unterminated last line sets the end flag while still succeeding.
        position = text.size();
        ended = true;
        return true;
    }
    line.assign(text, position, lineFeed - position);
    position = lineFeed + 1;
    return true;
}

bool LineReader::atEnd() const { return ended; }

bool LineReader::lastReadFailed() const { return failed; }
