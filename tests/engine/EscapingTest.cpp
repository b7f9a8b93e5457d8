/*
 * Checks escapeControlBytes against a table of strings: tab, printable text and bytes from 0xa0 up
 * must come back unchanged, other control bytes as \x and two lowercase hex digits.
 */
#include <gtest/gtest.h>

#include <string>

#include "Escaping.h"

namespace {

struct EscapeCase {
    const char* what;
    // A std::string carries its length, so the three bytes of "a\0b" all reach the call; a char
    // pointer would end at the NUL.
    std::string text;
    std::string shown;
};

TEST(Escaping, BytesThatCouldDriveATerminalAreWrittenAsHex) {
    const EscapeCase cases[] = {
        {"plain text and a tab", "level1: 12\tok", "level1: 12\tok"},
        {"a retitling sequence", "/x\x1b]0;PWNED\a", "/x\\x1b]0;PWNED\\x07"},
        {"line ends", "a\r\nb", "a\\x0d\\x0ab"},
        {"a NUL inside the text", std::string("a\0b", 3), "a\\x00b"},
        {"the last C0 byte and the space after it", "\x1f ", "\\x1f "},
        {"DEL", "\x7f", "\\x7f"},
        // A one-byte CSI on terminals that take 8-bit controls.
        {"the C1 bytes, 0x9b among them", "\x80\x9b\x9f", "\\x80\\x9b\\x9f"},
        {"bytes above the C1 range, UTF-8 included", "\xa0 caf\xc3\xa9", "\xa0 caf\xc3\xa9"},
        {"nothing", "", ""},
    };
    for (const EscapeCase& c : cases) {
        EXPECT_EQ(escapeControlBytes(c.text), c.shown) << c.what;
    }
}

}  // namespace
