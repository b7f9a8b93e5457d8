#pragma once

#include <string>

#include "vocabulary/ObjectTypes.h"

// What the player calls each thing that can hurt the tank, by its type.
struct HostileName {
    std::string type;
    std::string article;  // before the name in a sentence
    std::string name;
};

inline const HostileName HOSTILE_NAMES[] = {
    {BASIC_ENEMY_TYPE, "a", "basic enemy"},
    {SHOOTING_ENEMY_TYPE, "a", "shooting enemy"},
    {SPREAD_ENEMY_TYPE, "a", "spread enemy"},
    {BOMB_ENEMY_TYPE, "a", "bomb enemy"},
    {SHIELD_ENEMY_TYPE, "a", "shield enemy"},
    {PINWHEEL_ENEMY_TYPE, "a", "pinwheel enemy"},
    {DRONE_ENEMY_TYPE, "a", "drone"},
    {FOLLOWER_ENEMY_TYPE, "a", "follower"},
    {BOMB_TYPE, "a", "bomb"},
    {BOMB_FLAME_TYPE, "a", "bomb flame"},
    {SHIELD_TYPE, "a", "shield"},
    {ENEMY_BULLET_TYPE, "an", "enemy shot"},
};
// For a hostile thing of any other type.
inline const HostileName SOME_HOSTILE = {"", "an", "enemy"};
