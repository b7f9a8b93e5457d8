#include <string>
#include <vector>

#include "FaultList.h"
#include "WorldFixture.h"

namespace {

using FaultLists = WorldFixture;

// A file full of faults keeps only the first ones and a count, while the
// log goes on writing each, in its own words, as it always did.
TEST_F(FaultLists, KeepsTheFirstFaultsAndCountsTheRest) {
    FaultList faults;
    EXPECT_TRUE(faults.isEmpty());
    EXPECT_EQ(faults.getFirstText(), "");
    const int total = MAX_KEPT_FAULTS + 5;
    for (int line = 1; line <= total; line++) {
        faults.add(line, FaultList::say("fault %d", line), "reader(): Fault on line [%d]", line);
    }
    ASSERT_EQ(faults.getFaults().size(), static_cast<std::size_t>(MAX_KEPT_FAULTS));
    EXPECT_EQ(faults.getUnkeptCount(), 5);
    EXPECT_EQ(faults.getCount(), total);
    EXPECT_EQ(faults.getFaults().back().line, MAX_KEPT_FAULTS);
    EXPECT_EQ(faults.getFaults().back().words, "fault " + std::to_string(MAX_KEPT_FAULTS));
    EXPECT_EQ(faults.getFirstText(), "line 1: fault 1");
    EXPECT_EQ(logMessages().size(), static_cast<std::size_t>(total));
    EXPECT_EQ(logMessages().back(), "reader(): Fault on line [" + std::to_string(total) + "]");

    faults.clear();
    EXPECT_TRUE(faults.isEmpty());
    EXPECT_EQ(faults.getUnkeptCount(), 0);
    // A fault of the whole file is said without a line.
    faults.add(0, "the file is empty", "reader(): Empty");
    EXPECT_EQ(faults.getFirstText(), "the file is empty");
}

}  // namespace
