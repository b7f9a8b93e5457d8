/*
 * Translates between key codes and words, and between actions and words, in both directions. Both
 * key functions use the same table, character test and function key range, so a name written by
 * keyName is read back by keyOfName as the same key. Action words are looked up by the action's
 * number.
 */
#include "common/KeyNames.h"

#include <cctype>

#include "EventKeyboard.h"

namespace {

// The name is matched in any case when read, but shown exactly as spelled here.
struct NamedKey {
    const char* name;
    int key;
};

// Keys that print nothing, or nothing a file can hold as a key.
const NamedKey NAMED_KEYS[] = {
    {"Space", ' '},
    {"Esc", EventKeyboard::ESCAPE},
    {"Enter", EventKeyboard::ENTER},
    {"Tab", '\t'},
    {"Backspace", EventKeyboard::BACKSPACE},
    {"Left", EventKeyboard::ARROW_LEFT},
    {"Right", EventKeyboard::ARROW_RIGHT},
    {"Up", EventKeyboard::ARROW_UP},
    {"Down", EventKeyboard::ARROW_DOWN},
    {"Home", EventKeyboard::HOME},
    {"End", EventKeyboard::END},
    {"PageUp", EventKeyboard::PAGE_UP},
    {"PageDown", EventKeyboard::PAGE_DOWN},
    {"Insert", EventKeyboard::INSERT},
    {"Delete", EventKeyboard::DELETE},
};
// F1 to F12 are taken to follow FUNCTION_0 one by one.
const int FUNCTION_KEYS = 12;

// "#" begins a comment in the key file, so it is no key there.
bool isCharacterKey(int key) { return key > ' ' && key < 127 && key != '#'; }

bool sameWord(const std::string& a, const std::string& b) {
    // Equal lengths let the loop index both words by one counter.
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t at = 0; at < a.size(); at++) {
        if (std::tolower(static_cast<unsigned char>(a[at])) !=
            std::tolower(static_cast<unsigned char>(b[at]))) {
            return false;
        }
    }
    return true;
}

// The order must be that of GameAction, since the action's value is the index. A new action needs
// its word at the same place; a word too few would leave a null pointer at the end.
const char* const ACTION_NAMES[GAME_ACTION_COUNT] = {
    "left",        "right",          "flip",       "aim-left",    "aim-straight",
    "aim-right",   "pause",          "help",       "menu",        "quit",
    "next-level",  "replay",         "help-page",  "hints-again", "daily",
    "best-runs",   "previous-table", "next-table", "entry-up",    "entry-down",
    "watch-entry", "rename",         "back",       "keep-name",   "cancel-name",
};

}  // namespace

std::string keyName(int key) {
    // Space fails this test and gets its word from the table, while "#" is in neither and ends up
    // with no name.
    if (isCharacterKey(key)) {
        return std::string(1, static_cast<char>(EventKeyboard::toLowerCase(key)));
    }
    for (const NamedKey& named : NAMED_KEYS) {
        if (named.key == key) {
            return named.name;
        }
    }
    const int function = key - EventKeyboard::FUNCTION_0;
    // FUNCTION_0 + 5 gives "F5"; a difference of 0 or 13 is no function key.
    if (function >= 1 && function <= FUNCTION_KEYS) {
        return "F" + std::to_string(function);
    }
    return "";
}

int keyOfName(const std::string& name) {
    // A lone character is taken as the key itself, before any word is tried.
    if (name.size() == 1 && isCharacterKey(static_cast<unsigned char>(name[0]))) {
        return EventKeyboard::toLowerCase(static_cast<unsigned char>(name[0]));
    }
    for (const NamedKey& named : NAMED_KEYS) {
        if (sameWord(name, named.name)) {
            return named.key;
        }
    }
    for (int function = 1; function <= FUNCTION_KEYS; function++) {
        if (sameWord(name, "F" + std::to_string(function))) {
            return EventKeyboard::FUNCTION_0 + function;
        }
    }
    return -1;
}

const char* actionName(GameAction action) { return ACTION_NAMES[static_cast<int>(action)]; }

// Without a match the pointer's target is left untouched, so callers must look at the result
// first.
bool actionOfName(const std::string& name, GameAction* action) {
    for (int index = 0; index < GAME_ACTION_COUNT; index++) {
        if (sameWord(name, ACTION_NAMES[index])) {
            *action = static_cast<GameAction>(index);
            return true;
        }
    }
    return false;
}
