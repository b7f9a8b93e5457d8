// Every reader of the game's files, given what a path can name besides a
// good file: each refuses it with its line, none blocks on a FIFO or reads an
// endless device, and none reads past its kind's limit.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "ResourceManager.h"
#include "common/Notices.h"
#include "levels/HighScoreManager.h"
#include "levels/LevelDescription.h"
#include "levels/LevelReader.h"
#include "levels/PlayerTableFiles.h"
#include "replay/Replay.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayManager.h"
#include "replay/TableManager.h"
#include "screens/GameScreens.h"

namespace {

// Puts something at the path.
using Maker = std::function<void(const std::string& path)>;

void makeLarger(const std::string& path, std::size_t limit) {
    { std::ofstream(path, std::ios::binary); }
    std::filesystem::resize_file(path, limit + 1);
}

struct HostileCase {
    const char* what;
    Maker make;
    // What each reader says after the path: its own words for a file it
    // could read (an empty one), the bounded reader's for one it refused.
    std::string sprite;
    std::string level;
    std::string score;
    std::string replay;
};

class HostileFiles : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        registerGameLevels();
        ASSERT_EQ(ReplayManager::getInstance().startUp("", "", ""), 0);
    }

    // The last message of the log.
    std::string lastLogged() const {
        const std::vector<std::string> messages = logMessages();
        return messages.empty() ? "" : messages.back();
    }
};

TEST_F(HostileFiles, EachReaderRefusesWhatIsNoFileOfItsKind) {
    const std::string device = "is a device, not a regular file";
    const HostileCase cases[] = {
        {"a directory", [](const std::string& path) { std::filesystem::create_directory(path); },
         "is a directory, not a regular file", "is a directory, not a regular file",
         "is a directory, not a regular file", "is a directory, not a regular file"},
        {"a FIFO with no writer", [](const std::string& path) { mkfifo(path.c_str(), 0600); },
         "is a FIFO, not a regular file", "is a FIFO, not a regular file",
         "is a FIFO, not a regular file", "is a FIFO, not a regular file"},
        {"a link to the endless zero device",
         [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); },
         device, device, device, device},
        {"a link to itself, which cannot be opened",
         [](const std::string& path) {
             std::filesystem::create_symlink(std::filesystem::path(path).filename(), path);
         },
         "cannot be read: Too many levels of symbolic links",
         "cannot be read: Too many levels of symbolic links",
         "cannot be read: Too many levels of symbolic links",
         "cannot be read: Too many levels of symbolic links"},
        {"one byte over the limit of its kind", nullptr,
         "is larger than the limit of 1048576 bytes", "is larger than the limit of 1048576 bytes",
         "is larger than the limit of 1048576 bytes", "is larger than the limit of 67108864 bytes"},
        // An empty file is read: each reader says what is missing from it.
        {"an empty file", [](const std::string& path) { std::ofstream(path, std::ios::binary); },
         "line 1: expected 'frames' and its value, found ''", "the file ends before its 'sof' line",
         "", "line 1: the file is empty"},
    };
    ResourceManager& resources = ResourceManager::getInstance();
    HighScoreManager& scores = HighScoreManager::getInstance();
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all("case");
        std::filesystem::create_directory("case");
        const auto make = [&c](const std::string& path, std::size_t limit) {
            if (c.make) {
                c.make(path);
            } else {
                makeLarger(path, limit);
            }
        };

        make("case/x.spr", MAX_SPRITE_FILE_BYTES);
        EXPECT_EQ(resources.loadSprite("case/x.spr", "x_spr"), -1);
        EXPECT_NE(resources.getLoadError().find(c.sprite), std::string::npos)
            << resources.getLoadError();

        make("case/x.lvl", MAX_LEVEL_FILE_BYTES);
        LevelReader reader;
        LevelDescription level;
        EXPECT_NE(reader.readFile("case/x.lvl", "x", {LEVEL_FIRST_COLUMN, 4000, 20}, level),
                  LevelFault::NONE);
        EXPECT_NE(reader.getFaults().getFirstText().find(c.level), std::string::npos)
            << reader.getFaults().getFirstText();

        make("case/x.sco", MAX_SCORE_FILE_BYTES);
        const int loaded = scores.loadScores("case/x.sco");
        if (c.score.empty()) {
            EXPECT_EQ(loaded, 0) << "an empty score file holds no score";
        } else {
            EXPECT_EQ(loaded, -1);
            EXPECT_TRUE(logged(
                "HighScoreManager::loadScores(): Unable to load file 'case/x.sco': " + c.score));
        }

        make("case/x.replay", MAX_REPLAY_FILE_BYTES);
        Replay replay;
        std::string problem;
        EXPECT_EQ(readReplay("case/x.replay", &replay, &problem), -1);
        EXPECT_EQ(problem, c.replay);

        // The run of a table's entry, kept beside the scores, is read by the
        // same reader: the best run of its level.
        make("case/level1-0.replay", MAX_REPLAY_FILE_BYTES);
        writeFile("case/level1.table", "500 5 2026-01-01 10:00 0 alice\n");
        std::vector<std::unique_ptr<TableFiles>> tables;
        tables.push_back(std::make_unique<PlayerTableFiles>("case", "level1"));
        ASSERT_EQ(TableManager::getInstance().startUp(std::move(tables), TableManager::PLAYERS_OWN,
                                                      "alice"),
                  0);
        // The entry's score is the level's high score, as a best run's must be.
        ASSERT_EQ(scores.startUpInMemory(), 0);
        ASSERT_EQ(scores.saveScore(500, 0, false), 0);
        Notices::getInstance().clear();
        EXPECT_EQ(ReplayManager::getInstance().watchBestRun(0), -1);
        // The parser's words follow a colon, the bounded reader's the path alone.
        const bool parsed = c.replay.rfind("line ", 0) == 0;
        EXPECT_TRUE(logged(std::string("TableManager::readRun(): The run of an entry of 'level1' "
                                       "with [500] points cannot be watched: "
                                       "'case/level1-0.replay'") +
                           (parsed ? ": " : " ") + c.replay));
        EXPECT_EQ(Notices::getInstance().getLines().size(), 1u);
        TableManager::getInstance().shutDown();
    }
}

}  // namespace
