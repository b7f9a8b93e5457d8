#pragma once

#include <string>

#include "GameFixture.h"

class Sprite;

// Works in a temporary directory that links to the repository's sprites and
// levels, with the game's whole catalogue loaded from them.
class GameData : public GameFixture {
  protected:
    void SetUp() override;

    // The loaded sprite with the label; a missing one fails the test.
    Sprite* sprite(const std::string& label);
};
