#include "BoundedFile.h"

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "WorldFixture.h"

namespace {

class BoundedFiles : public WorldFixture {};

const std::size_t LIMIT = 8;

struct FileCase {
    const char* what;
    const char* path;
    std::string problem;  // empty: read whole
    std::string bytes;
};

// Nothing that is not a regular file is read, none blocks (a FIFO with no
// writer would hang a plain open), and no read goes past the limit.
TEST_F(BoundedFiles, OnlyRegularFilesWithinTheLimitAreRead) {
    writeFile("empty", "");
    writeFile("full", std::string(LIMIT, 'a'));
    writeFile("over", std::string(LIMIT + 1, 'a'));
    std::filesystem::create_directory("folder");
    ASSERT_EQ(mkfifo("fifo", 0600), 0);
    std::filesystem::create_symlink("/dev/zero", "zero");
    // A link to itself cannot be opened, also by a user with every right.
    std::filesystem::create_symlink("loop", "loop");
    const FileCase cases[] = {
        {"an empty file", "empty", "", ""},
        {"a file of the limit", "full", "", std::string(LIMIT, 'a')},
        {"a file one byte over", "over", "is larger than the limit of 8 bytes", ""},
        {"a directory", "folder", "is a directory, not a regular file", ""},
        {"a FIFO with no writer", "fifo", "is a FIFO, not a regular file", ""},
        {"the endless device", "/dev/zero", "is a device, not a regular file", ""},
        {"a link to it", "zero", "is a device, not a regular file", ""},
        {"a file that cannot be opened", "loop",
         "cannot be read: Too many levels of symbolic links", ""},
        {"nothing at all", "missing", "cannot be read: No such file or directory", ""},
        // It says it holds nothing, yet holds more than the limit.
        {"a file whose size is no guide", "/proc/self/maps", "is larger than the limit of 8 bytes",
         ""},
    };
    for (const FileCase& c : cases) {
        BoundedFile file(c.path, LIMIT);
        std::string bytes = "untouched";
        const int result = file.read(&bytes);
        EXPECT_EQ(file.getProblem(), c.problem) << c.what;
        EXPECT_EQ(result, c.problem.empty() ? 0 : -1) << c.what;
        EXPECT_EQ(bytes, c.problem.empty() ? c.bytes : "untouched") << c.what;
        EXPECT_EQ(file.wasMissing(), std::string(c.path) == "missing") << c.what;
    }
}

}  // namespace
