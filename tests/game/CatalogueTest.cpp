/*
 * Loads the game's pictures from small sprite files written for each test and checks which labels
 * come out, in what colour and emphasis, and what is reported when a file is absent or broken. The
 * fixture walks GAME_SPRITES once to give each file name a width and a colour, writeSprite() turns
 * the two into a file, and the tests compare loaded sprites with the same maps. Files have to be
 * in place before loadResources() runs. It returns the pictures the game cannot do without; the
 * others cost a line in Notices.
 */
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Color.h"
#include "GameFixture.h"
#include "ResourceManager.h"
#include "Sprite.h"
#include "Terminal.h"
#include "common/Notices.h"
#include "program/SpriteCatalogue.h"

namespace {

// Indexed by colour number minus 2, so the order must match the numbers getColor() returns, from 2
// for green to 7 for white. SetUp() deals out exactly these six.
const char* const COLOURS[] = {"green", "yellow", "blue", "magenta", "cyan", "white"};

// The label has to decide this, because a red variant is loaded from a file that itself names
// another colour.
bool isRedVariant(const std::string& label) { return label.find("_red_spr") != std::string::npos; }

// Writes every catalogue file into sprites/, each with its own width (so a
// sprite tells which file it came from) and a colour other than red.
class Catalogue : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        for (const GameSprite& row : GAME_SPRITES) {
            if (widths.count(row.file) == 0) {
                // Taken before the insert, so the first file has index 0, width 1 and colour 2.
                // The seventh, index 6, gets width 7 but colour 2 again: only the width tells all
                // files apart.
                const int index = static_cast<int>(widths.size());
                widths[row.file] = index + 1;
                colours[row.file] = index % 6 + 2;
                files.push_back(row.file);
            }
        }
    }

    // The name must be one SetUp() has seen, as at() throws for others. The third file, with width
    // 3 and colour 4, gets "color blue" and the single row "ooo".
    void writeSprite(const std::string& file) {
        const int width = widths.at(file);
        writeFile(spritePath(file), "frames 1\nwidth " + std::to_string(width) +
                                        "\nheight 1\ncolor " + COLOURS[colours.at(file) - 2] +
                                        "\n" + std::string(width, 'o') + "\nend\n");
    }

    // A test that sets dataDirectory must do so before it writes, or the files land where
    // loadResources() does not look.
    std::string spritePath(const std::string& file) const {
        return (dataDirectory.empty() ? "" : dataDirectory + "/") + "sprites/" + file + ".spr";
    }

    // Keeps the log's order and drops messages of other origin. The prefix "read" lets through
    // those of the file reader, such as readFrame().
    std::vector<std::string> resourceMessages() const {
        std::vector<std::string> found;
        for (const std::string& message : logMessages()) {
            if (message.find("ResourceManager::") == 0 || message.find("read") == 0) {
                found.push_back(message);
            }
        }
        return found;
    }

    std::map<std::string, int> widths;
    std::map<std::string, int> colours;  // colour numbers, as the files name them
    std::vector<std::string> files;
    std::string dataDirectory;  // empty: the working directory
};

TEST_F(Catalogue, LoadsEveryLabelFromItsFileWithRedVariants) {
    for (const std::string& file : files) {
        writeSprite(file);
    }
    ASSERT_EQ(files.size(), 34u);
    EXPECT_TRUE(loadResources(dataDirectory).empty());
    EXPECT_EQ(resourceMessages(), std::vector<std::string>{});
    EXPECT_TRUE(Notices::getInstance().getLines().empty());

    const ResourceManager& resources = ResourceManager::getInstance();
    std::set<const Sprite*> distinct;
    for (const GameSprite& row : GAME_SPRITES) {
        SCOPED_TRACE(row.label);
        const Sprite* sprite = resources.getSprite(row.label);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getLabel(), row.label);
        EXPECT_EQ(sprite->getWidth(), widths.at(row.file));
        EXPECT_EQ(sprite->getColor(), isRedVariant(row.label) ? RED : colours.at(row.file));
        distinct.insert(sprite);
    }
    // There are 34 files but 37 sprites, so a red variant has to be an object of its own;
    // recolouring a shared one would lower this count.
    EXPECT_EQ(distinct.size(), 37u) << "the two colours of a pair are separate sprites";
}

// Without colours the city is drawn dim, so that what hurts or can be shot,
// bold, stands out from it; with colours every picture keeps its bold.
TEST_F(Catalogue, WithoutColourTheSceneryIsDimAndEverythingElseBold) {
    for (const std::string& file : files) {
        writeSprite(file);
    }
    // Inside this loop the flag hides the fixture's map of the same name. The terminal is made
    // before the sprites are loaded and ends with its pass, so the pass without one sees none.
    for (const bool colours : {false, true}) {
        SCOPED_TRACE(colours ? "colours" : "no colours");
        std::unique_ptr<CursesTerminal> terminal;
        if (colours) {
            terminal = std::make_unique<CursesTerminal>();
        }
        ASSERT_TRUE(loadResources(dataDirectory).empty());
        for (const GameSprite& row : GAME_SPRITES) {
            // A search that may start no later than position 0 can only match at the front, which
            // makes this a prefix test.
            const bool scenery = std::string(row.label).rfind("background_", 0) == 0;
            const Sprite* sprite = ResourceManager::getInstance().getSprite(row.label);
            ASSERT_NE(sprite, nullptr);
            EXPECT_EQ(sprite->getEmphasis(), scenery && !colours ? Emphasis::DIM : Emphasis::BOLD)
                << row.label;
        }
        // Unloaded so that the second pass examines sprites loaded under its own terminal, not
        // those left from the first.
        for (const GameSprite& row : GAME_SPRITES) {
            ResourceManager::getInstance().unloadSprite(row.label);
        }
    }
}

// Here the data lies elsewhere, as when the game is installed.
TEST_F(Catalogue, MissingOrFaultyFileLeavesItsLabelsOutAndLoadingGoesOn) {
    dataDirectory = "share/tarnwick";
    for (const std::string& file : files) {
        if (file == "enemy_pinwheel") {
            continue;
        }
        // The header promises one column but the row has two, so the file can be read and fails
        // only at its fifth line.
        if (file == "tank_up") {
            writeFile(spritePath("tank_up"), "frames 1\nwidth 1\nheight 1\ncolor green\nxx\nend\n");
            continue;
        }
        writeSprite(file);
    }
    const std::vector<MissingPicture> missing = loadResources(dataDirectory);
    ASSERT_EQ(missing.size(), 1u) << "the tank is needed, the pinwheel is not";
    EXPECT_EQ(missing[0].file, "sprites/tank_up.spr");
    EXPECT_EQ(missing[0].reason,
              "line 5: row 1 of the frame is 2 characters long, more than the width of 1");
    // The pinwheel alone causes this line: a needed file such as tank_up is returned to the caller
    // without a notice.
    EXPECT_EQ(Notices::getInstance().getLines(),
              std::vector<std::string>{"Some pictures could not be loaded: see tarnwick.log"});
    const std::vector<std::string> messages = resourceMessages();
    const std::vector<std::string> expected = {
        "readFrame(): Error on line [5] - Expected width of [1] but got [2]",
        "readFrame(): Line was 'xx'",
        "ResourceManager::loadSprite(): Problem with frame [0] from file "
        "'share/tarnwick/sprites/tank_up.spr'",
        // Twice, for both colours: the second time counted as a repeat.
        "ResourceManager::loadSprite(): unable to load file "
        "'share/tarnwick/sprites/enemy_pinwheel.spr': cannot be read: No such file or directory",
        "ResourceManager::getSprite: Unable to find sprite 'enemy_pinwheel_red_spr'"};
    EXPECT_EQ(messages, expected);

    const ResourceManager& resources = ResourceManager::getInstance();
    for (const GameSprite& row : GAME_SPRITES) {
        SCOPED_TRACE(row.label);
        const std::string file = row.file;
        const Sprite* sprite = resources.getSprite(row.label);
        if (file == "enemy_pinwheel" || file == "tank_up") {
            EXPECT_EQ(sprite, nullptr);
        } else {
            ASSERT_NE(sprite, nullptr);
            EXPECT_EQ(sprite->getColor(), isRedVariant(row.label) ? RED : colours.at(file));
        }
    }
}

// The files the game cannot be played without stop the start, each with the
// loader's reason; any other only costs a notice on the menu.
TEST_F(Catalogue, EachBrokenFileIsNeededToPlayOrOnlyNoticed) {
    // These 11 names are expected in the returned list; the remaining 23 files may fail and the
    // game still starts.
    const std::set<std::string> needed = {
        "tank_up", "tank_treads",  "tank_down",          "player_bullet",
        "wall",    "enemy_bullet", "menu_object",        "game_over",
        "splash",  "level_end",    "level_complete_text"};
    // All files are rewritten each round, since the round before left one of them empty. Sprites
    // and notices are cleared too, so that a round judges its own load only.
    for (const std::string& broken : files) {
        SCOPED_TRACE(broken);
        ResourceManager::getInstance().shutDown();
        Notices::getInstance().clear();
        for (const std::string& file : files) {
            writeSprite(file);
        }
        // An empty file can be opened, so the reason names the first line and what was expected
        // there instead of a failure to read.
        writeFile(spritePath(broken), "");
        const std::vector<MissingPicture> missing = loadResources(dataDirectory);
        if (needed.count(broken)) {
            ASSERT_EQ(missing.size(), 1u);
            EXPECT_EQ(missing[0].file, "sprites/" + broken + ".spr");
            EXPECT_EQ(missing[0].reason, "line 1: expected 'frames' and its value, found ''");
            EXPECT_TRUE(Notices::getInstance().getLines().empty());
        } else {
            EXPECT_TRUE(missing.empty());
            EXPECT_EQ(
                Notices::getInstance().getLines(),
                std::vector<std::string>{"Some pictures could not be loaded: see tarnwick.log"});
        }
    }
}

}  // namespace
