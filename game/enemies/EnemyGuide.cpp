/*
 * Holds two fixed tables of player-facing text, one for enemy kinds and one for the things enemies
 * put into the world, plus a lookup by object type. Each table is a function-local static, built
 * on the first call and shared by every caller afterwards. The lookup walks the kinds table only,
 * so hazards are not found through it.
 */
#include "enemies/EnemyGuide.h"

#include "enemies/AbstractEnemy.h"
#include "enemies/BombEnemy.h"
#include "enemies/DroneEnemy.h"
#include "enemies/PinwheelEnemy.h"
#include "enemies/ShieldEnemy.h"
#include "vocabulary/ObjectTypes.h"
#include "vocabulary/SpriteLabels.h"

const std::vector<EnemyKindGuide>& enemyKindGuides() {
    // Entries are filled by position in the order of the struct's fields. The last two are both
    // strings, first the hint and then the legend line, so swapping them would still compile.
    // Points come from the class constants, so a changed value there shows up here too.
    static const std::vector<EnemyKindGuide> kinds = {
        {BASIC_ENEMY_TYPE,
         {BASIC_ENEMY_SPRITE},
         AbstractEnemy::DEFAULT_POINTS,
         "it only drifts across - one shot brings it down",
         "drifts across: one shot brings it down"},
        {SHOOTING_ENEMY_TYPE,
         {SHOOTING_ENEMY_SPRITE},
         AbstractEnemy::DEFAULT_POINTS,
         "it fires straight up and down - keep off its column",
         "fires up and down: keep off its column"},
        {SPREAD_ENEMY_TYPE,
         {SPREAD_ENEMY_SPRITE},
         AbstractEnemy::DEFAULT_POINTS,
         "it patrols, firing all eight ways at once - shoot it early",
         "fires all eight ways: shoot it early"},
        {BOMB_ENEMY_TYPE,
         {BOMB_ENEMY_CYAN_SPRITE, BOMB_ENEMY_RED_SPRITE},
         BombEnemy::POINTS,
         "armoured while cyan - shoot it while it is red, after a bomb",
         "shoot it while red, after each bomb"},
        {SHIELD_ENEMY_TYPE,
         {SHIELD_ENEMY_CYAN_SPRITE, SHIELD_ENEMY_RED_SPRITE},
         ShieldEnemy::POINTS,
         "shots stop at its shield - hit it from the other wall",
         "shield faces you: flip over, shoot it"},
        {PINWHEEL_ENEMY_TYPE,
         {PINWHEEL_ENEMY_CYAN_SPRITE, PINWHEEL_ENEMY_RED_SPRITE},
         PinwheelEnemy::POINTS,
         "armoured until it stops mid-screen and turns red - then shoot it",
         "shoot it once it stops and turns red"},
        {DRONE_ENEMY_TYPE,
         {DRONE_ENEMY_SPRITE},
         DroneEnemy::POINTS,
         "it runs along a wall once it meets one - shoot it or flip away",
         "runs along the walls: shoot it or flip"},
        {FOLLOWER_ENEMY_TYPE,
         {FOLLOWER_ENEMY_UP_SPRITE, FOLLOWER_ENEMY_DOWN_SPRITE},
         AbstractEnemy::DEFAULT_POINTS,
         "it sticks to your column - flip over and shoot it before it follows",
         "sticks to your column: flip, shoot it"},
    };
    return kinds;
}

const std::vector<HazardGuide>& hazardGuides() {
    static const std::vector<HazardGuide> hazards = {
        {BOMB_TYPE, BOMB_LEFT_SPRITE, 0, "hurts as it falls, then bursts in flame"},
        // The flame's second frame: its first is a lone spark.
        {BOMB_FLAME_TYPE, BOMB_FLAME_SPRITE, 1, "sweeps the middle rows: keep to a wall"},
        {SHIELD_TYPE, SHIELD_SPRITE, 0, "stops your shots; touching it hurts"},
        {ENEMY_BULLET_TYPE, ENEMY_BULLET_SPRITE, 0, "flies straight on to a wall: dodge it"},
    };
    return hazards;
}

// Compares the whole type string, so BOMB_TYPE, listed only among the hazards, gives null. A found
// pointer refers into the static table: it stays valid until the program ends, and the caller must
// not delete it.
const EnemyKindGuide* findEnemyKindGuide(const std::string& type) {
    for (const EnemyKindGuide& kind : enemyKindGuides()) {
        if (kind.type == type) {
            return &kind;
        }
    }
    return nullptr;
}
