#pragma once

#include <string>
#include <vector>

// What the player is told of one enemy kind, written here once: the legend of
// the help draws from it, the message line gives its hint when the kind first
// comes, and the README and the man page say the same in words. Its name is
// the vocabulary's (titleOfHostile).
struct EnemyKindGuide {
    std::string type;  // the object type its objects carry
    // The sprites the legend shows side by side, each by its first frame: the
    // kinds of two colours show their armour (cyan) and then red.
    std::vector<std::string> pictures;
    int points;             // what shooting one down earns: the class's own value
    std::string hint;       // the message when it first comes, after the name
    std::string howToBeat;  // the legend's line
};

// What the enemies put into the world, and what it does to the tank.
struct HazardGuide {
    std::string type;
    std::string picture;  // the sprite the legend shows
    int frame;            // the frame of it the legend shows
    std::string whatItDoes;
};

// The eight kinds, in the order the levels bring them.
const std::vector<EnemyKindGuide>& enemyKindGuides();
// The bombs, flames, shields and enemy shots.
const std::vector<HazardGuide>& hazardGuides();
// The guide of the kind whose objects carry the type, or null.
const EnemyKindGuide* findEnemyKindGuide(const std::string& type);
