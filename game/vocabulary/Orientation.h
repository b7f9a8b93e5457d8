#pragma once

// The side of the screen the tank stands on (Tank::getOrientation), which
// the side a follower keeps to and the way a player bullet flies follow.
enum Orientation : int {
    ON_CEILING = 0,  // inverted, firing downwards
    ON_FLOOR = 1,    // upright, firing upwards
};
