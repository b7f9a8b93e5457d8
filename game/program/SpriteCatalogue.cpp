#include "program/SpriteCatalogue.h"

#include <filesystem>

#include "Color.h"
#include "FaultList.h"
#include "GraphicsManager.h"
#include "ResourceManager.h"
#include "Sprite.h"
#include "common/Notices.h"
#include "vocabulary/SpriteLabels.h"

namespace {

// Whether the game can be played without the picture. It cannot without the
// tank, its treads, the walls, the shots of either side, the menu, the
// splash, the level end with its banner and the game-over picture; without
// any other, the objects that show it stay inert.
const bool NEEDED = true;
const bool OPTIONAL = false;

struct CatalogueEntry {
    std::string label;
    const char* file;
    bool neededToPlay;
    // After this row, the red variant of the pair just loaded is recoloured;
    // empty for the rows that end no pair.
    std::string redVariant;
    // The city behind the play: without colours it is drawn dim, so that it
    // cannot be taken for what hurts or can be shot, which stays bold.
    bool scenery = false;
};

const bool SCENERY = true;

const CatalogueEntry CATALOGUE[] = {
    {TANK_UP_SPRITE, "sprites/tank_up.spr", NEEDED, ""},
    {TANK_TREADS_SPRITE, "sprites/tank_treads.spr", NEEDED, ""},
    {TANK_DOWN_SPRITE, "sprites/tank_down.spr", NEEDED, ""},
    {PLAYER_BULLET_SPRITE, "sprites/player_bullet.spr", NEEDED, ""},
    {EXPLOSION_SPRITE, "sprites/explosion.spr", OPTIONAL, ""},
    {WALL_SPRITE, "sprites/wall.spr", NEEDED, ""},
    {BOMB_FLAME_SPRITE, "sprites/bomb_flame.spr", OPTIONAL, ""},
    {BOMB_LEFT_SPRITE, "sprites/bomb_left.spr", OPTIONAL, ""},
    {BOMB_RIGHT_SPRITE, "sprites/bomb_right.spr", OPTIONAL, ""},
    {BASIC_ENEMY_SPRITE, "sprites/enemy_basic.spr", OPTIONAL, ""},
    {BOMB_ENEMY_RED_SPRITE, "sprites/enemy_bomb.spr", OPTIONAL, ""},
    {BOMB_ENEMY_CYAN_SPRITE, "sprites/enemy_bomb.spr", OPTIONAL, BOMB_ENEMY_RED_SPRITE},
    {DRONE_ENEMY_SPRITE, "sprites/enemy_drone.spr", OPTIONAL, ""},
    {FOLLOWER_ENEMY_UP_SPRITE, "sprites/enemy_follow_up.spr", OPTIONAL, ""},
    {FOLLOWER_ENEMY_DOWN_SPRITE, "sprites/enemy_follow_down.spr", OPTIONAL, ""},
    {PINWHEEL_ENEMY_RED_SPRITE, "sprites/enemy_pinwheel.spr", OPTIONAL, ""},
    {PINWHEEL_ENEMY_CYAN_SPRITE, "sprites/enemy_pinwheel.spr", OPTIONAL, PINWHEEL_ENEMY_RED_SPRITE},
    {SHIELD_ENEMY_RED_SPRITE, "sprites/enemy_shield.spr", OPTIONAL, ""},
    {SHIELD_ENEMY_CYAN_SPRITE, "sprites/enemy_shield.spr", OPTIONAL, SHIELD_ENEMY_RED_SPRITE},
    {SHOOTING_ENEMY_SPRITE, "sprites/enemy_shoot.spr", OPTIONAL, ""},
    {ENEMY_BULLET_SPRITE, "sprites/enemy_bullet.spr", NEEDED, ""},
    {SPREAD_ENEMY_SPRITE, "sprites/enemy_spread.spr", OPTIONAL, ""},
    {SHIELD_SPRITE, "sprites/shield.spr", OPTIONAL, ""},
    {MENU_SPRITE, "sprites/menu_object.spr", NEEDED, ""},
    {GAME_OVER_SPRITE, "sprites/game_over.spr", NEEDED, ""},
    {SPLASH_SPRITE, "sprites/splash.spr", NEEDED, ""},
    {TUTORIAL_SPRITE, "sprites/tutorial.spr", OPTIONAL, ""},
    {LEVEL_END_SPRITE, "sprites/level_end.spr", NEEDED, ""},
    {LEVEL_COMPLETE_SPRITE, "sprites/level_complete_text.spr", NEEDED, ""},
    {PROGRESS_BAR_SPRITE, "sprites/progress_bar.spr", OPTIONAL, ""},
    {PROGRESS_BAR_ICON_SPRITE, "sprites/progress_bar_icon.spr", OPTIONAL, ""},
    {BACKGROUND_SIGN_SPRITE, "sprites/background_sign.spr", OPTIONAL, "", SCENERY},
    {BACKGROUND_BUILDING_SPRITE, "sprites/background_building.spr", OPTIONAL, "", SCENERY},
    {BACKGROUND_HOVER_CAR_SPRITE, "sprites/background_hover_car.spr", OPTIONAL, "", SCENERY},
    {BACKGROUND_HOVER_CAR2_SPRITE, "sprites/background_hover_car2.spr", OPTIONAL, "", SCENERY},
    {BACKGROUND_UFO_SPRITE, "sprites/background_ufo.spr", OPTIONAL, "", SCENERY},
    {BACKGROUND_SKYLINE_SPRITE, "sprites/background_skyline.spr", OPTIONAL, "", SCENERY},
};

// Loads the entry's picture; why it cannot be used, or empty. A picture of
// no frame loads but shows nothing: it counts as broken, and its label stays
// absent.
std::string loadPicture(const std::string& dataDirectory, const CatalogueEntry& entry) {
    ResourceManager& resources = ResourceManager::getInstance();
    if (resources.loadSprite((std::filesystem::path(dataDirectory) / entry.file).string(),
                             entry.label) < 0) {
        return resources.getLoadError();
    }
    const Sprite* sprite = resources.getSprite(entry.label);
    if (sprite && sprite->getFrameCount() == 0) {
        // The loader's last word on the file says so.
        std::string reason = FaultList::inOneLine(resources.getLoadFaults().getFaults().back());
        resources.unloadSprite(entry.label);
        return reason;
    }
    return "";
}

}  // namespace

std::vector<MissingPicture> loadResources(const std::string& dataDirectory) {
    ResourceManager& resources = ResourceManager::getInstance();
    std::vector<MissingPicture> missing;
    for (const CatalogueEntry& entry : CATALOGUE) {
        // A file that fails leaves its label absent; its own log lines say why.
        const std::string reason = loadPicture(dataDirectory, entry);
        if (!reason.empty()) {
            if (entry.neededToPlay) {
                missing.push_back({entry.file, reason});
            } else {
                Notices::getInstance().post("Some pictures could not be loaded: " + seeTheLog());
            }
        }
        if (entry.scenery && !GraphicsManager::getInstance().isColored()) {
            if (Sprite* picture = resources.getSprite(entry.label)) {
                picture->setEmphasis(Emphasis::DIM);
            }
        }
        if (!entry.redVariant.empty()) {
            // A red variant that did not load has nothing to recolour.
            if (Sprite* red = resources.getSprite(entry.redVariant)) {
                red->setColor(RED);
            }
        }
    }
    return missing;
}
