/*
 * Checks on which steps a Cadence falls due, by counting steps up to a budget and comparing the
 * list of due ones.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Cadence.h"

namespace {

// The steps, counted from 1, on which the cadence is due within the budget.
std::vector<int> dueSteps(Cadence& cadence, int budget) {
    std::vector<int> due;
    for (int step = 1; step <= budget; step++) {
        if (cadence.countStep()) {
            due.push_back(step);
        }
    }
    return due;
}

struct CadenceCase {
    const char* what;
    int period;
    int count;
    std::vector<int> due;
};

TEST(CadenceTest, IsDueOnTheStepThatReachesThePeriodThenEveryPeriod) {
    const CadenceCase cases[] = {
        {"from 0", 3, 0, {3, 6, 9}},
        {"one short of the period: the very next step", 3, 2, {1, 4, 7}},
        {"part of the way", 5, 3, {2, 7}},
        {"every step", 1, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const CadenceCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The count is of steps already taken: with period 5 and count 3, two more steps reach 5,
        // so step 2 is due and then step 7.
        Cadence cadence(c.period, c.count);
        EXPECT_EQ(dueSteps(cadence, 9), c.due);
    }
}

TEST(CadenceTest, RestartCountsAFullPeriodAgain) {
    Cadence cadence(4, 0);
    EXPECT_EQ(dueSteps(cadence, 2), std::vector<int>{});
    // Drops the two steps already counted; without it the next due steps would be 2 and 6.
    cadence.restart();
    EXPECT_EQ(dueSteps(cadence, 8), (std::vector<int>{4, 8}));
}

}  // namespace
