#pragma once

#include <string>

class Object;

// The line of keys on a full-screen picture (the banner, the game-over
// picture). During a replay the picture offers the replay's own keys, the
// only ones that work there.
class PictureKeys {
  public:
    // Draws the keys of a level played, or the replay's, on the picture.
    static void draw(const Object* picture, const std::string& keys);
};
