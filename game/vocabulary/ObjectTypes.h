/*
 * Gives the type strings that objects set on themselves with setType and that other code compares
 * with getType. Each is an inline constant, so the sources that include it share one string.
 * Several begin with the whole of another, such as "Bomb" and "Bomb Flame", so only a full
 * comparison tells them apart.
 */
#pragma once

#include <string>

// The type strings by which the game's objects recognise each other, compared
// exactly (case and spaces included). The explosion keeps the empty type of a
// new object.
inline const std::string TANK_TYPE = "Tank";
inline const std::string TANK_TREADS_TYPE = "Tank Treads";
inline const std::string PLAYER_BULLET_TYPE = "Player Bullet";
inline const std::string WALL_TYPE = "Wall";

inline const std::string ABSTRACT_ENEMY_TYPE = "Abstract Enemy";
inline const std::string BASIC_ENEMY_TYPE = "Basic Enemy";
inline const std::string SHOOTING_ENEMY_TYPE = "Shooting Enemy";
inline const std::string SPREAD_ENEMY_TYPE = "Spread Enemy";
inline const std::string ENEMY_BULLET_TYPE = "Enemy Bullet";
inline const std::string BOMB_ENEMY_TYPE = "Bomb Enemy";
inline const std::string BOMB_TYPE = "Bomb";
inline const std::string BOMB_FLAME_TYPE = "Bomb Flame";
// The text says Shotgun where the constant says SHIELD, and the data tests look for "Shotgun
// Enemy"; the shield itself has the separate type below.
inline const std::string SHIELD_ENEMY_TYPE = "Shotgun Enemy";
inline const std::string SHIELD_TYPE = "Shield";
// Listed among the hostile names, but no level character places one.
inline const std::string DRONE_ENEMY_TYPE = "Drone Enemy";
inline const std::string PINWHEEL_ENEMY_TYPE = "Pinwheel Enemy";
inline const std::string FOLLOWER_ENEMY_TYPE = "Follower Enemy";

inline const std::string LEVEL_END_TYPE = "LevelEnd";
inline const std::string GAME_OVER_TYPE = "GameOver";
inline const std::string SPLASH_SCREEN_TYPE = "SplashScreen";
inline const std::string TUTORIAL_TYPE = "Tutorial";
// MenuObject sets the literal "Menu", so the two must change together.
inline const std::string MENU_TYPE = "Menu";
inline const std::string BEST_RUNS_TYPE = "Best Runs";
inline const std::string PAUSE_CONTROL_TYPE = "Pause Control";
inline const std::string PAUSE_OVERLAY_TYPE = "Pause Overlay";
inline const std::string HELP_TYPE = "Help";
inline const std::string ENEMY_HINTS_TYPE = "Enemy Hints";
inline const std::string REPLAY_LABEL_TYPE = "Replay Label";
inline const std::string MESSAGE_LINE_TYPE = "Message Line";

inline const std::string BACKGROUND_TYPE = "Background";
inline const std::string BACKGROUND_SKYLINE_TYPE = "Background Skyline";
inline const std::string PROGRESS_BAR_TYPE = "Progress Bar";
inline const std::string PROGRESS_BAR_ICON_TYPE = "Progress Bar Icon";
