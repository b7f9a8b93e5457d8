/*
 * Equality compares lives and points; fresh means equal to the defaults.
 */
#include "player/TankStart.h"

bool TankStart::isFresh() const { return *this == TankStart(); }

bool TankStart::operator==(const TankStart& other) const {
    return lives == other.lives && points == other.points;
}
