#pragma once

class Object;

// What the tables made of the run that just ended, said under the picture
// that ended it (the level-complete banner, the game-over picture): "New
// record!" or "New entry #3 in the level2 top ten" on the row right under
// it, and under that why the run could not be kept in full, if it could not.
void drawRunNews(const Object* picture);
