#pragma once

#include <string>
#include <vector>

#include "EventKeyboard.h"

// One thing the terminal said: a key, a mouse button, a change of focus, or
// an answer to one of the questions asked at start.
struct TerminalReport {
    enum Kind {
        KEY,
        MOUSE,
        FOCUS_IN,
        FOCUS_OUT,
        KEYBOARD_FLAGS,      // the key-report flags in force: the protocol is spoken
        MODE_STATE,          // whether a mode is known, and set
        DEVICE_ATTRIBUTES,   // the answer every terminal gives, last of the start's
        DEFAULT_BACKGROUND,  // the colour of the terminal's own background
    };

    Kind kind = KEY;
    KeyAction action = KeyAction::TYPED;  // KEY; MOUSE: PRESSED or RELEASED
    int key = 0;      // KEY: the code as the objects get it (the shifted key when shifted)
    int baseKey = 0;  // KEY: the key without shift, as its release names it
    int value = 0;    // KEYBOARD_FLAGS: the flags; MODE_STATE: the state; MOUSE: the button
    int mode = 0;     // MODE_STATE: which mode
    int x = 0;        // MOUSE: the cell, from 0
    int y = 0;
    bool black = false;  // DEFAULT_BACKGROUND: whether every channel of the colour is zero
};

// Turns the bytes a terminal sends into reports. It reads the keyboard
// protocol that reports presses, repeats and releases ("CSI code[:shifted]
// ; modifiers[:event] u", the arrows and other keys as "CSI 1 ; modifiers
// [:event] A" or "CSI n ~"), the legacy forms of keys (a byte, SS3 arrows),
// SGR mouse reports, focus reports and the answers to the start's questions
// (an operating system command, "ESC ] ... BEL" or "ESC ] ... ESC \", for
// the default background; any other such string is dropped).
// A sequence may arrive in pieces: what is not complete is kept for the next
// bytes. A broken sequence is dropped, and the byte that broke it read anew;
// sequences it does not know are dropped whole. Keys outside 7-bit ASCII
// that have no curses code are dropped, as are the modifier keys themselves.
class KeyDecoder {
  public:
    // Longest sequence kept; a longer one is dropped up to its end.
    static constexpr std::size_t MAX_SEQUENCE = 64;

    KeyDecoder();

    void feed(unsigned char byte, std::vector<TerminalReport>* reports);
    // A key curses has already decoded (a code above 255): typed.
    void feedKeyCode(int code, std::vector<TerminalReport>* reports);
    // No more bytes are waiting. Where curses has already waited for the rest
    // of a sequence (the legacy input), what is pending is given as typed
    // bytes (a lone Esc is the Esc key); otherwise it is kept.
    void endOfInput(bool flushPending, std::vector<TerminalReport>* reports);
    // Forgets what is pending.
    void reset();
    // The bytes kept for the next call.
    std::size_t pendingBytes() const;

  private:
    enum State { GROUND, ESCAPE, CSI, SS3, STRING, SKIP_TO_FINAL, SKIP_BYTES, SKIP_STRING };

    void startSequence(unsigned char byte);
    void readCsiByte(unsigned char byte, std::vector<TerminalReport>* reports);
    void finishCsi(unsigned char final, std::vector<TerminalReport>* reports);
    // A byte of an operating system command's string, or of one too long to keep.
    void readStringByte(unsigned char byte, std::vector<TerminalReport>* reports);
    void finishString(std::vector<TerminalReport>* reports);
    // Keeps the byte of the sequence under way; at the bound what was kept is
    // dropped, and so is the rest of the sequence, in the skipping state given.
    void keep(unsigned char byte, State skipping);
    // The sequence was broken by the byte: what was pending is dropped (or,
    // for a lone Esc, given as the Esc key) and the byte read anew.
    void breakSequence(unsigned char byte, std::vector<TerminalReport>* reports);
    void flushAsTyped(std::vector<TerminalReport>* reports);

    State state;
    std::string pending;  // the bytes of the sequence under way, ESC included
    int skipCount;        // SKIP_BYTES: bytes still to drop
    bool stringEscape;    // STRING, SKIP_STRING: an Esc came, which "\" makes the end
};
