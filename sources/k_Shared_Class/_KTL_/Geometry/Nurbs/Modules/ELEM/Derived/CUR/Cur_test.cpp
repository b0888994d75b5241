#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Cur.h"

#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/CUTCUR.h"
#include "_KTL_/Geometry/Nurbs/Modules/REMAP/Remap.h"
#include "testing/AsrtDeath.h"
#include "testing/CurveTesting.h"

namespace Cur_test {

namespace {

using orbak_testing::NewLine;
using orbak_testing::NewNurbs;

class CurOps : public ::testing::Test {
protected:
    // The square A (0,0) B (10,0) C (10,10) D (0,10).
    CurOps()
    {
        A = Add(0, 0);
        B = Add(10, 0);
        C = Add(10, 10);
        D = Add(0, 10);
    }
    int Add(double x, double y) { return store.AddPnt(Vec3<double>(x, y, 0)); }
    std::unique_ptr<Cur> Lines(std::initializer_list<int> pnts, int ownerI = -1, int second = -1)
    {
        auto cur = std::make_unique<Cur>(store, ownerI, second);
        const int* p = pnts.begin();
        for (std::size_t i = 1; i < pnts.size(); i++)
            cur->AddSeg(NewLine(store, p[i - 1], p[i]), 4);
        cur->RefreshClosed();
        return cur;
    }
    // The circle of radius 1 around (cx, 0) as four rational quadratic arcs
    // on store points, closed through its first point.
    std::unique_ptr<Cur> Circle(double cx)
    {
        const double w = std::sqrt(0.5);
        const double c[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
        int p[8];
        for (int i = 0; i < 8; i++)
            p[i] = Add(cx + c[i][0], c[i][1]);
        auto cur = std::make_unique<Cur>(store, 3, 4);
        for (int q = 0; q < 4; q++)
            cur->AddSeg(NewNurbs(store, {p[2 * q], p[2 * q + 1], p[(2 * q + 2) % 8]}, 2, {0, 0, 0, 1, 1, 1},
                                 {1, w, 1}),
                        4);
        cur->RefreshClosed();
        return cur;
    }

    Points<double> store;
    int A, B, C, D;
};

TEST_F(CurOps, CloseLockedAddsTheClosingLineOnce)
{
    auto abc = Lines({A, B, C});
    const BBox<double> box = abc->Box();
    ASSERT_TRUE(abc->CloseLocked());
    ASSERT_EQ(abc->SegCount(), 3);
    const BaseSegment<double>& closing = abc->Segs().Get(2);
    EXPECT_TRUE(closing.IsLine());
    EXPECT_EQ(closing.FirstPnt(), C);
    EXPECT_EQ(closing.LastPnt(), A);
    EXPECT_TRUE(abc->IsClosedLocked());
    EXPECT_EQ(abc->Box().m_min, box.m_min);
    EXPECT_EQ(abc->Box().m_max, box.m_max);
    EXPECT_FALSE(abc->CloseLocked());
    EXPECT_EQ(abc->SegCount(), 3);

    auto line = Lines({A, B});
    EXPECT_FALSE(line->CloseLocked());
    EXPECT_EQ(line->SegCount(), 1);
    Cur empty(store, -1, -1);
    EXPECT_FALSE(empty.CloseLocked());
}

TEST_F(CurOps, LastPntIsTheEndWithItsTangent)
{
    auto abc = Lines({A, B, C});
    BRay<double> ray;
    abc->LastPnt(ray);
    EXPECT_EQ(ray.m_pnt, Vec3<double>(10, 10, 0));
    EXPECT_EQ(ray.m_norm, Vec3<double>(0, 1, 0));
    Cur empty(store, -1, -1);
    EXPECT_ASRT(empty.LastPnt(ray), "LastI", "Count()>0");
}

TEST_F(CurOps, CutCacheIsMadeOnceAndNotCloned)
{
    auto abc = Lines({A, B, C}, 5, 6);
    abc->AllocCutCur();
    CutCurve<double>* cache = &abc->CutCurM();
    EXPECT_EQ(cache->Count(), 2);
    abc->AllocCutCur();
    EXPECT_EQ(&abc->CutCurM(), cache);
    std::unique_ptr<Cur> clone(static_cast<Cur*>(abc->Clone(store)));
    EXPECT_FALSE(clone->IsCutCur());
    EXPECT_EQ(clone->OwnerI(), 5);
    EXPECT_EQ(clone->SecondOwnerI(), -1);
    Cur empty(store, -1, -1);
    EXPECT_ASRT(empty.AllocCutCur(), "AllocContNull", "new_count>0 && m_count==0 && m_count_mem==0");
}

TEST_F(CurOps, SplitPiecesKeepTheOwnerAndLandOnTheNewStore)
{
    auto abc = Lines({A, B, C}, 7, 9);
    abc->AllocCutCur();
    abc->CutCurM().CutSegDefer(0).AddCutT(0.25, 1e-6);
    Points<double> to;
    Remap<double> remap(to, store, 0);
    Container<Cur> out;
    EXPECT_TRUE(abc->SplitAtCuts(remap, out, 1, 1e-6));
    ASSERT_EQ(out.Count(), 2);
    for (int i = 0; i < 2; i++) {
        const Cur& piece = out.Get(i);
        EXPECT_EQ(piece.OwnerI(), 7);
        EXPECT_EQ(piece.SecondOwnerI(), -1);
        EXPECT_TRUE(to.IsThisPoints(piece.Pnts()));
        EXPECT_FALSE(piece.IsClosedLocked());
        for (int s = 0; s < piece.SegCount(); s++)
            for (int r = 0; r < 2; r++) {
                const PRef<double>& ref = piece.Segs().Get(s).P(r);
                ASSERT_TRUE(ref.IsNotRemap());
                ASSERT_GE(ref.m_pnt, 0);
                EXPECT_EQ(to.PntsArray().Get(ref.m_pnt).m_pos, ref.Pos());
            }
    }
    EXPECT_EQ(out.Get(0).Segs().Get(0).EndCP(), Vec3<double>(2.5, 0, 0));
    EXPECT_EQ(out.Get(1).Segs().Get(0).StartCP(), Vec3<double>(2.5, 0, 0));
    ASSERT_EQ(out.Get(1).SegCount(), 2);
    // A, B, C and one new point per piece at the cut.
    EXPECT_EQ(to.PntsArray().Count(), 5);
}

TEST_F(CurOps, SinglePieceOfAClosedCurveStaysClosed)
{
    auto square = Lines({A, B, C, D, A}, 2);
    square->AllocCutCur();
    square->CutCurM().CutSegDefer(1).AddCutT(0.5, 1e-6);
    Points<double> to;
    Remap<double> remap(to, store, 0);
    Container<Cur> out;
    EXPECT_FALSE(square->SplitAtCuts(remap, out, 1, 1e-6));
    ASSERT_EQ(out.Count(), 1);
    const Cur& ring = out.Get(0);
    ASSERT_EQ(ring.SegCount(), 5);
    EXPECT_TRUE(ring.IsClosedLocked());
    EXPECT_EQ(ring.Segs().Get(0).StartCP(), Vec3<double>(10, 5, 0));
    EXPECT_EQ(ring.Segs().Get(0).FirstPnt(), ring.Segs().Get(4).LastPnt()) << "the cut became one point";
}

TEST_F(CurOps, LinesStayLines)
{
    auto abc = Lines({A, B, C});
    Container<Cur> out;
    EXPECT_FALSE(abc->SegsToLines(out, store, 4, 1));
    EXPECT_EQ(out.Count(), 0);
    Cur empty(store, -1, -1);
    EXPECT_FALSE(empty.SegsToLines(out, store, 4, 1));
}

TEST_F(CurOps, CircleBecomesAClosedPolygonOnTheCircle)
{
    auto circle = Circle(5);
    ASSERT_TRUE(circle->IsClosedLocked());
    Points<double> to;
    Container<Cur> out;
    ASSERT_TRUE(circle->SegsToLines(out, to, 2, 3));
    ASSERT_EQ(out.Count(), 1);
    EXPECT_EQ(out.m_count_mem, 3);
    const Cur& poly = out.Get(0);
    EXPECT_EQ(poly.OwnerI(), 3);
    EXPECT_EQ(poly.SecondOwnerI(), 4);
    // Four arcs of two control intervals, each halved: 16 corners.
    ASSERT_EQ(poly.SegCount(), 16);
    EXPECT_EQ(to.PntsArray().Count(), 16);
    EXPECT_TRUE(poly.IsClosedLocked());
    for (int i = 0; i < 16; i++) {
        const BaseSegment<double>& seg = poly.Segs().Get(i);
        ASSERT_TRUE(seg.IsLine());
        EXPECT_EQ(seg.LastPnt(), poly.Segs().Get((i + 1) % 16).FirstPnt());
        const Vec3<double> p = to.PntsArray().Get(seg.FirstPnt()).m_pos;
        EXPECT_NEAR((p - Vec3<double>(5, 0, 0)).Length(), 1, 1e-12);
    }
    EXPECT_EQ(circle->SegCount(), 4) << "the source stays";
}

// Every named point moves by the offset, joints included; a free control
// point must not start naming a store point.
TEST_F(CurOps, OffsetPntRefsShiftsNamedPointsOnly)
{
    auto circle = Circle(0);
    std::vector<int> before;
    for (int i = 0; i < circle->SegCount(); i++)
        for (int k = 0; k < circle->Segs().Get(i).Count(); k++)
            before.push_back(circle->Segs().Get(i).Pnt(k));
    circle->SegsM().GetM(1).PM(1).m_pnt = -1;
    circle->OffsetPntRefs(7);
    std::size_t n = 0;
    for (int i = 0; i < circle->SegCount(); i++)
        for (int k = 0; k < circle->Segs().Get(i).Count(); k++, n++)
            EXPECT_EQ(circle->Segs().Get(i).Pnt(k), i == 1 && k == 1 ? -1 : before[n] + 7) << i << " " << k;
}

} // namespace

} // namespace Cur_test
