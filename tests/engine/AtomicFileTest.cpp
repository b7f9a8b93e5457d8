// The leftovers of replaces cut short, removed for many files at once.

#include "AtomicFile.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "WorldFixture.h"

namespace {

namespace fs = std::filesystem;

class AtomicFiles : public WorldFixture {};

// Files in two directories, with names that are prefixes of one another
// ("run-1" and "run-10"): only exact temporaries of a named file go.
TEST_F(AtomicFiles, TheTemporariesOfEachNamedFileGoAndNothingElse) {
    fs::create_directory("sub");
    const std::vector<std::string> kept = {
        "run-1",                  // a named file itself
        "run-1.tmp-abc",          // too short for a temporary
        "run-1.tmp-abc12!",       // not the six letters or digits
        "run-10.tmp-Zz9Yy8",      // a file that is not named
        "other.tmp-a1b2c3",       // likewise
        "sub/run-1.tmp-a1b2c3",   // the name, but in the other directory
        "sub/table.tmp-a1b2c3x",  // one character too many
    };
    const std::vector<std::string> removed = {"run-1.tmp-a1B2c3", "run-1.tmp-000000",
                                              "scores.tmp-QwErTy", "sub/table.tmp-x9y8z7"};
    for (const std::string& name : kept) {
        writeFile(name, "kept");
    }
    for (const std::string& name : removed) {
        writeFile(name, "half a save");
    }
    fs::create_directory("scores.tmp-dirABC");  // only regular files go

    std::vector<std::string> said =
        AtomicFile::removeStaleTemporaries({"run-1", "scores", "sub/table", "missing/file"});

    for (std::string& path : said) {
        path = fs::path(path).lexically_normal().string();
    }
    std::sort(said.begin(), said.end());
    std::vector<std::string> expected = removed;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(said, expected);
    for (const std::string& name : removed) {
        EXPECT_FALSE(fs::exists(name)) << name;
    }
    for (const std::string& name : kept) {
        EXPECT_TRUE(fs::exists(name)) << name;
    }
    EXPECT_TRUE(fs::is_directory("scores.tmp-dirABC"));
}

}  // namespace
