#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Loops.h"

#include <cmath>
#include <initializer_list>
#include <memory>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Geometry/Nurbs/Modules/REMAP/Remap.h"
#include "_KTL_/Geometry/Nurbs/NurbsClass.h"
#include "testing/AsrtDeath.h"
#include "testing/CurveTesting.h"

namespace Loops_test {

using orbak_testing::NewBezier;
using orbak_testing::NewCurve;
using orbak_testing::NewLine;
using orbak_testing::NewNurbs;

// A planar sketch in a NURBS object: store points, one-segment curves, then
// the point topology and the loops.
template <class T>
class Sketch {
public:
    int Pnt(double x, double y) { return m_obj.PntsM().AddPnt(Vec3<T>(T(x), T(y), T(0))); }
    int Line(int a, int b) { return m_obj.MoveElem(NewCurve(m_obj.PntsM(), {NewLine(m_obj.Pnts(), a, b)}), 8); }
    int Bezier(std::initializer_list<int> pnts)
    {
        std::vector<double> knots(pnts.size(), 0.0);
        knots.resize(2 * pnts.size(), 1.0);
        BezierSegment<T>* seg = new BezierSegment<T>();
        seg->AllocP(int(pnts.size()));
        int i = 0;
        for (int k : pnts)
            seg->m_pntp.GetM(i++).Alloc(m_obj.Pnts().PntsArray().Get(k).m_pos, k);
        seg->m_U.m_p = int(pnts.size()) - 1;
        for (double v : knots)
            seg->m_U.AddItemToArray(T(v), 8);
        seg->RefreshClosed();
        seg->RefreshBox(m_obj.Pnts());
        return m_obj.MoveElem(NewCurve(m_obj.PntsM(), {seg}), 8);
    }
    // The rational quadratic circle of 8 store points, closed on its first.
    int Circle(double r)
    {
        const double xy[8][2] = {{r, 0}, {r, r}, {0, r}, {-r, r}, {-r, 0}, {-r, -r}, {0, -r}, {r, -r}};
        const int b = m_obj.Pnts().PntsArray().Count();
        for (const auto& p : xy)
            Pnt(p[0], p[1]);
        const double w = std::sqrt(0.5);
        return m_obj.MoveElem(
            NewCurve(m_obj.PntsM(), {NewNurbs(m_obj.Pnts(), {b, b + 1, b + 2, b + 3, b + 4, b + 5, b + 6, b + 7, b}, 2,
                                              {0, 0, 0, .25, .25, .5, .5, .75, .75, 1, 1, 1},
                                              {1, w, 1, w, 1, w, 1, w, 1})}),
            8);
    }
    // Corners (x0,y0), (x1,y0), (x1,y1), (x0,y1) as the next four store
    // points, and lines from each to the next.
    void Rect(double x0, double y0, double x1, double y1)
    {
        const int a = Pnt(x0, y0);
        const int b = Pnt(x1, y0);
        const int c = Pnt(x1, y1);
        const int d = Pnt(x0, y1);
        Line(a, b);
        Line(b, c);
        Line(c, d);
        Line(d, a);
    }

    Loops<T>& Find(const CSys<T>* cs = nullptr)
    {
        m_obj.AllocPntTopo();
        CSys<T> id;
        id.SetIdentity();
        m_loops = std::make_unique<Loops<T>>(m_obj.Elems(), m_obj.Pnts());
        m_loops->AllocLoops(cs ? *cs : id);
        return *m_loops;
    }
    Loops<T>& Nest(bool holes)
    {
        Find();
        m_loops->CalcLoopsInside(holes, T(1e-4));
        return *m_loops;
    }

    const Loop<T>& LoopAt(int l) const { return m_loops->LoopArr().Get(l); }
    const Branch<T>& BranchOf(const Loop<T>& loop, int k) const
    {
        return m_loops->LoopBranches().Get(loop.BranchINTR().ItemI(k));
    }
    int AcwCount() const
    {
        int n = 0;
        for (int l = 0; l < m_loops->LoopArr().Count(); l++)
            n += LoopAt(l).IsAcw() ? 1 : 0;
        return n;
    }

    Nurbs<T> m_obj;
    std::unique_ptr<Loops<T>> m_loops;
};

template <class T>
class LoopsT : public ::testing::Test {};

using RealTypes = ::testing::Types<double, float>;
TYPED_TEST_SUITE(LoopsT, RealTypes);

TYPED_TEST(LoopsT, ClosedCurveGivesOneLoopPerOrientation)
{
    Sketch<TypeParam> s;
    s.Circle(1);
    Loops<TypeParam>& loops = s.Find();
    ASSERT_EQ(loops.LoopArr().Count(), 2);
    EXPECT_EQ(s.AcwCount(), 1);
    for (int l = 0; l < 2; l++) {
        const Loop<TypeParam>& loop = s.LoopAt(l);
        EXPECT_EQ(loop.BranchINTR().Count(), 1);
        EXPECT_EQ(s.BranchOf(loop, 0).Order().e, l);
        // Eight distinct control points, the repeated last one left out.
        EXPECT_EQ(loop.PosINTR().Count(), 8);
        EXPECT_NEAR(double(loop.Box().max.x), 1.0, 1e-6);
        EXPECT_NEAR(double(loop.Box().min.y), -1.0, 1e-6);
    }
    EXPECT_TRUE(s.LoopAt(0).IsAcw());
    EXPECT_FALSE(s.LoopAt(1).IsAcw());
}

// The anticlockwise loop runs 0, 1, 2, 3; in a frame whose second axis
// points down the same walk is clockwise.
TYPED_TEST(LoopsT, RectangleGivesInsideAnticlockwiseAndOutsideClockwise)
{
    for (int flip = 0; flip < 2; flip++) {
        Sketch<TypeParam> s;
        s.Rect(0, 0, 2, 1);
        CSys<TypeParam> cs;
        cs.SetIdentity();
        if (flip) {
            cs.m_j = Vec3<TypeParam>(0, -1, 0);
            cs.m_k = Vec3<TypeParam>(0, 0, -1);
        }
        Loops<TypeParam>& loops = s.Find(&cs);
        ASSERT_EQ(loops.LoopArr().Count(), 2) << flip;
        EXPECT_EQ(s.AcwCount(), 1);
        for (int l = 0; l < 2; l++) {
            const Loop<TypeParam>& loop = s.LoopAt(l);
            ASSERT_EQ(loop.BranchINTR().Count(), 4);
            EXPECT_EQ(loop.PosINTR().Count(), 4);
            const bool forward = (s.BranchOf(loop, 0).EndPnt() + 4 - s.BranchOf(loop, 0).StartPnt()) % 4 == 1;
            EXPECT_EQ(loop.IsAcw(), forward != (flip == 1)) << flip << " " << l;
            for (int k = 0; k < 4; k++) {
                const Branch<TypeParam>& b = s.BranchOf(loop, k);
                EXPECT_EQ(b.EndPnt(), s.BranchOf(loop, (k + 1) % 4).StartPnt());
                EXPECT_EQ(b.Order().e, forward ? 0 : 1);
            }
        }
        EXPECT_EQ(loops.LoopBranches().Count(), 8);
    }
}

// A line into the inside from corner 2 is walked out and back within the
// inside loop; a line out of corner 0 starts the outside walk and wraps.
TYPED_TEST(LoopsT, DanglingSegmentIsRemovedAsScratch)
{
    for (int outward = 0; outward < 2; outward++) {
        Sketch<TypeParam> s;
        int dangle = -1;
        if (outward) {
            const int tip = s.Pnt(-1, -1);
            s.Rect(0, 0, 2, 1);
            dangle = s.Line(tip, 1);
        } else {
            s.Rect(0, 0, 2, 1);
            dangle = s.Line(2, s.Pnt(1, 0.5));
        }
        Loops<TypeParam>& loops = s.Find();
        ASSERT_EQ(loops.LoopArr().Count(), 2) << outward;
        EXPECT_EQ(s.AcwCount(), 1);
        EXPECT_EQ(loops.LoopBranches().Count(), 8);
        for (int l = 0; l < 2; l++) {
            const Loop<TypeParam>& loop = s.LoopAt(l);
            ASSERT_EQ(loop.BranchINTR().Count(), 4);
            EXPECT_EQ(loop.BranchINTR().StartI(), 4 * l);
            for (int k = 0; k < 4; k++)
                EXPECT_NE(s.BranchOf(loop, k).CurI(), dangle) << outward;
        }
        for (int i = 0; i < loops.BranchPs().Count(); i++)
            EXPECT_TRUE(loops.BranchPs().Get(i).IsUsed());
    }
}

TYPED_TEST(LoopsT, OpenCurvesGiveNoLoop)
{
    struct Case {
        const char* name;
        void (*build)(Sketch<TypeParam>&);
    };
    const Case cases[] = {
        {"chain", [](Sketch<TypeParam>& s) {
             const int a = s.Pnt(0, 0), b = s.Pnt(1, 0), c = s.Pnt(1, 1), d = s.Pnt(2, 1);
             s.Line(a, b);
             s.Line(b, c);
             s.Line(c, d);
         }},
        {"line", [](Sketch<TypeParam>& s) { s.Line(s.Pnt(0, 0), s.Pnt(1, 0)); }},
        {"bezier", [](Sketch<TypeParam>& s) { s.Bezier({s.Pnt(0, 0), s.Pnt(1, 1), s.Pnt(2, 0)}); }},
        {"nothing", [](Sketch<TypeParam>&) {}},
    };
    for (const Case& c : cases) {
        Sketch<TypeParam> s;
        c.build(s);
        Loops<TypeParam>& loops = s.Find();
        EXPECT_EQ(loops.LoopArr().Count(), 0) << c.name;
        EXPECT_EQ(loops.LoopBranches().Count(), 0) << c.name;
        EXPECT_EQ(loops.Positions().Count(), 0) << c.name;
    }
}

// Two cubics leave point 0 upwards, A's first leg turned d rad further
// than B's, A's second leg turning right, B's left. Within 1e-10 the second
// legs decide and A comes first; beyond it B does (double only: a float
// angle cannot tell 1e-9 from 0 near pi / 2).
TYPED_TEST(LoopsT, FirstLegsWithinToleranceAreOrderedBySecondLegs)
{
    struct Case {
        double d;
        bool a_first;
    };
    const Case cases[] = {{5e-11, true}, {1e-9, false}};
    for (const Case& c : cases) {
        if (!std::is_same_v<TypeParam, double> && !c.a_first)
            continue;
        Sketch<TypeParam> s;
        const int p = s.Pnt(0, 0);
        const int a = s.Bezier({p, s.Pnt(-c.d, 1), s.Pnt(1 - c.d, 2), s.Pnt(1 - c.d, 3)});
        const int b = s.Bezier({p, s.Pnt(0, 1), s.Pnt(-1, 2), s.Pnt(-1, 3)});
        Loops<TypeParam>& loops = s.Find();
        const Interval1D& fan = loops.PntFans().Get(p);
        ASSERT_EQ(fan.Count(), 2);
        EXPECT_EQ(loops.BranchPs().Get(fan.StartI()).m_elemI, c.a_first ? a : b) << c.d;
        EXPECT_EQ(loops.BranchPs().Get(fan.StartI() + 1).m_elemI, c.a_first ? b : a) << c.d;
    }
}

TYPED_TEST(LoopsT, EndEntriesLeaveThePoint)
{
    Sketch<TypeParam> s;
    const int p = s.Pnt(0, 0);
    const int q = s.Pnt(-1, 0);
    s.Line(q, p);
    s.Line(p, s.Pnt(0, -1));
    Loops<TypeParam>& loops = s.Find();
    const Interval1D& fan = loops.PntFans().Get(p);
    ASSERT_EQ(fan.Count(), 2);
    // The line arriving from q leaves p towards q: pi; the other 3 pi / 2.
    const auto& e0 = loops.BranchPs().Get(fan.StartI());
    const auto& e1 = loops.BranchPs().Get(fan.StartI() + 1);
    EXPECT_EQ(e0.m_end.e, e_End::end);
    EXPECT_NEAR(double(e0.m_angle), M_PI, 1e-6);
    EXPECT_EQ(e1.m_end.e, e_End::start);
    EXPECT_NEAR(double(e1.m_angle), 3 * M_PI / 2, 1e-6);
}

// Two lines between the same two points: each walk gives a loop of two
// positions, whose turning sum is 0, yet both count as anticlockwise.
TYPED_TEST(LoopsT, LoopOfTwoPositionsIsAnticlockwise)
{
    Sketch<TypeParam> s;
    const int a = s.Pnt(0, 0);
    const int b = s.Pnt(1, 0);
    s.Line(a, b);
    s.Line(a, b);
    Loops<TypeParam>& loops = s.Find();
    ASSERT_EQ(loops.LoopArr().Count(), 2);
    for (int l = 0; l < 2; l++) {
        EXPECT_EQ(s.LoopAt(l).PosINTR().Count(), 2);
        EXPECT_TRUE(s.LoopAt(l).IsAcw());
    }
}

TYPED_TEST(LoopsT, PolarAngleCoversTheCircle)
{
    struct Case {
        double x, y, angle;
    };
    const Case cases[] = {{1, 0, 0},           {0, 0, 0},          {-1, 0, M_PI},
                          {0, 1, M_PI / 2},    {-1, 1, 3 * M_PI / 4}, {0, -1, 3 * M_PI / 2},
                          {1, -1, 7 * M_PI / 4}};
    for (const Case& c : cases)
        EXPECT_NEAR(double(Loops<TypeParam>::CalcPolarAngle(Vec2<TypeParam>(TypeParam(c.x), TypeParam(c.y)))),
                    c.angle, 1e-6)
            << c.x << " " << c.y;
}

TEST(LoopsDeath, FindingRunsOnceAndNeedsOneSegmentCurves)
{
    Sketch<double> s;
    s.Rect(0, 0, 2, 1);
    Loops<double>& loops = s.Find();
    CSys<double> id;
    id.SetIdentity();
    EXPECT_ASRT(loops.AllocLoops(id), "AllocArrayMem", "m_count==0 && m_count_mem==0");
    EXPECT_ASRT(Loop<double>().Orient(), "Orient", "m_orient.Is()");

    // Two segments in one curve of a loop.
    Sketch<double> t;
    const int a = t.Pnt(0, 0), b = t.Pnt(1, 0), c = t.Pnt(1, 1);
    t.m_obj.MoveElem(NewCurve(t.m_obj.PntsM(), {NewLine(t.m_obj.Pnts(), a, b), NewLine(t.m_obj.Pnts(), b, c)}), 4);
    t.Line(c, a);
    EXPECT_ASRT(t.Find(), "AllocPosBB", "cur.SegCount()==1 && branch.Order().Is()");
}

// Nesting

struct PntCase {
    double x, y;
    int expect;
};

// The diamond (0,-1), (1,0), (0,1), (-1,0) after two unrelated positions.
TYPED_TEST(LoopsT, PointInLoopCountsAVertexAtItsHeightOnce)
{
    using T = TypeParam;
    DynamicArray<Vec2<T>> pos;
    const double xy[][2] = {{9, 9}, {8, 8}, {0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    for (const auto& p : xy)
        pos.AddItemToArray(Vec2<T>(T(p[0]), T(p[1])), 8);
    const Interval1D diamond(2, 4);
    const PntCase cases[] = {
        {0, 0, 0},      {0.5, 0, 0},   {-0.5, 0, 0},  {0, 0.5, 0}, {2, 0, 1},   {-2, 0, 1},
        {0, 2, 1},      {0, -2, 1},    {0.5, 0.5, 2}, {1, 0, 2},   {0, 1, 2},   {-0.50001, -0.5, 2},
        {0.6, 0.6, 1},  {0.9, -0.05, 0},
    };
    for (const PntCase& c : cases)
        EXPECT_EQ(IsPntInsideLoop2D(Vec2<T>(T(c.x), T(c.y)), diamond, pos, T(1e-4)), c.expect) << c.x << " " << c.y;
    EXPECT_EQ(IsPntInsideLoop2D(Vec2<T>(0, 0), Interval1D(), pos, T(1e-4)), 1);
    // The two positions before it are no part of it.
    EXPECT_EQ(IsPntInsideLoop2D(Vec2<T>(T(8.5), T(8.5)), diamond, pos, T(1e-4)), 1);
}

// The concentric circles' samples lie at the heights of the outer polygon's
// vertices; inside all the same.
TYPED_TEST(LoopsT, LoopInsideLoopNeedsEveryPositionInside)
{
    Sketch<TypeParam> s;
    s.Circle(2);
    s.Circle(1);
    s.Find();
    const auto& pos = s.m_loops->Positions();
    const Loop<TypeParam>& outer = s.LoopAt(0);
    const Loop<TypeParam>& inner = s.LoopAt(2);
    const TypeParam tol(1e-4);
    EXPECT_TRUE(outer.IsLoopInsideBB(inner, pos, false, tol));
    EXPECT_TRUE(outer.IsLoopInsideBB(inner, pos, true, tol));
    EXPECT_FALSE(inner.IsLoopInsideBB(outer, pos, true, tol));
    // Its own twin lies on its boundary.
    EXPECT_TRUE(outer.IsLoopInsideBB(s.LoopAt(1), pos, true, tol));
    EXPECT_FALSE(outer.IsLoopInsideBB(s.LoopAt(1), pos, false, tol));
}

TYPED_TEST(LoopsT, TouchingLoopIsInsideOnlyWithAllowOn)
{
    Sketch<TypeParam> s;
    s.Rect(0, 0, 4, 4);
    s.Rect(0, 1, 2, 3);
    s.Find();
    const auto& pos = s.m_loops->Positions();
    // The second rectangle's sides meet the first's left side.
    int big = -1, small = -1;
    for (int l = 0; l < s.m_loops->LoopArr().Count(); l++) {
        const Loop<TypeParam>& loop = s.LoopAt(l);
        if (!loop.IsAcw())
            continue;
        (loop.Box().max.x > TypeParam(3) ? big : small) = l;
    }
    ASSERT_GE(big, 0);
    ASSERT_GE(small, 0);
    EXPECT_TRUE(s.LoopAt(big).IsLoopInsideBB(s.LoopAt(small), pos, true, TypeParam(1e-4)));
    EXPECT_FALSE(s.LoopAt(big).IsLoopInsideBB(s.LoopAt(small), pos, false, TypeParam(1e-4)));
}

struct NestCase {
    const char* name;
    std::vector<double> radii;
    bool holes;
    // Per patch: the radius of its outer loop and of its holes.
    std::vector<std::vector<double>> patches;
};

TYPED_TEST(LoopsT, ConcentricCirclesNestByTheHolesOption)
{
    const NestCase cases[] = {
        {"one circle", {1}, true, {{1}}},
        {"one circle, no holes", {1}, false, {{1}}},
        {"two, holes", {2, 1}, true, {{2, 1}}},
        {"two, no holes", {2, 1}, false, {{2, 1}, {1}}},
        {"three, holes", {3, 2, 1}, true, {{3, 2}, {1}}},
        {"three inner first, holes", {1, 2, 3}, true, {{1}, {3, 2}}},
    };
    for (const NestCase& c : cases) {
        Sketch<TypeParam> s;
        for (double r : c.radii)
            s.Circle(r);
        Loops<TypeParam>& loops = s.Nest(c.holes);
        ASSERT_EQ(loops.Patches().Count(), int(c.patches.size())) << c.name;
        std::vector<std::vector<double>> got;
        for (int p = 0; p < loops.Patches().Count(); p++) {
            const Interval1D& patch = loops.Patches().Get(p);
            std::vector<double> radii;
            for (int k = 0; k < patch.Count(); k++) {
                const Loop<TypeParam>& loop = loops.PatchLoops().Get(patch.ItemI(k));
                EXPECT_EQ(loop.IsAcw(), k == 0) << c.name;
                radii.push_back(std::round(double(loop.Box().max.x)));
            }
            got.push_back(radii);
        }
        EXPECT_EQ(got, c.patches) << c.name;
    }
}

TYPED_TEST(LoopsT, SeparateRectanglesArePatchesOfTheirOwn)
{
    for (int holes = 0; holes < 2; holes++) {
        Sketch<TypeParam> s;
        s.Rect(0, 0, 1, 1);
        s.Rect(2, 0, 3, 1);
        Loops<TypeParam>& loops = s.Nest(holes == 1);
        ASSERT_EQ(loops.Patches().Count(), 2);
        EXPECT_EQ(loops.Patches().Get(0).Count(), 1);
        EXPECT_EQ(loops.Patches().Get(1).Count(), 1);
        EXPECT_EQ(loops.AcwLoops().Count(), 2);
        EXPECT_EQ(loops.CwLoops().Count(), 2);
    }
}

TEST(LoopsDeath, NestingRunsOnce)
{
    Sketch<double> s;
    s.Circle(1);
    Loops<double>& loops = s.Nest(true);
    EXPECT_ASRT(loops.CalcLoopsInside(true, 1e-4), "AllocArrayMem", "m_count==0 && m_count_mem==0");
}

// Curves from loops

TYPED_TEST(LoopsT, RectangleLoopBecomesAClosedChainOnTheNewStore)
{
    Sketch<TypeParam> s;
    s.Pnt(7, 7);  // unused by any curve: not copied
    s.Rect(0, 0, 2, 1);
    Loops<TypeParam>& loops = s.Find();
    for (int l = 0; l < 2; l++) {
        Points<TypeParam> target;
        Remap<TypeParam> remap(target, s.m_obj.Pnts(), 0);
        std::unique_ptr<NurbsCurve<TypeParam>> cur(loops.CalcCur(remap, s.LoopAt(l)));
        ASSERT_EQ(cur->SegCount(), 4);
        EXPECT_TRUE(cur->IsClosedLocked());
        EXPECT_EQ(target.PntsArray().Count(), 4);
        for (int k = 0; k < 4; k++) {
            const BaseSegment<TypeParam>& seg = cur->Segs().Get(k);
            EXPECT_TRUE(seg.P(0).IsNotRemap());
            EXPECT_EQ(seg.LastPnt(), cur->Segs().Get((k + 1) % 4).FirstPnt());
            const Branch<TypeParam>& b = s.BranchOf(s.LoopAt(l), k);
            EXPECT_EQ(target.PntsArray().Get(seg.FirstPnt()).m_pos, s.m_obj.Pnts().PntsArray().Get(b.StartPnt()).m_pos);
        }
    }
}

TYPED_TEST(LoopsT, ClockwiseCircleLoopBecomesTheReversedCircle)
{
    Sketch<TypeParam> s;
    s.Circle(1);
    Loops<TypeParam>& loops = s.Find();
    for (int l = 0; l < 2; l++) {
        Points<TypeParam> target;
        Remap<TypeParam> remap(target, s.m_obj.Pnts(), 0);
        std::unique_ptr<NurbsCurve<TypeParam>> cur(loops.CalcCur(remap, s.LoopAt(l)));
        ASSERT_EQ(cur->SegCount(), 1);
        EXPECT_TRUE(cur->IsClosedLocked());
        EXPECT_EQ(target.PntsArray().Count(), 8);
        // An eighth of the way round: above the x axis anticlockwise, below it clockwise.
        const Vec3<TypeParam> q = cur->Segs().Get(0).CalcPnt(TypeParam(0.125));
        EXPECT_EQ(q.y > 0, s.LoopAt(l).IsAcw()) << l;
    }
}

} // namespace Loops_test
