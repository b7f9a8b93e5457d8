/*
 * Replaces building a menu with setting the game over flag.
 */
#include "screens/SingleLevelScreens.h"

#include "GameManager.h"

void SingleLevelScreens::buildMenu() { GameManager::getInstance().setGameOver(true); }
