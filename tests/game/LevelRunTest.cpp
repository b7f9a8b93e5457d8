// How the level manager starts a level's run: on a fresh seed it reports,
// from a file it fingerprints, and again as a replay on a recorded seed.

#include <cstdlib>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "ObjectList.h"
#include "Sha256.h"
#include "WorldManager.h"
#include "levels/LevelManager.h"
#include "levels/LevelRunObserver.h"
#include "vocabulary/ObjectTypes.h"

namespace {

// The same text is written to disk and hashed by the tests, so an expected fingerprint is the
// SHA-256 of exactly these bytes.
const char* const LEVEL = "sof\nstart\ne s b|\nend\neof\n";

// What the observer was told, in order.
class RunJournal : public LevelRunObserver {
  public:
    // Taking a draw moves the generator on by one, so the seed is set again before returning.
    // Without that the level would be built from the second draw onwards, and a replay on the same
    // seed, which reports no start and loses no draw here, would come out different.
    void levelStarting(const LevelStart& start) override {
        starts.push_back(start);
        // The draw the level's first object would make.
        firstDraws.push_back(random());
        srandom(start.seed);
        events.push_back("start " + start.name);
    }
    void worldLeaving() override { events.push_back("leaving"); }

    std::vector<LevelStart> starts;
    std::vector<long> firstDraws;
    std::vector<std::string> events;
};

class LevelRun : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        loadGameSprites();
        registerGameLevels();
        startScores("");
        writeLevel("level1", LEVEL);
        levels().setRunObserver(&journal);
    }

    // The level manager is a singleton that outlives the fixture, so its pointer to the journal is
    // cleared before the journal is destroyed with the test object.
    void TearDown() override {
        levels().setRunObserver(nullptr);
        GameFixture::TearDown();
    }

    static LevelManager& levels() { return LevelManager::getInstance(); }

    RunJournal journal;
};

TEST_F(LevelRun, EachLevelStartsOnAFreshSeedThatItReports) {
    std::vector<unsigned> seeds = {11, 22};
    // Each call takes one seed off the front of the list. There are two seeds for the two loads
    // below; a further load would call front() on an empty vector.
    levels().setSeedSource([&seeds] {
        const unsigned seed = seeds.front();
        seeds.erase(seeds.begin());
        return seed;
    });
    ASSERT_EQ(levels().loadLevel(0), 0);
    ASSERT_EQ(levels().loadLevel(0), 0);
    ASSERT_EQ(journal.starts.size(), 2u);
    for (std::size_t run = 0; run < 2; run++) {
        const LevelStart& start = journal.starts[run];
        EXPECT_EQ(start.seed, run == 0 ? 11u : 22u);
        // Seeding with the reported number and drawing once must give the value the journal drew
        // at the start. A seed that was reported but not applied would fail here.
        srandom(start.seed);
        EXPECT_EQ(journal.firstDraws[run], random()) << "random() was seeded with the seed";
        EXPECT_EQ(start.index, 0);
        EXPECT_EQ(start.name, "level1");
        EXPECT_EQ(start.fileFingerprint, sha256Hex(LEVEL));
    }
    // The old world is reported as leaving before the new start, on the first load too.
    EXPECT_EQ(journal.events,
              (std::vector<std::string>{"leaving", "start level1", "leaving", "start level1"}));
    EXPECT_FALSE(levels().isReplaying());
    EXPECT_EQ(countOfType(PAUSE_CONTROL_TYPE), 1);
}

// The clock's seeds differ from one start to the next.
TEST_F(LevelRun, TheClockGivesEveryStartASeedOfItsOwn) {
    // A null source makes the manager fall back on the clock. The loads follow each other at once,
    // so the seeds must differ even between starts very close in time.
    levels().setSeedSource(nullptr);
    for (int run = 0; run < 3; run++) {
        ASSERT_EQ(levels().loadLevel(0), 0);
    }
    ASSERT_EQ(journal.starts.size(), 3u);
    EXPECT_NE(journal.starts[0].seed, journal.starts[1].seed);
    EXPECT_NE(journal.starts[1].seed, journal.starts[2].seed);
}

// Every object's type and place, in world order, but for the player's pause
// and the enemy hints, which a replay has not.
std::string levelAsBuilt() {
    // The text form lets two builds be compared with one string comparison, and a mismatch shows
    // which object moved. Order counts: the same objects in another order give another string.
    std::string state;
    const ObjectList all = WorldManager::getInstance().getAllObjects();
    for (int index = 0; index < all.getCount(); index++) {
        const Object* object = all.getObject(index);
        if (object->getType() != PAUSE_CONTROL_TYPE && object->getType() != ENEMY_HINTS_TYPE) {
            state += object->getType() + " " + std::to_string(object->getPosition().getX()) + " " +
                     std::to_string(object->getPosition().getY()) + "\n";
        }
    }
    return state;
}

TEST_F(LevelRun, AReplayIsBuiltOnItsSeedWithoutThePlayersPauseAndReportsNoStart) {
    ASSERT_EQ(levels().loadLevel(0), 0);
    const std::string played = levelAsBuilt();
    ASSERT_EQ(levels().loadMenu(), 0);
    // Leaves the generator in a state unrelated to the recorded seed, so the match below can come
    // only from the replay seeding it again.
    srandom(99);

    ASSERT_EQ(levels().replayLevel(0, journal.starts[0].seed, sha256Hex(LEVEL), TankStart()), 0);
    EXPECT_EQ(levelAsBuilt(), played) << "the scenery drawn as when it was played";
    EXPECT_TRUE(levels().isReplaying());
    pressKey('p');
    EXPECT_FALSE(WorldManager::getInstance().isPaused()) << "the player's pause is no replay's";
    EXPECT_EQ(countOfType(PAUSE_OVERLAY_TYPE), 0);
    EXPECT_EQ(countOfType(ENEMY_HINTS_TYPE), 0);
    // The one start is still that of the played level. The journal is told that the old world is
    // leaving, but no start follows it.
    EXPECT_EQ(journal.starts.size(), 1u);
    EXPECT_EQ(journal.events.back(), "leaving");

    ASSERT_EQ(levels().loadMenu(), 0);
    EXPECT_FALSE(levels().isReplaying());
}

TEST_F(LevelRun, AReplayOfAChangedOrUnknownLevelChangesNothing) {
    ASSERT_EQ(levels().loadMenu(), 0);
    struct Refusal {
        int index;
        std::string fileFingerprint;
        const char* message;
    };
    // The refusals come from different checks: the fingerprint, the index, and opening the file.
    // The fixture writes level1 alone, so level2 fails to open and its fingerprint does not
    // matter.
    const Refusal refusals[] = {
        // The level's SHA-256 with its first digit changed.
        {0,
         [] {
             std::string changed = sha256Hex(LEVEL);
             // Swapping in '1' for a '0', and '0' for anything else, gives a different digit
             // whatever the hash begins with.
             changed[0] = changed[0] == '0' ? '1' : '0';
             return changed;
         }(),
         "LevelManager::replayLevel(): Level 'level1' has changed since the replay was recorded"},
        {6, sha256Hex(LEVEL),
         "LevelManager::replayLevel(): Level index [6] is out of range [0, 6]"},
        {1, sha256Hex(""),
         "LevelManager::loadLevel(): Unable to open level 'level2': cannot be read: No such file "
         "or directory"},
    };
    for (const Refusal& refusal : refusals) {
        EXPECT_EQ(levels().replayLevel(refusal.index, 5, refusal.fileFingerprint, TankStart()), -1);
        EXPECT_TRUE(logged(refusal.message)) << refusal.message;
        // The menu loaded before the loop must still stand, which shows that a refusal comes
        // before the world is cleared.
        EXPECT_EQ(countOfType(MENU_TYPE), 1) << refusal.message;
        EXPECT_FALSE(levels().isReplaying());
    }
}

}  // namespace
