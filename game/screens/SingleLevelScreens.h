#pragma once

#include "screens/GameScreens.h"

// The screens of one level file played on its own: the level, its banner
// and its game-over picture as the game shows them, but no menu. Wherever
// the game would go to the menu, the program ends.
class SingleLevelScreens final : public GameScreens {
  public:
    using GameScreens::GameScreens;
    void buildMenu() override;
};
