// The help's legend of the enemies, drawn on a real terminal of 80 x 24 from
// the game's own pictures.

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Color.h"
#include "GameData.h"
#include "GraphicsManager.h"
#include "Position.h"
#include "Sprite.h"
#include "Terminal.h"
#include "WorldManager.h"
#include "common/HelperFunctions.h"
#include "enemies/BasicEnemy.h"
#include "enemies/BombEnemy.h"
#include "enemies/DroneEnemy.h"
#include "enemies/EnemyGuide.h"
#include "enemies/FollowerEnemy.h"
#include "enemies/PinwheelEnemy.h"
#include "enemies/ShieldEnemy.h"
#include "enemies/ShootingEnemy.h"
#include "enemies/SpreadEnemy.h"
#include "levels/LevelManager.h"
#include "utility.h"

namespace {

// The drawn rows of a sprite file's first frame, read from the file itself,
// and its colour: what the legend must show of it.
struct FilePicture {
    std::vector<std::string> rows;  // '$' for a transparent cell
    int color;
};

FilePicture firstFrameOf(const std::string& name, bool redCopy) {
    std::ifstream file(std::string(TARNWICK_SOURCE_DIR "/sprites/") + name + ".spr");
    std::string word;
    int frames = 0;
    int width = 0;
    int height = 0;
    std::string color;
    file >> word >> frames >> word >> width >> word >> height >> word >> color;
    std::getline(file, word);
    FilePicture picture{{}, redCopy ? RED : colorStringToNumber(color)};
    for (int row = 0; row < height && std::getline(file, word); row++) {
        if (word.find_first_not_of('$') != std::string::npos) {
            picture.rows.push_back(word);
        }
    }
    return picture;
}

// Whether the picture shows with its top left corner at the cell, cell for
// cell in its colour (its transparent cells aside).
bool showsAt(const FilePicture& picture, int x, int y) {
    for (std::size_t row = 0; row < picture.rows.size(); row++) {
        const std::string& cells = picture.rows[row];
        for (std::size_t column = 0; column < cells.size(); column++) {
            if (cells[column] == '$') {
                continue;
            }
            const Cell shown = screenCell(x + static_cast<int>(column), y + static_cast<int>(row));
            if (shown.character != cells[column] || shown.pair != picture.color) {
                return false;
            }
        }
    }
    return true;
}

// Every enemy kind, the sprite files of its pictures (the kinds of two
// colours show a red copy of the file's cyan picture beside it) and how to
// make one, to ask it what it is worth.
struct KindCase {
    const char* type;
    std::vector<std::pair<const char*, bool>> pictures;  // file, red copy
    std::function<AbstractEnemy*(const Position&)> make;
};

const KindCase KINDS[] = {
    {"Basic Enemy", {{"enemy_basic", false}}, [](const Position& p) { return new BasicEnemy(p); }},
    {"Shooting Enemy",
     {{"enemy_shoot", false}},
     [](const Position& p) { return new ShootingEnemy(p); }},
    {"Spread Enemy",
     {{"enemy_spread", false}},
     [](const Position& p) { return new SpreadEnemy(p); }},
    {"Bomb Enemy",
     {{"enemy_bomb", false}, {"enemy_bomb", true}},
     [](const Position& p) { return new BombEnemy(p); }},
    {"Shotgun Enemy",
     {{"enemy_shield", false}, {"enemy_shield", true}},
     [](const Position& p) { return new ShieldEnemy(p); }},
    {"Pinwheel Enemy",
     {{"enemy_pinwheel", false}, {"enemy_pinwheel", true}},
     [](const Position& p) { return new PinwheelEnemy(p); }},
    {"Drone Enemy",
     {{"enemy_drone", false}},
     [](const Position& p) { return new DroneEnemy(p, 1, 1); }},
    {"Follower Enemy",
     {{"enemy_follow_up", false}, {"enemy_follow_down", false}},
     [](const Position& p) { return new FollowerEnemy(p); }},
};

class Legend : public GameData {
  protected:
    void SetUp() override {
        GameData::SetUp();
        registerGameLevels();
        startScores("");
        terminal = std::make_unique<CursesTerminal>();
        ASSERT_EQ(LevelManager::getInstance().loadMenu(), 0);
    }
    void TearDown() override {
        terminal.reset();
        GameData::TearDown();
    }

    static void drawScreen() {
        WorldManager::getInstance().draw();
        GraphicsManager::getInstance().swapBuffers();
    }

    // The first screen row holding the text, or -1.
    static int rowWith(const std::string& text) {
        for (int row = 0; row < HEIGHT; row++) {
            if (screenRow(row).find(text) != std::string::npos) {
                return row;
            }
        }
        return -1;
    }

    std::unique_ptr<CursesTerminal> terminal;
};

TEST_F(Legend, SpaceTurnsTheHelpToTheLegendAndOn) {
    frameWithKey('?');
    drawScreen();
    EXPECT_GE(rowWith("HOW TO PLAY"), 0);
    EXPECT_GE(rowWith("[Space] the enemies"), 0);
    frameWithKey(' ');
    drawScreen();
    EXPECT_EQ(rowWith("HOW TO PLAY"), -1);
    // The whole page stands on the screen, from its title to its keys.
    EXPECT_GE(rowWith("ENEMIES, WHAT EACH IS WORTH AND HOW TO BEAT IT"), 0);
    EXPECT_GE(
        rowWith("[Space] holding keys, your keys   [t] enemy hints again   any other key: back"),
        0);
    frameWithKey(' ');
    drawScreen();
    EXPECT_GE(rowWith("HOLDING KEYS, FOCUS, YOUR OWN KEYS"), 0);
    EXPECT_GE(rowWith("[Space] the keys   any other key: back"), 0);
    frameWithKey(' ');
    drawScreen();
    EXPECT_GE(rowWith("HOW TO PLAY"), 0);
    frameWithKey('x');
    drawScreen();
    EXPECT_EQ(rowWith("HOW TO PLAY"), -1);
    EXPECT_EQ(countOfType("Menu"), 1);
}

TEST_F(Legend, EachKindShowsItsPicturesAsTheirFilesHaveThemAndWhatTheCodeAwards) {
    frameWithKey('?');
    frameWithKey(' ');
    drawScreen();
    for (const KindCase& kind : KINDS) {
        SCOPED_TRACE(kind.type);
        const EnemyKindGuide* guide = findEnemyKindGuide(kind.type);
        ASSERT_NE(guide, nullptr);
        const int nameRow = rowWith(titleOfHostile(kind.type) + " ");
        ASSERT_GE(nameRow, 0);
        const std::string row = screenRow(nameRow);
        const std::size_t nameColumn = row.find(titleOfHostile(kind.type) + " ");

        // The points as the enemy awards them, after the name.
        const AbstractEnemy* enemy = kind.make(Position(200, 10));
        const std::string points = " " + std::to_string(enemy->getPointValue()) + "  ";
        EXPECT_NE(row.find(points, nameColumn + titleOfHostile(kind.type).size()),
                  std::string::npos)
            << row;

        // Each picture left of the name, on rows that take in the name's.
        int searchFrom = 0;
        for (const auto& [file, redCopy] : kind.pictures) {
            const FilePicture picture = firstFrameOf(file, redCopy);
            ASSERT_FALSE(picture.rows.empty()) << file;
            const int height = static_cast<int>(picture.rows.size());
            bool found = false;
            for (int top = nameRow - height + 1; top <= nameRow && !found; top++) {
                for (int x = searchFrom; x < static_cast<int>(nameColumn) && !found; x++) {
                    if (showsAt(picture, x, top)) {
                        found = true;
                        searchFrom = x + 1;
                    }
                }
            }
            EXPECT_TRUE(found) << file << (redCopy ? " in red" : "") << " near row " << nameRow;
        }
    }
}

// The words of a colour, as the sprite files and the documents write them.
std::string colourName(int color) {
    const char* const names[] = {"black", "red",     "green", "yellow",
                                 "blue",  "magenta", "cyan",  "white"};
    return names[color];
}

std::vector<std::string> linesOf(const std::string& path) {
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The README's table and the man page's list say in words what the legend
// shows: each kind's name, its colours, its points and how to beat it, and
// what the bombs, flames, shields and shots do.
TEST_F(Legend, TheReadmeAndTheManPageSayWhatTheLegendShows) {
    const std::vector<std::string> readme = linesOf(TARNWICK_SOURCE_DIR "/README.md");
    const std::vector<std::string> manPage = linesOf(TARNWICK_SOURCE_DIR "/doc/tarnwick.6.in");
    auto readmeRow = [&](const std::string& name) {
        for (const std::string& line : readme) {
            if (line.rfind("| " + name + " |", 0) == 0) {
                return line;
            }
        }
        return std::string();
    };
    // The entry's heading line and the line of words after it.
    auto manEntry = [&](const std::string& name) {
        for (std::size_t index = 0; index + 1 < manPage.size(); index++) {
            if (manPage[index].rfind(".BR \"" + name + "\" ", 0) == 0) {
                return std::make_pair(manPage[index], manPage[index + 1]);
            }
        }
        return std::make_pair(std::string(), std::string());
    };
    auto colours = [&](const std::vector<std::string>& pictures) {
        std::string words;
        for (const std::string& label : pictures) {
            const std::string colour = colourName(sprite(label)->getColor());
            if (words.find(colour) == std::string::npos) {
                words += (words.empty() ? "" : ", then ") + colour;
            }
        }
        return words;
    };
    for (const EnemyKindGuide& kind : enemyKindGuides()) {
        SCOPED_TRACE(titleOfHostile(kind.type));
        const std::string points = std::to_string(kind.points);
        EXPECT_EQ(readmeRow(titleOfHostile(kind.type)), "| " + titleOfHostile(kind.type) + " | " +
                                                            colours(kind.pictures) + " | " +
                                                            points + " | " + kind.howToBeat + " |");
        const auto [heading, words] = manEntry(titleOfHostile(kind.type));
        EXPECT_EQ(heading, ".BR \"" + titleOfHostile(kind.type) + "\" \" (" +
                               colours(kind.pictures) + ", " + points + " points)\"");
        EXPECT_EQ(words, kind.howToBeat);
    }
    for (const HazardGuide& hazard : hazardGuides()) {
        SCOPED_TRACE(titleOfHostile(hazard.type));
        const std::string colour = colours({hazard.picture});
        EXPECT_EQ(
            readmeRow(titleOfHostile(hazard.type)),
            "| " + titleOfHostile(hazard.type) + " | " + colour + " | " + hazard.whatItDoes + " |");
        const auto [heading, words] = manEntry(titleOfHostile(hazard.type));
        EXPECT_EQ(heading, ".BR \"" + titleOfHostile(hazard.type) + "\" \" (" + colour + ")\"");
        EXPECT_EQ(words, hazard.whatItDoes);
    }
}

}  // namespace
