// The game's own pictures and levels, read through the real loaders.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "GameData.h"
#include "ObjectList.h"
#include "Sprite.h"
#include "WorldManager.h"
#include "enemies/AbstractEnemy.h"
#include "levels/HighScoreManager.h"
#include "levels/LevelManager.h"
#include "player/Tank.h"
#include "program/FileChecker.h"
#include "screens/GameOver.h"
#include "screens/LevelEnd.h"
#include "screens/SplashScreen.h"
#include "utility.h"
#include "vocabulary/ObjectTypes.h"

namespace {

// The rows a centred sprite covers when its object stands on the row.
std::pair<int, int> rowsCovered(const Sprite* sprite, int row) {
    const int top = row - sprite->getHeight() / 2;
    return {top, top + sprite->getHeight() - 1};
}

TEST_F(GameData, EveryCatalogueFileLoadsSilentlyWithFullRows) {
    EXPECT_EQ(logMessages(), std::vector<std::string>());
    for (const GameSprite& picture : GAME_SPRITES) {
        const std::string label = picture.label;
        const Sprite* loaded = sprite(label);
        if (!loaded) {
            continue;
        }
        for (int index = 0; index < loaded->getFrameCount(); index++) {
            // A short row would shift every later row of the picture.
            EXPECT_EQ(loaded->getFrame(index).getFrame().size(),
                      static_cast<std::size_t>(loaded->getWidth() * loaded->getHeight()))
                << label << " frame " << index;
        }
    }
}

// What the game ships is what its manual pages call good: the checker has
// nothing to say of any of it.
TEST_F(GameData, EveryShippedLevelAndSpritePassesTheCheck) {
    std::vector<std::string> files;
    for (const char* directory : {"levels", "sprites"}) {
        for (const auto& entry : std::filesystem::directory_iterator(
                 std::string(TARNWICK_SOURCE_DIR) + "/" + directory)) {
            const std::string extension = entry.path().extension().string();
            if (extension == ".lvl" || extension == ".spr") {
                files.push_back(entry.path().string());
            }
        }
    }
    EXPECT_GE(files.size(), 6u + 34u);
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(FileChecker(out).check(files), 0);
    EXPECT_EQ(std::ftell(out), 0L) << "the checker wrote something";
    std::fclose(out);
}

TEST_F(GameData, FramesTheCodeCountsOn) {
    struct Expectation {
        const char* label;
        int minimumFrames;
        int maximumFrames;
    };
    const Expectation expectations[] = {
        {"tank_up_spr", 3, 3},
        {"tank_down_spr", 3, 3},
        {"tank_treads_spr", 2, 99},
        {"explosion_spr", 3, 3},
        {"bomb_flame_spr", 8, 99},
        {"bomb_left_spr", 2, 99},
        {"bomb_right_spr", 2, 99},
        {"enemy_shield_cyan_spr", 3, 99},
        {"enemy_pinwheel_cyan_spr", 2, 2},
        {"splash_spr", 2, 99},
        {"tutorial_spr", 4, 4},
        {"wall_spr", 1, 1},
    };
    for (const Expectation& expected : expectations) {
        if (const Sprite* loaded = sprite(expected.label)) {
            EXPECT_GE(loaded->getFrameCount(), expected.minimumFrames) << expected.label;
            EXPECT_LE(loaded->getFrameCount(), expected.maximumFrames) << expected.label;
        }
    }
}

// The banner and the game-over picture offer their keys on their last row
// but one, drawn by the game from the keys in force: the pictures leave it
// blank between their borders, wide enough for the keys.
TEST_F(GameData, ThePicturesThatOfferKeysLeaveTheirRowBlank) {
    const std::pair<std::string, std::string> pictures[] = {
        {"level_complete_text_spr", LevelEnd::keysLine()},
        {"game_over_spr", GameOver::keysLine()},
    };
    for (const auto& [label, keys] : pictures) {
        const Sprite* picture = sprite(label);
        ASSERT_NE(picture, nullptr);
        const int width = picture->getWidth();
        const std::string& text = picture->getFrame(0).getFrame();
        const std::string row =
            text.substr(static_cast<std::size_t>(width) * (picture->getHeight() - 2), width);
        EXPECT_EQ(row.substr(1, width - 2), std::string(width - 2, ' ')) << label;
        EXPECT_LE(keys.size() + 2, static_cast<std::size_t>(width - 2)) << label;
    }
}

TEST_F(GameData, TwoColouredEnemiesAreCyanWithARedCopy) {
    for (const char* kind : {"bomb", "pinwheel", "shield"}) {
        const std::string base = std::string("enemy_") + kind;
        const Sprite* cyan = sprite(base + "_cyan_spr");
        const Sprite* red = sprite(base + "_red_spr");
        if (cyan && red) {
            EXPECT_EQ(cyan->getColor(), colorStringToNumber("cyan")) << kind;
            EXPECT_EQ(red->getColor(), colorStringToNumber("red")) << kind;
        }
    }
}

TEST_F(GameData, SizesThatFitTheScreen) {
    const Sprite* menu = sprite("menu_object_spr");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getWidth(), 40);
    // Drawn from row 1, above the line of keys on row 15 and the level lines
    // from row 16.
    EXPECT_LE(menu->getHeight(), 14);

    const Sprite* bar = sprite("progress_bar_spr");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getHeight(), 1);
    // Centred on column 27, from column 2 to 51: the icon's whole path.
    EXPECT_EQ(27 - bar->getWidth() / 2, 2);
    EXPECT_EQ(27 - bar->getWidth() / 2 + bar->getWidth() - 1, 51);

    EXPECT_EQ(sprite("background_skyline_spr")->getWidth(), WIDTH);
    const Sprite* wall = sprite("wall_spr");
    EXPECT_EQ(wall->getHeight(), 1);
    // Centred on the middle column, it spans a 300-column terminal.
    EXPECT_GE(wall->getWidth() / 2, 150);
    EXPECT_GE(wall->getWidth() - wall->getWidth() / 2, 150);
    for (const char* picture :
         {"splash_spr", "game_over_spr", "level_complete_text_spr", "tutorial_spr"}) {
        EXPECT_LE(sprite(picture)->getWidth(), WIDTH) << picture;
        EXPECT_LE(sprite(picture)->getHeight(), HEIGHT) << picture;
    }
}

// Whether the label names something that hurts the tank or a shot.
bool isActorOrShot(const std::string& label) {
    return label.rfind("enemy_", 0) == 0 || label.rfind("bomb_", 0) == 0 || label == "shield_spr" ||
           label == "player_bullet_spr";
}

// The runs of three or more drawn characters in the frame's rows.
std::vector<std::string> shapesOf(const Sprite* sprite, int index) {
    const std::string text = sprite->getFrame(index).getFrame();
    std::vector<std::string> shapes;
    for (int row = 0; row < sprite->getHeight(); row++) {
        std::string run;
        for (int column = 0; column <= sprite->getWidth(); column++) {
            const std::size_t at = static_cast<std::size_t>(row * sprite->getWidth() + column);
            const char cell = column < sprite->getWidth() ? text[at] : ' ';
            if (cell != ' ' && cell != '$') {
                run += cell;
            } else {
                if (run.size() >= 3) {
                    shapes.push_back(run);
                }
                run.clear();
            }
        }
    }
    return shapes;
}

// A first-time player must not take the scenery for something to shoot or
// to dodge: no colour, face or shot of an enemy is drawn behind the play.
TEST_F(GameData, SceneryBorrowsNoColourShapeOrShotOfTheEnemies) {
    std::set<int> actorColours;
    std::set<std::string> actorShapes;
    std::set<char> shotCharacters;
    for (const GameSprite& picture : GAME_SPRITES) {
        const std::string label = picture.label;
        const Sprite* actor = sprite(label);
        if (!actor || !isActorOrShot(label)) {
            continue;
        }
        actorColours.insert(actor->getColor());
        for (int index = 0; index < actor->getFrameCount(); index++) {
            const std::vector<std::string> shapes = shapesOf(actor, index);
            actorShapes.insert(shapes.begin(), shapes.end());
            if (actor->getWidth() == 1 && actor->getHeight() == 1) {
                shotCharacters.insert(actor->getFrame(index).getFrame()[0]);
            }
        }
    }
    ASSERT_FALSE(actorShapes.empty());
    ASSERT_FALSE(shotCharacters.empty());
    for (const GameSprite& picture : GAME_SPRITES) {
        const std::string label = picture.label;
        const Sprite* scenery = sprite(label);
        if (!scenery || label.rfind("background_", 0) != 0) {
            continue;
        }
        EXPECT_EQ(actorColours.count(scenery->getColor()), 0u) << label;
        for (int index = 0; index < scenery->getFrameCount(); index++) {
            const std::string text = scenery->getFrame(index).getFrame();
            for (char shot : shotCharacters) {
                EXPECT_EQ(text.find(shot), std::string::npos)
                    << label << " frame " << index << " draws '" << shot << "'";
            }
            for (int row = 0; row < scenery->getHeight(); row++) {
                const std::string line =
                    text.substr(row * scenery->getWidth(), scenery->getWidth());
                for (const std::string& shape : actorShapes) {
                    EXPECT_EQ(line.find(shape), std::string::npos)
                        << label << " frame " << index << " draws '" << shape << "'";
                }
            }
        }
    }
}

TEST_F(GameData, TheMarkerReachesTheTankAndTheFlameSparesAResting) {
    const Sprite* tank = sprite("tank_up_spr");
    const Sprite* marker = sprite("level_end_spr");
    const Sprite* flame = sprite("bomb_flame_spr");
    ASSERT_TRUE(tank && marker && flame);
    const int middle = HEIGHT / 2;
    const auto floorTank = rowsCovered(tank, HEIGHT - 5);
    const auto ceilingTank = rowsCovered(sprite("tank_down_spr"), 3);
    const auto markerRows = rowsCovered(marker, middle);
    EXPECT_LE(markerRows.first, ceilingTank.second);
    EXPECT_GE(markerRows.second, floorTank.first);
    const auto flameRows = rowsCovered(flame, middle);
    EXPECT_GT(flameRows.first, ceilingTank.second);
    EXPECT_LT(flameRows.second, floorTank.first);
}

// Plays the loaded level with its enemies cleared away, so that only its
// length counts, until its end has reached the tank: where the progress icon
// then stands (-1 when the level end never came).
int iconColumnWhenTheLevelEnds() {
    const ObjectList all = WorldManager::getInstance().getAllObjects();
    for (int index = 0; index < all.getCount(); index++) {
        if (isEnemy(all.getObject(index))) {
            WorldManager::getInstance().markForDelete(all.getObject(index));
        }
    }
    const ObjectList before = WorldManager::getInstance().getAllObjects();
    Object* icon = nullptr;
    Object* end = nullptr;
    for (int index = 0; index < before.getCount(); index++) {
        Object* object = before.getObject(index);
        if (object->getType() == PROGRESS_BAR_ICON_TYPE) {
            icon = object;
        } else if (object->getType() == LEVEL_END_TYPE) {
            end = object;
        }
    }
    if (!icon || !end) {
        return -1;
    }
    for (int step = 1; step <= 10000; step++) {
        WorldManager::getInstance().update();
        // The marker stands still once it has turned into the banner.
        if (end->getXVelocity() == 0) {
            return icon->getPosition().getX();
        }
    }
    return -1;
}

// The icon reaches the end of its bar, column 51, in the step the level
// ends, or a column short of it.
const int BAR_END = 51;

class GameLevels : public GameData, public ::testing::WithParamInterface<std::string> {};

TEST_P(GameLevels, LoadsSilentlyKeepsEnemiesBetweenTheWallsAndLastsItsBar) {
    registerGameLevels();
    startScores("");
    const std::size_t before = logMessages().size();
    ASSERT_EQ(LevelManager::getInstance().loadLevel(GetParam()), 0);
    const std::vector<std::string> messages = logMessages();
    EXPECT_EQ(std::vector<std::string>(messages.begin() + before, messages.end()),
              std::vector<std::string>());

    int enemies = 0;
    for (Object* object : WorldManager::getInstance().objectsOfClass<Object>()) {
        if (!isEnemy(object)) {
            continue;
        }
        enemies++;
        // A follower's row only chooses its side of the screen.
        if (object->getType() != "Follower Enemy") {
            EXPECT_GT(object->getPosition().getY(), 2) << object->getType();
            EXPECT_LT(object->getPosition().getY(), HEIGHT - 4) << object->getType();
        }
    }
    EXPECT_GT(enemies, 0);
    EXPECT_GE(iconColumnWhenTheLevelEnds(), BAR_END - 1) << GetParam();
}

TEST_F(GameData, AMadeUpLevelOfAnyLengthLastsItsBarToo) {
    startScores("");
    for (const int columns : {40, 700}) {
        SCOPED_TRACE(columns);
        // Beside the game's levels, not among them.
        writeFile("made-up.lvl", "sof\nstart\n" + std::string(columns, ' ') + "e|\nend\neof\n");
        LevelManager::getInstance().startUp();
        LevelManager::getInstance().addLevel("made-up", "made-up.lvl");
        ASSERT_EQ(LevelManager::getInstance().loadLevel(0), 0);
        EXPECT_GE(iconColumnWhenTheLevelEnds(), BAR_END - 1);
    }
}

// The rows a box covers.
std::pair<int, int> rowsOf(const Box& box) {
    const int top = box.getCorner().getY();
    return {top, top + box.getVertical() - 1};
}

bool rowsMeet(std::pair<int, int> a, std::pair<int, int> b) {
    return a.first <= b.second && b.first <= a.second;
}

// A flip is always a way out: an enemy that runs along the rows of the tank
// on the floor never comes close to one that runs along the rows of the tank
// on the ceiling. (A flip takes 32 steps, in which enemies drift 16 columns.)
// Followers are left out: they choose their wall by following the tank.
TEST_P(GameLevels, AFlipAlwaysLeadsOutOfTheWay) {
    const int clearance = 24;  // columns
    registerGameLevels();
    startScores("");
    ASSERT_EQ(LevelManager::getInstance().loadLevel(GetParam()), 0);
    const Tank* tank = getTank();
    ASSERT_NE(tank, nullptr);
    int topWall = HEIGHT;
    for (Object* wall : objectsOfType(WALL_TYPE)) {
        topWall = std::min(topWall, wall->getPosition().getY());
    }
    // The treads stop the flipped tank on the row below the top wall.
    const auto floorRows = rowsOf(tank->getWorldBox());
    const int height = tank->getBox().getVertical();
    const std::pair<int, int> ceilingRows{topWall + 1 - height / 2,
                                          topWall + 1 - height / 2 + height - 1};

    std::vector<Object*> alongFloor;
    std::vector<Object*> alongCeiling;
    const ObjectList all = WorldManager::getInstance().getAllObjects();
    for (int index = 0; index < all.getCount(); index++) {
        auto* enemy = dynamic_cast<AbstractEnemy*>(all.getObject(index));
        if (!enemy || enemy->getType() == FOLLOWER_ENEMY_TYPE) {
            continue;
        }
        enemy->spawn();  // the sprite and box it shows on the screen
        const auto rows = rowsOf(enemy->getWorldBox());
        if (rowsMeet(rows, floorRows)) {
            alongFloor.push_back(enemy);
        }
        if (rowsMeet(rows, ceilingRows)) {
            alongCeiling.push_back(enemy);
        }
    }
    for (const Object* low : alongFloor) {
        for (const Object* high : alongCeiling) {
            EXPECT_GE(std::abs(low->getPosition().getX() - high->getPosition().getX()), clearance)
                << low->getType() << " at " << low->getPosition() << ", " << high->getType()
                << " at " << high->getPosition();
        }
    }
}

TEST_F(GameData, LevelsUseEveryKindAndTheFirstTeaches) {
    registerGameLevels();
    startScores("");
    LevelManager& levels = LevelManager::getInstance();
    std::set<std::string> kinds;
    for (int index = 0; index < levels.getLevelCount(); index++) {
        ASSERT_EQ(levels.loadLevel(index), 0);
        for (const Object* object : WorldManager::getInstance().objectsOfClass<Object>()) {
            kinds.insert(object->getType());
        }
        if (index == 0) {
            EXPECT_EQ(countOfType("Tutorial"), 1);
        }
    }
    for (const char* kind : {"Basic Enemy", "Shooting Enemy", "Spread Enemy", "Bomb Enemy",
                             "Shotgun Enemy", "Pinwheel Enemy", "Follower Enemy", "Tutorial"}) {
        EXPECT_EQ(kinds.count(kind), 1u) << kind;
    }
}

// Where the frame loop may wait for keys instead of waking every frame: the
// menu can change only when a key comes; the splash and a level cannot wait.
TEST_F(GameData, TheMenuIsStillTheSplashAndALevelAreNot) {
    registerGameLevels();
    startScores("");
    WorldManager& world = WorldManager::getInstance();
    new SplashScreen();
    frame();
    EXPECT_FALSE(world.isStill());
    ASSERT_EQ(LevelManager::getInstance().loadMenu(), 0);
    frame(3);
    EXPECT_TRUE(world.isStill());
    ASSERT_EQ(LevelManager::getInstance().loadLevel(0), 0);
    frame();
    EXPECT_FALSE(world.isStill());
}

INSTANTIATE_TEST_SUITE_P(AllLevels, GameLevels, ::testing::ValuesIn(GAME_LEVEL_NAMES),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
