#pragma once

class Object;

// Draws "seed N", the seed the level shown started on, centred on the row
// above the keys of the object's full-screen picture: what a player gives
// another (tarnwick --seed N) to play the same level.
void drawSeedLine(const Object* picture);
