#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Curs/Curs.h"

#include <gtest/gtest.h>

#include "testing/CurveTesting.h"

namespace Curs_test {

namespace {

using orbak_testing::FillFreeSegment;

BaseSegment<double>* FreeLine(double x0, double x1)
{
    auto* seg = new LineSegment<double>();
    seg->AllocLinePos(Vec3<double>(x0, 0, 0), Vec3<double>(x1, 0, 0));
    return seg;
}

TEST(Curs, NewSetUsesItsOwnStore)
{
    Curs set;
    EXPECT_TRUE(set.m_own_pnts.IsThisPoints(set.Pnts()));
    EXPECT_EQ(set.AddCur(4, 5, 2), 0);
    EXPECT_EQ(set.AddCur(-1, -1, 2), 1);
    const Cur& cur = set.m_curs.Get(0);
    EXPECT_EQ(cur.OwnerI(), 4);
    EXPECT_EQ(cur.SecondOwnerI(), 5);
    EXPECT_EQ(cur.SegCount(), 0);
    EXPECT_TRUE(set.m_own_pnts.IsThisPoints(cur.Pnts()));
}

TEST(Curs, SegmentSetBecomesOneOpenCurvePerSegment)
{
    Curs set;
    set.AddCur(9, 9, 1);
    // A source store the segments do not come from.
    Points<double> other;
    NurbsSegment<double> arc;
    FillFreeSegment(arc, {Vec4<double>(0, 0, 0, 1), Vec4<double>(1, 1, 0, 1), Vec4<double>(2, 0, 0, 1)}, 2,
                    {0, 0, 0, 1, 1, 1});
    LineSegment<double> single;
    single.AllocLinePos(Vec3<double>(0, 5, 0), Vec3<double>(1, 5, 0));
    Container<BaseSegment<double>> list;
    list.m_array = MoveItemToCont(list.m_array, list.m_count, list.m_count_mem, FreeLine(0, 1), 3);
    list.m_array = MoveItemToCont(list.m_array, list.m_count, list.m_count_mem, nullptr, 3);
    list.m_array = MoveItemToCont(list.m_array, list.m_count, list.m_count_mem, FreeLine(1, 2), 3);
    CurSegSet segs;
    segs.m_seg2 = &single;
    segs.m_segs1 = &list;
    segs.m_seg1 = &arc;
    set.AddSegCurs(segs);
    ASSERT_EQ(set.m_curs.Count(), 5);
    EXPECT_EQ(set.m_curs.CountMem(), 1 + 512);
    const double starts[4] = {0, 0, 0, 1};
    const double ys[4] = {0, 5, 0, 0};
    int pnts = 0;
    for (int i = 1; i < 5; i++) {
        const Cur& cur = set.m_curs.Get(i);
        ASSERT_EQ(cur.SegCount(), 1);
        EXPECT_EQ(cur.OwnerI(), -1);
        EXPECT_EQ(cur.SecondOwnerI(), -1);
        EXPECT_FALSE(cur.IsClosedLocked());
        const BaseSegment<double>& seg = cur.Segs().Get(0);
        EXPECT_EQ(seg.StartCP(), Vec3<double>(starts[i - 1], ys[i - 1], 0));
        for (int r = 0; r < seg.Count(); r++) {
            EXPECT_EQ(seg.Pnt(r), pnts) << "every free point became the next store point";
            EXPECT_EQ(set.Pnts().PntsArray().Get(pnts).m_pos, seg.P(r).Pos());
            pnts++;
        }
    }
    EXPECT_EQ(set.Pnts().PntsArray().Count(), pnts);
    EXPECT_EQ(arc.Pnt(0), -1) << "the source segments stay free";
}

} // namespace

} // namespace Curs_test
