#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Topo/CurTopo.h"

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Curs/Curs.h"
#include "testing/AsrtDeath.h"
#include "testing/CurveTesting.h"

namespace CurTopo_test {

namespace {

using orbak_testing::NewBezier;
using orbak_testing::NewLine;
using Topo = CurTopo<Cur, BaseSegment<double>>;

// One curve set showing every point class; points are numbered in order
// of creation, 0 to 16.
struct TopoSet {
    Curs set;
    Topo topo{set.m_curs};

    TopoSet()
    {
        for (int i = 0; i < 17; i++)
            set.PntsM().AddPnt(Vec3<double>(i, i % 3, 0));
        Chain({{0, 1}, {1, 2}});    // c0: free end 0, inner joint 1
        Chain({{2, 3}});            // c1: 2 joins c0 and c1
        Chain({{4, 5}, {5, 4}});    // c2: there and back
        Chain({{6, 7}});            // c3, c4, c5: a branch at 6
        Chain({{6, 8}});
        Chain({{9, 6}});
        Chain({{10, 11, 12}});      // c6: 11 inside a segment
        Chain({{13, 14}, {15, 16}});  // c7: a gap between 14 and 15
        topo.Alloc(set.Pnts().Count());
    }
    void Chain(std::initializer_list<std::vector<int>> segs)
    {
        Cur& cur = set.m_curs.GetM(set.AddCur(-1, -1, 8));
        for (const std::vector<int>& s : segs)
            cur.AddSeg(s.size() == 2 ? NewLine(set.Pnts(), s[0], s[1])
                                     : NewBezier(set.Pnts(), {s[0], s[1], s[2]}, 2, {0, 0, 0, 1, 1, 1}),
                       2);
    }
};

TEST(CurTopo, PointsAreClassifiedByTheirSegmentEnds)
{
    TopoSet f;
    const int expected[17] = {1, 3, 2, 1, 4, 4, 5, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1};
    ASSERT_EQ(f.topo.pntcur.Count(), 17);
    ASSERT_EQ(f.topo.pntflag.Count(), 17);
    for (int p = 0; p < 17; p++)
        EXPECT_EQ(f.topo.pntflag.Get(p), expected[p]) << "point " << p;
    EXPECT_EQ(f.topo.pntcur.Get(6).Count(), 3);
    EXPECT_EQ(f.topo.pntcur.Get(11).Count(), 0);
    const e_PntCurTopo& rec = f.topo.pntcur.Get(12).Get(0);
    EXPECT_EQ(rec.m_curI, 6);
    EXPECT_EQ(rec.m_segI, 0);
    EXPECT_EQ(rec.m_segpntI, 2);
}

TEST(CurTopo, RemovedCurveLeavesItsPointsReclassified)
{
    TopoSet f;
    f.topo.RemoveCur(1, true);
    EXPECT_EQ(f.topo.pntflag.Get(2), 1);
    EXPECT_EQ(f.topo.pntflag.Get(3), 0);
    // Without reclassification the class stays until asked again.
    f.topo.RemoveCur(3, false);
    EXPECT_EQ(f.topo.pntflag.Get(6), 5);
    f.topo.ClassifyCurPnts(4);
    EXPECT_EQ(f.topo.pntflag.Get(6), 2);
    EXPECT_EQ(f.topo.pntcur.Get(6).Count(), 2);
}

TEST(CurTopo, SplitIntervalsBreakAtGapsAndAtClassFourOrFive)
{
    TopoSet f;
    DynamicArray<Interval> out;
    EXPECT_FALSE(f.topo.CalcSplitIntervals(0, out));
    EXPECT_FALSE(f.topo.CalcSplitIntervals(1, out));
    EXPECT_EQ(out.Count(), 0);
    for (int curI : {2, 7}) {
        SCOPED_TRACE(curI);
        DynamicArray<Interval> runs;
        ASSERT_TRUE(f.topo.CalcSplitIntervals(curI, runs));
        ASSERT_EQ(runs.Count(), 2);
        EXPECT_EQ(runs.Get(0).StartI(), 0);
        EXPECT_EQ(runs.Get(0).Count(), 1);
        EXPECT_EQ(runs.Get(1).StartI(), 1);
        EXPECT_EQ(runs.Get(1).Count(), 1);
    }
}

TEST(CurTopo, OppositeEndOfASegment)
{
    TopoSet f;
    EXPECT_EQ(f.topo.CalculateOppositeSegPnt(e_PntCurTopo{0, 0, 1}), 0);
    EXPECT_EQ(f.topo.CalculateOppositeSegPnt(e_PntCurTopo{6, 0, 0}), 12);
    EXPECT_EQ(f.topo.CalculateOppositeSegPnt(e_PntCurTopo{6, 0, 2}), 10);
    EXPECT_ASRT(f.topo.CalculateOppositeSegPnt(e_PntCurTopo{6, 0, 1}), "CalculateOppositeSegPnt",
                "seg.LastI()==pnt_incid.m_segpntI");
}

}  // namespace

}  // namespace CurTopo_test
