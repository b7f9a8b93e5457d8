#include "KeyDecoder.h"

#include <cstddef>

namespace {

const unsigned char ESC = 0x1b;
// Ends an operating system command's string, as "ESC \" does.
const unsigned char BEL = 0x07;
// Numbers beyond this are no key, flag or cell any terminal sends.
const int NUMBER_LIMIT = 9999999;
// The keypad's keys among the protocol's keys that are not characters
// (which lie in Unicode's private use area, with the modifiers and media
// keys): first those that stand for characters, from KEYPAD_0 on, then
// those that stand for other keys.
const int KEYPAD_0 = 57399;
const char* const KEYPAD_CHARACTERS = "0123456789./*-+\r=,";
const int KEYPAD_OTHER_KEYS[] = {EventKeyboard::ARROW_LEFT, EventKeyboard::ARROW_RIGHT,
                                 EventKeyboard::ARROW_UP,   EventKeyboard::ARROW_DOWN,
                                 EventKeyboard::PAGE_UP,    EventKeyboard::PAGE_DOWN,
                                 EventKeyboard::HOME,       EventKeyboard::END,
                                 EventKeyboard::INSERT,     EventKeyboard::DELETE};
const int KEYPAD_CHARACTER_COUNT = 18;
const int KEYPAD_KEY_COUNT = KEYPAD_CHARACTER_COUNT + 10;

// The modifier bits, once 1 is taken from the field.
const int SHIFT = 1;
const int CONTROL = 4;

// A parameter that is absent.
const int MISSING = -1;

bool isFinal(unsigned char byte) { return byte >= 0x40 && byte <= 0x7e; }
bool isParameter(unsigned char byte) { return byte >= 0x30 && byte <= 0x3f; }
bool isIntermediate(unsigned char byte) { return byte >= 0x20 && byte <= 0x2f; }
bool isHexDigit(char byte) {
    return (byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'f') ||
           (byte >= 'A' && byte <= 'F');
}

// Whether the string ("ESC ] ..." without its end) is the answer about the
// default background, "ESC ] 11 ; rgb:R/G/B" with one to four hexadecimal
// digits a channel; and whether every channel of that colour is zero.
bool readBackgroundAnswer(const std::string& bytes, bool* black) {
    const std::string answer = "\033]11;rgb:";
    if (bytes.compare(0, answer.size(), answer) != 0) {
        return false;
    }
    *black = true;
    std::size_t at = answer.size();
    for (int channel = 0; channel < 3; channel++) {
        if (channel > 0 && (at >= bytes.size() || bytes[at++] != '/')) {
            return false;
        }
        const std::size_t start = at;
        for (; at < bytes.size() && at - start < 4 && isHexDigit(bytes[at]); at++) {
            *black = *black && bytes[at] == '0';
        }
        if (at == start) {
            return false;
        }
    }
    return at == bytes.size();
}

// A control sequence as it was sent: "ESC [", a private marker ("?", "<"
// and the like), numbers separated by ";" with parts separated by ":",
// intermediate bytes and the final byte.
struct ControlSequence {
    char marker = 0;
    std::vector<std::vector<int>> parameters;
    std::string intermediates;
    char final = 0;
    bool wellFormed = true;

    // Part of the parameter, or the default when it is absent. The
    // parameter before its part, as the sequence writes them.
    // NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
    int get(std::size_t index, std::size_t part, int fallback) const {
        if (index >= parameters.size() || part >= parameters[index].size() ||
            parameters[index][part] == MISSING) {
            return fallback;
        }
        return parameters[index][part];
    }
};

// Reads "ESC [ ..." up to and with its final byte.
ControlSequence parseControlSequence(const std::string& bytes) {
    ControlSequence sequence;
    std::size_t at = 2;
    if (at < bytes.size() - 1 && bytes[at] >= '<' && bytes[at] <= '?') {
        sequence.marker = bytes[at++];
    }
    std::vector<int> parameter{MISSING};
    bool anyParameter = false;
    for (; at < bytes.size() - 1 && isParameter(static_cast<unsigned char>(bytes[at])); at++) {
        const char byte = bytes[at];
        anyParameter = true;
        if (byte == ';') {
            sequence.parameters.push_back(parameter);
            parameter = {MISSING};
        } else if (byte == ':') {
            parameter.push_back(MISSING);
        } else if (byte >= '0' && byte <= '9') {
            int& value = parameter.back();
            value = value == MISSING ? 0 : value;
            value = value > NUMBER_LIMIT / 10 ? NUMBER_LIMIT : value * 10 + (byte - '0');
        } else {
            sequence.wellFormed = false;  // a marker in the middle
        }
    }
    if (anyParameter) {
        sequence.parameters.push_back(parameter);
    }
    for (; at < bytes.size() - 1; at++) {
        if (!isIntermediate(static_cast<unsigned char>(bytes[at]))) {
            sequence.wellFormed = false;
        }
        sequence.intermediates += bytes[at];
    }
    sequence.final = bytes.back();
    return sequence;
}

TerminalReport report(TerminalReport::Kind kind) {
    TerminalReport made;
    made.kind = kind;
    return made;
}

// The key as the objects get it before the key its release names, as a
// report holds them.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
void addKey(int key, int baseKey, KeyAction action, std::vector<TerminalReport>* reports) {
    TerminalReport made = report(TerminalReport::KEY);
    made.key = key;
    made.baseKey = baseKey;
    made.action = action;
    reports->push_back(made);
}

void addTyped(int key, std::vector<TerminalReport>* reports) {
    addKey(key, key, KeyAction::TYPED, reports);
}

// The event field: 1 press (also when absent), 2 repeat, 3 release.
bool actionOf(int event, KeyAction* action) {
    switch (event) {
        case 1:
            *action = KeyAction::PRESSED;
            return true;
        case 2:
            *action = KeyAction::REPEATED;
            return true;
        case 3:
            *action = KeyAction::RELEASED;
            return true;
        default:
            return false;
    }
}

// The key code of the protocol ("CSI code u") as the key the objects get,
// before modifiers; 0 for a key the game has no use for.
int keyOfCode(int code) {
    const int keypad = code - KEYPAD_0;
    if (keypad >= 0 && keypad < KEYPAD_CHARACTER_COUNT) {
        return KEYPAD_CHARACTERS[keypad];
    }
    if (keypad >= KEYPAD_CHARACTER_COUNT && keypad < KEYPAD_KEY_COUNT) {
        return KEYPAD_OTHER_KEYS[keypad - KEYPAD_CHARACTER_COUNT];
    }
    // The rest of the functional keys, and characters beyond 7-bit ASCII,
    // which would read as curses' codes of other keys.
    if (code >= 128) {
        return 0;
    }
    // Backspace is the Delete character, which curses gives as its own key.
    return code == 127 ? EventKeyboard::BACKSPACE : code;
}

// What the key is with the modifiers held: the shifted key that the
// terminal named, a capital, or a control character. The key before its
// shifted form, as the sequence names them.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
int modifiedKey(int key, int shifted, int modifiers) {
    if (modifiers & CONTROL) {
        const int upper = key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key;
        if (upper == ' ') {
            return 0;
        }
        if (upper >= '@' && upper <= '_') {
            return upper & 0x1f;
        }
    }
    if (modifiers & SHIFT) {
        if (shifted > 0 && shifted < 128 && shifted >= ' ') {
            return shifted;
        }
        if (key >= 'a' && key <= 'z') {
            return key - 'a' + 'A';
        }
    }
    return key;
}

// A key with the modifiers field ("modifiers[:event]") at parameter 1.
void addProtocolKey(int key, int shifted, const ControlSequence& sequence,
                    std::vector<TerminalReport>* reports) {
    KeyAction action = KeyAction::PRESSED;
    if (key == 0 || !actionOf(sequence.get(1, 1, 1), &action)) {
        return;
    }
    const int modifiers = sequence.get(1, 0, 1) - 1;
    addKey(modifiedKey(key, shifted, modifiers < 0 ? 0 : modifiers), key, action, reports);
}

// "CSI n ~": the keys above the arrows and the function keys.
int tildeKey(int number) {
    switch (number) {
        case 1:
        case 7:
            return EventKeyboard::HOME;
        case 2:
            return EventKeyboard::INSERT;
        case 3:
            return EventKeyboard::DELETE;
        case 4:
        case 8:
            return EventKeyboard::END;
        case 5:
            return EventKeyboard::PAGE_UP;
        case 6:
            return EventKeyboard::PAGE_DOWN;
        default:
            break;
    }
    // F1 to F12 as 11 to 15, 17 to 21, 23 and 24.
    const int functionKeys[] = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 23, 24};
    for (int index = 0; index < 12; index++) {
        if (functionKeys[index] == number) {
            return EventKeyboard::FUNCTION_0 + index + 1;
        }
    }
    return 0;
}

// The final byte of "CSI 1 ; m A" and of "SS3 A".
int letterKey(char final) {
    switch (final) {
        case 'A':
            return EventKeyboard::ARROW_UP;
        case 'B':
            return EventKeyboard::ARROW_DOWN;
        case 'C':
            return EventKeyboard::ARROW_RIGHT;
        case 'D':
            return EventKeyboard::ARROW_LEFT;
        case 'H':
            return EventKeyboard::HOME;
        case 'F':
            return EventKeyboard::END;
        case 'P':
        case 'Q':
        case 'R':
        case 'S':
            return EventKeyboard::FUNCTION_0 + 1 + (final - 'P');
        default:
            return 0;
    }
}

// "CSI ? ..." answers to the start's questions.
void addAnswer(const ControlSequence& sequence, std::vector<TerminalReport>* reports) {
    if (sequence.final == 'u' && sequence.intermediates.empty()) {
        TerminalReport made = report(TerminalReport::KEYBOARD_FLAGS);
        made.value = sequence.get(0, 0, 0);
        reports->push_back(made);
    } else if (sequence.final == 'c' && sequence.intermediates.empty()) {
        reports->push_back(report(TerminalReport::DEVICE_ATTRIBUTES));
    } else if (sequence.final == 'y' && sequence.intermediates == "$") {
        TerminalReport made = report(TerminalReport::MODE_STATE);
        made.mode = sequence.get(0, 0, 0);
        made.value = sequence.get(1, 0, 0);
        reports->push_back(made);
    }
}

// "CSI < button ; x ; y M" (pressed) or "m" (released), cells from 1.
void addMouse(const ControlSequence& sequence, std::vector<TerminalReport>* reports) {
    if (sequence.parameters.size() != 3 || !sequence.intermediates.empty()) {
        return;
    }
    TerminalReport made = report(TerminalReport::MOUSE);
    made.value = sequence.get(0, 0, 0);
    made.x = sequence.get(1, 0, 1) - 1;
    made.y = sequence.get(2, 0, 1) - 1;
    made.action = sequence.final == 'M' ? KeyAction::PRESSED : KeyAction::RELEASED;
    reports->push_back(made);
}

}  // namespace

KeyDecoder::KeyDecoder() : state(GROUND), skipCount(0), stringEscape(false) {}

void KeyDecoder::reset() {
    state = GROUND;
    pending.clear();
    skipCount = 0;
    stringEscape = false;
}

std::size_t KeyDecoder::pendingBytes() const { return pending.size(); }

void KeyDecoder::feed(unsigned char byte, std::vector<TerminalReport>* reports) {
    switch (state) {
        case GROUND:
            if (byte == ESC) {
                startSequence(byte);
            } else {
                addTyped(byte, reports);
            }
            return;
        case ESCAPE:
            if (byte == '[') {
                state = CSI;
                pending += static_cast<char>(byte);
            } else if (byte == 'O') {
                state = SS3;
                pending += static_cast<char>(byte);
            } else if (byte == ']') {
                state = STRING;
                pending += static_cast<char>(byte);
            } else {
                // Esc and a key (Alt and the key, in the legacy forms).
                breakSequence(byte, reports);
            }
            return;
        case SS3:
            if (!isFinal(byte)) {
                breakSequence(byte, reports);
                return;
            }
            reset();
            if (const int key = letterKey(static_cast<char>(byte))) {
                addTyped(key, reports);
            }
            return;
        case CSI:
            readCsiByte(byte, reports);
            return;
        case STRING:
        case SKIP_STRING:
            readStringByte(byte, reports);
            return;
        case SKIP_TO_FINAL:
            if (isFinal(byte)) {
                reset();
            } else if (!isParameter(byte) && !isIntermediate(byte)) {
                breakSequence(byte, reports);
            }
            return;
        case SKIP_BYTES:
            if (--skipCount == 0) {
                reset();
            }
            return;
    }
}

void KeyDecoder::startSequence(unsigned char byte) {
    state = ESCAPE;
    pending.assign(1, static_cast<char>(byte));
}

void KeyDecoder::readCsiByte(unsigned char byte, std::vector<TerminalReport>* reports) {
    if (isFinal(byte)) {
        pending += static_cast<char>(byte);
        finishCsi(byte, reports);
        return;
    }
    if (!isParameter(byte) && !isIntermediate(byte)) {
        breakSequence(byte, reports);
        return;
    }
    keep(byte, SKIP_TO_FINAL);
}

void KeyDecoder::finishCsi(unsigned char final, std::vector<TerminalReport>* reports) {
    const ControlSequence sequence = parseControlSequence(pending);
    reset();
    if (!sequence.wellFormed) {
        return;
    }
    if (sequence.marker == '?') {
        addAnswer(sequence, reports);
        return;
    }
    if (sequence.marker == '<') {
        if (final == 'M' || final == 'm') {
            addMouse(sequence, reports);
        }
        return;
    }
    if (sequence.marker != 0 || !sequence.intermediates.empty()) {
        return;
    }
    if (final == 'M' && sequence.parameters.empty()) {
        // A mouse report of the oldest kind: three bytes follow, any value.
        state = SKIP_BYTES;
        skipCount = 3;
        return;
    }
    if ((final == 'I' || final == 'O') && sequence.parameters.empty()) {
        reports->push_back(
            report(final == 'I' ? TerminalReport::FOCUS_IN : TerminalReport::FOCUS_OUT));
        return;
    }
    if (final == 'u') {
        const int code = sequence.get(0, 0, MISSING);
        if (code != MISSING) {
            addProtocolKey(keyOfCode(code), sequence.get(0, 1, 0), sequence, reports);
        }
        return;
    }
    if (final == '~') {
        addProtocolKey(tildeKey(sequence.get(0, 0, 0)), 0, sequence, reports);
        return;
    }
    // "CSI R" is also the answer to a question about the cursor; F3 comes
    // as "CSI 13 ~".
    if (final != 'R' && sequence.get(0, 0, 1) == 1) {
        addProtocolKey(letterKey(static_cast<char>(final)), 0, sequence, reports);
    }
}

void KeyDecoder::readStringByte(unsigned char byte, std::vector<TerminalReport>* reports) {
    if (stringEscape) {
        stringEscape = false;
        if (byte == '\\') {
            finishString(reports);
            return;
        }
        // The Esc began another sequence: the string is dropped.
        reset();
        startSequence(ESC);
        feed(byte, reports);
        return;
    }
    if (byte == BEL) {
        finishString(reports);
        return;
    }
    if (byte == ESC) {
        stringEscape = true;
        return;
    }
    if (byte < ' ') {
        breakSequence(byte, reports);
        return;
    }
    if (state == SKIP_STRING) {
        return;
    }
    keep(byte, SKIP_STRING);
}

void KeyDecoder::keep(unsigned char byte, State skipping) {
    if (pending.size() >= MAX_SEQUENCE) {
        pending.clear();
        state = skipping;
        return;
    }
    pending += static_cast<char>(byte);
}

void KeyDecoder::finishString(std::vector<TerminalReport>* reports) {
    bool black = false;
    const bool answered = state == STRING && readBackgroundAnswer(pending, &black);
    reset();
    if (answered) {
        TerminalReport made = report(TerminalReport::DEFAULT_BACKGROUND);
        made.black = black;
        reports->push_back(made);
    }
}

void KeyDecoder::breakSequence(unsigned char byte, std::vector<TerminalReport>* reports) {
    const bool loneEscape = state == ESCAPE;
    reset();
    if (loneEscape) {
        addTyped(EventKeyboard::ESCAPE, reports);
    }
    feed(byte, reports);
}

void KeyDecoder::feedKeyCode(int code, std::vector<TerminalReport>* reports) {
    flushAsTyped(reports);
    addTyped(code, reports);
}

void KeyDecoder::endOfInput(bool flushPending, std::vector<TerminalReport>* reports) {
    if (flushPending) {
        flushAsTyped(reports);
    }
}

// What is pending, byte by byte, as curses would have given it: Esc, then
// the rest as typed characters.
void KeyDecoder::flushAsTyped(std::vector<TerminalReport>* reports) {
    const std::string bytes = pending + (stringEscape ? std::string(1, ESC) : "");
    const bool skipping = state == SKIP_BYTES || state == SKIP_TO_FINAL || state == SKIP_STRING;
    reset();
    if (skipping) {
        return;
    }
    for (const char byte : bytes) {
        addTyped(static_cast<unsigned char>(byte), reports);
    }
}
