// The golden replays: one run of each level by the scripted player, kept in
// tests/data/replays, played back through the real classes on the game's own
// data. Each must end on its recorded step with its recorded score, lives and
// world; a change to the rules that changes a run fails here, and the
// replays are then recorded again (see the README) with the change's reason.
// The demo shipped with the game is held to the same.

#include <filesystem>
#include <string>

#include "GameData.h"
#include "GameManager.h"
#include "WorldManager.h"
#include "levels/HighScoreManager.h"
#include "levels/LevelManager.h"
#include "player/Tank.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayManager.h"

namespace {

class GoldenReplays : public GameData {
  protected:
    void SetUp() override {
        GameData::SetUp();
        registerGameLevels();
        startScores("");
        ASSERT_EQ(ReplayManager::getInstance().startUp("", "", ""), 0);
    }

    static Replay read(const std::string& file) {
        Replay replay;
        std::string problem;
        EXPECT_EQ(readReplay(file, &replay, &problem), 0) << file << ": " << problem;
        return replay;
    }

    // Frames of the loop, until the replay's last picture stands.
    static const ReplayPlayer& playToTheEnd(const Replay& replay) {
        ReplayManager& replays = ReplayManager::getInstance();
        replays.playFromCommandLine(replay);
        const ReplayPlayer& player = *replays.getPlayer();
        for (int frame = 0; frame < 10000 && !player.isHolding() && !player.isOver(); frame++) {
            GameManager::getInstance().runFrame();
        }
        return player;
    }
};

TEST_F(GoldenReplays, EachLevelEndsAsItWasRecorded) {
    for (const std::string& level : GAME_LEVEL_NAMES) {
        const Replay replay = read(TARNWICK_SOURCE_DIR "/tests/data/replays/" + level + ".replay");
        ASSERT_EQ(replay.levels.size(), 1u) << level;
        const LevelOutcome& recorded = replay.levels[0].outcome;
        const ReplayPlayer& player = playToTheEnd(replay);
        ASSERT_TRUE(player.isHolding()) << level << ": " << player.getProblem();
        ASSERT_EQ(player.getOutcomes().size(), 1u) << level;
        const LevelOutcome& played = player.getOutcomes()[0];
        EXPECT_EQ(played.steps, recorded.steps) << level;
        EXPECT_EQ(played.score, recorded.score) << level;
        EXPECT_EQ(played.lives, recorded.lives) << level;
        EXPECT_EQ(played.world, recorded.world) << level << ": everything drawn stands elsewhere";
        EXPECT_EQ(WorldManager::getInstance().getStepCount(), recorded.steps) << level;
        EXPECT_GT(recorded.steps, 2000) << level << ": a whole level";
    }
}

TEST_F(GoldenReplays, TheShippedDemoPlaysToItsEndAndChangesNothing) {
    const Replay demo = read(TARNWICK_SOURCE_DIR "/levels/demo.replay");
    ASSERT_FALSE(demo.levels.empty());
    std::string problem;
    EXPECT_EQ(ReplayPlayer::check(demo, WorldManager::getInstance().getBoundary(), &problem), 0)
        << problem;
    const ReplayPlayer& player = playToTheEnd(demo);
    ASSERT_TRUE(player.isHolding()) << player.getProblem();
    EXPECT_TRUE(player.hasEndedAsRecorded());
    EXPECT_EQ(HighScoreManager::getInstance().getScore(1), 0);
    EXPECT_EQ(std::filesystem::file_size("scores.sco"), 0u);
    EXPECT_FALSE(std::filesystem::exists("level2.replay"));
}

}  // namespace
