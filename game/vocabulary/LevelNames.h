#pragma once

#include <string>

// The game's levels by the names of their files in levels/, in menu order.
inline const std::string LEVEL_1 = "level1";
inline const std::string LEVEL_2 = "level2";
inline const std::string LEVEL_3 = "level3";
inline const std::string LEVEL_1_HYPER = "level1-hyper";
inline const std::string LEVEL_2_HYPER = "level2-hyper";
inline const std::string LEVEL_3_HYPER = "level3-hyper";
inline const std::string GAME_LEVELS[] = {LEVEL_1,       LEVEL_2,       LEVEL_3,
                                          LEVEL_1_HYPER, LEVEL_2_HYPER, LEVEL_3_HYPER};
// The arcade run, the six levels played in order as one run: the name of its
// table of best runs.
inline const std::string ARCADE_RUN = "arcade";
