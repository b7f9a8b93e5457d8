// Replays through the real classes: what is recorded plays back step for
// step, the best run of a level is kept and watched, the menu's demo comes
// after 30 seconds without a key, and no replay changes a score or a file.

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "EventKeyboard.h"
#include "FakeClock.h"
#include "FileSizeLimit.h"
#include "GameFixture.h"
#include "GameManager.h"
#include "GraphicsManager.h"
#include "InputManager.h"
#include "LogManager.h"
#include "ObjectList.h"
#include "Sprite.h"
#include "Terminal.h"
#include "ViewObject.h"
#include "WorldManager.h"
#include "common/MessageLine.h"
#include "common/Notices.h"
#include "enemies/BombEnemy.h"
#include "enemies/EnemyGuide.h"
#include "levels/HighScoreManager.h"
#include "levels/LevelManager.h"
#include "levels/LevelReader.h"
#include "player/Tank.h"
#include "replay/BestRuns.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayLabel.h"
#include "replay/ReplayManager.h"
#include "replay/TableManager.h"
#include "screens/HintMemory.h"
#include "screens/LevelEnd.h"
#include "vocabulary/ObjectTypes.h"

namespace {

// Every kind of enemy and the tutorial, bombs whose shared rate outlives the
// level, and a second level that is all bombs.
const char* const LEVEL1 = "sof\nstart\nt e s p b d x f|\n  b   b|\nend\neof\n";
const char* const LEVEL2 = "sof\nstart\nb  b  b|\nend\neof\n";
// The level end only: finished by an idle tank, with 1000 points.
const char* const SHORT_LEVEL = "sof\neof\n";
const char* const SCORES = "level1:0\r\nlevel2:0\r\n";
const int NONE = -1;

// The level's state after each of its steps.
using Trace = std::vector<std::string>;

const int PLAY_KEYS[] = {'a',
                         'd',
                         ' ',
                         'w',
                         's',
                         EventKeyboard::ARROW_LEFT,
                         EventKeyboard::ARROW_RIGHT,
                         EventKeyboard::ARROW_UP};

class Replays : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        loadGameSprites();
        registerGameLevels();
        writeLevel("level1", LEVEL1);
        writeLevel("level2", LEVEL2);
        ASSERT_EQ(startScores(SCORES), 0);
        ASSERT_EQ(startTables(), 0);
    }

    void TearDown() override {
        terminal.reset();
        GameFixture::TearDown();
    }

    // Keys typed on a real terminal from now on: what steers a playback.
    void useTerminal() { terminal = std::make_unique<CursesTerminal>(); }

    // The frame in which the key typed on the terminal is read.
    void typedFrame(char key) {
        terminal->type(std::string(1, key));
        loopFrame();
    }

    static ReplayManager& replays() { return ReplayManager::getInstance(); }
    static WorldManager& world() { return WorldManager::getInstance(); }

    // A frame; when the level stepped, its state goes into the trace.
    void tracedFrame(Trace* trace, int key = NONE) {
        const int before = world().getStepCount();
        loopFrame(key);
        if (world().getStepCount() != before && trace) {
            trace->push_back(levelState());
        }
    }

    // Plays the level for the frames with keys drawn from the seed: about
    // one frame in four, a pause now and then with keys pressed under it.
    void playScripted(unsigned scriptSeed, int frames, Trace* trace) {
        std::mt19937 draws(scriptSeed);
        int pausedUntil = -1;
        for (int frame = 0; frame < frames; frame++) {
            int key = NONE;
            if (frame == pausedUntil) {
                key = 'p';
            } else if (draws() % 150 == 0 && pausedUntil < frame) {
                key = 'p';
                pausedUntil = frame + 5 + static_cast<int>(draws() % 40);
            } else if (draws() % 4 == 0) {
                key = PLAY_KEYS[draws() % std::size(PLAY_KEYS)];
            }
            tracedFrame(trace, key);
        }
    }

    // Plays the replay from its start until its last picture stands; one
    // trace per level.
    std::vector<Trace> playBack(const Replay& replay) {
        replays().playFromCommandLine(replay);
        const ReplayPlayer* player = replays().getPlayer();
        std::vector<Trace> traces(replay.levels.size());
        for (int frame = 0; frame < 20000 && !player->isHolding(); frame++) {
            const int before = world().getStepCount();
            loopFrame();
            // The level ended in this frame's input, and the next one took its first step.
            const std::size_t level = player->getOutcomes().size();
            if (world().getStepCount() != before && level < traces.size()) {
                traces[level].push_back(levelState());
            }
        }
        EXPECT_TRUE(player->isHolding());
        return traces;
    }

    Replay readRecord(const std::string& file) {
        Replay replay;
        std::string problem;
        EXPECT_EQ(readReplay(file, &replay, &problem), 0) << problem;
        return replay;
    }

    std::string fileText(const std::string& name) const {
        std::ifstream file(name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    // Every file of the working directory but the log, with what it holds.
    std::map<std::string, std::string> files() const {
        std::map<std::string, std::string> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(".")) {
            if (entry.is_regular_file() && entry.path().filename() != LOG_FILE_NAME) {
                found[entry.path().string()] = fileText(entry.path().string());
            }
        }
        return found;
    }

    const ReplayLabel* label() const {
        const std::vector<Object*> labels = objectsOfType(REPLAY_LABEL_TYPE);
        return labels.empty() ? nullptr : static_cast<const ReplayLabel*>(labels.front());
    }

    std::unique_ptr<CursesTerminal> terminal;
};

// Two levels one after the other, the first left for the menu, the second
// still in play when the program ends: each plays back state for state, on
// the seed the clock gave it and with the bomb rate the first one left.
TEST_F(Replays, WhatIsRecordedPlaysBackStepForStep) {
    LevelManager::getInstance().setSeedSource(nullptr);
    for (unsigned scriptSeed : {1u, 2u, 3u}) {
        BombEnemy::globalBombRate = 240;
        ASSERT_EQ(replays().startUp("", "", "run.replay"), 0);
        LevelManager::getInstance().loadMenu();
        // A level starts in the frame of its key and takes its first step there.
        std::vector<Trace> recorded(2);
        loopFrame('1');
        recorded[0].push_back(levelState());
        playScripted(scriptSeed, 900, &recorded[0]);
        loopFrame('m');
        const int rateLeft = BombEnemy::globalBombRate;
        loopFrame('2');
        recorded[1].push_back(levelState());
        playScripted(scriptSeed + 100, 400, &recorded[1]);
        replays().shutDown();

        const Replay replay = readRecord("run.replay");
        ASSERT_EQ(replay.levels.size(), 2u) << "script " << scriptSeed;
        EXPECT_NE(rateLeft, 240) << "the bombs of the first level moved the shared rate";
        EXPECT_EQ(replay.levels[1].bombRate, rateLeft);
        EXPECT_NE(replay.levels[0].seed, replay.levels[1].seed);

        BombEnemy::globalBombRate = 0;
        srandom(scriptSeed);
        ASSERT_EQ(replays().startUp("", "", ""), 0);
        const std::vector<Trace> played = playBack(replay);
        for (std::size_t level = 0; level < 2; level++) {
            const Trace& steps = recorded[level];
            ASSERT_EQ(played[level].size(), steps.size())
                << "script " << scriptSeed << ", level " << level + 1;
            for (std::size_t step = 0; step < steps.size(); step++) {
                ASSERT_EQ(played[level][step], steps[step])
                    << "script " << scriptSeed << ", level " << level + 1 << ", step " << step + 1;
            }
        }
        EXPECT_TRUE(replays().getPlayer()->hasEndedAsRecorded());
        ASSERT_EQ(replays().getPlayer()->getOutcomes().size(), 2u);
        for (std::size_t level = 0; level < 2; level++) {
            EXPECT_EQ(replays().getPlayer()->getOutcomes()[level], replay.levels[level].outcome);
        }
        replays().shutDown();
    }
}

// A level played says its hints and keeps what it met; played back, it says
// none and leaves the memory's file as it was.
TEST_F(Replays, APlaybackShowsNoHintsAndKeepsNothingOfThem) {
    ASSERT_EQ(HintMemory::getInstance().startUp("hints.txt"), 0);
    ASSERT_EQ(replays().startUp("", "", "run.replay"), 0);
    LevelManager::getInstance().loadMenu();
    loopFrame('1');
    EXPECT_EQ(countOfType(ENEMY_HINTS_TYPE), 1);
    playScripted(1, 600, nullptr);
    loopFrame('m');
    replays().shutDown();
    ASSERT_NE(fileText("hints.txt"), "") << "the level met its kinds";
    const Replay replay = readRecord("run.replay");

    const std::map<std::string, std::string> before = files();
    ASSERT_EQ(replays().startUp("", "", ""), 0);
    replays().playFromCommandLine(replay);
    int hintsSeen = 0;
    for (int frame = 0; frame < 700 && !replays().getPlayer()->isHolding(); frame++) {
        loopFrame();
        hintsSeen += countOfType(ENEMY_HINTS_TYPE);
        for (const EnemyKindGuide& kind : enemyKindGuides()) {
            EXPECT_EQ(MessageLine::shown().find(kind.hint), std::string::npos) << frame;
        }
    }
    EXPECT_TRUE(replays().getPlayer()->hasEndedAsRecorded());
    EXPECT_EQ(hintsSeen, 0);
    EXPECT_EQ(files(), before);
}

TEST_F(Replays, KeysAreRecordedBeforeTheStepTheyComeBeforeAndNotWhilePaused) {
    ASSERT_EQ(replays().startUp("", "", "run.replay"), 0);
    LevelManager::getInstance().loadMenu();
    loopFrame('1');
    std::map<int, int> typed = {{10, 'd'}, {20, 'p'}, {25, 'a'}, {30, 'p'}, {31, 'd'}, {40, 'm'}};
    for (int frame = 1; frame <= 40; frame++) {
        loopFrame(typed.count(frame) ? typed[frame] : NONE);
    }
    const Replay replay = readRecord("run.replay");
    ASSERT_EQ(replay.levels.size(), 1u);
    const LevelRecord& level = replay.levels[0];
    std::vector<std::pair<int, std::vector<int>>> keys;
    for (const RecordedKey& key : level.keys) {
        if (keys.empty() || keys.back().first != key.step) {
            keys.push_back({key.step, {}});
        }
        keys.back().second.push_back(key.code);
    }
    // The level was built and took its first step in the frame of "1"; the
    // frames paused (20 to 29) were no steps, and "m" came before a step that
    // never was.
    EXPECT_EQ(keys, (std::vector<std::pair<int, std::vector<int>>>{
                        {11, {'d'}}, {21, {'p'}}, {22, {'d'}}, {31, {'m'}}}));
    EXPECT_EQ(level.outcome.steps, 30);
    EXPECT_EQ(level.outcome.lives, 5);
    EXPECT_EQ(level.worldWidth, WIDTH);
    EXPECT_EQ(level.worldHeight, HEIGHT);
    EXPECT_EQ(level.bombRate, 240);
}

// The idle tank on the short level: finished with 1000 points, the first
// entry of the level's table; pressed on after the banner, which its run
// leaves out.
class BestRun : public Replays {
  protected:
    void SetUp() override {
        Replays::SetUp();
        useTerminal();
        writeLevel("level1", SHORT_LEVEL);
        ASSERT_EQ(replays().startUp("", "", ""), 0);
        LevelManager::getInstance().loadMenu();
        loopFrame('1');
        int frames = 0;
        while (!isLevelComplete() && frames++ < 1000) {
            loopFrame();
        }
        completedAfter = world().getStepCount();
        for (int key : {'d', 'd', ' '}) {
            loopFrame(key);
        }
        loopFrame('m');
    }

    int completedAfter = 0;
};

TEST_F(BestRun, AnEntryKeepsTheRunUpToTheStepThatFinishedTheLevel) {
    ASSERT_GT(completedAfter, 0);
    const Replay best = readRecord("level1-0.replay");
    ASSERT_EQ(best.levels.size(), 1u);
    EXPECT_EQ(best.levels[0].outcome.steps, completedAfter);
    EXPECT_EQ(best.levels[0].outcome.score, 1000);
    EXPECT_EQ(best.levels[0].outcome.lives, 5);
    EXPECT_TRUE(best.levels[0].keys.empty()) << "the keys after the banner are no part of it";
    EXPECT_EQ(HighScoreManager::getInstance().getScore(0), 1000);
    EXPECT_TRUE(TableManager::getInstance().getTable("level2").isEmpty());
}

TEST_F(BestRun, ItIsWatchedFromTheMenuAndChangesNoScoreOrFile) {
    const std::map<std::string, std::string> before = files();
    loopFrame('w');
    loopFrame('1');
    ASSERT_TRUE(replays().isPlaying());
    // Once it plays, a lower best than the run's: a replay that stored
    // scores would store this one.
    HighScoreManager::getInstance().saveScore(0, 0, false);
    ASSERT_NE(label(), nullptr);
    // A recorded pause key pauses nothing: the playback has keys of its own.
    pressKey('p');
    EXPECT_EQ(countOfType(PAUSE_OVERLAY_TYPE), 0);
    int frames = 0;
    while (!replays().getPlayer()->isHolding() && frames++ < 1000) {
        loopFrame();
    }
    ASSERT_TRUE(replays().getPlayer()->isHolding());
    EXPECT_TRUE(replays().getPlayer()->hasEndedAsRecorded());
    EXPECT_EQ(world().getStepCount(), completedAfter);
    EXPECT_TRUE(isLevelComplete());
    EXPECT_EQ(getTank()->getPoints(), 1000);
    EXPECT_EQ(HighScoreManager::getInstance().getScore(0), 0);
    // The banner offers the key that works here, not those of a level played.
    const std::vector<Object*> banner = objectsOfType(LEVEL_END_TYPE);
    ASSERT_EQ(banner.size(), 1u);
    GraphicsManager::getInstance().swapBuffers();
    world().draw();
    GraphicsManager::getInstance().swapBuffers();
    // The keys stand on the banner's last row but one.
    const Sprite* picture = banner.front()->getSprite();
    ASSERT_NE(picture, nullptr);
    const std::string keys = screenRow(banner.front()->getPosition().getY() + picture->getHeight() -
                                       picture->getHeight() / 2 - 2);
    EXPECT_NE(keys.find("[q] back"), std::string::npos) << keys;
    EXPECT_EQ(keys.find("[n]"), std::string::npos) << keys;
    // The picture stands until "q".
    typedFrame(' ');
    loopFrame();
    EXPECT_EQ(world().getStepCount(), completedAfter);
    typedFrame('q');
    EXPECT_FALSE(replays().isPlaying());
    EXPECT_EQ(countOfType(MENU_TYPE), 1);
    EXPECT_EQ(files(), before);
    // The game's own keys reach the menu again, and its levels are recorded.
    loopFrame('2');
    EXPECT_EQ(LevelManager::getInstance().getCurrentLevel(), 1);
    EXPECT_FALSE(LevelManager::getInstance().isReplaying());
}

struct EntryFailure {
    const char* what;
    std::function<void()> spoil;  // makes the run's file unwritable
    rlim_t sizeLimit;             // of every file while it is saved; 0: none
    std::string reason;
};

// The run of a new best cannot be written: neither the entry nor the record
// is kept, so that the score file never names a best without its run; the
// player is told, under the banner and on the menu, and no run is offered.
TEST_F(Replays, ARunThatCannotBeSavedKeepsNoRecordAndSaysSo) {
    useTerminal();
    writeLevel("level1", SHORT_LEVEL);
    const char* const run = "level1-0.replay";
    const EntryFailure cases[] = {
        {"a run's file made read-only",
         [this, run] {
             writeFile(run, "");
             chmod(run, 0444);
         },
         0, "Permission denied"},
        {"a directory in its place",
         [run] { std::filesystem::create_directories(std::string(run) + "/inside"); }, 0,
         "Is a directory"},
        // The table and the score file fit under the limit, the run does not.
        {"over the file-size limit", [] {}, 160, "File too large"},
    };
    for (const EntryFailure& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(run);
        ASSERT_EQ(startScores(SCORES), 0);
        ASSERT_EQ(startTables(), 0);
        Notices::getInstance().clear();
        c.spoil();
        ASSERT_EQ(replays().startUp("", "", ""), 0);
        LevelManager::getInstance().loadMenu();
        loopFrame('1');
        for (int frame = 0; frame < 1000 && !isLevelComplete(); frame++) {
            loopFrame();
        }
        ASSERT_TRUE(isLevelComplete());
        {
            // The run is saved once its last step is whole: in the next frame.
            std::unique_ptr<FileSizeLimit> limit =
                c.sizeLimit ? std::make_unique<FileSizeLimit>(c.sizeLimit) : nullptr;
            loopFrame();
        }
        EXPECT_EQ(HighScoreManager::getInstance().getScore(0), 0);
        EXPECT_EQ(fileText("scores.sco"), SCORES);
        EXPECT_FALSE(std::filesystem::exists("level1.table"));
        // In the system's words; the log names the file and the step.
        const std::string notice = UNSAVED_ENTRY + c.reason;
        EXPECT_EQ(Notices::getInstance().getLines(), std::vector<std::string>{notice});
        // Under the size limit the log cannot grow either.
        if (c.sizeLimit == 0) {
            const std::string lost =
                "TableManager::enter(): The run of level 'level1' with [1000] points is lost: "
                "'level1-0.replay', ";
            const std::vector<std::string> lines = logMessages();
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
                return line.rfind(lost, 0) == 0 && line.find(c.reason) != std::string::npos;
            })) << "the log names the file";
        }
        GraphicsManager& graphics = GraphicsManager::getInstance();
        graphics.swapBuffers();
        world().draw();
        graphics.swapBuffers();
        bool shown = false;
        for (int row = 0; row < HEIGHT; row++) {
            shown = shown || screenRow(row).find(notice) != std::string::npos;
        }
        EXPECT_TRUE(shown) << "under the banner";
        loopFrame('m');
        loopFrame();
        EXPECT_EQ(Notices::getInstance().getLines(), std::vector<std::string>{notice})
            << "on the menu";
        loopFrame('w');
        loopFrame('1');
        EXPECT_FALSE(replays().isPlaying()) << "no run to watch";
        chmod(run, 0644);
    }
}

// The table is written before the score file: an entry whose score is not
// the level's high score (a kill came between the two) is no best run to
// offer, until the next start brings the score file up to the table.
TEST_F(BestRun, ARunThatIsNotTheHighScoreIsNotOffered) {
    HighScoreManager::getInstance().saveScore(0, 0, false);
    for (int key : {'w', '1'}) {
        loopFrame(key);
    }
    EXPECT_FALSE(replays().isPlaying());
    EXPECT_EQ(Notices::getInstance().getLines(),
              std::vector<std::string>{BestRuns::unplayableNotice("level1")});
    EXPECT_TRUE(
        logged("ReplayManager::readBestRun(): The best run of level1: its score [1000] is not "
               "the level's high score [0]"));
    // Nor does the demo play it.
    FakeClock clock;
    for (int second = 0; second < 31; second++) {
        FakeClock::advance(1000000);
        loopFrame();
    }
    EXPECT_FALSE(replays().isPlaying());
}

// A level that ends otherwise than its record says so: in the log, with both
// outcomes, and on the label of the picture that stands.
TEST_F(BestRun, APlaybackThatEndsOtherwiseThanRecordedSaysSo) {
    Replay replay = readRecord("level1-0.replay");
    ASSERT_EQ(replay.levels.size(), 1u);
    replay.levels[0].outcome.score = 1001;
    playBack(replay);
    EXPECT_FALSE(replays().getPlayer()->hasEndedAsRecorded());
    const std::string steps = std::to_string(completedAfter);
    EXPECT_TRUE(logged("ReplayPlayer::endLevel(): Level 'level1' ended after [" + steps +
                       "] steps with [1000] points and [5] lives, recorded after [" + steps +
                       "] steps with [1001] points and [5] lives"));
    // The frames played drew without a swap: it clears what they left first.
    GraphicsManager& graphics = GraphicsManager::getInstance();
    graphics.swapBuffers();
    world().draw();
    graphics.swapBuffers();
    EXPECT_NE(screenRow(0).find("NOT as recorded from step " + steps + "  q quit"),
              std::string::npos)
        << screenRow(0);
}

// The record says how the level stood every 300 steps: the first checkpoint
// that differs ends the level's playback there, and says so.
TEST_F(BestRun, ACheckpointThatDiffersEndsTheLevelsPlaybackThere) {
    Replay replay = readRecord("level1-0.replay");
    ASSERT_EQ(replay.levels.size(), 1u);
    LevelRecord& level = replay.levels[0];
    ASSERT_GT(completedAfter, 300);
    ASSERT_EQ(level.checkpoints.size(), static_cast<std::size_t>(completedAfter / 300));
    EXPECT_EQ(level.checkpoints[0].steps, 300);
    EXPECT_EQ(level.checkpoints[0].lives, 5);
    level.checkpoints[0].world++;
    playBack(replay);
    const ReplayPlayer* player = replays().getPlayer();
    EXPECT_FALSE(player->hasEndedAsRecorded());
    ASSERT_EQ(player->getOutcomes().size(), 1u);
    EXPECT_EQ(player->getOutcomes()[0].steps, 300);
    EXPECT_EQ(world().getStepCount(), 300) << "the picture of that step stands";
    EXPECT_TRUE(logged(
        "ReplayPlayer::playStep(): Level 'level1' stands otherwise than its checkpoint after step "
        "[300] says"));
    GraphicsManager& graphics = GraphicsManager::getInstance();
    graphics.swapBuffers();
    world().draw();
    graphics.swapBuffers();
    EXPECT_NE(screenRow(0).find("NOT as recorded from step 300  q quit"), std::string::npos)
        << screenRow(0);
}

TEST_F(BestRun, PauseAndFasterSteerThePlaybackOnly) {
    loopFrame('w');
    loopFrame('1');
    loopFrame();
    const int stepped = world().getStepCount();
    typedFrame('p');
    typedFrame('d');
    EXPECT_EQ(world().getStepCount(), stepped) << "paused";
    typedFrame('p');
    EXPECT_EQ(world().getStepCount(), stepped + 1);
    typedFrame('f');
    EXPECT_EQ(GameManager::getInstance().getSpeedFactor(), 4);
    EXPECT_EQ(GameManager::getInstance().getFrameTime(), 33);
    typedFrame('f');
    EXPECT_EQ(GameManager::getInstance().getSpeedFactor(), 1);
    EXPECT_EQ(getTank()->getPosition().getX(), 7) << "the terminal's keys never reach the tank";
}

struct WatchCase {
    const char* name;
    std::vector<int> keys;
    std::string notice;  // empty: none
};

TEST_F(Replays, WatchingALevelWithoutABestRunOnlySaysSo) {
    ASSERT_EQ(replays().startUp("", "", ""), 0);
    writeFile("level2.table", "900 5 2026-01-01 10:00 0 alice\n");
    writeFile("level2-0.replay", "tarnwick-replay 1\nlevel level2\n");
    const WatchCase cases[] = {
        {"no best run", {'w', '1'}, "No best run of level1 to watch yet: play it and score"},
        {"a broken best run",
         {'w', '2'},
         "The best run of level2 cannot be watched: see tarnwick.log"},
        {"not a level's number", {'w', '7'}, ""},
        {"another key", {'w', 'x'}, ""},
        {"a quit taken back", {'w', 'q'}, ""},
    };
    for (const WatchCase& c : cases) {
        Notices::getInstance().clear();
        LevelManager::getInstance().loadMenu();
        for (int key : c.keys) {
            loopFrame(key);
        }
        loopFrame();
        EXPECT_FALSE(replays().isPlaying()) << c.name;
        EXPECT_FALSE(GameManager::getInstance().getGameOver()) << c.name;
        EXPECT_EQ(countOfType(MENU_TYPE), 1) << c.name;
        const std::vector<std::string> expected =
            c.notice.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.notice};
        EXPECT_EQ(Notices::getInstance().getLines(), expected) << c.name;
    }
    // The question is taken back: a number starts its level again.
    LevelManager::getInstance().loadMenu();
    loopFrame('w');
    loopFrame('x');
    loopFrame('1');
    EXPECT_EQ(LevelManager::getInstance().getCurrentLevel(), 0);
}

class Demo : public BestRun {
  protected:
    // The menu, left alone for the seconds, a frame at a time.
    void idle(double seconds) {
        for (double waited = 0; waited < seconds; waited += 1.0) {
            FakeClock::advance(1000000);
            loopFrame();
        }
    }

    FakeClock clock;  // every clock stands still but for the seconds the test lets pass
};

TEST_F(Demo, ThirtySecondsWithoutAKeyPlayADemoThatAnyKeyEnds) {
    const std::map<std::string, std::string> before = files();
    idle(29);
    loopFrame('x');
    idle(29);
    EXPECT_FALSE(replays().isPlaying()) << "a key on the menu waits 30 seconds again";
    idle(2);
    ASSERT_TRUE(replays().isPlaying());
    ASSERT_NE(label(), nullptr);
    EXPECT_TRUE(LevelManager::getInstance().isReplaying());
    EXPECT_EQ(LevelManager::getInstance().getCurrentLevel(), 0) << "level1's best run";
    loopFrame();
    typedFrame('1');
    EXPECT_FALSE(replays().isPlaying());
    EXPECT_EQ(countOfType(MENU_TYPE), 1) << "at once, and the key starts nothing";
    loopFrame();
    EXPECT_EQ(countOfType(MENU_TYPE), 1);
    EXPECT_EQ(files(), before);
}

TEST_F(Demo, AtItsEndTheMenuComesBack) {
    idle(31);
    ASSERT_TRUE(replays().isPlaying());
    int frames = 0;
    while (replays().isPlaying() && frames++ < 1000) {
        loopFrame();
    }
    EXPECT_FALSE(replays().isPlaying());
    EXPECT_TRUE(replays().getPlayer()->hasEndedAsRecorded());
    loopFrame();
    EXPECT_EQ(countOfType(MENU_TYPE), 1);
}

TEST_F(Demo, WithoutABestRunTheShippedDemoPlays) {
    std::filesystem::rename("level1-0.replay", "demo.replay");
    std::filesystem::remove("level1.table");
    ASSERT_EQ(replays().startUp("", "", ""), 0);
    LevelManager::getInstance().loadMenu();
    idle(31);
    EXPECT_FALSE(replays().isPlaying()) << "no demo at all: the menu stays";
    ASSERT_EQ(replays().startUp("", "demo.replay", ""), 0);
    LevelManager::getInstance().loadMenu();
    idle(31);
    EXPECT_TRUE(replays().isPlaying());
    EXPECT_NE(label(), nullptr);
}

// A replay that holds more than a record of play could: each is played
// back from the command line, watched as a best run and played as the demo,
// and each plays within what it recorded, ends as not recorded so, and
// writes no file.
struct HostileReplay {
    const char* what;
    std::vector<RecordedKey> keys;
    int levels;  // copies of the one level
    int steps;   // each said to end after this many
    // Whether the playback, seen after each frame, is as it should be.
    std::function<bool(const ReplayPlayer&)> expected;
    const char* logged;  // a line the playback must log, or null
};

class HostileReplays : public Replays {
  protected:
    enum Way { FROM_COMMAND_LINE, WATCHED, AS_THE_DEMO };
    // A score no play reaches.
    static constexpr int RECORDED_SCORE = 123456789;

    // Level 1 on seed 1 in the fixture's world, with the keys, each of its
    // copies said to end after the steps on a screen no play shows.
    static Replay madeUp(const HostileReplay& c) {
        LevelRecord level;
        level.levelName = "level1";
        EXPECT_TRUE(LevelReader::fingerprintOf("levels/level1.lvl", &level.levelFile));
        level.seed = 1;
        level.worldWidth = WIDTH;
        level.worldHeight = HEIGHT;
        level.bombRate = BombEnemy::START_BOMB_RATE;
        level.keys = c.keys;
        level.outcome = {c.steps, RECORDED_SCORE, 5, 0};
        Replay replay;
        replay.levels.assign(static_cast<std::size_t>(c.levels), level);
        return replay;
    }

    // Starts the playback the way; false when it did not start.
    bool startPlayback(const Replay& replay, Way way) {
        std::string problem;
        if (way == FROM_COMMAND_LINE) {
            replays().playFromCommandLine(replay);
            return true;
        }
        // The run of the first entry of level1's table: its best run.
        // The run of the level's high score, as a best run's must be.
        writeFile("level1.table",
                  std::to_string(RECORDED_SCORE) + " 5 2026-01-01 10:00 0 player\n");
        HighScoreManager::getInstance().saveScore(RECORDED_SCORE, 0, false);
        EXPECT_EQ(writeReplay("level1-0.replay", replay, &problem), 0) << problem;
        EXPECT_EQ(replays().startUp("", "", ""), 0);
        LevelManager::getInstance().loadMenu();
        loopFrame();
        if (way == WATCHED) {
            loopFrame('w');
            loopFrame('1');
        } else {
            for (int second = 0; second < 31 && !replays().isPlaying(); second++) {
                FakeClock::advance(1000000);
                loopFrame();
            }
        }
        return replays().isPlaying();
    }
};

TEST_F(HostileReplays, PlayWithinWhatTheyRecordedAndWriteNothing) {
    FakeClock clock;
    const HostileReplay cases[] = {
        // The menu, and a level the player would play and save.
        {"m and then a digit",
         {{5, 'm'}, {6, '1'}},
         1,
         27,
         [](const ReplayPlayer& player) { return !player.hasEndedAsRecorded(); },
         "ReplayPlayer::playStep(): Level 'level1' ends before step [5], whose keys ask for "
         "another screen; it was recorded to go on to step [27]"},
        {"a quit, and a quit under the pause",
         {{5, 'q'}, {6, 'q'}, {7, 'p'}, {8, 'q'}},
         1,
         27,
         [](const ReplayPlayer& player) {
             return !player.hasEndedAsRecorded() && !GameManager::getInstance().getGameOver();
         },
         nullptr},
        // Each level ends in a frame of its own: the playback answers its keys.
        {"ten thousand empty levels",
         {},
         MAX_REPLAY_LEVELS,
         0,
         [](const ReplayPlayer& player) { return player.getOutcomes().size() <= 40; },
         nullptr},
    };
    for (const HostileReplay& c : cases) {
        for (const Way way : {FROM_COMMAND_LINE, WATCHED, AS_THE_DEMO}) {
            // An entry's run is one level's: a file of more is no entry's,
            // and is refused before it plays.
            if (c.levels > 1 && way != FROM_COMMAND_LINE) {
                continue;
            }
            SCOPED_TRACE(std::string(c.what) + ", way " + std::to_string(way));
            ASSERT_EQ(replays().startUp("", "", ""), 0);
            std::filesystem::remove("level1-0.replay");
            std::filesystem::remove("level1.table");
            GameManager::getInstance().setGameOver(false);
            HighScoreManager::getInstance().saveScore(0, 0, false);
            const Replay replay = madeUp(c);
            ASSERT_TRUE(startPlayback(replay, way));
            const std::map<std::string, std::string> before = files();
            const ReplayPlayer* player = replays().getPlayer();
            for (int frame = 0; frame < 40 && replays().isPlaying() && !player->isHolding();
                 frame++) {
                loopFrame();
                // A demo goes back to the menu when it ends; nothing else does.
                if (replays().isPlaying()) {
                    ASSERT_EQ(countOfType(MENU_TYPE), 0) << "frame " << frame;
                    ASSERT_TRUE(LevelManager::getInstance().isReplaying()) << "frame " << frame;
                }
            }
            EXPECT_TRUE(c.expected(*player));
            if (c.logged) {
                EXPECT_TRUE(logged(c.logged));
            }
            // The terminal's q backs out of it at once, whatever it still holds.
            if (replays().isPlaying()) {
                loopFrame('q');
            }
            EXPECT_FALSE(replays().isPlaying());
            EXPECT_EQ(GameManager::getInstance().getGameOver(), way == FROM_COMMAND_LINE);
            loopFrame();
            EXPECT_EQ(files(), before);
            EXPECT_EQ(HighScoreManager::getInstance().getScore(0),
                      way == FROM_COMMAND_LINE ? 0 : RECORDED_SCORE);
        }
    }
}

}  // namespace
