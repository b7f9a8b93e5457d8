// The game's levels played out in-process on the real loaders and classes,
// at 80 x 24, with fixed seeds: by an idle tank, and by the scripted player.
// Set TARNWICK_VERBOSE to print the tables of the runs.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "GameData.h"
#include "ScriptedPlayer.h"
#include "Sprite.h"
#include "ViewObject.h"
#include "WorldManager.h"
#include "enemies/BombEnemy.h"
#include "levels/LevelManager.h"
#include "player/Tank.h"
#include "utility.h"
#include "vocabulary/CounterLabels.h"
#include "vocabulary/ObjectTypes.h"

namespace {

const int LEVEL_COUNT = 6;
const int HYPER_OFFSET = 3;  // each level's hyper version comes three places later
const int IDLE_SEEDS = 3;
const int PLAYED_SEEDS = 10;
// The level end reaches the tank after about 3300 frames on the longest level.
const int FRAME_LIMIT = 5000;

struct Outcome {
    bool finished;  // the level end reached the tank
    int lives;
    int points;
    int frames;  // until the level end or the last life
    int endDue;  // the frame the level end would reach the tank's start column
};

bool verbose() { return std::getenv("TARNWICK_VERBOSE") != nullptr; }

class LevelPlay : public GameData {
  protected:
    void SetUp() override {
        GameData::SetUp();
        registerGameLevels();
        startScores("");
    }

    // One play of the level as after a fresh start of the program with the
    // seed; with no player the tank stands idle. afterFrame looks at the
    // world after each frame.
    Outcome play(
        const std::string& level, unsigned seed, ScriptedPlayer* player,
        const std::function<void()>& afterFrame = [] {}) {
        LevelManager::getInstance().setSeedSource([seed] { return seed; });
        BombEnemy::globalBombRate = 240;
        EXPECT_EQ(LevelManager::getInstance().loadLevel(level), 0) << level;
        const std::vector<Object*> ends = objectsOfType(LEVEL_END_TYPE);
        const Tank* tank = getTank();
        const ViewObject* lives = counter(LIVES_COUNTER);
        if (ends.empty() || !tank || !lives) {
            ADD_FAILURE() << level << " lacks its level end, tank or lives";
            return {};
        }
        // Both stay until the next load; the level end stops when it has
        // turned into the banner.
        const Object* end = ends.front();
        // The level end moves a column every second frame.
        const int endDue = 2 * (end->getPosition().getX() - tank->getPosition().getX());
        auto over = [&] { return end->getXVelocity() == 0 || lives->getValue() == 0; };
        int frames = 0;
        while (frames < FRAME_LIMIT && !over()) {
            const int key = player ? player->chooseKey() : NO_KEY;
            if (key != NO_KEY) {
                pressKey(key);
            }
            frame();
            frames++;
            afterFrame();
        }
        return {end->getXVelocity() == 0, lives->getValue(), tank->getPoints(), frames, endDue};
    }
};

template <typename... Values>
std::string formatted(const char* format, Values... values) {
    char text[64];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

// The title and a column heading for each seed, in the cells' format.
std::string tableHeading(const char* title, int seeds, const char* cellFormat) {
    std::string heading = std::string(title) + formatted("\n%-13s", "level / seed");
    for (int seed = 1; seed <= seeds; seed++) {
        heading += formatted(cellFormat, seed);
    }
    return heading;
}

TEST_F(LevelPlay, AnIdleTankLosesEveryLevelBeforeItsEnd) {
    std::string table =
        tableHeading("Idle tank: the frame of its last life lost", IDLE_SEEDS, "%8d") +
        "   level end due\n";
    for (const std::string& level : GAME_LEVEL_NAMES) {
        table += formatted("%-13s", level.c_str());
        int endDue = 0;
        for (unsigned seed = 1; seed <= IDLE_SEEDS; seed++) {
            const Outcome idle = play(level, seed, nullptr);
            EXPECT_FALSE(idle.finished) << level << " seed " << seed;
            EXPECT_EQ(idle.lives, 0) << level << " seed " << seed;
            table += formatted("%8d", idle.frames);
            endDue = idle.endDue;
        }
        table += formatted("   about %d\n", endDue);
    }
    if (verbose()) {
        std::printf("%s", table.c_str());
    }
}

double mean(const std::vector<int>& values) {
    return std::accumulate(values.begin(), values.end(), 0.0) / values.size();
}

TEST_F(LevelPlay, TheScriptedPlayerFindsEachLevelHarderThanTheOneBefore) {
    std::vector<int> lives[LEVEL_COUNT];
    std::vector<int> points[LEVEL_COUNT];
    std::string table = tableHeading("Scripted player: lives left (points) per level and seed",
                                     PLAYED_SEEDS, " %-10d") +
                        "  mean\n";
    for (int level = 0; level < LEVEL_COUNT; level++) {
        table += formatted("%-13s", GAME_LEVEL_NAMES[level].c_str());
        for (unsigned seed = 1; seed <= PLAYED_SEEDS; seed++) {
            ScriptedPlayer player;
            const Outcome outcome = play(GAME_LEVEL_NAMES[level], seed, &player);
            lives[level].push_back(outcome.lives);
            points[level].push_back(outcome.points);
            table += formatted(" %d (%6d)", outcome.lives, outcome.points);
        }
        table += formatted("  %.1f (%.0f)\n", mean(lives[level]), mean(points[level]));
    }
    if (verbose()) {
        std::printf("%s", table.c_str());
    }

    const int comfortable =
        std::count_if(lives[0].begin(), lives[0].end(), [](int left) { return left >= 3; });
    EXPECT_GT(comfortable, PLAYED_SEEDS / 2) << table;
    for (int level = 0; level + 1 < HYPER_OFFSET; level++) {
        EXPECT_GT(mean(lives[level]), mean(lives[level + 1])) << GAME_LEVEL_NAMES[level] << "\n"
                                                              << table;
    }
    for (int level = 0; level < HYPER_OFFSET; level++) {
        EXPECT_GT(mean(lives[level]), mean(lives[level + HYPER_OFFSET]))
            << GAME_LEVEL_NAMES[level] << "\n"
            << table;
    }
}

// The cells of the screen the object's sprite draws on (transparent cells
// left out), wherever its frames do.
Box drawnArea(const Object* object) {
    const Sprite* sprite = object->getSprite();
    int top = sprite->getHeight();
    int bottom = -1;
    int left = sprite->getWidth();
    int right = -1;
    for (int index = 0; index < sprite->getFrameCount(); index++) {
        const std::string text = sprite->getFrame(index).getFrame();
        for (std::size_t at = 0; at < text.size(); at++) {
            if (text[at] != '$') {
                const int row = static_cast<int>(at) / sprite->getWidth();
                const int column = static_cast<int>(at) % sprite->getWidth();
                top = std::min(top, row);
                bottom = std::max(bottom, row);
                left = std::min(left, column);
                right = std::max(right, column);
            }
        }
    }
    const Position centre = object->getPosition();
    return Box(Position(centre.getX() - sprite->getWidth() / 2 + left,
                        centre.getY() - sprite->getHeight() / 2 + top),
               right - left + 1, bottom - top + 1);
}

// While the tutorial's pages show, nothing is drawn over its box but the
// scenery behind it: no enemy, enemy shot or explosion, and nothing of the
// tank's (its treads and shots included), whatever wall it is on. Played by
// the scripted player the pages move on as it happens to do their lessons.
TEST_F(LevelPlay, NothingCrossesTheTutorialWhileItShows) {
    const std::set<std::string> behind = {TUTORIAL_TYPE, BACKGROUND_TYPE, BACKGROUND_SKYLINE_TYPE};
    std::string table = tableHeading("Tutorial on level1: frames shown", IDLE_SEEDS, "%8d") + "\n";
    for (const bool idle : {true, false}) {
        table += formatted("%-13s", idle ? "idle tank" : "scripted");
        for (unsigned seed = 1; seed <= IDLE_SEEDS; seed++) {
            ScriptedPlayer player;
            int framesShown = 0;
            play("level1", seed, idle ? nullptr : &player, [&] {
                const std::vector<Object*> tutorials = objectsOfType(TUTORIAL_TYPE);
                if (tutorials.empty()) {
                    return;
                }
                framesShown++;
                const Box box = drawnArea(tutorials.front());
                for (const Object* object : WorldManager::getInstance().objectsOfClass<Object>()) {
                    if (object->getVisible() && object->getSprite() &&
                        behind.count(object->getType()) == 0) {
                        EXPECT_FALSE(boxIntersectsBox(drawnArea(object), box))
                            << "seed " << seed << " frame " << framesShown << ": '"
                            << object->getType() << "' (empty for an explosion) at "
                            << object->getPosition();
                    }
                }
            });
            table += formatted("%8d", framesShown);
            if (idle) {
                EXPECT_EQ(framesShown, 720) << "seed " << seed;
            } else {
                EXPECT_LT(framesShown, 720) << "seed " << seed;
            }
        }
        table += "\n";
    }
    if (verbose()) {
        std::printf("%s", table.c_str());
    }
}

}  // namespace
