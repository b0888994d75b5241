#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Curs/Curs.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/GeomPick.h"
#include "testing/AsrtDeath.h"
#include "testing/CurveTesting.h"

namespace CursPick_test {

namespace {

using orbak_testing::NewBezier;
using orbak_testing::NewLine;
using Pick = CurPick<double>;
constexpr double NoT = Pick::NoT;

// c0 open, three lines 0-1-2-3; c1 a closed square of four lines 4-5-6-7-4;
// c2 one closed (periodic) NURBS segment; c3 one open Bezier segment
// whose ends are one point.
struct PickSet {
    Curs set;

    PickSet()
    {
        const Vec3<double> pos[14] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {0, 5, 0}, {1, 5, 0}, {1, 6, 0},
                                      {0, 6, 0}, {9, 0, 0}, {10, 1, 0}, {20, 0, 0}, {21, 0, 0}, {21, 1, 0},
                                      {20, 1, 0}};
        for (const Vec3<double>& p : pos)
            set.PntsM().AddPnt(p);
        Lines({0, 1, 2, 3});
        Lines({4, 5, 6, 7, 4});
        Cur& periodic = set.m_curs.GetM(set.AddCur(-1, -1, 4));
        DynamicArray<int> idx;
        DynamicArray<double> w;
        for (int i = 10; i < 14; i++) {
            idx.AddItemToArray(i, 4);
            w.AddItemToArray(1, 4);
        }
        periodic.AddNurbsSeg(idx, w, 2, true, 1);
        Cur& loop = set.m_curs.GetM(set.AddCur(-1, -1, 4));
        loop.AddSeg(NewBezier(set.Pnts(), {8, 9, 8}, 2, {0, 0, 0, 1, 1, 1}), 1);
        loop.RefreshClosed();
    }
    void Lines(std::initializer_list<int> pnts)
    {
        Cur& cur = set.m_curs.GetM(set.AddCur(-1, -1, 4));
        const int* p = pnts.begin();
        for (std::size_t i = 0; i + 1 < pnts.size(); i++)
            cur.AddLineSeg(p[i], p[i + 1], 4);
        cur.RefreshClosed();
    }
};

TEST(CursPick, OpenCurveCornersAreItsInnerJoints)
{
    PickSet f;
    const struct {
        int segI, pntI;
        bool corner, open_end;
    } cases[] = {{1, 0, true, false}, {2, 0, true, false}, {0, 1, true, false},
                 {1, 1, true, false}, {0, 0, false, true}, {2, 1, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.segI << "/" << c.pntI);
        const Pick pick(0, c.segI, c.pntI, NoT);
        EXPECT_EQ(f.set.IsCornPick(pick), c.corner);
        EXPECT_EQ(f.set.IsOpenCurPick(pick), c.open_end);
    }
    EXPECT_TRUE(f.set.IsOpenSegStartPick(Pick(0, 0, 0, NoT)));
    EXPECT_FALSE(f.set.IsOpenSegEndPick(Pick(0, 0, 1, NoT)));
    EXPECT_FALSE(f.set.IsOpenCurPick(Pick(1, 0, 0, NoT)));
    EXPECT_ASRT(f.set.IsOpenSegStartPick(Pick(1, 0, 0, NoT)), "IsOpenSegStartPick",
                "pick.IsSegPntI() && !m_curs[pick.CurI()].IsClosedLocked()");
}

TEST(CursPick, ClosedCurveCornerPicksWrapAround)
{
    PickSet f;
    Pick first;
    Pick second;
    f.set.CalcCornPicks(first, second, Pick(1, 3, 1, NoT));
    EXPECT_EQ(first.SegI(), 3);
    EXPECT_EQ(first.SegPntI(), 1);
    EXPECT_EQ(second.CurI(), 1);
    EXPECT_EQ(second.SegI(), 0);
    EXPECT_EQ(second.SegPntI(), 0);
    EXPECT_EQ(second.EdgT(), NoT);

    f.set.CalcCornPicks(first, second, Pick(1, 0, 0, NoT));
    EXPECT_EQ(first.SegI(), 3);
    EXPECT_EQ(first.SegPntI(), 1);
    EXPECT_EQ(second.SegI(), 0);
    EXPECT_EQ(second.SegPntI(), 0);
    // Both name the closing point.
    EXPECT_EQ(f.set.PickPnt(first), 4);
    EXPECT_EQ(f.set.PickPnt(second), 4);
}

TEST(CursPick, SingleSegmentLoopHasACornerOnlyWhenItsSegmentIsOpen)
{
    PickSet f;
    ASSERT_TRUE(f.set.m_curs.Get(2).IsClosedLocked());
    ASSERT_TRUE(f.set.m_curs.Get(3).IsClosedLocked());
    EXPECT_FALSE(f.set.IsCornPick(Pick(2, 0, 0, NoT)));
    EXPECT_TRUE(f.set.IsCornPick(Pick(3, 0, 0, NoT)));
    Pick first;
    Pick second;
    f.set.CalcCornPicks(first, second, Pick(3, 0, 2, NoT));
    EXPECT_EQ(first.SegPntI(), 2);
    EXPECT_EQ(second.SegI(), 0);
    EXPECT_EQ(second.SegPntI(), 0);
}

TEST(CursPick, ParameterPicksGoToTheNearerEnd)
{
    PickSet f;
    const struct {
        double t;
        bool start, end;
        int nearest;
    } cases[] = {{0.25, true, false, 0}, {0.5, false, false, 1}, {0.75, false, true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        const Pick pick(0, 1, -1, c.t);
        EXPECT_EQ(f.set.IsSegStartPick(pick), c.start);
        EXPECT_EQ(f.set.IsSegEndPick(pick), c.end);
        EXPECT_EQ(f.set.CalcNearestEndSegPntI(pick), c.nearest);
    }
    // The middle of a curved segment is the middle of its knot range.
    const BaseSegment<double>& arc = f.set.m_curs.Get(3).m_seg.Get(0);
    EXPECT_EQ(f.set.CalcNearestEndSegPntI(Pick(3, 0, -1, arc.MidT() - 1e-9)), 0);
    EXPECT_EQ(f.set.CalcNearestEndSegPntI(Pick(3, 0, -1, arc.MidT())), 2);
    EXPECT_EQ(f.set.CalcNearestEndSegPntI(Pick(0, 1, 1, NoT)), -1);
    EXPECT_EQ(f.set.CalcNearestEndSegPntI(PntCurPick<double>(2)), -1);
    EXPECT_ASRT(f.set.IsSegStartPick(Pick(0, 1, -1, NoT)), "IsSegStartPick", "pick.IsSegPntI() || pick.IsSegT()");
}

TEST(CursPick, ParameterPickAtAFreeEndIsNoCorner)
{
    // The open-end tests take control points only: a parameter pick near a
    // free end is answered from the half of the end segment it lies in.
    PickSet f;
    EXPECT_FALSE(f.set.IsCornPick(Pick(0, 0, -1, 0.1)));
    EXPECT_FALSE(f.set.IsCornPick(Pick(0, 2, -1, 0.9)));
    EXPECT_TRUE(f.set.IsCornPick(Pick(0, 0, -1, 0.9)));
    Pick first;
    Pick second;
    f.set.CalcCornPicks(first, second, Pick(0, 1, -1, 0.1));
    EXPECT_EQ(first.SegI(), 0);
    EXPECT_EQ(first.SegPntI(), 1);
    EXPECT_EQ(second.SegI(), 1);
    EXPECT_EQ(second.EdgT(), 0.1);
}

TEST(CursPick, PickedPointIsTheStoreIndex)
{
    PickSet f;
    EXPECT_EQ(f.set.PickPnt(Pick(0, 2, 1, NoT)), 3);
    EXPECT_EQ(f.set.PickPnt(Pick(2, 0, 3, NoT)), 13);
    EXPECT_ASRT(f.set.PickPnt(Pick(0, 2, -1, 0.5)), "PickPnt", "pick.IsCurSegPntI()");
}

}  // namespace

}  // namespace CursPick_test
