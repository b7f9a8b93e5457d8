#pragma once

#include <string>

// How the screens write the keys they offer, from the keys they answer to.

// The key as the player finds it on the keyboard: "n", "?", "Esc", "space".
std::string keyName(int key);
// A key and what it does, as a screen offers it: "[n] next level".
std::string keyOffer(int key, const std::string& action);
