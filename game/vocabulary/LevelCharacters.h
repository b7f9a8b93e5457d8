#pragma once

// What the characters of a level file's segment rows stand for.
enum class LevelPiece {
    BASIC_ENEMY,
    SHOOTING_ENEMY,
    SPREAD_ENEMY,
    BOMB_ENEMY,
    SHIELD_ENEMY,
    PINWHEEL_ENEMY,
    FOLLOWER_ENEMY,
    TUTORIAL,
};

struct LevelCharacter {
    char character;
    LevelPiece piece;
};

// Every character that places something. A space places nothing and the bar
// ends the row; anything else is an unknown character.
inline constexpr LevelCharacter LEVEL_CHARACTERS[] = {
    {'e', LevelPiece::BASIC_ENEMY},    {'s', LevelPiece::SHOOTING_ENEMY},
    {'p', LevelPiece::SPREAD_ENEMY},   {'b', LevelPiece::BOMB_ENEMY},
    {'d', LevelPiece::SHIELD_ENEMY},   {'x', LevelPiece::PINWHEEL_ENEMY},
    {'f', LevelPiece::FOLLOWER_ENEMY}, {'t', LevelPiece::TUTORIAL},
};
inline constexpr char EMPTY_CELL = ' ';
inline constexpr char ROW_END = '|';
