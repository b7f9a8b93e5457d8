/*
 * Collects stateless helpers for box and cell geometry, colour names, text and fingerprints. The
 * box overlap test and the collision search share one span calculation, so both agree on which
 * cells a box covers. Word wrapping first splits the text at white space, then fills lines
 * greedily. Failures are told by return values, and only the colour fallback and the report of
 * removed files write to the log.
 */
#include "utility.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>

#include "Color.h"
#include "LogManager.h"

bool positionsIntersect(const Position& a, const Position& b) {
    return a.getX() == b.getX() && a.getY() == b.getY();
}

bool boxIntersectsBox(const Box& a, const Box& b) {
    return spansOverlap(cellSpanOf(a), cellSpanOf(b));
}

CellSpan cellSpanOf(const Box& box) {
    const Position corner = box.getCorner();
    // The far edges are inclusive: a corner at (3, 2) with 4 columns and 1 row covers columns 3 to
    // 6 and row 2 alone.
    return CellSpan{corner.getX(), corner.getY(), corner.getX() + box.getHorizontal() - 1,
                    corner.getY() + box.getVertical() - 1};
}

bool withinBoundaries(const Position& p, int left, int top, int right, int bottom) {
    return left <= p.getX() && p.getX() <= right && top <= p.getY() && p.getY() <= bottom;
}

bool withinBoundaries(const Box& b, int left, int top, int right, int bottom) {
    const Position corner = b.getCorner();
    // A box at column 0 with 80 columns fits a right bound of 80, although its last cell is 79.
    return corner.getX() >= left && corner.getX() + b.getHorizontal() <= right &&
           corner.getY() >= top && corner.getY() + b.getVertical() <= bottom;
}

int findColor(const std::string& name) {
    // The order must follow the curses numbers from BLACK to WHITE, as the number is the index.
    // Names match exactly, in lower case.
    static const char* const names[] = {"black", "red",     "green", "yellow",
                                        "blue",  "magenta", "cyan",  "white"};
    for (int number = BLACK; number <= WHITE; number++) {
        if (name == names[number]) {
            return number;
        }
    }
    return -1;
}

int colorStringToNumber(const std::string& name) {
    const int number = findColor(name);
    if (number >= 0) {
        return number;
    }
    LogManager::getInstance().writeLog(UNKNOWN_COLOR_MESSAGE, name.c_str());
    return WHITE;
}

// With the view's corner at (10, 5), world cell (12, 5) is view cell (2, 0); viewToWorld undoes
// this.
Position worldToView(const Position& world, const Position& viewCorner) {
    return Position(world.getX() - viewCorner.getX(), world.getY() - viewCorner.getY());
}

Position viewToWorld(const Position& view, const Position& viewCorner) {
    return Position(view.getX() + viewCorner.getX(), view.getY() + viewCorner.getY());
}

std::string intToString(int n) {
    char digits[16];  // a sign and the ten digits of the widest int
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof(digits), n);
    // The end pointer sets the length, because to_chars writes no terminating null.
    return std::string(digits, written.ptr);
}

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return "";
    }
    // For two spaces, "a b" and one space, first is 2 and the last kept index is 4, giving 3
    // characters; inner blanks stay.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

namespace {

// The words of a text: what lies between its white space, as a stream reads
// them.
std::vector<std::string> wordsOf(const std::string& text) {
    // The cast matters: isspace is undefined for negative values other than EOF, which a plain
    // char may hold.
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    std::vector<std::string> words;
    std::size_t next = 0;
    while (true) {
        while (next < text.size() && isSpace(text[next])) {
            next++;
        }
        if (next == text.size()) {
            return words;
        }
        const std::size_t start = next;
        while (next < text.size() && !isSpace(text[next])) {
            next++;
        }
        words.push_back(text.substr(start, next - start));
    }
}

}  // namespace

std::vector<std::string> wrapText(const std::string& text, int width) {
    std::vector<std::string> lines;
    if (width <= 0) {
        return lines;
    }
    std::string line;
    for (std::string& word : wordsOf(text)) {
        // The 1 is the joining space. At width 5, "ab cd efghijk" gives "ab cd" (2 + 1 + 2 fits),
        // then "efghi" and "jk".
        if (!line.empty() && line.size() + 1 + word.size() <= static_cast<std::size_t>(width)) {
            line += " " + word;
            continue;
        }
        if (!line.empty()) {
            lines.push_back(line);
        }
        // A word of exactly the width is not cut, so what remains is never empty and the next word
        // may still join it.
        for (; word.size() > static_cast<std::size_t>(width); word.erase(0, width)) {
            lines.push_back(word.substr(0, width));
        }
        line = word;
    }
    if (!line.empty()) {
        lines.push_back(line);
    }
    return lines;
}

bool stringToInt(const std::string& text, int* value) {
    // Cleared first because strtoll sets errno on overflow but does not reset it on success.
    errno = 0;
    const long long number = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE || number < INT_MIN || number > INT_MAX) {
        return false;
    }
    *value = static_cast<int>(number);
    return true;
}

namespace {

const std::uint64_t FNV_OFFSET_BASIS = 14695981039346656037ULL;
const std::uint64_t FNV_PRIME = 1099511628211ULL;

}  // namespace

std::uint64_t fingerprint(const std::string& bytes) {
    return addToFingerprint(FNV_OFFSET_BASIS, bytes);
}

std::uint64_t addToFingerprint(std::uint64_t sum, const std::string& bytes) {
    for (const char byte : bytes) {
        // Exclusive or comes before the multiplication, as FNV-1a requires. The cast stops a
        // negative char from spreading its sign into the upper bits, and the product wraps modulo
        // 2 to the 64th.
        sum ^= static_cast<unsigned char>(byte);
        sum *= FNV_PRIME;
    }
    return sum;
}

void logRemovedTemporaries(const char* origin, const std::vector<std::string>& removed) {
    for (const std::string& path : removed) {
        LogManager::getInstance().writeLog("%s: Removed '%s', left by an interrupted save", origin,
                                           path.c_str());
    }
}
