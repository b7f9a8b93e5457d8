#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "FaultList.h"
#include "common/KeyBindings.h"

// The player's key file: plain text, one line for each action it binds,
//
//   # a comment, as is the rest of a line after " #"
//   left = a Left
//   flip = Space w
//
// the action's name, "=", and one or more keys by name (see KeyNames). The
// actions it names get the keys it gives; the others keep their defaults. A
// line that is wrong is left out with a fault on its line: an action or key
// without a name, no key, an action named twice, or a key that would do two
// things on one screen (the later of the two lines is left out).

// The faults of a key file, in the order met, with their lines (0 for the
// file as a whole): "unknown action 'jump'". At most MAX_KEPT_FAULTS are
// kept; a last one then says that there were more. Nothing is logged here:
// the caller says where the file is.
using KeyFileFaults = std::vector<FileFault>;

// One line that binds an action, as read.
struct KeyFileLine {
    int line;
    GameAction action;
    std::vector<int> keys;
};

// The good lines of the text; each bad one becomes a fault.
std::vector<KeyFileLine> parseKeyFile(const std::string& text, KeyFileFaults* faults);
// The defaults with the lines' keys, but for lines whose keys would do two
// things on one screen, which become faults.
KeyBindings applyKeyFile(const std::vector<KeyFileLine>& lines, KeyFileFaults* faults);
// The bindings of the file at the path: read, parsed and applied. A file
// that is not there gives the defaults and no fault; one that cannot be
// read, the defaults and a fault for the file as a whole (line 0).
KeyBindings readKeyFile(const std::string& path, KeyFileFaults* faults);
// The bindings as a key file, every action on its line.
std::string formatKeyFile(const KeyBindings& bindings);
// The fault as the player reads it: "keys line 3: unknown action 'jump'".
std::string describeKeyFault(const FileFault& fault);
// The player's keys for the game: the file read and put in force, each
// fault logged, and the first few posted as notices for the menu.
void loadPlayerKeys(const std::string& path);
// For --keys: the keys in force, with the player's file, written as a key
// file to out and the file's faults to err; the exit status, 0.
int showPlayerKeys(const std::string& path, std::FILE* out, std::FILE* err);
