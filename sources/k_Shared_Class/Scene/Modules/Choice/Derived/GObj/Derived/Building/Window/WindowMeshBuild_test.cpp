#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Window/WindowMeshBuild.h"

#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Window/Modules/WindowObjOpt.h"
#include "testing/HostModule.h"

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

TEST(WindowMeshBuild, FrameInsetsFollowTheFramedSidesAndTheSill)
{
    orbak_testing::Module();
    struct Case {
        int frame, left, down, right, up, sill;
        double want[4];
    };
    const Case cases[] = {
        {0, 1, 1, 1, 1, 0, {0, 0, 0, 0}},
        {1, 1, 1, 1, 1, 0, {0.1, 0.1, -0.1, -0.1}},
        {1, 1, 0, 1, 0, 0, {0.1, 0, -0.1, 0}},
        // The sill raises the bottom with or without the frame.
        {0, 1, 1, 1, 1, 1, {0, 0.02, 0, 0}},
        {1, 0, 1, 0, 0, 1, {0, 0.12, 0, 0}},
    };
    for (const Case& c : cases) {
        WindowOpt opt;
        opt.OutFrameM().m_value = c.frame;
        opt.OutFrameLeftM().m_value = c.left;
        opt.OutFrameDownM().m_value = c.down;
        opt.OutFrameRightM().m_value = c.right;
        opt.OutFrameUpM().m_value = c.up;
        opt.SillM().m_value = c.sill;
        double insets[4];
        WindowFrameInsets(opt, insets);
        for (int i = 0; i < 4; i++)
            EXPECT_NEAR(insets[i], c.want[i], 1e-15) << &c - cases << " " << i;
    }
}

TEST(WindowMeshBuild, OuterFrameSidesAndMask)
{
    orbak_testing::Module();
    WindowOpt opt;
    // On by default on every side, but the frame itself off.
    EXPECT_FALSE(HasOutFrame(opt));
    opt.OutFrameM().m_value = 1;
    EXPECT_TRUE(HasOutFrame(opt));
    opt.OutFrameDownM().m_value = 0;
    opt.OutFrameUpM().m_value = 0;
    EXPECT_TRUE(HasOutFrame(opt));
    opt.OutFrameLeftM().m_value = 0;
    opt.OutFrameRightM().m_value = 0;
    EXPECT_FALSE(HasOutFrame(opt));

    opt.OutFrameLeftM().m_value = 1;
    opt.OutFrameRightM().m_value = 1;
    // The side switch alone, the frame's own not read; extended sides alike.
    opt.OutFrameM().m_value = 0;
    const std::pair<int, bool> sides[] = {{0, false}, {1, true}, {2, false}, {3, true}, {4, false},
                                          {5, true},  {6, false}, {7, true}, {8, false}, {-1, false}, {9, false}};
    for (const auto& [code, on] : sides)
        EXPECT_EQ(HasOutFrameOnSide(opt, code), on) << code;
    // Bottom, right, top, left, an extended right and a bar.
    const DynamicArray<int> mask = OutFrameSideMask(opt, Mask({2, 3, 4, 1, 7, 0}));
    ASSERT_EQ(mask.Count(), 6);
    const int want[] = {-1, 1, -1, 3, 4, -1};
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(mask.Get(i), want[i]) << i;
}

TEST(WindowMeshBuild, BodyAndOuterFrameDepths)
{
    orbak_testing::Module();
    WindowOpt opt;
    // Defaults: glass 0.004 inside an inner frame 0.08 deep, no outer frame.
    EXPECT_DOUBLE_EQ(WindowDepth(opt), 0.08);
    opt.InFrameM().m_value = 0;
    EXPECT_DOUBLE_EQ(WindowDepth(opt), 0.004);
    opt.GlassThickM().m_value = 0;
    EXPECT_DOUBLE_EQ(WindowDepth(opt), 0.0);
    opt.GlassM().m_value = 0;
    opt.GlassThickM().m_value = 0.5;
    EXPECT_DOUBLE_EQ(WindowDepth(opt), 0.0);

    // From the wall: through a 0.3 wall and 0.02 out of both faces.
    opt.OutFrameM().m_value = 1;
    EXPECT_DOUBLE_EQ(WindowDepth(opt), 0.0);
    EXPECT_NEAR(OutFrameDepthLen(opt, 0.3), 0.34, 1e-15);
    EXPECT_DOUBLE_EQ(OutFrameDepthStart(opt, 0.7), -0.02);
    // From the window: its own depth, centred on the body, after the offset.
    opt.OutFrameDepthFromM().m_value = 0;
    opt.OutFrameDepthM().m_value = 0.1;
    opt.InFrameM().m_value = 1;
    EXPECT_DOUBLE_EQ(WindowDepth(opt), 0.1);
    EXPECT_DOUBLE_EQ(OutFrameDepthLen(opt, 0.3), 0.1);
    EXPECT_NEAR(OutFrameDepthStart(opt, 0.01), -0.05 + 0.05 + 0.01, 1e-15);
    opt.OutFrameDepthM().m_value = 0.02;
    EXPECT_NEAR(OutFrameDepthStart(opt, 0.0), -0.01 + 0.04, 1e-15);
}

} // namespace

} // namespace WindowMeshBuild_test
