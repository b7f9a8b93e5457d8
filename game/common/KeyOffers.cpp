/*
 * Writes a key offer as a bracketed key name and its action; Escape and space become words, other
 * codes one character.
 */
#include "common/KeyOffers.h"

#include "EventKeyboard.h"

std::string keyName(int key) {
    switch (key) {
        case EventKeyboard::ESCAPE:
            return "Esc";
        case ' ':
            return "space";
        default:
            return std::string(1, static_cast<char>(key));
    }
}

std::string keyOffer(int key, const std::string& action) {
    return "[" + keyName(key) + "] " + action;
}
