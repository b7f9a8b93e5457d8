/*
 * Edits a player's name one key at a time: handleKey moves from EDITING to KEPT or CANCELLED, and
 * from then on text and state stay as they are, so the caller can read both at leisure.
 */
#include "screens/NameField.h"

#include "EventKeyboard.h"
#include "common/KeyBindings.h"
#include "levels/ScoreTable.h"

namespace {

// What terminals send for the key left of Enter, besides curses' own code.
const int DELETE_CHARACTER = 127;
const int CONTROL_H = 8;
const int LINE_FEED = '\n';

}  // namespace

NameField::NameField(std::string start) : text(std::move(start)), state(EDITING) {}

NameField::State NameField::handleKey(int key) {
    if (state != EDITING) {
        return state;
    }
    const int typed = key == LINE_FEED ? EventKeyboard::ENTER : key;
    const KeyBindings& keys = KeyBindings::getInstance();
    std::string why;
    // The bound keys are tested before the printable range, so a character bound to keep or cancel
    // is not typed. A text that isPlayerName refuses leaves the field in EDITING.
    if (keys.isKeyOf(GameAction::KEEP_NAME, typed)) {
        if (isPlayerName(text, &why)) {
            state = KEPT;
        }
    } else if (keys.isKeyOf(GameAction::CANCEL_NAME, typed)) {
        state = CANCELLED;
    } else if (typed == EventKeyboard::BACKSPACE || typed == DELETE_CHARACTER ||
               typed == CONTROL_H) {
        if (!text.empty()) {
            // pop_back on an empty string is undefined, hence the test before it.
            text.pop_back();
        }
    } else if (typed >= ' ' && typed <= '~' && text.size() < ScoreTable::MAX_NAME_LENGTH) {
        text += static_cast<char>(typed);
    }
    return state;
}

NameField::State NameField::getState() const { return state; }

const std::string& NameField::getText() const { return text; }
