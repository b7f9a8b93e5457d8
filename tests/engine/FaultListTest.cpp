#include <string>
#include <vector>

#include "FaultList.h"
#include "WorldFixture.h"

namespace {

using FaultLists = WorldFixture;

// A file full of faults keeps only the first ones and a count, while the
// log goes on writing each as it always did.
TEST_F(FaultLists, KeepsTheFirstFaultsAndCountsTheRest) {
    FaultList faults;
    EXPECT_TRUE(faults.isEmpty());
    EXPECT_EQ(faults.getFirstText(), "");
    const int total = MAX_KEPT_FAULTS + 5;
    for (int line = 1; line <= total; line++) {
        faults.add(line, "Fault on line [%d]", line);
    }
    ASSERT_EQ(faults.getFaults().size(), static_cast<std::size_t>(MAX_KEPT_FAULTS));
    EXPECT_EQ(faults.getUnkeptCount(), 5);
    EXPECT_EQ(faults.getFaults().back().line, MAX_KEPT_FAULTS);
    EXPECT_EQ(faults.getFaults().back().text,
              "Fault on line [" + std::to_string(MAX_KEPT_FAULTS) + "]");
    EXPECT_EQ(faults.getFirstText(), "Fault on line [1]");
    EXPECT_EQ(logMessages().size(), static_cast<std::size_t>(total));
    EXPECT_EQ(logMessages().back(), "Fault on line [" + std::to_string(total) + "]");

    faults.clear();
    EXPECT_TRUE(faults.isEmpty());
    EXPECT_EQ(faults.getUnkeptCount(), 0);
}

}  // namespace
