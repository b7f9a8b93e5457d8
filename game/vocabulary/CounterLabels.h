#pragma once

#include <string>

// The labels of the on-screen counters, also the tags of the view events
// that change them.
inline const std::string LIVES_COUNTER = "Lives:";
inline const std::string SCORE_COUNTER = "Score:";
inline const std::string HIGH_SCORE_COUNTER = "High Score:";
