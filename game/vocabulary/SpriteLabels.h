/*
 * Holds the keys that tie a picture file to the code that draws it: loadResources stores each
 * catalogue file under one of these labels, and objects ask the ResourceManager for it by the same
 * string. The beginnings carry meaning too, as the data tests take "enemy_" and "bomb_" for things
 * that hurt and "background_" for scenery. Some screens and tests spell a label out as a literal,
 * so a changed text must be changed there as well.
 */
#pragma once

#include <string>

// The labels under which the asset catalogue loads the game's pictures and
// the game's objects look them up.
inline const std::string TANK_UP_SPRITE = "tank_up_spr";
inline const std::string TANK_TREADS_SPRITE = "tank_treads_spr";
// The data tests hold this and the upright tank to exactly three frames each.
inline const std::string TANK_DOWN_SPRITE = "tank_down_spr";
inline const std::string PLAYER_BULLET_SPRITE = "player_bullet_spr";
inline const std::string EXPLOSION_SPRITE = "explosion_spr";
inline const std::string WALL_SPRITE = "wall_spr";
inline const std::string BOMB_FLAME_SPRITE = "bomb_flame_spr";
inline const std::string BOMB_LEFT_SPRITE = "bomb_left_spr";
inline const std::string BOMB_RIGHT_SPRITE = "bomb_right_spr";
inline const std::string BASIC_ENEMY_SPRITE = "enemy_basic_spr";
// Red and cyan come from the same file; separate labels give two sprites, so that only one is
// recoloured.
inline const std::string BOMB_ENEMY_RED_SPRITE = "enemy_bomb_red_spr";
inline const std::string BOMB_ENEMY_CYAN_SPRITE = "enemy_bomb_cyan_spr";
inline const std::string DRONE_ENEMY_SPRITE = "enemy_drone_spr";
inline const std::string FOLLOWER_ENEMY_UP_SPRITE = "enemy_follow_up_spr";
inline const std::string FOLLOWER_ENEMY_DOWN_SPRITE = "enemy_follow_down_spr";
inline const std::string PINWHEEL_ENEMY_RED_SPRITE = "enemy_pinwheel_red_spr";
inline const std::string PINWHEEL_ENEMY_CYAN_SPRITE = "enemy_pinwheel_cyan_spr";
inline const std::string SHIELD_ENEMY_RED_SPRITE = "enemy_shield_red_spr";
inline const std::string SHIELD_ENEMY_CYAN_SPRITE = "enemy_shield_cyan_spr";
inline const std::string SHOOTING_ENEMY_SPRITE = "enemy_shoot_spr";
inline const std::string ENEMY_BULLET_SPRITE = "enemy_bullet_spr";
inline const std::string SPREAD_ENEMY_SPRITE = "enemy_spread_spr";
inline const std::string SHIELD_SPRITE = "shield_spr";
inline const std::string MENU_SPRITE = "menu_object_spr";
inline const std::string GAME_OVER_SPRITE = "game_over_spr";
inline const std::string SPLASH_SPRITE = "splash_spr";
// The data tests require exactly four frames.
inline const std::string TUTORIAL_SPRITE = "tutorial_spr";
inline const std::string LEVEL_END_SPRITE = "level_end_spr";
inline const std::string LEVEL_COMPLETE_SPRITE = "level_complete_text_spr";
// The picture is 50 columns wide: centred on column 27 it runs from 27 - 25 = 2 to 2 + 50 - 1 =
// 51, the icon's whole path.
inline const std::string PROGRESS_BAR_SPRITE = "progress_bar_spr";
inline const std::string PROGRESS_BAR_ICON_SPRITE = "progress_bar_icon_spr";
inline const std::string BACKGROUND_SIGN_SPRITE = "background_sign_spr";
inline const std::string BACKGROUND_BUILDING_SPRITE = "background_building_spr";
inline const std::string BACKGROUND_HOVER_CAR_SPRITE = "background_hover_car_spr";
inline const std::string BACKGROUND_HOVER_CAR2_SPRITE = "background_hover_car2_spr";
inline const std::string BACKGROUND_UFO_SPRITE = "background_ufo_spr";
inline const std::string BACKGROUND_SKYLINE_SPRITE = "background_skyline_spr";

// Names for a pair of pictures in the warning written when either is
// missing; no sprite has these labels.
inline const std::string BOMB_SPRITES = "bomb_spr";
inline const std::string FOLLOWER_ENEMY_SPRITES = "enemy_follow_spr";
// A sprite file being checked, loaded only to be unloaded again.
inline const std::string CHECKED_SPRITE = "__checked_file_spr__";
