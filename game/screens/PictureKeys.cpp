/*
 * Picks the line for a picture at each draw: the player's keys replace the caller's only while
 * replaying with a player present.
 */
#include "screens/PictureKeys.h"

#include "common/HelperFunctions.h"
#include "levels/LevelManager.h"
#include "replay/ReplayManager.h"

void PictureKeys::draw(const Object* picture, const std::string& keys) {
    const ReplayPlayer* replay = ReplayManager::getInstance().getPlayer();
    const bool replaying = LevelManager::getInstance().isReplaying() && replay;
    drawAbovePictureBottom(picture, replaying ? replay->getKeysOffered() : keys);
}
