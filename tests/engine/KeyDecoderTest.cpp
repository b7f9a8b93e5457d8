/*
 * Feeds raw terminal bytes to a KeyDecoder and checks which reports come out. Two tables pair
 * input, cut into reads, with the expected reports written as words: one for keys, mouse, focus
 * and mode answers, the other for the answer about the default background. A shared helper runs
 * each row through a fresh decoder and turns its reports into text, so a failing row prints
 * something readable. The last test feeds sequences that never end and watches how much the
 * decoder holds back.
 */
#include "KeyDecoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string actionName(KeyAction action) {
    switch (action) {
        case KeyAction::TYPED:
            return "typed";
        case KeyAction::PRESSED:
            return "pressed";
        case KeyAction::REPEATED:
            return "repeated";
        case KeyAction::RELEASED:
            return "released";
    }
    // Reached only for a value that no case names. No table expects "?", so such a report fails
    // its row instead of passing unnoticed.
    return "?";
}

// A report in words, so that a table can say what it expects.
std::string describe(const TerminalReport& report) {
    switch (report.kind) {
        case TerminalReport::KEY:
            // The key as it counts with modifiers comes first, then the key under it: shift with d
            // gives "key 68/100", since 68 is 'D' and 100 is 'd'.
            return "key " + std::to_string(report.key) + "/" + std::to_string(report.baseKey) +
                   " " + actionName(report.action);
        case TerminalReport::MOUSE:
            return "mouse " + std::to_string(report.value) + " at " + std::to_string(report.x) +
                   "," + std::to_string(report.y) + " " + actionName(report.action);
        case TerminalReport::FOCUS_IN:
            return "focus in";
        case TerminalReport::FOCUS_OUT:
            return "focus out";
        case TerminalReport::KEYBOARD_FLAGS:
            return "flags " + std::to_string(report.value);
        case TerminalReport::MODE_STATE:
            return "mode " + std::to_string(report.mode) + " " + std::to_string(report.value);
        case TerminalReport::DEVICE_ATTRIBUTES:
            return "attributes";
        case TerminalReport::DEFAULT_BACKGROUND:
            // Only the verdict is kept, not the colour, so 0000/0000/0001 and ffff/ffff/ffff read
            // the same here.
            return report.black ? "background black" : "background not black";
    }
    return "?";
}

// The reports of the pieces, each fed whole and followed by the end of the
// input, which flushes or keeps what is pending.
std::vector<std::string> decode(const std::vector<std::string>& pieces, bool flush,
                                KeyDecoder* decoder) {
    // Gathered over all the pieces, so a row checks the order of the reports but not which read
    // produced them.
    std::vector<TerminalReport> reports;
    for (const std::string& piece : pieces) {
        for (const char byte : piece) {
            // Plain char may be signed; the cast keeps a byte above 127 from arriving as a
            // negative number.
            decoder->feed(static_cast<unsigned char>(byte), &reports);
        }
        // Called after each piece, not once at the end. Without flush, "ESC [100;1" must survive
        // this call so that ":3u" can complete it to a release; with flush, an unfinished "ESC [1"
        // comes out as the typed keys 27, 91 and 49.
        decoder->endOfInput(flush, &reports);
    }
    std::vector<std::string> described;
    for (const TerminalReport& report : reports) {
        described.push_back(describe(report));
    }
    return described;
}

// One row of a table. An empty list of reports is an expectation too: the input must be swallowed
// without a trace. The flush flag stands last and has a default, so that rows can leave it out.
struct DecoderCase {
    const char* name;
    std::vector<std::string> pieces;
    std::vector<std::string> reports;
    bool flush = false;  // legacy input: curses has already waited for the rest
};

// A std::string rather than a literal, so that the tables can join it to literals with +.
const std::string ESC = "\033";

// The second field of a key is one plus a set of modifier bits, with the event after the colon: 2
// is shift, 5 control, 65 caps lock, 129 num lock. So "[99;5u" is control with c, which gives 99 &
// 31 = 3 over the base key 99. Keys without a character use curses' numbers, as 264 + 5 = 269 for
// F5.
TEST(KeyDecoder, ReadsTheKeysOfBothProtocolsAndTheTerminalsOtherReports) {
    // Mouse positions arrive counted from one and are reported from zero: 11;6 becomes 10,5. The
    // huge column ends as 9999998, which is 9999999 less that one, while the huge key code yields
    // no report at all.
    const DecoderCase cases[] = {
        {"a plain byte", {"d"}, {"key 100/100 typed"}},
        {"press", {ESC + "[100u"}, {"key 100/100 pressed"}},
        {"repeat", {ESC + "[100;1:2u"}, {"key 100/100 repeated"}},
        {"release", {ESC + "[100;1:3u"}, {"key 100/100 released"}},
        {"no event field is a press", {ESC + "[100;1u"}, {"key 100/100 pressed"}},
        {"no modifiers, an event", {ESC + "[100;:3u"}, {"key 100/100 released"}},
        {"an unknown event is dropped", {ESC + "[100;1:4u"}, {}},
        {"shift with the shifted key", {ESC + "[100:68;2u"}, {"key 68/100 pressed"}},
        {"shift without it gives a capital", {ESC + "[100;2u"}, {"key 68/100 pressed"}},
        // The shifted key of the layout, whatever it is: "?" is not "/".
        {"shifted punctuation", {ESC + "[47:63;2:3u"}, {"key 63/47 released"}},
        {"caps lock alone changes nothing", {ESC + "[97;65u"}, {"key 97/97 pressed"}},
        {"control makes a control character", {ESC + "[99;5u"}, {"key 3/99 pressed"}},
        {"Esc, Enter, space",
         {ESC + "[27u" + ESC + "[13u" + ESC + "[32;1:3u"},
         {"key 27/27 pressed", "key 13/13 pressed", "key 32/32 released"}},
        {"Backspace is curses' key", {ESC + "[127u"}, {"key 263/263 pressed"}},
        {"a digit on the keypad", {ESC + "[57399;129u"}, {"key 48/48 pressed"}},
        {"the shift key itself is no key", {ESC + "[57441;2u" + ESC + "[57441;1:3u"}, {}},
        {"beyond 7-bit ASCII: dropped", {ESC + "[233u"}, {}},
        {"an arrow", {ESC + "[D"}, {"key 260/260 pressed"}},
        {"an arrow released", {ESC + "[1;1:3D"}, {"key 260/260 released"}},
        {"an arrow repeated, with shift", {ESC + "[1;2:2A"}, {"key 259/259 repeated"}},
        {"an arrow in the legacy form", {ESC + "OB"}, {"key 258/258 typed"}},
        {"page up", {ESC + "[5~"}, {"key 339/339 pressed"}},
        {"F5 released", {ESC + "[15;1:3~"}, {"key 269/269 released"}},
        {"focus", {ESC + "[O" + ESC + "[I"}, {"focus out", "focus in"}},
        {"the answers at start",
         {ESC + "[?15u" + ESC + "[?2026;2$y" + ESC + "[?62;22c"},
         {"flags 15", "mode 2026 2", "attributes"}},
        {"a mouse button",
         {ESC + "[<0;11;6M" + ESC + "[<0;11;6m"},
         {"mouse 0 at 10,5 pressed", "mouse 0 at 10,5 released"}},
        // Reads of the terminal may end anywhere.
        {"a sequence in two reads", {ESC + "[100;1", ":3u"}, {"key 100/100 released"}},
        {"Esc at the end of one read", {ESC, "[100u"}, {"key 100/100 pressed"}},
        {"others around a sequence",
         {"a" + ESC + "[100;1:3ub"},
         {"key 97/97 typed", "key 100/100 released", "key 98/98 typed"}},
        {"a sequence broken by the next", {ESC + "[10" + ESC + "[100u"}, {"key 100/100 pressed"}},
        {"a sequence broken by a control byte",
         {ESC + "[1\x07x"},
         {"key 7/7 typed", "key 120/120 typed"}},
        {"a marker in the middle", {ESC + "[1?0u"}, {}},
        {"an unknown sequence is dropped whole", {ESC + "[2J" + ESC + "[>1u" + ESC + "[5n"}, {}},
        {"a sequence too long to keep",
         {ESC + "[" + std::string(200, '1') + ";1:3ux"},
         {"key 120/120 typed"}},
        {"huge numbers",
         {ESC + "[99999999999999999999u" + ESC + "[<0;99999999999;1M"},
         {"mouse 0 at 9999998,0 pressed"}},
        {"the oldest mouse report is skipped", {ESC + "[M !!z"}, {"key 122/122 typed"}},
        {"Esc and a key", {ESC + "x"}, {"key 27/27 typed", "key 120/120 typed"}},
        {"a lone Esc is kept for the next read", {ESC}, {}},
        {"a lone Esc, curses having waited", {ESC}, {"key 27/27 typed"}, true},
        {"a late answer in legacy input", {ESC + "[?62;22c"}, {"attributes"}, true},
        {"a broken piece in legacy input",
         {ESC + "[1"},
         {"key 27/27 typed", "key 91/91 typed", "key 49/49 typed"},
         true},
    };
    for (const DecoderCase& c : cases) {
        // A new decoder for each row, because a row may leave bytes pending, as the lone Esc does,
        // and they would join the next row's input.
        KeyDecoder decoder;
        EXPECT_EQ(decode(c.pieces, c.flush, &decoder), c.reports) << c.name;
        // Picks out the row of the lone Esc that is not flushed. Its empty list of reports would
        // also fit a decoder that threw the Esc away; the one pending byte shows that it was kept.
        if (!c.flush && c.pieces.size() == 1 && c.pieces[0] == ESC) {
            EXPECT_EQ(decoder.pendingBytes(), 1u) << c.name;
        }
    }
}

// The answer about the default background: "ESC ] 11 ; rgb:R/G/B", one to
// four hexadecimal digits a channel, ended by BEL or by ST ("ESC \\").
TEST(KeyDecoder, ReadsTheDefaultBackgroundsAnswerAndDropsOtherStrings) {
    const std::string BEL = "\a";
    const std::string ST = ESC + "\\";
    // Rows add the channels and the terminator. Those that test another command number or colour
    // space spell out their own beginning.
    const std::string ANSWER = ESC + "]11;rgb:";
    // ST starts with Esc, so an Esc inside a string settles nothing until the next byte: a
    // backslash ends the string, while "[" abandons it and starts a control sequence. The overlong
    // rows end in "x" to show that the terminator is still recognised, even split over two reads,
    // and that typing resumes right after it.
    const DecoderCase cases[] = {
        {"ended by BEL", {ANSWER + "0000/0000/0000" + BEL}, {"background black"}},
        {"ended by ST", {ANSWER + "0000/0000/0000" + ST}, {"background black"}},
        {"one digit a channel", {ANSWER + "0/0/0" + ST}, {"background black"}},
        {"two digits a channel", {ANSWER + "00/00/00" + BEL}, {"background black"}},
        {"white", {ANSWER + "ffff/FFFF/ffff" + ST}, {"background not black"}},
        {"nearly black", {ANSWER + "0000/0000/0001" + BEL}, {"background not black"}},
        {"in pieces, ST split",
         {ESC + "]1", "1;rgb:00", "00/0000/0000" + ESC, "\\"},
         {"background black"}},
        {"a key right after",
         {ANSWER + "0/0/0" + ST + "d"},
         {"background black", "key 100/100 typed"}},
        {"a key right before",
         {"d" + ANSWER + "1/1/1" + BEL},
         {"key 100/100 typed", "background not black"}},
        {"five digits: no answer", {ANSWER + "00000/0/0" + BEL + "x"}, {"key 120/120 typed"}},
        {"a channel missing", {ANSWER + "0/0" + BEL}, {}},
        {"an empty channel", {ANSWER + "/0/0" + BEL}, {}},
        {"not a digit", {ANSWER + "0/0/g" + BEL}, {}},
        {"another colour space", {ESC + "]11;rgba:0/0/0/0" + ST}, {}},
        {"the foreground's answer", {ESC + "]10;rgb:0/0/0" + ST}, {}},
        {"a title", {ESC + "]2;rgb:0/0/0" + BEL}, {}},
        {"too long to keep, ended by BEL",
         {ANSWER + std::string(200, '0') + BEL + "x"},
         {"key 120/120 typed"}},
        {"too long to keep, in pieces, ST split",
         {ANSWER + std::string(100, '0'), std::string(100, '0') + ESC, "\\x"},
         {"key 120/120 typed"}},
        // An Esc that is not ST begins the next sequence.
        {"a string broken by a sequence",
         {ANSWER + "0/0" + ESC + "[100u"},
         {"key 100/100 pressed"}},
        {"a string broken by a control byte",
         {ANSWER + "0/0\rx"},
         {"key 13/13 typed", "key 120/120 typed"}},
        {"a broken string in legacy input",
         {ESC + "]1"},
         {"key 27/27 typed", "key 93/93 typed", "key 49/49 typed"},
         true},
    };
    for (const DecoderCase& c : cases) {
        KeyDecoder decoder;
        EXPECT_EQ(decode(c.pieces, c.flush, &decoder), c.reports) << c.name;
        // Holds for every row here, since each string is ended, broken or flushed. A string
        // dropped without a report must not leave bytes behind either.
        EXPECT_EQ(decoder.pendingBytes(), 0u) << c.name;
    }
}

TEST(KeyDecoder, WhatIsKeptStaysBounded) {
    // A control sequence and an operating system command's string that never end.
    for (const char* start : {"\033[", "\033]"}) {
        KeyDecoder decoder;
        std::vector<TerminalReport> reports;
        for (const char* byte = start; *byte != '\0'; byte++) {
            decoder.feed(static_cast<unsigned char>(*byte), &reports);
        }
        // A digit is valid in both kinds of sequence, so none of the 10000 ends or breaks it.
        for (int i = 0; i < 10000; i++) {
            decoder.feed('1', &reports);
            // Checked after each byte, so that a passing excess is caught too. ASSERT stops at the
            // first one instead of repeating the failure thousands of times, and start + 1 leaves
            // the Esc out of the message.
            ASSERT_LE(decoder.pendingBytes(), KeyDecoder::MAX_SEQUENCE) << start + 1;
        }
        // Going past the limit must not turn the swallowed digits into typed keys.
        EXPECT_TRUE(reports.empty()) << start + 1;
    }
}

}  // namespace
