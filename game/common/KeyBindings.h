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
};
inline constexpr int GAME_ACTION_COUNT = 15;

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

  private:
    std::array<std::vector<int>, GAME_ACTION_COUNT> keys;  // by action, as keyOfName gives them
};
