#pragma once

#include "Object.h"
#include "player/Tank.h"

// Placed by a level: a strip of lessons under the floor, where nothing of the
// play ever comes, one page at a time. A page moves on once the player has
// done what it asks (move, flip, aim, shoot) and it has been up long enough to
// read, or after its time when the player does nothing; the last one ends
// the tutorial. Its pictures name keys by their actions ("{left}"), drawn
// as the keys in force.
class Tutorial final : public Object {
  public:
    Tutorial();
    int eventHandler(Event* event) override;
    void draw() override;

  private:
    void step();
    // The current page's lesson, done since the page came up.
    bool lessonDone() const;
    void turnPage();

    int page;                 // the lesson shown, from 0
    int stepsOnPage;          // since the page came up
    TankActions atPageStart;  // what the tank had done by then
};
