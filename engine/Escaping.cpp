/*
 * Works one byte at a time without decoding characters, so the result can be up to four times as
 * long.
 */
#include "Escaping.h"

namespace {

bool drivesTerminal(unsigned char byte) {
    return (byte < 0x20 && byte != '\t') || (byte >= 0x7f && byte <= 0x9f);
}

}  // namespace

std::string escapeControlBytes(const std::string& text) {
    static const char* const DIGITS = "0123456789abcdef";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        // Unsigned so that the shift gives an index from 0 to 15: 0x9b yields 9 and b.
        const auto byte = static_cast<unsigned char>(c);
        if (drivesTerminal(byte)) {
            escaped += "\\x";
            escaped += DIGITS[byte >> 4];
            escaped += DIGITS[byte & 0xf];
        } else {
            escaped += c;
        }
    }
    return escaped;
}
