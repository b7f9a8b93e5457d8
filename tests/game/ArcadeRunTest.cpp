// The arcade run: the six levels in order as one run, through the real menu,
// banner, game-over picture, recorder, tables and player.
#include <string>
#include <vector>

#include "EventKeyboard.h"
#include "GameFixture.h"
#include "ViewObject.h"
#include "levels/HighScoreManager.h"
#include "levels/LevelManager.h"
#include "player/Tank.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayManager.h"
#include "replay/ReplayPlayer.h"
#include "replay/TableManager.h"
#include "screens/GameOver.h"
#include "screens/LevelEnd.h"

namespace {

// A level in which the tank, firing straight up all the while, shoots a row
// of basic enemies as they pass over it, and is hit once by the one that
// drives along the floor.
std::string fightingLevel() {
    std::string shotAt;
    for (int enemy = 0; enemy < 25; enemy++) {
        shotAt += "e   ";
    }
    std::string rows = "sof\nstart\n";
    // The file's rows start at world row 4; the tank stands on row 19.
    for (int row = 4; row < 19; row++) {
        rows += (row == 8 ? shotAt : "") + "|\n";
    }
    return rows + "e|\nend\neof\n";
}

class ArcadeRun : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        registerEmptyGameLevels();
        writeLevel("level1", fightingLevel());
        loadGameSprites();
        ASSERT_EQ(startScores(""), 0);
        ASSERT_EQ(ReplayManager::getInstance().startUp("", "", "run.replay"), 0);
        ASSERT_EQ(startTables(), 0);
        ASSERT_EQ(levels().loadMenu(), 0);
        loopFrame();
    }

    static LevelManager& levels() { return LevelManager::getInstance(); }

    // Plays the level in play until its banner stands, firing straight up
    // every eighth frame; whether it came.
    bool playToTheBanner() {
        for (int frame = 0; frame < 3000; frame++) {
            if (isLevelComplete()) {
                return true;
            }
            loopFrame(frame % 8 == 0 ? EventKeyboard::ARROW_UP : NO_KEY);
        }
        return false;
    }

    static ScoreTable arcadeTable() { return TableManager::getInstance().getTable("arcade"); }

    // The recorded run of the arcade table's best entry.
    static Replay bestArcadeRun() {
        Replay run;
        std::string problem;
        const ScoreTable table = arcadeTable();
        EXPECT_FALSE(table.isEmpty());
        if (!table.isEmpty()) {
            EXPECT_EQ(TableManager::getInstance().readRun("arcade", table.getEntries().front(),
                                                          &run, &problem),
                      0)
                << problem;
        }
        return run;
    }

    // Plays the replay until its last picture stands; the player.
    const ReplayPlayer* playBack(const Replay& run) {
        ReplayManager& replays = ReplayManager::getInstance();
        replays.playFromCommandLine(run);
        for (int frame = 0; frame < 20000 && !replays.getPlayer()->isHolding(); frame++) {
            loopFrame();
        }
        return replays.getPlayer();
    }
};

TEST_F(ArcadeRun, LivesAndScoreCarryOverACompletedLevelUntilTheRunIsLeft) {
    loopFrame('7');
    ASSERT_EQ(levels().getCurrentLevel(), 0);
    ASSERT_TRUE(levels().isArcadeRun());
    ASSERT_TRUE(playToTheBanner());
    const int lives = getTank()->getLives();
    const int points = getTank()->getPoints();
    ASSERT_EQ(lives, 4) << "hit once";
    ASSERT_GT(points, 0);
    // A level of the run is played once: the banner offers no replay.
    EXPECT_EQ(LevelEnd::keysLine().find("replay"), std::string::npos) << LevelEnd::keysLine();
    loopFrame('r');
    EXPECT_TRUE(isLevelComplete());
    loopFrame('n');
    EXPECT_EQ(levels().getCurrentLevel(), 1);
    EXPECT_TRUE(levels().isArcadeRun());
    ASSERT_NE(getTank(), nullptr);
    EXPECT_EQ(getTank()->getLives(), lives);
    EXPECT_EQ(getTank()->getPoints(), points);
    EXPECT_EQ(livesShown(), lives);
    EXPECT_EQ(scoreShown(), points);
    // Neither level's own table nor high score counts the run's levels.
    EXPECT_TRUE(TableManager::getInstance().getTable("level1").isEmpty());
    EXPECT_EQ(HighScoreManager::getInstance().getScore(0), 0);
    EXPECT_TRUE(arcadeTable().isEmpty()) << "the run goes on";

    // Left for the menu, the run ends and is entered as it stood.
    loopFrame('m');
    EXPECT_FALSE(levels().isArcadeRun());
    ASSERT_EQ(arcadeTable().getEntries().size(), 1u);
    EXPECT_EQ(arcadeTable().getEntries()[0].score, points);
    EXPECT_EQ(arcadeTable().getEntries()[0].lives, lives);
    // A level played on its own starts fresh.
    loopFrame('2');
    EXPECT_FALSE(levels().isArcadeRun());
    EXPECT_EQ(getTank()->getLives(), 5);
    EXPECT_EQ(getTank()->getPoints(), 0);
}

TEST_F(ArcadeRun, GameOverEndsTheRunAndEntersItsTableOnceWithTheRunsTotal) {
    loopFrame('7');
    ASSERT_TRUE(playToTheBanner());
    const int carried = getTank()->getPoints();
    loopFrame('n');
    getTank()->addPoints(30000);
    loseLastLife();
    loopFrame();
    const int total = carried + 30000 - 10000;
    ASSERT_EQ(arcadeTable().getEntries().size(), 1u);
    EXPECT_EQ(arcadeTable().getEntries()[0].score, total);
    EXPECT_EQ(arcadeTable().getEntries()[0].lives, 0);
    EXPECT_TRUE(TableManager::getInstance().getTable("level2").isEmpty());
    EXPECT_EQ(HighScoreManager::getInstance().getScore(1), 0);
    EXPECT_EQ(TableManager::getInstance().getNews(), "New entry #1 in the arcade top ten");
    EXPECT_EQ(counter("High Score:")->getValue(), total);
    // The run is over: its picture's replay key begins a new one.
    EXPECT_NE(GameOver::keysLine().find("new arcade run"), std::string::npos);
    loopFrame('r');
    EXPECT_EQ(levels().getCurrentLevel(), 0);
    EXPECT_TRUE(levels().isArcadeRun());
    EXPECT_EQ(getTank()->getLives(), 5);
    EXPECT_EQ(getTank()->getPoints(), 0);
    EXPECT_EQ(counter("High Score:")->getValue(), total) << "the run's best, not the level's";
    // The lost run was entered once; the new one, left with no points, not at all.
    loopFrame('m');
    ASSERT_EQ(arcadeTable().getEntries().size(), 1u);
    EXPECT_EQ(arcadeTable().getEntries()[0].score, total);
}

TEST_F(ArcadeRun, TheTableAndTheReplayHoldTheWholeRunWhichPlaysAsRecorded) {
    loopFrame('7');
    std::vector<TankStart> starts;
    for (int level = 0; level < 6; level++) {
        ASSERT_EQ(levels().getCurrentLevel(), level);
        starts.push_back(levels().getTankStart());
        ASSERT_TRUE(playToTheBanner()) << "level " << level;
        if (level < 5) {
            loopFrame('n');
        }
    }
    const int total = getTank()->getPoints();
    const int lives = getTank()->getLives();
    EXPECT_EQ(total, starts[1].points + 5 * 1000);
    EXPECT_EQ(starts[5].lives, 4);
    // The last banner ends the run: its "next" leads to the menu.
    loopFrame('n');
    EXPECT_EQ(levels().getCurrentLevel(), -1);
    ASSERT_EQ(arcadeTable().getEntries().size(), 1u);
    EXPECT_EQ(arcadeTable().getEntries()[0].score, total);
    EXPECT_EQ(arcadeTable().getEntries()[0].lives, lives);

    // The table's run and the record are the same six levels, in order, each
    // with the start it was played from (the record goes on to the key that
    // left the last banner).
    const Replay run = bestArcadeRun();
    Replay record;
    std::string problem;
    ASSERT_EQ(readReplay("run.replay", &record, &problem), 0) << problem;
    ASSERT_EQ(run.levels.size(), 6u);
    ASSERT_EQ(record.levels.size(), 6u);
    for (std::size_t level = 0; level < 6; level++) {
        EXPECT_EQ(run.levels[level].levelName, GAME_LEVEL_NAMES[level]);
        EXPECT_EQ(run.levels[level].tankStart, starts[level]) << level;
        EXPECT_EQ(record.levels[level].tankStart, starts[level]) << level;
        EXPECT_EQ(record.levels[level].seed, run.levels[level].seed) << level;
        EXPECT_EQ(record.levels[level].outcome.score, run.levels[level].outcome.score) << level;
    }
    EXPECT_TRUE(run.levels[0].tankStart.isFresh());
    EXPECT_EQ(run.levels[1].tankStart, (TankStart{4, starts[1].points}));
    EXPECT_EQ(formatReplay(run).rfind("tarnwick-replay 3\n", 0), 0u);

    // Played back, every level ends as recorded; from a fresh tank the second
    // would not.
    ASSERT_EQ(ReplayManager::getInstance().startUp("", "", ""), 0);
    const ReplayPlayer* player = playBack(run);
    ASSERT_TRUE(player->isHolding());
    EXPECT_TRUE(player->hasEndedAsRecorded());
    EXPECT_EQ(player->getOutcomes().size(), 6u);
    Replay fresh = run;
    fresh.levels[1].tankStart = TankStart();
    player = playBack(fresh);
    EXPECT_FALSE(player->hasEndedAsRecorded());
    EXPECT_GE(player->getFirstDifference(), 0);
}

}  // namespace
