#include "_KTL_/Data_Structures/Arrays/Modules/ArraysRoutines/Vec2iRuns.h"

#include <vector>

#include <gtest/gtest.h>

namespace Vec2iRuns_test {

namespace {

DynamicArray<Vec2<int>> List(const std::vector<Vec2<int>>& v)
{
    DynamicArray<Vec2<int>> out;
    for (const Vec2<int>& p : v)
        out.AddItemToArray(p, 4);
    return out;
}

} // namespace

// The longest unbroken run wins, the earliest on a tie; equal values apart
// count as separate runs.
TEST(Vec2iRuns, MostFrequentIsTheLongestRun)
{
    struct Case {
        std::vector<Vec2<int>> list;
        Vec2<int> want;
    } cases[] = {
        {{{1, 4}}, {1, 4}},
        {{{1, 4}, {1, 5}, {1, 4}}, {1, 4}},
        {{{1, 5}, {1, 4}, {1, 4}}, {1, 4}},
        {{{2, 1}, {2, 1}, {3, 3}, {3, 3}}, {2, 1}},
        {{{0, 0}, {0, 0}, {5, 5}, {0, 0}, {0, 0}, {0, 0}}, {0, 0}},
    };
    for (const Case& c : cases) {
        Vec2<int> got(-9, -9);
        ASSERT_TRUE(MostFrequentVec2i(List(c.list), got));
        EXPECT_EQ(got.x, c.want.x);
        EXPECT_EQ(got.y, c.want.y);
    }
    Vec2<int> untouched(7, 7);
    EXPECT_FALSE(MostFrequentVec2i(DynamicArray<Vec2<int>>(), untouched));
    EXPECT_EQ(untouched.x, 7);
}

TEST(Vec2iRuns, CountsRunsInListOrder)
{
    DynamicArray<Vec2<int>> values;
    DynamicArray<int> counts;
    values.AddItemToArray(Vec2<int>(9, 9), 1);
    CountVec2iRuns(List({{1, 4}, {1, 4}, {1, 5}, {1, 4}}), values, counts);
    ASSERT_EQ(values.Count(), 3);
    ASSERT_EQ(counts.Count(), 3);
    EXPECT_EQ(counts.Get(0), 2);
    EXPECT_EQ(values.Get(1).y, 5);
    EXPECT_EQ(counts.Get(2), 1);
}

} // namespace Vec2iRuns_test
