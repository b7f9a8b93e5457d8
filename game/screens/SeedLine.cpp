/*
 * Composes the seed text afresh at each call and leaves its placement to drawAbovePictureBottom.
 */
#include "screens/SeedLine.h"

#include <string>

#include "common/HelperFunctions.h"
#include "levels/LevelManager.h"

void drawSeedLine(const Object* picture) {
    drawAbovePictureBottom(
        picture, "seed " + std::to_string(LevelManager::getInstance().getCurrentSeed()), 1);
}
