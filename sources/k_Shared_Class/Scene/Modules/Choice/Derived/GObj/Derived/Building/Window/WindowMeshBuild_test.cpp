#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Window/WindowMeshBuild.h"

#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace WindowMeshBuild_test {

namespace {

DynamicArray<int> Mask(const std::vector<int>& v)
{
    DynamicArray<int> m;
    for (int x : v)
        m.AddItemToArray(x, 8);
    return m;
}

TEST(WindowMeshBuild, FindChunksLoopListsTheFramedRunsOfACyclicMask)
{
    struct Case {
        std::vector<int> mask;
        std::vector<std::pair<int, int>> runs; // start, count
    };
    const Case cases[] = {
        {{}, {}},
        {{-1, -1, -1}, {}},
        {{0, 1, 2, 3}, {{0, 4}}},
        // Left and right framed of bottom, right, top, left: two runs.
        {{-1, 1, -1, 3}, {{1, 1}, {3, 1}}},
        // A run wrapping past the end is listed where it starts.
        {{0, 1, -1, 3}, {{3, 3}}},
        {{0, -1, 2, 3, -1, 5}, {{2, 2}, {5, 2}}},
        {{-1, 1}, {{1, 1}}},
        {{-1, 1, 2, -1, -1, 5, -1, 7}, {{1, 2}, {5, 1}, {7, 1}}},
    };
    for (const Case& c : cases) {
        const DynamicArray<Interval> runs = FindChunksLoop(Mask(c.mask));
        ASSERT_EQ(runs.Count(), int(c.runs.size())) << ::testing::PrintToString(c.mask);
        for (int i = 0; i < runs.Count(); i++) {
            EXPECT_EQ(runs.Get(i).StartI(), c.runs[std::size_t(i)].first) << ::testing::PrintToString(c.mask);
            EXPECT_EQ(runs.Get(i).Size(), c.runs[std::size_t(i)].second) << ::testing::PrintToString(c.mask);
        }
    }
}

} // namespace

} // namespace WindowMeshBuild_test
