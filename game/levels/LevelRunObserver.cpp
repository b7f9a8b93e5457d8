/*
 * Holds the one out-of-line definition of the observer interface's virtual destructor.
 */
#include "levels/LevelRunObserver.h"

LevelRunObserver::~LevelRunObserver() = default;
