/*
 * Turns timed terminal output into lines of JSON. Output and markers share writeEvent and differ
 * only in their one-letter code, and every string from the caller passes through quoted. Writes
 * are not checked one by one: getStatus reads the stream's error flag, which stays set after a
 * failure. The header has to be written before the first event.
 */
#include "Asciicast.h"

Asciicast::Asciicast(std::FILE* output) : out(output) {}

// Two sizes, named at every call.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
void Asciicast::writeHeader(int columns, int rows, const std::string& title,
                            const std::string& terminalType) {
    std::fprintf(out, "{\"version\": 2, \"width\": %d, \"height\": %d, \"title\": %s, ", columns,
                 rows, quoted(title).c_str());
    std::fprintf(out, "\"env\": {\"TERM\": %s}}\n", quoted(terminalType).c_str());
}

void Asciicast::writeOutput(long milliseconds, const std::string& bytes) {
    writeEvent(milliseconds, "o", bytes);
}

void Asciicast::writeMarker(long milliseconds, const std::string& label) {
    writeEvent(milliseconds, "m", label);
}

int Asciicast::getStatus() const { return std::ferror(out) ? -1 : 0; }

// Whole milliseconds as seconds with three decimals: times that add up exactly.
void Asciicast::writeEvent(long milliseconds, const char* code, const std::string& text) {
    // 61005 ms gives 61 and 5, padded to 61.005.
    std::fprintf(out, "[%ld.%03ld, \"%s\", %s]\n", milliseconds / 1000, milliseconds % 1000, code,
                 quoted(text).c_str());
}

std::string Asciicast::quoted(const std::string& text) {
    static const char* const HEX = "0123456789abcdef";
    std::string json = "\"";
    for (const char c : text) {
        // Where char is signed, a byte of 0x80 or above is negative and would index HEX out of
        // range.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (byte < 0x20 || byte >= 0x7f) {
            json += "\\u00";
            json += HEX[byte >> 4];
            json += HEX[byte & 0xf];
        } else {
            json += c;
        }
    }
    return json + "\"";
}
