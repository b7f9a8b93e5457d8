// The asciicast a player reads: the header's fields, each event a JSON array
// with its time in seconds, and any bytes written as valid JSON that decodes
// to them.

#include "Asciicast.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

namespace {

// Runs the given writes on a cast over a temporary file and returns all the bytes that reached it.
// The file is opened and closed here; the cast only writes to it.
std::string written(const std::function<void(Asciicast&)>& write) {
    std::FILE* file = std::tmpfile();
    Asciicast cast(file);
    write(cast);
    EXPECT_EQ(cast.getStatus(), 0);
    // A stream open for both writing and reading must be repositioned between the two; this also
    // flushes what was written.
    std::rewind(file);
    std::string text;
    // An int, so that EOF stays distinct from a byte of value 0xff.
    for (int c; (c = std::fgetc(file)) != EOF;) {
        text += static_cast<char>(c);
    }
    std::fclose(file);
    return text;
}

// Times go in as milliseconds from the start, not as gaps between events: 33 and then 1033 give
// 0.033 and 1.033, not 1.066.
TEST(Asciicast, HeaderAndEventsAreLinesOfJson) {
    const std::string text = written([](Asciicast& cast) {
        cast.writeHeader(80, 24, "demo \"one\"", "xterm-256color");
        cast.writeMarker(0, "level2");
        cast.writeOutput(0, "\033[1;1Hhi");
        cast.writeOutput(33, "x");
        cast.writeOutput(1033, "y");
        cast.writeOutput(120000, "z");
    });
    EXPECT_EQ(text,
              "{\"version\": 2, \"width\": 80, \"height\": 24, \"title\": \"demo \\\"one\\\"\", "
              "\"env\": {\"TERM\": \"xterm-256color\"}}\n"
              "[0.000, \"m\", \"level2\"]\n"
              "[0.000, \"o\", \"\\u001b[1;1Hhi\"]\n"
              "[0.033, \"o\", \"x\"]\n"
              "[1.033, \"o\", \"y\"]\n"
              "[120.000, \"o\", \"z\"]\n");
}

// The bytes are held in a std::string, which carries its own length; the case with a zero byte
// passes the length 2, since a plain literal would end at the zero.
TEST(Asciicast, EveryByteBecomesValidJson) {
    const struct {
        std::string bytes;
        std::string json;
        const char* why;
    } cases[] = {
        {"plain text", "\"plain text\"", "printable ASCII as it is"},
        {"a\"b\\c", "\"a\\\"b\\\\c\"", "the quote and the backslash escaped"},
        {"\r\n\t", "\"\\u000d\\u000a\\u0009\"", "control characters as \\u escapes"},
        {std::string("\0z", 2), "\"\\u0000z\"", "a zero byte does not end the text"},
        {"\x7f", "\"\\u007f\"", "delete"},
        {"\xc3\xa9", "\"\\u00c3\\u00a9\"", "high bytes stand for characters, never bad UTF-8"},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(Asciicast::quoted(row.bytes), row.json) << row.why;
    }
}

TEST(Asciicast, AFailedWriteIsReported) {
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    // /dev/full refuses every write for lack of space. Without a buffer the refusal comes during
    // the write itself; with one, so short a line could wait in memory until a later flush.
    std::setvbuf(full, nullptr, _IONBF, 0);
    Asciicast cast(full);
    cast.writeOutput(0, "x");
    EXPECT_EQ(cast.getStatus(), -1);
    std::fclose(full);
}

}  // namespace
