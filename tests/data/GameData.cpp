/*
 * Links the shipped sprites and levels into the test's directory, loads the catalogue through them
 * and looks up sprites for tests.
 */
#include "GameData.h"

#include <filesystem>

#include "ResourceManager.h"
#include "program/SpriteCatalogue.h"

void GameData::SetUp() {
    GameFixture::SetUp();
    std::filesystem::create_directory_symlink(TARNWICK_SOURCE_DIR "/sprites", "sprites");
    std::filesystem::create_directory_symlink(TARNWICK_SOURCE_DIR "/levels", "levels");
    // The empty directory means the working one, so the links must exist first.
    EXPECT_TRUE(loadResources("").empty()) << "every picture needed to play loads";
}

Sprite* GameData::sprite(const std::string& label) {
    Sprite* found = ResourceManager::getInstance().getSprite(label);
    EXPECT_NE(found, nullptr) << label;
    return found;
}
