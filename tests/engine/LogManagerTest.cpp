#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "LogManager.h"
#include "WorldFixture.h"

namespace {

std::string fileContent(const std::string& name) {
    std::ifstream file(name, std::ios::binary);
    std::stringstream buffer;
    buffer << file.rdbuf();
    return buffer.str();
}

// How many descriptors of this process are open on the file.
int openDescriptorsOn(const std::filesystem::path& file) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const std::filesystem::path target = std::filesystem::read_symlink(entry.path(), error);
        if (!error && target == file) {
            count++;
        }
    }
    return count;
}

class Log : public WorldFixture {};

TEST_F(Log, EntriesAreAStampLineThenTheMessageWithCrLf) {
    LogManager& log = LogManager::getInstance();
    const std::string plain = "Trouble keeping up with framerate!";
    const std::string expanded = "Unable to find 'tag' on line [7]";
    // The result is the length of the message part alone.
    EXPECT_EQ(log.writeLog("Trouble keeping up with framerate!"), static_cast<int>(plain.size()));
    EXPECT_EQ(log.writeLog("Unable to find '%s' on line [%d]", "tag", 7),
              static_cast<int>(expanded.size()));
    EXPECT_EQ(logMessages(), (std::vector<std::string>{plain, expanded}));
    // A stamp is 24 characters and its LF; an entry adds " - " and CR LF.
    EXPECT_EQ(fileContent(LOG_FILE_NAME).size(), 2 * (25 + 3 + 2) + plain.size() + expanded.size());
}

TEST_F(Log, LongMessagesAreCutWithAMark) {
    LogManager& log = LogManager::getInstance();
    const std::string fits(LOG_LINE_LIMIT, 'a');
    const std::string huge(10 * 1000 * 1000, 'b');
    EXPECT_EQ(log.writeLog("%s", fits.c_str()), LOG_LINE_LIMIT);
    // The result still counts what the message would have been.
    EXPECT_EQ(log.writeLog("line was '%s'", huge.c_str()), static_cast<int>(huge.size()) + 11);
    const std::string kept = "line was '" + std::string(LOG_LINE_LIMIT - 10, 'b');
    EXPECT_EQ(logMessages(),
              (std::vector<std::string>{fits, kept + "... [cut, 10000011 characters in all]"}));
}

// What a message quotes from outside reaches the file escaped, and the
// escaped message is held to the line limit without splitting an escape.
TEST_F(Log, ControlBytesAreEscapedAndTheEscapedLineIsCutWhole) {
    LogManager& log = LogManager::getInstance();
    log.writeLog("Unable to open level '%s'", "/x\x1b]0;PWNED\a");
    const std::string escapes(LOG_LINE_LIMIT / 4 + 1, '\x9b');
    log.writeLog("%s", ("a" + escapes).c_str());
    const std::string kept = "a" + [] {
        std::string shown;
        for (int i = 0; i < (LOG_LINE_LIMIT - 1) / 4; i++) {
            shown += "\\x9b";
        }
        return shown;
    }();
    EXPECT_EQ(logMessages(),
              (std::vector<std::string>{"Unable to open level '/x\\x1b]0;PWNED\\x07'",
                                        kept + "... [cut, 102 characters in all]"}));
}

// Rows of messages written in order, and the entries the log then holds.
struct RepeatCase {
    const char* name;
    std::vector<std::string> written;
    std::vector<std::string> logged;
};

TEST_F(Log, ARunOfIdenticalMessagesIsWrittenOnceWithACount) {
    const std::string again = "LogManager::writeLog(): The line before was repeated [";
    const RepeatCase cases[] = {
        {"a run, then another line", {"a", "a", "a", "b"}, {"a", again + "2] more times", "b"}},
        {"a run at shut-down", {"x", "y", "y"}, {"x", "y", again + "1] more times"}},
        {"apart, not a run", {"a", "b", "a", "b"}, {"a", "b", "a", "b"}},
        // Cut messages that differ only beyond the cut differ in their length.
        {"cut alike",
         {std::string(500, 'c'), std::string(600, 'c')},
         {std::string(LOG_LINE_LIMIT, 'c') + "... [cut, 500 characters in all]",
          std::string(LOG_LINE_LIMIT, 'c') + "... [cut, 600 characters in all]"}},
    };
    LogManager& log = LogManager::getInstance();
    for (const RepeatCase& c : cases) {
        ASSERT_EQ(log.startUp(true), 0);
        for (const std::string& message : c.written) {
            log.writeLog("%s", message.c_str());
        }
        log.shutDown();
        EXPECT_EQ(logMessages(), c.logged) << c.name;
    }
}

TEST_F(Log, TheFileStopsGrowingAtItsLimitWithOneLineSayingSo) {
    LogManager& log = LogManager::getInstance();
    const std::string filler(300, 'f');
    for (long i = 0; i < 2 * LOG_SIZE_LIMIT / 300; i++) {
        log.writeLog("%ld %s", i, filler.c_str());
    }
    const auto size = std::filesystem::file_size(LOG_FILE_NAME);
    EXPECT_LE(size, static_cast<std::uintmax_t>(LOG_SIZE_LIMIT));
    EXPECT_GT(size, static_cast<std::uintmax_t>(LOG_SIZE_LIMIT) - 1000);
    const std::vector<std::string> messages = logMessages();
    ASSERT_GT(messages.size(), 2u);
    EXPECT_EQ(messages.back(), "LogManager::writeLog(): The log has reached its limit of [" +
                                   std::to_string(LOG_SIZE_LIMIT) +
                                   "] bytes; nothing more is written");
    // Every entry up to the limit was written, none after it.
    const std::string lastNumbered = std::to_string(messages.size() - 2) + " ";
    EXPECT_EQ(messages[messages.size() - 2].rfind(lastNumbered, 0), 0u);
    log.writeLog("later");
    log.shutDown();
    EXPECT_EQ(std::filesystem::file_size(LOG_FILE_NAME), size);

    // A new start begins a new, empty log with its whole allowance.
    ASSERT_EQ(log.startUp(true), 0);
    log.writeLog("fresh");
    EXPECT_EQ(logMessages(), (std::vector<std::string>{"fresh"}));
}

TEST_F(Log, StartingTruncatesAnEarlierLog) {
    LogManager& log = LogManager::getInstance();
    log.shutDown();
    writeFile(LOG_FILE_NAME, "left over from an earlier run\n");
    ASSERT_EQ(log.startUp(true), 0);
    EXPECT_EQ(fileContent(LOG_FILE_NAME), "");
    log.writeLog("first");
    EXPECT_EQ(logMessages(), (std::vector<std::string>{"first"}));
}

TEST_F(Log, NothingIsWrittenWhileClosed) {
    LogManager& log = LogManager::getInstance();
    log.writeLog("open");
    log.shutDown();
    EXPECT_EQ(log.writeLog("closed %s", "now"), 0);
    EXPECT_EQ(logMessages(), (std::vector<std::string>{"open"}));
}

TEST_F(Log, BufferedEntriesReachTheFileAtShutDown) {
    LogManager& log = LogManager::getInstance();
    log.shutDown();
    ASSERT_EQ(log.startUp(false), 0);
    log.writeLog("one");
    log.writeLog("two");
    log.shutDown();
    EXPECT_EQ(logMessages(), (std::vector<std::string>{"one", "two"}));
}

// A second start (a test, or a restart of the engine) must neither leak the
// first file nor let its buffered entries land in the new log.
TEST_F(Log, StartingAgainReplacesTheOpenFile) {
    LogManager& log = LogManager::getInstance();
    log.shutDown();
    ASSERT_EQ(log.startUp(false), 0);
    log.writeLog("before the restart");
    ASSERT_EQ(log.startUp(true), 0);
    log.writeLog("after the restart");
    log.shutDown();
    EXPECT_EQ(logMessages(), (std::vector<std::string>{"after the restart"}));
    EXPECT_EQ(openDescriptorsOn(std::filesystem::absolute(LOG_FILE_NAME)), 0);
}

TEST_F(Log, TheProgramCanNameAnotherFile) {
    LogManager& log = LogManager::getInstance();
    log.shutDown();
    std::filesystem::remove(LOG_FILE_NAME);
    std::filesystem::create_directory("state");
    log.setLogFile("state/game.log");
    EXPECT_EQ(log.getLogFile(), "state/game.log");
    ASSERT_EQ(log.startUp(true), 0);
    log.writeLog("elsewhere");
    log.shutDown();
    EXPECT_EQ(fileContent("state/game.log").find(" - elsewhere\r\n"), 25u);
    EXPECT_FALSE(std::filesystem::exists(LOG_FILE_NAME));

    // A named file that cannot be created fails the start like the default.
    log.setLogFile("missing-directory/game.log");
    EXPECT_EQ(log.startUp(true), -1);
}

TEST_F(Log, NoFileNamedIsALogThatWritesNothing) {
    LogManager& log = LogManager::getInstance();
    log.shutDown();
    std::filesystem::remove(LOG_FILE_NAME);
    log.setLogFile("");
    EXPECT_EQ(log.startUp(true), 0);
    EXPECT_FALSE(log.isOpen());
    EXPECT_EQ(log.writeLog("nowhere"), 0);
    log.shutDown();
    EXPECT_TRUE(std::filesystem::is_empty("."));
    log.setLogFile(LOG_FILE_NAME);
}

TEST_F(Log, AFileThatCannotBeOpenedFailsTheStartAndWritesNothing) {
    LogManager& log = LogManager::getInstance();
    log.shutDown();

    // A directory stands where the log should be.
    std::filesystem::create_directories("blocked/tarnwick.log");
    std::filesystem::current_path("blocked");
    EXPECT_EQ(log.startUp(true), -1);
    EXPECT_EQ(log.writeLog("nowhere to go"), 0);
    EXPECT_TRUE(std::filesystem::is_empty("tarnwick.log"));

    EXPECT_EQ(log.getOpenProblem(), "Is a directory");

    // A FIFO would block the start, and a device swallow the log.
    std::filesystem::current_path(workDirectory);
    ASSERT_EQ(mkfifo("fifo.log", 0600), 0);
    for (const char* path : {"fifo.log", "/dev/null"}) {
        log.setLogFile(path);
        EXPECT_EQ(log.startUp(true), -1) << path;
        EXPECT_FALSE(log.isOpen()) << path;
        EXPECT_FALSE(log.getOpenProblem().empty()) << path;
    }
    log.setLogFile(LOG_FILE_NAME);

    // The working directory has been removed.
    std::filesystem::create_directory(workDirectory + "/gone");
    std::filesystem::current_path(workDirectory + "/gone");
    std::filesystem::remove(workDirectory + "/gone");
    EXPECT_EQ(log.startUp(true), -1);
    EXPECT_EQ(log.writeLog("nowhere to go"), 0);

    std::filesystem::current_path(workDirectory);
    EXPECT_EQ(fileContent(LOG_FILE_NAME), "");
}

}  // namespace
