#include "shell/game.h"

#include <filesystem>

#include "ResourceManager.h"
#include "Sprite.h"
#include "levels/LevelManager.h"

namespace {

const int RED = 1;

struct CatalogueEntry {
    const char* label;
    const char* file;
    // After this row, the red variant of the pair just loaded is recoloured.
    const char* redVariant;
};

const CatalogueEntry CATALOGUE[] = {
    {"tank_up_spr", "sprites/tank_up.spr", nullptr},
    {"tank_treads_spr", "sprites/tank_treads.spr", nullptr},
    {"tank_down_spr", "sprites/tank_down.spr", nullptr},
    {"player_bullet_spr", "sprites/player_bullet.spr", nullptr},
    {"explosion_spr", "sprites/explosion.spr", nullptr},
    {"wall_spr", "sprites/wall.spr", nullptr},
    {"bomb_flame_spr", "sprites/bomb_flame.spr", nullptr},
    {"bomb_left_spr", "sprites/bomb_left.spr", nullptr},
    {"bomb_right_spr", "sprites/bomb_right.spr", nullptr},
    {"enemy_basic_spr", "sprites/enemy_basic.spr", nullptr},
    {"enemy_bomb_red_spr", "sprites/enemy_bomb.spr", nullptr},
    {"enemy_bomb_cyan_spr", "sprites/enemy_bomb.spr", "enemy_bomb_red_spr"},
    {"enemy_drone_spr", "sprites/enemy_drone.spr", nullptr},
    {"enemy_follow_up_spr", "sprites/enemy_follow_up.spr", nullptr},
    {"enemy_follow_down_spr", "sprites/enemy_follow_down.spr", nullptr},
    {"enemy_pinwheel_red_spr", "sprites/enemy_pinwheel.spr", nullptr},
    {"enemy_pinwheel_cyan_spr", "sprites/enemy_pinwheel.spr", "enemy_pinwheel_red_spr"},
    {"enemy_shield_red_spr", "sprites/enemy_shield.spr", nullptr},
    {"enemy_shield_cyan_spr", "sprites/enemy_shield.spr", "enemy_shield_red_spr"},
    {"enemy_shoot_spr", "sprites/enemy_shoot.spr", nullptr},
    {"enemy_bullet_spr", "sprites/enemy_bullet.spr", nullptr},
    {"enemy_spread_spr", "sprites/enemy_spread.spr", nullptr},
    {"shield_spr", "sprites/shield.spr", nullptr},
    {"menu_object_spr", "sprites/menu_object.spr", nullptr},
    {"game_over_spr", "sprites/game_over.spr", nullptr},
    {"splash_spr", "sprites/splash.spr", nullptr},
    {"tutorial_spr", "sprites/tutorial.spr", nullptr},
    {"level_end_spr", "sprites/level_end.spr", nullptr},
    {"level_complete_text_spr", "sprites/level_complete_text.spr", nullptr},
    {"progress_bar_spr", "sprites/progress_bar.spr", nullptr},
    {"progress_bar_icon_spr", "sprites/progress_bar_icon.spr", nullptr},
    {"background_sign_spr", "sprites/background_sign.spr", nullptr},
    {"background_building_spr", "sprites/background_building.spr", nullptr},
    {"background_hover_car_spr", "sprites/background_hover_car.spr", nullptr},
    {"background_hover_car2_spr", "sprites/background_hover_car2.spr", nullptr},
    {"background_ufo_spr", "sprites/background_ufo.spr", nullptr},
    {"background_skyline_spr", "sprites/background_skyline.spr", nullptr},
};

const char* const LEVELS[] = {"level1",       "level2",       "level3",
                              "level1-hyper", "level2-hyper", "level3-hyper"};

}  // namespace

void loadResources(const std::string& dataDirectory) {
    ResourceManager& resources = ResourceManager::getInstance();
    for (const CatalogueEntry& entry : CATALOGUE) {
        // A file that fails leaves its label absent; its own log lines say why.
        resources.loadSprite((std::filesystem::path(dataDirectory) / entry.file).string(),
                             entry.label);
        if (entry.redVariant) {
            // A red variant that did not load has nothing to recolour.
            if (Sprite* red = resources.getSprite(entry.redVariant)) {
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
