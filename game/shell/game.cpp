/*
 * Fills the ResourceManager with the sprites of CATALOGUE and the LevelManager with the names in
 * LEVELS. Both functions walk a fixed table, and the order matters in each: a red sprite must be
 * loaded before the row that recolours it, and a level's place decides its menu number. Sprites
 * are later found by label and levels by index.
 */
#include "shell/game.h"

#include <filesystem>

#include "Color.h"
#include "ResourceManager.h"
#include "Sprite.h"
#include "levels/LevelManager.h"
#include "vocabulary/SpriteLabels.h"

namespace {

struct CatalogueEntry {
    std::string label;
    const char* file;
    // After this row, the red variant of the pair just loaded is recoloured;
    // empty for the rows that end no pair.
    std::string redVariant;
};

// The bomb, pinwheel and shield enemies load one file twice, under a red and a cyan label, so that
// recolouring one sprite leaves the other in the file's colour. The labels are copied at start-up,
// which works because their inline definitions come earlier in this translation unit.
const CatalogueEntry CATALOGUE[] = {
    {TANK_UP_SPRITE, "sprites/tank_up.spr", ""},
    {TANK_TREADS_SPRITE, "sprites/tank_treads.spr", ""},
    {TANK_DOWN_SPRITE, "sprites/tank_down.spr", ""},
    {PLAYER_BULLET_SPRITE, "sprites/player_bullet.spr", ""},
    {EXPLOSION_SPRITE, "sprites/explosion.spr", ""},
    {WALL_SPRITE, "sprites/wall.spr", ""},
    {BOMB_FLAME_SPRITE, "sprites/bomb_flame.spr", ""},
    {BOMB_LEFT_SPRITE, "sprites/bomb_left.spr", ""},
    {BOMB_RIGHT_SPRITE, "sprites/bomb_right.spr", ""},
    {BASIC_ENEMY_SPRITE, "sprites/enemy_basic.spr", ""},
    {BOMB_ENEMY_RED_SPRITE, "sprites/enemy_bomb.spr", ""},
    {BOMB_ENEMY_CYAN_SPRITE, "sprites/enemy_bomb.spr", BOMB_ENEMY_RED_SPRITE},
    {DRONE_ENEMY_SPRITE, "sprites/enemy_drone.spr", ""},
    {FOLLOWER_ENEMY_UP_SPRITE, "sprites/enemy_follow_up.spr", ""},
    {FOLLOWER_ENEMY_DOWN_SPRITE, "sprites/enemy_follow_down.spr", ""},
    {PINWHEEL_ENEMY_RED_SPRITE, "sprites/enemy_pinwheel.spr", ""},
    {PINWHEEL_ENEMY_CYAN_SPRITE, "sprites/enemy_pinwheel.spr", PINWHEEL_ENEMY_RED_SPRITE},
    {SHIELD_ENEMY_RED_SPRITE, "sprites/enemy_shield.spr", ""},
    {SHIELD_ENEMY_CYAN_SPRITE, "sprites/enemy_shield.spr", SHIELD_ENEMY_RED_SPRITE},
    {SHOOTING_ENEMY_SPRITE, "sprites/enemy_shoot.spr", ""},
    {ENEMY_BULLET_SPRITE, "sprites/enemy_bullet.spr", ""},
    {SPREAD_ENEMY_SPRITE, "sprites/enemy_spread.spr", ""},
    {SHIELD_SPRITE, "sprites/shield.spr", ""},
    {MENU_SPRITE, "sprites/menu_object.spr", ""},
    {GAME_OVER_SPRITE, "sprites/game_over.spr", ""},
    {SPLASH_SPRITE, "sprites/splash.spr", ""},
    {TUTORIAL_SPRITE, "sprites/tutorial.spr", ""},
    {LEVEL_END_SPRITE, "sprites/level_end.spr", ""},
    {LEVEL_COMPLETE_SPRITE, "sprites/level_complete_text.spr", ""},
    {PROGRESS_BAR_SPRITE, "sprites/progress_bar.spr", ""},
    {PROGRESS_BAR_ICON_SPRITE, "sprites/progress_bar_icon.spr", ""},
    {BACKGROUND_SIGN_SPRITE, "sprites/background_sign.spr", ""},
    {BACKGROUND_BUILDING_SPRITE, "sprites/background_building.spr", ""},
    {BACKGROUND_HOVER_CAR_SPRITE, "sprites/background_hover_car.spr", ""},
    {BACKGROUND_HOVER_CAR2_SPRITE, "sprites/background_hover_car2.spr", ""},
    {BACKGROUND_UFO_SPRITE, "sprites/background_ufo.spr", ""},
    {BACKGROUND_SKYLINE_SPRITE, "sprites/background_skyline.spr", ""},
};

// The place counts from 0: level1-hyper has index 3 and shows as [4] on the menu.
const char* const LEVELS[] = {"level1",       "level2",       "level3",
                              "level1-hyper", "level2-hyper", "level3-hyper"};

}  // namespace

void loadResources(const std::string& dataDirectory) {
    ResourceManager& resources = ResourceManager::getInstance();
    // An empty data directory joined with "sprites/wall.spr" leaves that path as it is, relative
    // to the working directory. The table's paths must be relative, as an absolute one would
    // replace the directory.
    for (const CatalogueEntry& entry : CATALOGUE) {
        // A file that fails leaves its label absent; its own log lines say why.
        resources.loadSprite((std::filesystem::path(dataDirectory) / entry.file).string(),
                             entry.label);
        if (!entry.redVariant.empty()) {
            // A red variant that did not load has nothing to recolour.
            if (Sprite* red = resources.getSprite(entry.redVariant)) {
                // Changes the loaded sprite itself, not one object's view of it, so later lookups
                // of the red label find it red.
                red->setColor(RED);
            }
        }
    }
}

void registerLevels() {
    LevelManager& levels = LevelManager::getInstance();
    for (const char* name : LEVELS) {
        levels.addLevel(name);
    }
}
