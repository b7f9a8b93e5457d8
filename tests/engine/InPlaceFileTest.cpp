// A text kept whole in place, through descriptors opened beforehand, and the
// lock that makes its writers take turns.

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "DescriptorFile.h"
#include "FileLock.h"
#include "FileSizeLimit.h"
#include "InPlaceFile.h"

namespace {

// Gives each test three new, empty files in a directory of their own and holds them open for the
// whole test. The code under test gets only the descriptors, while contentOf opens a file afresh
// by name and so checks what really reached it.
class InPlace : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/tarnwick-inplace-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory = pattern;
        // If an open below fails, TearDown still runs; the slots not yet reached then hold -1,
        // which close merely refuses.
        for (int& descriptor : descriptors) {
            descriptor = -1;
        }
        // The order matters: file() passes the descriptors on by index, as marker, slot 0 and slot
        // 1.
        const char* names[] = {"marker", "slot-0", "slot-1"};
        for (int i = 0; i < 3; i++) {
            descriptors[i] = open(path(names[i]).c_str(), O_RDWR | O_CREAT, 0644);
            ASSERT_GE(descriptors[i], 0);
        }
    }

    void TearDown() override {
        for (const int descriptor : descriptors) {
            close(descriptor);
        }
        ASSERT_EQ(std::system(("rm -rf '" + directory + "'").c_str()), 0);
    }

    std::string path(const std::string& name) const { return directory + "/" + name; }

    std::string contentOf(const std::string& name) const {
        std::ifstream file(path(name), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    InPlaceFile file() const { return InPlaceFile(descriptors[0], descriptors[1], descriptors[2]); }

    // Builds a new InPlaceFile for each call, so the current slot has to come from the marker on
    // disk and not from what a writer remembers. The text starts as "unread" so that a read which
    // leaves it alone can't pass for an empty one.
    std::string read() const {
        std::string text = "unread";
        InPlaceFile reader = file();
        EXPECT_EQ(reader.read(&text, 1000), 0);
        return text;
    }

    std::string directory;
    int descriptors[3];
};

TEST_F(InPlace, EachTextGoesToTheOtherSlotAndTheMarkerTurnsToIt) {
    EXPECT_EQ(read(), "") << "an empty marker names the first, empty slot";
    InPlaceFile writer = file();
    ASSERT_EQ(writer.replace("first text\n"), 0);
    EXPECT_EQ(contentOf("marker"), "1");
    EXPECT_EQ(contentOf("slot-1"), "first text\n");
    EXPECT_EQ(read(), "first text\n");

    ASSERT_EQ(writer.replace("second, shorter\n"), 0);
    EXPECT_EQ(contentOf("marker"), "0");
    EXPECT_EQ(contentOf("slot-0"), "second, shorter\n");
    EXPECT_EQ(contentOf("slot-1"), "first text\n") << "the old text stands until overwritten";
    EXPECT_EQ(read(), "second, shorter\n");
}

// A write cut short, here by the file-size limit as by a full disk, leaves
// the marker on the old text.
TEST_F(InPlace, AWriteThatFailsLeavesTheOldTextCurrent) {
    InPlaceFile writer = file();
    ASSERT_EQ(writer.replace("old\n"), 0);
    // The current text is in slot-1 by now, so the 29 bytes below go to slot-0 and break off at
    // the limit of 10. The marker still says 1, and read() finds "old".
    int error = 0;
    {
        const FileSizeLimit small(10);
        error = writer.replace("a text longer than ten bytes\n");
    }
    EXPECT_EQ(error, EFBIG);
    EXPECT_STREQ(writer.getFailedStep(), "writing it");
    EXPECT_EQ(read(), "old\n");
}

TEST_F(InPlace, AFileLargerThanTheLimitIsRefusedWhole) {
    InPlaceFile writer = file();
    // The limit belongs to the reader: 2000 bytes are written without complaint, then refused by a
    // read that allows 1000.
    ASSERT_EQ(writer.replace(std::string(2000, 'x')), 0);
    std::string text = "kept";
    InPlaceFile reader = file();
    EXPECT_EQ(reader.read(&text, 1000), EFBIG);
    EXPECT_EQ(text, "kept");
}

TEST_F(InPlace, ADescriptorFileIsRewrittenWholeInPlace) {
    DescriptorFile slot(descriptors[1]);
    ASSERT_EQ(slot.rewrite("a long first text\n"), 0);
    // 6 bytes over 18: without a cut to the new length, 12 old ones would follow.
    ASSERT_EQ(slot.rewrite("short\n"), 0);
    EXPECT_EQ(contentOf("slot-0"), "short\n") << "nothing of the longer text stays behind";
}

// flock locks belong to an open file: a second open of the same file in
// this process stands for another game.
TEST_F(InPlace, AnExclusiveLockKeepsOthersOutUntilTheWaitRunsOut) {
    const int other = open(path("marker").c_str(), O_RDWR);
    ASSERT_GE(other, 0);
    {
        const FileLock held(descriptors[0], FileLock::EXCLUSIVE, 0);
        ASSERT_TRUE(held.isHeld());
        const FileLock shut(other, FileLock::SHARED, 50);
        EXPECT_FALSE(shut.isHeld());
        EXPECT_EQ(shut.getError(), EWOULDBLOCK);
    }
    {
        // The descriptor that held the lock is still open here, so it was the end of the FileLock
        // that released it. A wait of 0 suffices.
        const FileLock afterwards(other, FileLock::EXCLUSIVE, 0);
        EXPECT_TRUE(afterwards.isHeld()) << "the lock goes with its holder";
    }
    close(other);
}

TEST_F(InPlace, SharedLocksGoTogether) {
    const int other = open(path("marker").c_str(), O_RDWR);
    ASSERT_GE(other, 0);
    {
        // Neither may wait, so the second succeeds only if the first doesn't shut it out.
        const FileLock reading(descriptors[0], FileLock::SHARED, 0);
        const FileLock readingToo(other, FileLock::SHARED, 0);
        EXPECT_TRUE(reading.isHeld());
        EXPECT_TRUE(readingToo.isHeld());
    }
    close(other);
}

}  // namespace
