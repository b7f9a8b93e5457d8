#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

// What the player's keys do. Each action has keys by default, and the key
// file may give it others (see KeyFile).
enum class GameAction {
    LEFT,
    RIGHT,
    FLIP,
    AIM_LEFT,
    AIM_STRAIGHT,
    AIM_RIGHT,
    PAUSE,
    HELP,
    MENU,
    QUIT,
    NEXT_LEVEL,
    REPLAY,
    HELP_PAGE,    // in the help: its next page
    HINTS_AGAIN,  // on the help's page of the enemies: every kind's hint again
    DAILY,        // on the menu: the run of the day
    BEST_RUNS,    // on the menu: the tables of the best runs
    // On the tables of the best runs:
    PREVIOUS_TABLE,  // the level before
    NEXT_TABLE,      // the level after
    ENTRY_UP,        // the entry above
    ENTRY_DOWN,      // the entry below
    WATCH_ENTRY,     // watch the chosen entry's run
    RENAME,          // give the chosen entry another name
    BACK,            // back to the menu
    // In the field of a new name:
    KEEP_NAME,
    CANCEL_NAME,
};
inline constexpr int GAME_ACTION_COUNT = 25;

// The keys of each action. The instance in force is the screens' one source
// for what a key does and for the keys they show. A letter stands for itself
// in either case.
class KeyBindings {
  public:
    // The defaults (the letters of vocabulary/GameKeys.h).
    KeyBindings();

    // The bindings the game plays with.
    static KeyBindings& getInstance();

    static std::vector<int> defaultKeys(GameAction action);
    void setKeys(GameAction action, std::vector<int> keys);
    const std::vector<int>& getKeys(GameAction action) const;
    // Whether the key is one of the action's.
    bool isKeyOf(GameAction action, int key) const;
    // Whether one of the action's keys is held down: only on a terminal that
    // reports key releases.
    bool isHeld(GameAction action) const;
    // The actions' keys as a screen names them: "p or Esc", "Space, w or s".
    std::string describe(std::initializer_list<GameAction> actions) const;
    // A short offer of the action on a screen, with its first key: "[p] resume".
    std::string offer(GameAction action, const std::string& what) const;
    // The name of the action's first key.
    std::string firstKeyName(GameAction action) const;
    // The text with each mark of an action in it, its name in braces as the
    // key file gives it ("{left}"), replaced by the action's keys in
    // brackets: "[Space] [w] [s]", or the first alone. A mark that names no
    // action stays as it is.
    std::string fillInKeys(const std::string& text, bool firstKeyOnly) const;
    // The names of the action's keys, short, for a line of keys: "Enter/w".
    std::string shortList(GameAction action) const;

  private:
    std::array<std::vector<int>, GAME_ACTION_COUNT> keys;  // by action, as keyOfName gives them
};
