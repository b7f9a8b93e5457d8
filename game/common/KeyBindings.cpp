/*
 * Keeps a list of keys for each action, and both answers key presses and writes the key names on
 * screens from those lists, so the two cannot disagree. The lists start as the defaults and
 * setKeys replaces them one action at a time. The order within a list matters, because the short
 * forms of the texts name only the first key. The words themselves come from KeyNames.
 */
#include "common/KeyBindings.h"

#include <algorithm>

#include "EventKeyboard.h"
#include "InputManager.h"
#include "common/KeyNames.h"
#include "vocabulary/GameKeys.h"

// The index doubles as the action, so GameAction must number its values from 0 without gaps, up to
// GAME_ACTION_COUNT.
KeyBindings::KeyBindings() {
    for (std::size_t index = 0; index < keys.size(); index++) {
        keys[index] = defaultKeys(static_cast<GameAction>(index));
    }
}

KeyBindings& KeyBindings::getInstance() {
    static KeyBindings inForce;
    return inForce;
}

// One key may serve several actions: the left arrow is in both AIM_LEFT and PREVIOUS_TABLE.
// Nothing here chooses between them, so a caller must ask only about the actions that its screen
// answers to.
std::vector<int> KeyBindings::defaultKeys(GameAction action) {
    switch (action) {
        case GameAction::LEFT:
            return {STEP_LEFT_KEY};
        case GameAction::RIGHT:
            return {STEP_RIGHT_KEY};
        case GameAction::FLIP:
            return {FLIP_KEY, FLIP_UP_KEY, FLIP_DOWN_KEY};
        case GameAction::AIM_LEFT:
            return {EventKeyboard::ARROW_LEFT};
        case GameAction::AIM_STRAIGHT:
            return {EventKeyboard::ARROW_UP, EventKeyboard::ARROW_DOWN};
        case GameAction::AIM_RIGHT:
            return {EventKeyboard::ARROW_RIGHT};
        case GameAction::PAUSE:
            return {PAUSE_KEY, EventKeyboard::ESCAPE};
        case GameAction::HELP:
            return {HELP_KEY, HELP_LETTER_KEY};
        case GameAction::MENU:
            return {MENU_KEY};
        case GameAction::QUIT:
            return {QUIT_KEY};
        case GameAction::NEXT_LEVEL:
            return {NEXT_LEVEL_KEY};
        case GameAction::REPLAY:
            return {REPLAY_KEY};
        case GameAction::HELP_PAGE:
            return {HELP_PAGE_KEY};
        case GameAction::HINTS_AGAIN:
            return {HINTS_AGAIN_KEY};
        case GameAction::DAILY:
            return {DAILY_KEY};
        case GameAction::BEST_RUNS:
            return {BEST_RUNS_KEY};
        case GameAction::PREVIOUS_TABLE:
            return {EventKeyboard::ARROW_LEFT};
        case GameAction::NEXT_TABLE:
            return {EventKeyboard::ARROW_RIGHT};
        case GameAction::ENTRY_UP:
            return {EventKeyboard::ARROW_UP};
        case GameAction::ENTRY_DOWN:
            return {EventKeyboard::ARROW_DOWN};
        case GameAction::WATCH_ENTRY:
            return {EventKeyboard::ENTER, WATCH_KEY};
        case GameAction::RENAME:
            return {RENAME_KEY};
        case GameAction::BACK:
            return {EventKeyboard::ESCAPE, MENU_KEY};
        case GameAction::KEEP_NAME:
            return {EventKeyboard::ENTER};
        case GameAction::CANCEL_NAME:
            return {EventKeyboard::ESCAPE};
    }
    // Reached only by a value that is none of the actions; it has no keys.
    return {};
}

void KeyBindings::setKeys(GameAction action, std::vector<int> newKeys) {
    // The old list goes entirely, defaults included. Letters must come in lower case, because
    // isKeyOf lowers the pressed key but not the bound ones.
    keys[static_cast<std::size_t>(action)] = std::move(newKeys);
}

const std::vector<int>& KeyBindings::getKeys(GameAction action) const {
    return keys[static_cast<std::size_t>(action)];
}

bool KeyBindings::isKeyOf(GameAction action, int key) const {
    const std::vector<int>& bound = getKeys(action);
    // Lowering the pressed key lets "P" find a bound "p".
    return std::find(bound.begin(), bound.end(), EventKeyboard::toLowerCase(key)) != bound.end();
}

bool KeyBindings::isHeld(GameAction action) const {
    const InputManager& input = InputManager::getInstance();
    const std::vector<int>& bound = getKeys(action);
    // An action with no keys is never held.
    return std::any_of(bound.begin(), bound.end(),
                       [&input](int key) { return input.isKeyHeld(key); });
}

std::string KeyBindings::describe(std::initializer_list<GameAction> actions) const {
    std::vector<int> bound;
    for (const GameAction action : actions) {
        // Keys are joined in the order of the actions and repeats are kept, so a key shared by two
        // of them is named twice.
        bound.insert(bound.end(), getKeys(action).begin(), getKeys(action).end());
    }
    std::string text;
    for (std::size_t index = 0; index < bound.size(); index++) {
        if (index > 0) {
            // Only the last key gets " or ". With three keys, index 1 adds ", " and index 2 adds "
            // or ", as in "Space, w or s"; with two there is no comma.
            text += index + 1 == bound.size() ? " or " : ", ";
        }
        text += keyName(bound[index]);
    }
    return text;
}

std::string KeyBindings::offer(GameAction action, const std::string& what) const {
    return "[" + firstKeyName(action) + "] " + what;
}

std::string KeyBindings::shortList(GameAction action) const {
    std::string text;
    for (const int key : getKeys(action)) {
        text += (text.empty() ? "" : "/") + keyName(key);
    }
    return text;
}

std::string KeyBindings::firstKeyName(GameAction action) const {
    const std::vector<int>& bound = getKeys(action);
    // Calling front() on an empty list is undefined, so an action without keys gives an empty
    // name.
    return bound.empty() ? "" : keyName(bound.front());
}

// Each round deals with the text up to the next "}" and moves from just past it, so everything
// before from has already been copied or replaced. Text put in for a mark is not searched again.
std::string KeyBindings::fillInKeys(const std::string& text, bool firstKeyOnly) const {
    std::string filled;
    std::size_t from = 0;
    // A mark begins at the last "{" before its "}".
    for (std::size_t close = text.find('}'); close != std::string::npos;
         close = text.find('}', from)) {
        const std::size_t open = text.rfind('{', close);
        GameAction action = GameAction::LEFT;
        // The test against from rejects a "{" that an earlier round used up. In "{left}}" the
        // second "}" finds the brace at 0 while from is 6, so it is copied as plain text.
        if (open != std::string::npos && open >= from &&
            actionOfName(text.substr(open + 1, close - open - 1), &action)) {
            filled.append(text, from, open - from);
            const std::vector<int>& bound = getKeys(action);
            // The minimum keeps an action without keys from being read at index 0; its mark then
            // vanishes from the text.
            const std::size_t named =
                firstKeyOnly ? std::min<std::size_t>(1, bound.size()) : bound.size();
            for (std::size_t index = 0; index < named; index++) {
                filled += (index > 0 ? " [" : "[") + keyName(bound[index]) + "]";
            }
        } else {
            // The length includes the "}" itself, so an unknown mark comes through whole.
            filled.append(text, from, close + 1 - from);
        }
        from = close + 1;
    }
    // What follows the last "}" is copied here, or the whole text when it has none.
    return filled.append(text, from, std::string::npos);
}
