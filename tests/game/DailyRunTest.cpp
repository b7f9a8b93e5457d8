/*
 * Checks the run of the day in two parts: first the plain function that turns a UTC time and a
 * number of levels into a date, a level and a seed, then the challenge that plays that run. The
 * fixture puts a fixed clock in place before the challenge starts up, so no test here depends on
 * the real date. From there a run goes through the level manager, and its best ends in daily.sco,
 * which the tests read back as text.
 */
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "GameFixture.h"
#include "ViewObject.h"
#include "levels/DailyChallenge.h"
#include "levels/DailyRun.h"
#include "levels/HighScoreManager.h"
#include "levels/LevelManager.h"
#include "player/Tank.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayManager.h"

namespace {

const std::time_t DAY = 24 * 60 * 60;
// 2026-12-26 00:00:00 UTC.
const std::time_t BOXING_DAY = 1798243200;

// The three times are the first second of the date, its last (86399 seconds in) and the first of
// the next. The levels of the two dates are not compared, since with only six of them neighbouring
// days may share one; the seed has to differ.
TEST(DailyRun, OneRunForEveryMomentOfAUtcDayAndAnotherTheNextDay) {
    const DailyRun morning = dailyRunAt(BOXING_DAY, 6);
    const DailyRun night = dailyRunAt(BOXING_DAY + DAY - 1, 6);
    const DailyRun tomorrow = dailyRunAt(BOXING_DAY + DAY, 6);
    EXPECT_EQ(morning.date, "2026-12-26");
    EXPECT_EQ(night.date, morning.date);
    EXPECT_EQ(night.levelIndex, morning.levelIndex);
    EXPECT_EQ(night.seed, morning.seed);
    EXPECT_EQ(tomorrow.date, "2026-12-27");
    EXPECT_NE(tomorrow.seed, morning.seed);
}

TEST(DailyRun, AYearOfDaysMeetsEveryLevel) {
    std::set<int> levels;
    std::set<unsigned> seeds;
    for (int day = 0; day < 365; day++) {
        const DailyRun run = dailyRunAt(BOXING_DAY + day * DAY, 6);
        ASSERT_GE(run.levelIndex, 0);
        ASSERT_LT(run.levelIndex, 6);
        levels.insert(run.levelIndex);
        seeds.insert(run.seed);
    }
    // A set drops duplicates, so 365 seeds means that no two of the dates, 2026-12-26 to
    // 2027-12-25, share one.
    EXPECT_EQ(levels.size(), 6u);
    EXPECT_EQ(seeds.size(), 365u);
    EXPECT_EQ(dailyRunAt(BOXING_DAY, 1).levelIndex, 0);
}

// The game's six levels, each an empty stretch, and the date through the
// clock's seam.
class DailyChallengeTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        registerEmptyGameLevels();
        loadGameSprites();
        ASSERT_EQ(startScores(""), 0);
        ASSERT_EQ(ReplayManager::getInstance().startUp("", "", ""), 0);
        setDay(0);
        ASSERT_EQ(daily().startUp("daily.sco"), 0);
    }

    static DailyChallenge& daily() { return DailyChallenge::getInstance(); }
    static LevelManager& levels() { return LevelManager::getInstance(); }
    static void setDay(int day) {
        // An hour past midnight UTC, so setDay(1) stands for 2026-12-27 01:00. The day is captured
        // by value because the clock is called after this function has returned.
        daily().setClock([day] { return BOXING_DAY + day * DAY + 3600; });
    }
    static std::string fileText(const std::string& name) {
        std::ifstream file(name);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // The run of the day started and finished with its bonus alone.
    void finishToday() {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(daily().start(), 0);
        frame();
        ASSERT_TRUE(completeLevel());
    }
};

TEST_F(DailyChallengeTest, PlaysTheLevelOfTheDayOnItsSeedEvenWhenReplayed) {
    // A copy, so it still holds the first date's run when the clock has moved on at the end.
    const DailyRun today = daily().today();
    ASSERT_EQ(daily().start(), 0);
    frame();
    EXPECT_EQ(levels().getCurrentLevel(), today.levelIndex);
    EXPECT_EQ(levels().getCurrentSeed(), today.seed);
    EXPECT_TRUE(levels().isChallenge());
    ASSERT_TRUE(completeLevel());
    frameWithKey('r');
    EXPECT_EQ(levels().getCurrentLevel(), today.levelIndex);
    EXPECT_EQ(levels().getCurrentSeed(), today.seed);
    ASSERT_TRUE(completeLevel());
    // The run of the day is one level: next is the menu, which ends it.
    frameWithKey('n');
    EXPECT_EQ(levels().getCurrentLevel(), -1);
    EXPECT_FALSE(levels().isChallenge());
    // Started twice on one date, the same run; on another, another.
    ASSERT_EQ(daily().start(), 0);
    frame();
    EXPECT_EQ(levels().getCurrentSeed(), today.seed);
    setDay(1);
    frameWithKey('m');
    ASSERT_EQ(daily().start(), 0);
    frame();
    EXPECT_EQ(levels().getCurrentSeed(), daily().today().seed);
    EXPECT_NE(daily().today().seed, today.seed);
}

TEST_F(DailyChallengeTest, ItsBestOfTheDayIsKeptApartWithItsRun) {
    const DailyRun today = daily().today();
    finishToday();
    EXPECT_EQ(daily().getBestToday(), 1000);
    const std::string line = "2026-12-26 " + GAME_LEVEL_NAMES[today.levelIndex] + " " +
                             std::to_string(today.seed) + " 1000\n";
    EXPECT_EQ(fileText("daily.sco"), line);
    EXPECT_EQ(HighScoreManager::getInstance().getScore(today.levelIndex), 0)
        << "the level's own table is not the daily run's";
    // The run that made it, recorded to be watched or verified.
    frameWithKey('m');
    Replay run;
    std::string problem;
    ASSERT_EQ(readReplay(std::string(DAILY_RUN_NAME) + ".replay", &run, &problem), 0) << problem;
    ASSERT_EQ(run.levels.size(), 1u);
    EXPECT_EQ(run.levels[0].seed, today.seed);
    EXPECT_EQ(run.levels[0].levelName, GAME_LEVEL_NAMES[today.levelIndex]);
    EXPECT_EQ(run.levels[0].outcome.score, 1000);

    // Played again, the day's best is the one to beat, not the level's.
    ASSERT_EQ(daily().start(), 0);
    frame();
    EXPECT_EQ(counter("High Score:")->getValue(), 1000);

    // No better: nothing changes. Read again, the best stands for the day
    // only.
    finishToday();
    EXPECT_EQ(fileText("daily.sco"), line);
    ASSERT_EQ(daily().startUp("daily.sco"), 0);
    EXPECT_EQ(daily().getBestToday(), 1000);
    setDay(1);
    // The line in the file is dated 2026-12-26, so on the 27th it counts for nothing.
    EXPECT_EQ(daily().getBestToday(), 0);
}

TEST_F(DailyChallengeTest, AFileThatIsNoBestIsReplacedAtTheNextBest) {
    // Today's date and four fields, but a level name that is turned down. Its 99999 would beat the
    // 1000 scored below, so a best of 1000 shows the line was not taken.
    writeFile("daily.sco", "2026-12-26 nolevel 1 99999\n");
    EXPECT_EQ(daily().startUp("daily.sco"), 0);
    EXPECT_EQ(daily().getBestToday(), 0);
    EXPECT_TRUE(logged(
        "DailyChallenge::startUp(): 'daily.sco' holds no line 'date level seed score'; it is "
        "replaced at the next best"));
    finishToday();
    EXPECT_EQ(daily().getBestToday(), 1000);
    std::filesystem::create_directory("taken");
    // A directory in the file's place is an error, while the bad line above still gave 0.
    EXPECT_EQ(daily().startUp("taken"), -1);
}

}  // namespace
