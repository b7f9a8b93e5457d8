#pragma once

#include <string>

#include "replay/Replay.h"

// The replay file: plain text, one line for each thing it says.
//
//   tarnwick-replay 2
//   level level1                   then, for each level played, in order:
//   level-file 5f2c9a0e71d3b844    the fingerprint of the level file's bytes
//   seed 1718031337                of random(), at the level's start
//   world 80 24                    the world's width and height
//   bomb-rate 240                  the bomb enemies' shared rate at the start
//   start 3 12500                  only where the tank did not start fresh (5, 0):
//                                  the lives and score it started with
//   key-releases                   only where the keys came with their releases
//   keys 118 100 32                a step and the key codes delivered before it
//   check 300 2500 5 9a3f...       every 300 steps: how the level stood
//   end 2734 27500 5 0c1d...       steps, score, lives, and the world's fingerprint
//
// A file with a "start" line is of version 3, any other of version 2 (which
// the game before the arcade run reads too). "start" and "key-releases" stand
// at most once each, before the level's first "keys" and "check" lines.
// Steps of the "keys" lines increase, up to one after the level's last step.
// In a level with key releases a code is a press, a code and "+" a repeat,
// a code and "-" a release ("keys 40 100 100+ 100-"); in any other a code
// is a key typed.
// Reading checks everything and bounds every number: a bad file is refused
// with the number of its first bad line, and nothing of it is used.

// The file's text.
std::string formatReplay(const Replay& replay);
// 0 with the replay filled in; -1 with the problem ("line 7: ...").
int parseReplay(const std::string& text, Replay* replay, std::string* problem);
// Reads and parses the file; -1 with the problem, also when it cannot be read.
int readReplay(const std::string& path, Replay* replay, std::string* problem);
// Replaces the file whole (a reader sees the old file or the new one); -1
// with the problem in the system's words.
int writeReplay(const std::string& path, const Replay& replay, std::string* problem);
