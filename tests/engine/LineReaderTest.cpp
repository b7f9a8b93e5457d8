#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "LineReader.h"

namespace {

// The file readers were written against std::getline on a string stream,
// and tell a text that ends in a line feed from one that does not (after its
// last line the first may still be read once, in vain): the reader must
// give the same lines and the same end, read after read.
TEST(LineReader, ReadsLinesAndEndsAsGetlineOnAStream) {
    const char* const texts[] = {
        "", "one", "one\n", "one\ntwo", "one\n\ntwo\n", "\n", "\n\n", "one\r\n", "a\nb\nc",
    };
    for (const char* text : texts) {
        LineReader reader(text);
        std::istringstream stream(text);
        // Two reads past the end, to see that the end stays.
        for (int read = 0; read < 6; read++) {
            std::string line = "old";
            std::string expected = "old";
            const bool got = reader.next(line);
            const bool wanted = static_cast<bool>(std::getline(stream, expected));
            const std::string where = std::string("\"") + text + "\", read " + std::to_string(read);
            EXPECT_EQ(got, wanted) << where;
            EXPECT_EQ(line, expected) << where;
            EXPECT_EQ(reader.atEnd(), stream.eof()) << where;
            EXPECT_EQ(reader.lastReadFailed(), stream.fail()) << where;
        }
    }
}

}  // namespace
