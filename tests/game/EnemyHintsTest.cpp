#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "ObjectList.h"
#include "WorldManager.h"
#include "common/HelperFunctions.h"
#include "common/MessageLine.h"
#include "enemies/EnemyGuide.h"
#include "levels/LevelManager.h"
#include "screens/HintMemory.h"
#include "vocabulary/ObjectTypes.h"

namespace {

const int HINT_STEPS = 4 * 30;
const char* const HINT_FILE = "hints.txt";

// The line a kind is announced with.
std::string hintOf(const std::string& type) {
    return titleOfHostile(type) + ": " + findEnemyKindGuide(type)->hint;
}

class EnemyHintsTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        loadGameSprites();
        registerGameLevels();
        ASSERT_EQ(startScores(""), 0);
    }

    // Plays the first level from its start for the frames; the lines the
    // message line showed (but what hit the tank), each when it came up.
    // The enemies of the type seen on the screen are counted in arrived.
    std::vector<std::string> hintsShown(int frames, const std::string& type = "",
                                        std::set<const Object*>* arrived = nullptr) {
        EXPECT_EQ(LevelManager::getInstance().loadLevel(0), 0);
        std::vector<std::string> shown;
        std::string last;
        for (int count = 0; count < frames; count++) {
            frame();
            const std::string line = MessageLine::shown();
            if (line != last && !line.empty() && line.rfind("Hit by", 0) != 0) {
                shown.push_back(line);
            }
            last = line;
            for (const Object* object : objectsOfType(type)) {
                if (arrived && object->getVisible()) {
                    arrived->insert(object);
                }
            }
        }
        return shown;
    }

    static std::string fileText(const std::string& name) {
        std::ifstream file(name);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
};

// Each kind, two of it coming one after the other, the second once the
// first one's line has gone: the first says its line, the second nothing.
// The pinwheel's drones come in pairs, and say theirs.
TEST_F(EnemyHintsTest, TheFirstOfEachKindInALevelSaysItsLineOnce) {
    struct Case {
        char character;
        std::vector<std::string> kinds;  // announced, in order
    };
    const Case cases[] = {
        {'e', {BASIC_ENEMY_TYPE}},    {'s', {SHOOTING_ENEMY_TYPE}},
        {'p', {SPREAD_ENEMY_TYPE}},   {'b', {BOMB_ENEMY_TYPE}},
        {'d', {SHIELD_ENEMY_TYPE}},   {'x', {PINWHEEL_ENEMY_TYPE, DRONE_ENEMY_TYPE}},
        {'f', {FOLLOWER_ENEMY_TYPE}},
    };
    for (const Case& tried : cases) {
        SCOPED_TRACE(std::string(1, tried.character));
        const std::string row = std::string(1, tried.character) + std::string(100, ' ') +
                                std::string(1, tried.character) + "|";
        writeLevel("level1", "sof\nstart\n" + row + "\nend\neof\n");
        HintMemory::getInstance().shutDown();
        std::vector<std::string> expected;
        for (const std::string& kind : tried.kinds) {
            expected.push_back(hintOf(kind));
        }
        // The second comes 200 steps after the first, and a hint stands 120.
        std::set<const Object*> arrived;
        EXPECT_EQ(hintsShown(400, tried.kinds.back(), &arrived), expected);
        EXPECT_GE(arrived.size(), 2u);
    }
}

// The memory between levels, kept in its file: a kind met in three levels is
// said no more; the help's key brings every hint back.
TEST_F(EnemyHintsTest, AKindMetInThreeLevelsIsNotAnnouncedUntilTheHintsAreAskedForAgain) {
    ASSERT_EQ(HintMemory::getInstance().startUp(HINT_FILE), 0);
    writeLevel("level1", "sof\nstart\ne|\nend\neof\n");
    const std::vector<std::string> basic = {hintOf(BASIC_ENEMY_TYPE)};
    for (int level = 1; level <= 3; level++) {
        EXPECT_EQ(hintsShown(60), basic) << "level " << level;
        EXPECT_EQ(fileText(HINT_FILE), "Basic Enemy:" + std::to_string(level) + "\n");
    }
    EXPECT_EQ(hintsShown(60), std::vector<std::string>{});
    EXPECT_EQ(fileText(HINT_FILE), "Basic Enemy:3\n");

    // A later run reads what was met.
    ASSERT_EQ(HintMemory::getInstance().startUp(HINT_FILE), 0);
    EXPECT_EQ(hintsShown(60), std::vector<std::string>{});

    // On the menu: the help, its enemies' page, and its key.
    ASSERT_EQ(LevelManager::getInstance().loadMenu(), 0);
    for (int key : {'?', ' ', 't', 'x'}) {
        frameWithKey(key);
    }
    EXPECT_EQ(fileText(HINT_FILE), "");
    EXPECT_EQ(hintsShown(60), basic);
}

// What the file may hold: a line of a kind's type and the levels it came in.
TEST_F(EnemyHintsTest, TheFileIsReadLineByLineAndAnythingElseIsSkipped) {
    struct Case {
        const char* text;
        bool basicAnnounced;
        bool logged;  // a line was skipped
    };
    const Case cases[] = {
        {"Basic Enemy:3\n", false, false},
        {"Basic Enemy:2\n", true, false},
        {"Basic Enemy:999\n", false, false},  // more than three is three
        {"Basic Enemy:3", false, false},      // no line feed at the end
        {"Basic Enemy:\n", true, true},
        {"Basic Enemy:-3\n", true, true},
        {"Basic Enemy:1000\n", true, true},  // beyond any count it writes
        {"Basic Enemy 3\n", true, true},
        {"Basic enemy:3\n", true, true},  // the name, not the type
        {"Bogus Enemy:3\nBasic Enemy:3\n", false, true},
        {"", true, false},
    };
    int number = 0;
    for (const Case& tried : cases) {
        SCOPED_TRACE(tried.text);
        // A file of its own, so that its log line is no repeat of the last.
        const std::string file = "hints" + std::to_string(++number) + ".txt";
        writeFile(file, tried.text);
        const int before = static_cast<int>(logMessages().size());
        EXPECT_EQ(HintMemory::getInstance().startUp(file), 0);
        EXPECT_EQ(HintMemory::getInstance().isAnnounced(BASIC_ENEMY_TYPE), tried.basicAnnounced);
        EXPECT_EQ(static_cast<int>(logMessages().size()) > before, tried.logged);
    }
}

// A file that cannot be read leaves the hints on for the run, and writes
// nothing over it; a missing one is a first run.
TEST_F(EnemyHintsTest, AnUnreadableFileIsLeftAlone) {
    std::filesystem::create_directory(HINT_FILE);
    EXPECT_EQ(HintMemory::getInstance().startUp(HINT_FILE), -1);
    EXPECT_TRUE(HintMemory::getInstance().isAnnounced(BASIC_ENEMY_TYPE));
    HintMemory::getInstance().met(BASIC_ENEMY_TYPE);
    EXPECT_TRUE(std::filesystem::is_directory(HINT_FILE));

    EXPECT_EQ(HintMemory::getInstance().startUp("missing.txt"), 0);
    EXPECT_FALSE(std::filesystem::exists("missing.txt")) << "made by the first kind met";
    HintMemory::getInstance().met(BASIC_ENEMY_TYPE);
    EXPECT_EQ(fileText("missing.txt"), "Basic Enemy:1\n");
}

}  // namespace
