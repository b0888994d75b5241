#include <gtest/gtest.h>

#include <vector>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Cur.h"
#include "testing/CurveTesting.h"

namespace CurMerge_test {

namespace {

using orbak_testing::NewBezier;
using orbak_testing::NewLine;

constexpr double kTol = 1e-6;

// A curve on a store of the given points, one segment per index list: two
// indices a line, three a quadratic Bezier.
struct MergeCase {
    const char* name;
    std::vector<Vec3<double>> pnts;
    std::vector<std::vector<int>> segs;
    bool changed;
    std::vector<std::vector<int>> after;
    int closed;  // -1: not asked
};

const MergeCase kCases[] = {
    {"last point near the first in another segment closes the curve",
     {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0.5 * kTol, 0}},
     {{0, 1}, {1, 2}, {2, 3}},
     true,
     {{0, 1}, {1, 2}, {2, 0}},
     1},
    {"exactly the tolerance apart in one coordinate stays apart",
     {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, kTol, 0}},
     {{0, 1}, {1, 2}, {2, 3}},
     false,
     {{0, 1}, {1, 2}, {2, 3}},
     0},
    {"three coincident points of one segment take the first one's",
     {{2, 2, 0}, {2, 2 + 0.3 * kTol, 0}, {2 - 0.3 * kTol, 2, 0}},
     {{0, 1, 2}},
     true,
     {{0, 0, 0}},
     -1},
    {"segments whose boxes lie apart are not compared",
     {{0, 0, 0}, {1, 0, 0}, {1, 5, 0}, {0, 5, 0}},
     {{0, 1}, {1, 2}, {2, 3}},
     false,
     {{0, 1}, {1, 2}, {2, 3}},
     0},
    // Each short segment's end takes its start's point, and the next
    // segment starts there too: the chain stays whole.
    {"a run of segments shorter than the tolerance stays one chain",
     {{0, 0, 0}, {1, 0, 0}, {1 + 0.6 * kTol, 0, 0}, {1 + 1.2 * kTol, 0, 0}, {1 + 1.8 * kTol, 0, 0}, {2, 0, 0}},
     {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}},
     true,
     {{0, 1}, {1, 1}, {1, 3}, {3, 3}, {3, 5}},
     0},
    {"a lone segment compares only its own points",
     {{0, 0, 0}, {0.5 * kTol, 0, 0}},
     {{0, 1}},
     true,
     {{0, 0}},
     -1},
};

TEST(CurMerge, MergeCoincidentPntsCases)
{
    for (const MergeCase& c : kCases) {
        SCOPED_TRACE(c.name);
        Points<double> store;
        for (const Vec3<double>& p : c.pnts)
            store.AddPnt(p);
        Cur cur(store, -1, -1);
        for (const std::vector<int>& s : c.segs) {
            if (s.size() == 2)
                cur.AddSeg(NewLine(store, s[0], s[1]), 4);
            else
                cur.AddSeg(NewBezier(store, {s[0], s[1], s[2]}, 2, {0, 0, 0, 1, 1, 1}), 4);
        }
        cur.RefreshClosed();
        EXPECT_EQ(cur.MergeCoincidentPnts(kTol), c.changed);
        ASSERT_EQ(cur.SegCount(), int(c.after.size()));
        for (int i = 0; i < cur.SegCount(); i++)
            for (int k = 0; k < cur.m_seg.Get(i).Count(); k++)
                EXPECT_EQ(cur.m_seg.Get(i).Pnt(k), c.after[i][k]) << "segment " << i << " point " << k;
        if (c.closed != -1) {
            EXPECT_EQ(cur.IsClosedLocked(), c.closed == 1);
        }
        // Merging takes the surviving point's position too.
        for (int i = 0; i < cur.SegCount(); i++)
            for (int k = 0; k < cur.m_seg.Get(i).Count(); k++)
                EXPECT_EQ(cur.m_seg.Get(i).P(k).Pos(), store.PntsArray().Get(cur.m_seg.Get(i).Pnt(k)).m_pos);
    }
}

TEST(CurMerge, OtherCurvesPointsWinWithinTheTolerance)
{
    Points<double> store;
    const int a = store.AddPnt({0, 0, 0});
    const int b = store.AddPnt({1, 0, 0});
    const int b2 = store.AddPnt({1, 0.5 * kTol, 0});
    const int c = store.AddPnt({2, 0, 0});
    Cur first(store, NewLine(store, a, b), -1);
    Cur second(store, NewLine(store, b2, c), -1);
    Cur empty(store, -1, -1);
    EXPECT_FALSE(second.MergeCoincidentPntsWith(empty, kTol));
    EXPECT_TRUE(second.MergeCoincidentPntsWith(first, kTol));
    EXPECT_EQ(second.m_seg.Get(0).FirstPnt(), b);
    EXPECT_EQ(first.m_seg.Get(0).LastPnt(), b);
    EXPECT_EQ(second.Box().m_min.y, 0);
    EXPECT_FALSE(second.MergeCoincidentPntsWith(first, kTol));
}

TEST(CurMerge, SingularSegmentsGoInOrder)
{
    Points<double> store;
    const int a = store.AddPnt({0, 0, 0});
    const int b = store.AddPnt({1, 0, 0});
    const int c = store.AddPnt({2, 0, 0});
    Cur cur(store, -1, -1);
    cur.AddSeg(NewLine(store, a, a), 4);
    cur.AddSeg(NewLine(store, a, b), 4);
    cur.AddSeg(NewLine(store, b, b), 4);
    cur.AddSeg(NewLine(store, b, c), 4);
    EXPECT_TRUE(cur.RemoveSingularSegs());
    ASSERT_EQ(cur.SegCount(), 2);
    EXPECT_EQ(cur.m_seg.Get(0).FirstPnt(), a);
    EXPECT_EQ(cur.m_seg.Get(1).FirstPnt(), b);
    EXPECT_FALSE(cur.RemoveSingularSegs());
}

}  // namespace

}  // namespace CurMerge_test
