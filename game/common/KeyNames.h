#pragma once

#include <string>

#include "common/KeyBindings.h"

// The words for keys and actions, in the key file and on the screens.

// A key's name: the character for one that prints ("a", "?"), else a word
// ("Space", "Esc", "Enter", "Left", "F5"); empty for a key with no name.
std::string keyName(int key);
// The key a name stands for, letters given in lower case; -1 for none. A
// word is read in any case ("esc", "ESC").
int keyOfName(const std::string& name);
// "left", "aim-straight", as the key file names the action.
const char* actionName(GameAction action);
// Whether the name is an action's; the action through the pointer.
bool actionOfName(const std::string& name, GameAction* action);
