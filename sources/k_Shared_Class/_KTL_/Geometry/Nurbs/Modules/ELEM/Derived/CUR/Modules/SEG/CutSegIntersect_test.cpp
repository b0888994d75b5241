#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/DataTypes/Index.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/CUTSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/LSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SegChain.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "testing/AsrtDeath.h"
#include "testing/CurveTesting.h"

namespace CutSegIntersect_test {

namespace {

using orbak_testing::FillFreeSegment;

template <class T>
using V3 = Vec3<T>;

template <class T>
std::unique_ptr<LineSegment<T>> Line(const V3<T>& a, const V3<T>& b)
{
    auto s = std::make_unique<LineSegment<T>>();
    s->AllocLinePos(a, b);
    return s;
}

// A segment with its cut segment, ranges made.
template <class T>
struct Cut {
    std::unique_ptr<BaseSegment<T>> seg;
    std::unique_ptr<CutSegment<T>> cut;

    explicit Cut(BaseSegment<T>* s) : seg(s), cut(new CutSegment<T>(*s)) { cut->AllocPieces(); }

    int Count() const { return cut->m_cut.Count(); }
    const SegCut<T>& At(int i) const { return cut->m_cut.Get(i); }
};

template <class T>
Cut<T> LineCut(const V3<T>& a, const V3<T>& b)
{
    return Cut<T>(Line(a, b).release());
}

// The unit circle around (cx, cy) as four rational quadratic arcs, the first
// from angle 0 to 90 degrees.
template <class T>
std::vector<Cut<T>> Circle(double cx, double cy)
{
    const double w = std::sqrt(0.5);
    const double c[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    std::vector<Cut<T>> out;
    for (int q = 0; q < 4; q++) {
        const double* a = c[q];
        const double* b = c[(q + 1) % 4];
        auto* s = new NurbsSegment<T>();
        FillFreeSegment(*s,
                        {Vec4<double>(cx + a[0], cy + a[1], 0, 1), Vec4<double>(cx + a[0] + b[0], cy + a[1] + b[1], 0, w),
                         Vec4<double>(cx + b[0], cy + b[1], 0, 1)},
                        2, {0, 0, 0, 1, 1, 1});
        out.emplace_back(s);
    }
    return out;
}

// Every segment of a against every one of b, as a cut curve pairs them.
template <class T>
int IntersectAll(std::vector<Cut<T>>& a, std::vector<Cut<T>>& b, Container<Index>& indices, e_PAxis axis, T tol)
{
    int n = 0;
    for (Cut<T>& x : a)
        for (Cut<T>& y : b) {
            if (x.seg->IsLine() && y.seg->IsLine())
                n += CutSegment<T>::IntersectLineSeg(*x.cut, indices, *y.cut, false, axis, tol);
            else
                n += CUTSEG::IntersectCutSegs(*x.cut, indices, *y.cut, false, axis, tol);
        }
    return n;
}

template <class T>
std::vector<V3<T>> CutPoints(const std::vector<Cut<T>>& a)
{
    std::vector<V3<T>> out;
    for (const Cut<T>& x : a)
        for (int i = 0; i < x.Count(); i++)
            out.push_back(x.At(i).Pos());
    return out;
}

template <class T>
class CutSegIntersectT : public ::testing::Test {};
using Reals = ::testing::Types<double, float>;
TYPED_TEST_SUITE(CutSegIntersectT, Reals);

TEST(IntersectLineLine, CrossingsSnapsAndMisses)
{
    using V = V3<double>;
    const double tol = 1e-3;
    struct Case {
        V P0, P1, Q0, Q1;
        int axis;
        bool hit;
        double s, u;
    } cases[] = {
        {V(0, 0, 0), V(2, 0, 0), V(1, -1, 0), V(1, 1, 0), 2, true, 0.5, 0.5},
        // In the x-z view the y coordinates do not count.
        {V(0, 5, 0), V(2, 5, 0), V(1, -3, -1), V(1, 9, 1), 1, true, 0.5, 0.5},
        // Within tol (in length) of an end: exactly 0 or 1.
        {V(0, 0, 0), V(2, 0, 0), V(2.0008, -1, 0), V(2.0008, 1, 0), 5, true, 1, 0.5},
        {V(0, 0, 0), V(2, 0, 0), V(-0.0008, -1, 0), V(-0.0008, 1, 0), 2, true, 0, 0.5},
        {V(0, 0, 0), V(2, 0, 0), V(1, 0.0005, 0), V(1, 4, 0), 2, true, 0.5, 0},
        // Just beyond the snap.
        {V(0, 0, 0), V(2, 0, 0), V(2.0012, -1, 0), V(2.0012, 1, 0), 2, false, 0, 0},
        // Parallel in the view.
        {V(0, 0, 0), V(2, 0, 0), V(0, 1, 0), V(2, 1, 0), 2, false, 0, 0},
        // In space: skew lines apart by more than tol miss, within tol meet.
        {V(0, 0, 0), V(2, 0, 0), V(1, -1, 1), V(1, 1, 1), 6, false, 0, 0},
        {V(0, 0, 0), V(2, 0, 0), V(1, -1, 0.0005), V(1, 1, 0.0005), 7, true, 0.5, 0.5},
        {V(0, 0, 0), V(2, 0, 0), V(4, 0, 0), V(6, 0, 0), 6, false, 0, 0},
    };
    for (const Case& c : cases) {
        double s = -7, u = -7;
        const bool hit = CUTSEG::IntersectLineLine(s, u, c.P0, c.P1, c.Q0, c.Q1, tol, e_PAxis(c.axis));
        EXPECT_EQ(hit, c.hit) << c.Q0.x << " axis " << c.axis;
        if (hit && c.hit) {
            EXPECT_EQ(s, c.s);
            EXPECT_EQ(u, c.u);
        }
    }
    // Parallel lines in space answer the largest value.
    double s = 0, u = 0;
    EXPECT_FALSE(CUTSEG::IntersectLineLine(s, u, V(0, 0, 0), V(1, 0, 0), V(0, 1, 0), V(1, 1, 0), tol, e_PAxis(6)));
    EXPECT_EQ(s, std::numeric_limits<double>::max());
    EXPECT_EQ(u, std::numeric_limits<double>::max());
}

TYPED_TEST(CutSegIntersectT, CollinearOverlapCutsEachSegmentAtTheOthersEnd)
{
    using T = TypeParam;
    Cut<T> a = LineCut<T>(V3<T>(0, 0, 0), V3<T>(10, 0, 0));
    Cut<T> b = LineCut<T>(V3<T>(5, 0, 0), V3<T>(15, 0, 0));
    Container<Index> indices;
    EXPECT_EQ(CutSegment<T>::IntersectLineSeg(*a.cut, indices, *b.cut, false, e_PAxis(2), T(1e-4)), 1);
    ASSERT_EQ(a.Count(), 1);
    ASSERT_EQ(b.Count(), 1);
    EXPECT_EQ(a.At(0).m_t, T(0.5));
    EXPECT_EQ(a.At(0).Pos(), V3<T>(5, 0, 0));
    EXPECT_EQ(b.At(0).m_t, T(0.5));
    EXPECT_EQ(b.At(0).Pos(), V3<T>(10, 0, 0));
    ASSERT_EQ(indices.Count(), 2);
    EXPECT_EQ(indices.CountMem(), 16);
    EXPECT_EQ(b.At(0).m_pnt.ObjP(), &indices.Get(0));
    EXPECT_EQ(a.At(0).m_pnt.ObjP(), &indices.Get(1));
    // Overlaps that end on each other's ends, and identical copies, give nothing.
    Cut<T> c = LineCut<T>(V3<T>(10, 0, 0), V3<T>(0, 0, 0));
    Cut<T> d = LineCut<T>(V3<T>(0, 0, 0), V3<T>(10, 0, 0));
    Cut<T> e = LineCut<T>(V3<T>(10, 0, 0), V3<T>(20, 0, 0));
    Container<Index> none;
    EXPECT_EQ(CutSegment<T>::IntersectLineSeg(*c.cut, none, *d.cut, false, e_PAxis(6), T(1e-4)), 0);
    EXPECT_EQ(CutSegment<T>::IntersectLineSeg(*d.cut, none, *e.cut, false, e_PAxis(6), T(1e-4)), 0);
    EXPECT_EQ(CutSegment<T>::IntersectLineSeg(*d.cut, none, *d.cut, false, e_PAxis(6), T(1e-4)), 0);
    EXPECT_EQ(c.Count() + d.Count() + e.Count(), 0);
    EXPECT_EQ(none.Count(), 0);
}

TYPED_TEST(CutSegIntersectT, JointsOfOneCurveAreNoCrossing)
{
    using T = TypeParam;
    const T tol = T(1e-4);
    Points<T> store;
    for (const V3<T>& p : {V3<T>(0, 0, 0), V3<T>(1, 0, 0), V3<T>(2, 0, 0), V3<T>(1, 1, 0)})
        store.AddPnt(p);
    struct Case {
        int a0, a1, b0, b1;
        bool same_cur;
        int answer;
    } cases[] = {
        {0, 1, 1, 2, true, 0},   // consecutive and collinear
        {0, 1, 1, 3, true, 0},   // consecutive at a corner
        {0, 1, 1, 3, false, 0},  // two curves sharing the store point
        {1, 3, 0, 1, false, 0},  // sharing it the other way round
    };
    for (const Case& c : cases) {
        Cut<T> a(orbak_testing::NewLine(store, c.a0, c.a1));
        Cut<T> b(orbak_testing::NewLine(store, c.b0, c.b1));
        Container<Index> indices;
        EXPECT_EQ(CutSegment<T>::IntersectLineSeg(*a.cut, indices, *b.cut, c.same_cur, e_PAxis(2), tol), c.answer);
        EXPECT_EQ(a.Count() + b.Count(), 0);
    }
    // The same corner between free points of two curves is a crossing at both ends.
    Cut<T> a = LineCut<T>(V3<T>(0, 0, 0), V3<T>(1, 0, 0));
    Cut<T> b = LineCut<T>(V3<T>(1, 0, 0), V3<T>(1, 1, 0));
    Container<Index> indices;
    EXPECT_EQ(CutSegment<T>::IntersectLineSeg(*a.cut, indices, *b.cut, false, e_PAxis(2), tol), 1);
    ASSERT_EQ(a.Count(), 1);
    ASSERT_EQ(b.Count(), 1);
    EXPECT_TRUE(a.cut->IsEndCut());
    EXPECT_TRUE(b.cut->IsStartCut());
    EXPECT_EQ(indices.Count(), 1);
}

TYPED_TEST(CutSegIntersectT, DepthCountsOnlyInSpace)
{
    using T = TypeParam;
    const T tol = T(1e-4);
    for (int axis : {2, 5, 6, 7}) {
        Cut<T> a = LineCut<T>(V3<T>(0, 0, 0), V3<T>(2, 0, 0));
        Cut<T> b = LineCut<T>(V3<T>(1, -1, 1), V3<T>(1, 1, 1));
        Container<Index> indices;
        const int expected = axis < 6 ? 1 : 0;
        EXPECT_EQ(CutSegment<T>::IntersectLineSeg(*a.cut, indices, *b.cut, false, e_PAxis(axis), tol), expected);
        ASSERT_EQ(a.Count(), expected);
        if (expected) {
            // Each cut keeps its own point, at its own depth.
            EXPECT_EQ(a.At(0).Pos(), V3<T>(1, 0, 0));
            EXPECT_EQ(b.At(0).Pos(), V3<T>(1, 0, 1));
            EXPECT_EQ(a.At(0).m_pnt.ObjP(), b.At(0).m_pnt.ObjP());
        }
    }
    // Curved segments likewise: an arc above a line in z.
    for (int axis : {2, 6}) {
        std::vector<Cut<T>> circle = Circle<T>(0, 0);
        std::vector<Cut<T>> line;
        line.push_back(LineCut<T>(V3<T>(0.5, -2, 1), V3<T>(0.5, 2, 1)));
        Container<Index> indices;
        EXPECT_EQ(IntersectAll(circle, line, indices, e_PAxis(axis), T(1e-6)), axis == 2 ? 2 : 0);
    }
}

TYPED_TEST(CutSegIntersectT, CrossingNearAnEndSnapsToTheEnd)
{
    using T = TypeParam;
    const T tol = T(1e-3);
    Cut<T> a = LineCut<T>(V3<T>(0, 0, 0), V3<T>(4, 0, 0));
    Cut<T> b = LineCut<T>(V3<T>(T(3.9995), -1, 0), V3<T>(T(3.9995), T(1.0005), 0));
    Container<Index> indices;
    EXPECT_EQ(CutSegment<T>::IntersectLineSeg(*a.cut, indices, *b.cut, false, e_PAxis(2), tol), 1);
    ASSERT_EQ(a.Count(), 1);
    EXPECT_EQ(a.At(0).m_t, T(1));
    EXPECT_EQ(a.At(0).Pos(), V3<T>(4, 0, 0));
    ASSERT_EQ(b.Count(), 1);
    EXPECT_NEAR(b.At(0).m_t, 1 / 2.0005, 1e-6);
}

TYPED_TEST(CutSegIntersectT, MeetingFoundTwiceAtAJointHasOneIndex)
{
    using T = TypeParam;
    const T tol = T(1e-4);
    // One curve of two segments meeting at (1, 0); a line of another curve through the joint.
    Cut<T> a = LineCut<T>(V3<T>(0, 0, 0), V3<T>(1, 0, 0));
    Cut<T> b = LineCut<T>(V3<T>(1, 0, 0), V3<T>(2, 1, 0));
    Cut<T> v = LineCut<T>(V3<T>(1, -1, 0), V3<T>(1, 1, 0));
    Container<Index> indices;
    EXPECT_EQ(CutSegment<T>::IntersectLineSeg(*a.cut, indices, *v.cut, false, e_PAxis(2), tol), 1);
    EXPECT_EQ(CutSegment<T>::IntersectLineSeg(*b.cut, indices, *v.cut, false, e_PAxis(2), tol), 1);
    ASSERT_EQ(v.Count(), 1);
    ASSERT_EQ(indices.Count(), 1);
    const Index* index = &indices.Get(0);
    EXPECT_EQ(v.At(0).m_pnt.ObjP(), index);
    EXPECT_EQ(a.At(0).m_pnt.ObjP(), index);
    EXPECT_EQ(b.At(0).m_pnt.ObjP(), index);
    // The store index given to it reaches every cut.
    indices.GetM(0).Set(12);
    EXPECT_EQ(a.At(0).PntI(), 12);
    EXPECT_EQ(b.At(0).PntI(), 12);
    EXPECT_EQ(v.At(0).PntI(), 12);
}

TYPED_TEST(CutSegIntersectT, FarRangesAnswerNothingWithoutHalving)
{
    using T = TypeParam;
    std::vector<Cut<T>> c1 = Circle<T>(0, 0);
    std::vector<Cut<T>> c2 = Circle<T>(3, 0);
    Container<Index> indices;
    // The first quarter of one and the third of the other face each other
    // but their chord bubbles do not meet.
    EXPECT_EQ(CutSegment<T>::IntersectCurSegRange(*c1[0].cut, indices, *c2[2].cut, false, 0, 0, T(1e-6), e_PAxis(2)),
              0);
    EXPECT_EQ(c1[0].cut->m_bubble.Get(0).Count(), 0);
    EXPECT_EQ(c2[2].cut->m_bubble.Get(0).Count(), 0);
    // The radii are those of the first bubbles, half the chord of an eighth
    // of the circle: no halving happened.
    EXPECT_NEAR(c1[0].cut->m_radius.Get(0), std::sin(std::numbers::pi / 8), 1e-6);
    EXPECT_NEAR(c2[2].cut->m_radius.Get(0), std::sin(std::numbers::pi / 8), 1e-6);
    EXPECT_EQ(indices.Count(), 0);
}

TYPED_TEST(CutSegIntersectT, EqualOrReversedCopyIsNotCut)
{
    using T = TypeParam;
    const T tol = T(1e-5);
    auto make = [](bool rev, double dy, double w) {
        auto* s = new NurbsSegment<T>();
        std::vector<Vec4<double>> p = {{0, 0, 0, 1}, {1, 2, 0, w}, {3, 2 + dy, 0, 1}, {4, 0, 0, 1}};
        if (rev)
            std::swap(p[0], p[3]), std::swap(p[1], p[2]);
        FillFreeSegment(*s, {p[0], p[1], p[2], p[3]}, 2, {0, 0, 0, 0.5, 1, 1, 1});
        return s;
    };
    struct Case {
        bool rev;
        double dy, w;
        bool equal, equal_rev;
    } cases[] = {
        {false, 0, 1, true, false},
        {true, 0, 1, false, true},
        {false, 0.5e-5, 1, true, false},
        {false, 3e-5, 1, false, false},
        {false, 0, 1.5, false, false},
    };
    for (const Case& c : cases) {
        Cut<T> a(make(false, 0, 1));
        Cut<T> b(make(c.rev, c.dy, c.w));
        EXPECT_EQ(CUTSEG::IsEqualSeg(*a.seg, *b.seg, tol), c.equal);
        EXPECT_EQ(CUTSEG::IsEqualSegRev(*a.seg, *b.seg, tol), c.equal_rev);
        if (c.equal || c.equal_rev) {
            Container<Index> indices;
            EXPECT_EQ(CUTSEG::IntersectCutSegs(*a.cut, indices, *b.cut, false, e_PAxis(2), tol), 0);
            EXPECT_EQ(a.Count() + b.Count(), 0);
        }
    }
    // Two points: the ends compared strictly; counts must agree.
    auto l1 = Line<T>(V3<T>(0, 0, 0), V3<T>(1, 0, 0));
    auto l2 = Line<T>(V3<T>(1, 0, 0), V3<T>(0, 0, T(1e-5)));
    auto l3 = Line<T>(V3<T>(1, 0, 0), V3<T>(0, 0, T(0.5e-5)));
    std::unique_ptr<NurbsSegment<T>> curve(make(false, 0, 1));
    EXPECT_FALSE(CUTSEG::IsEqualSegRev<T>(*l1, *l2, tol));
    EXPECT_TRUE(CUTSEG::IsEqualSegRev<T>(*l1, *l3, tol));
    EXPECT_FALSE(CUTSEG::IsEqualSeg<T>(*l1, *l3, tol));
    EXPECT_FALSE(CUTSEG::IsEqualSeg<T>(*l1, *curve, tol));
}

// The circle against a line through its centre at 30 degrees, and two unit
// circles whose centres lie 1 apart.
TYPED_TEST(CutSegIntersectT, CirclesMeetWhereGeometrySays)
{
    using T = TypeParam;
    const double tol = std::is_same_v<T, double> ? 1e-9 : 1e-5;
    const double near = std::is_same_v<T, double> ? 1e-9 : 2e-5;
    {
        std::vector<Cut<T>> circle = Circle<T>(0, 0);
        const double c = std::cos(std::numbers::pi / 6) * 2, s = std::sin(std::numbers::pi / 6) * 2;
        std::vector<Cut<T>> line;
        line.push_back(LineCut<T>(V3<T>(T(-c), T(-s), 0), V3<T>(T(c), T(s), 0)));
        Container<Index> indices;
        EXPECT_EQ(IntersectAll(circle, line, indices, e_PAxis(2), T(tol)), 2);
        EXPECT_EQ(indices.Count(), 2);
        const std::vector<V3<T>> pts = CutPoints(circle);
        ASSERT_EQ(pts.size(), 2u);
        for (const V3<T>& p : pts) {
            EXPECT_NEAR(p.Length(), 1, near);
            EXPECT_NEAR(p.y / p.x, std::tan(std::numbers::pi / 6), near);
        }
        ASSERT_EQ(line[0].Count(), 2);
        EXPECT_NEAR(line[0].At(0).m_t, 0.25, near);
        EXPECT_NEAR(line[0].At(1).m_t, 0.75, near);
        EXPECT_EQ(circle[0].Count() + circle[2].Count(), 2);
    }
    for (int axis : {2, 6}) {
        std::vector<Cut<T>> c1 = Circle<T>(0, 0);
        std::vector<Cut<T>> c2 = Circle<T>(1, 0);
        Container<Index> indices;
        EXPECT_EQ(IntersectAll(c1, c2, indices, e_PAxis(axis), T(tol)), 2);
        std::vector<V3<T>> pts = CutPoints(c1);
        ASSERT_EQ(pts.size(), 2u);
        if (pts[0].y < pts[1].y)
            std::swap(pts[0], pts[1]);
        const double h = std::sqrt(3.0) / 2;
        EXPECT_NEAR(pts[0].x, 0.5, near);
        EXPECT_NEAR(pts[0].y, h, near);
        EXPECT_NEAR(pts[1].x, 0.5, near);
        EXPECT_NEAR(pts[1].y, -h, near);
        // The cuts lie on the first and the fourth quarter, and on the other's second and third.
        EXPECT_EQ(c1[0].Count(), 1);
        EXPECT_EQ(c1[3].Count(), 1);
        EXPECT_EQ(c2[1].Count(), 1);
        EXPECT_EQ(c2[2].Count(), 1);
        EXPECT_EQ(c1[0].At(0).m_pnt.ObjP(), c2[1].At(0).m_pnt.ObjP());
    }
}

TYPED_TEST(CutSegIntersectT, SegmentCrossingItselfGetsTwoLinkedCuts)
{
    using T = TypeParam;
    // An open quadratic whose control polygon loops back over its first leg.
    auto* s = new NurbsSegment<T>();
    FillFreeSegment(*s, {{0, 0, 0, 1}, {4, 0, 0, 1}, {4, 3, 0, 1}, {1, 3, 0, 1}, {1, -2, 0, 1}}, 2,
                    {0, 0, 0, 1, 2, 3, 3, 3});
    Cut<T> a(s);
    Container<Index> indices;
    const int n = CUTSEG::IntersectCutSegs(*a.cut, indices, *a.cut, true, e_PAxis(2), T(1e-6));
    ASSERT_EQ(n, 1);
    ASSERT_EQ(a.Count(), 2);
    ASSERT_EQ(indices.Count(), 1);
    EXPECT_LT(a.At(0).m_t, a.At(1).m_t);
    EXPECT_EQ(a.At(0).m_pnt.ObjP(), &indices.Get(0));
    EXPECT_EQ(a.At(1).m_pnt.ObjP(), &indices.Get(0));
    EXPECT_LT((a.At(0).Pos() - a.At(1).Pos()).Length(), T(1e-5));
    EXPECT_LT((s->CalcPnt(a.At(0).m_t) - s->CalcPnt(a.At(1).m_t)).Length(), T(1e-4));
}

TYPED_TEST(CutSegIntersectT, OverlappingCurvesEndAtTheBubbleCap)
{
    using T = TypeParam;
    // One arc and the same arc with an inserted knot: equal curves, unequal control points.
    std::vector<Cut<T>> c1 = Circle<T>(0, 0);
    DynamicArray<T> knots;
    knots.AddItemToArray(T(0.5), 1);
    Cut<T> b(c1[0].seg->CloneInsertKnot(knots));
    ASSERT_FALSE(CUTSEG::IsEqualSeg(*c1[0].seg, *b.seg, T(1e-6)));
    Container<Index> indices;
    const int n = CUTSEG::IntersectCutSegs(*c1[0].cut, indices, *b.cut, false, e_PAxis(2), T(1e-6));
    EXPECT_GE(n, 1);
    EXPECT_EQ(indices.Count() > 0, true);
    for (int i = 0; i < b.cut->m_bubble.Count(); i++)
        EXPECT_LE(b.cut->m_bubble.Get(i).Count(), 1024 * 2);
}

TYPED_TEST(CutSegIntersectT, JointAngle)
{
    using T = TypeParam;
    auto a = Line<T>(V3<T>(0, 0, 0), V3<T>(1, 0, 0));
    auto b = Line<T>(V3<T>(1, 0, 0), V3<T>(1, 1, 0));
    auto c = Line<T>(V3<T>(1, 0, 0), V3<T>(3, 0, 0));
    auto d = Line<T>(V3<T>(1, 0, 0), V3<T>(0, 0, 0));
    auto z = Line<T>(V3<T>(1, 0, 0), V3<T>(1, 0, 0));
    EXPECT_NEAR(SEG::CalcJointAngle<T>(*a, *b), std::numbers::pi / 2, 1e-6);
    EXPECT_EQ(SEG::CalcJointAngle<T>(*a, *c), T(0));
    EXPECT_NEAR(SEG::CalcJointAngle<T>(*a, *d), std::numbers::pi, 1e-6);
    EXPECT_EQ(SEG::CalcJointAngle<T>(*a, *z), std::numbers::pi_v<T>);
    // The arc's end tangent against the next quarter's start tangent: smooth.
    std::vector<Cut<T>> circle = Circle<T>(0, 0);
    EXPECT_NEAR(SEG::CalcJointAngle(*circle[0].seg, *circle[1].seg), 0, 1e-3);
}

TEST(CutSegmentIntersectSeg, FirstCrossingFromTheOriginAndItsSide)
{
    // The arc of a quarter circle from (1, 0) to (0, 1) around the origin, seen along z.
    NurbsSegment<double> arc;
    arc.AllocArc(V3<double>(1, 0, 0), V3<double>(1, 1, 0), V3<double>(0, 1, 0), -1, -1, -1);
    const e_PAxis axis(2);
    const double r = std::sqrt(0.5);
    struct Case {
        int side;
        bool hit;
    } cases[] = {{-1, true}, {1, false}, {0, true}, {3, false}};
    for (const Case& c : cases) {
        CutSegment<double> cut(arc);
        cut.AllocPieces();
        arc.Bubble(axis);
        // From outside towards the centre: the arc runs anticlockwise, so it
        // turns right of the way back out.
        BRay<double> ray;
        ray.m_pnt = V3<double>(2, 2, 0);
        ray.m_norm = V3<double>(-r, -r, 0);
        V3<double> out;
        EXPECT_EQ(cut.IntersectSeg(out, ray, c.side, axis, 1e-9), c.hit) << c.side;
        EXPECT_NEAR(out.x, r, 1e-8);
        EXPECT_NEAR(out.y, r, 1e-8);
        EXPECT_EQ(cut.m_cut.Count(), 1);
    }
    // A ray passing beside the bubble finds nothing and cuts nothing.
    CutSegment<double> cut(arc);
    cut.AllocPieces();
    BRay<double> away;
    away.m_pnt = V3<double>(5, 0, 0);
    away.m_norm = V3<double>(0, 1, 0);
    V3<double> out(9, 9, 9);
    EXPECT_FALSE(cut.IntersectSeg(out, away, -1, axis, 1e-9));
    EXPECT_EQ(out, V3<double>(9, 9, 9));
    EXPECT_EQ(cut.m_cut.Count(), 0);
    // A straight segment across the ray.
    LineSegment<double> line;
    line.AllocLinePos(V3<double>(0, -1, 0), V3<double>(0, 1, 0));
    CutSegment<double> lcut(line);
    lcut.AllocPieces();
    line.Bubble(axis);
    BRay<double> ray;
    ray.m_pnt = V3<double>(3, 0.5, 0);
    ray.m_norm = V3<double>(-1, 0, 0);
    EXPECT_FALSE(lcut.IntersectSeg(out, ray, 1, axis, 1e-9));
    EXPECT_TRUE(lcut.IntersectSeg(out, ray, 0, axis, 1e-9));
    EXPECT_EQ(out, V3<double>(0, 0.5, 0));
}

TEST(CutSegIntersectDeath, ProgrammingErrors)
{
    using V = V3<double>;
    Points<double> store;
    store.AddPnt(V(0, 0, 0));
    store.AddPnt(V(1, 0, 0));
    std::vector<Cut<double>> circle = Circle<double>(0, 0);
    Cut<double> line = LineCut<double>(V(0, 0, 0), V(1, 0, 0));
    Cut<double> indexed(orbak_testing::NewLine(store, 0, 1));
    Container<Index> indices;
    EXPECT_ASRT(CutSegment<double>::IntersectLineSeg(*circle[0].cut, indices, *line.cut, false, e_PAxis(2), 1e-6),
                "IntersectLineSeg", "ex_seg.IsLine() && cut_seg2.Seg().IsLine()");
    EXPECT_ASRT(CutSegment<double>::IntersectCurSegRange(*circle[0].cut, indices, *circle[0].cut, true, 0, 0, 1e-6,
                                                         e_PAxis(2)),
                "IntersectCurSegRange", "abs(rI-r2I)>1 && \"IntersectCurSegRange2D() error!\"");
    EXPECT_ASRT(CutSegment<double>::IntersectCurSegRange(*indexed.cut, indices, *line.cut, true, 0, 0, 1e-6,
                                                         e_PAxis(2)),
                "IntersectCurSegRange",
                "ex_seg.FirstPnt()!=-1 && ex_seg.LastPnt()!=-1 && ex_seg2.FirstPnt()!=-1 && ex_seg2.LastPnt()!=-1");
    double s = 0, u = 0;
    EXPECT_ASRT(CUTSEG::IntersectLineLine<double>(s, u, V(0, 0, 0), V(1, 0, 0), V(0, 1, 0),
                                                  V(1, 1, 0), 1e-6, e_PAxis()),
                "IsOrtho", "e!=err");
    BRay<double> ray;
    ray.m_norm = V(1, 0, 0);
    V out;
    circle[0].seg->Bubble(e_PAxis(6));
    EXPECT_ASRT(circle[0].cut->IntersectSeg(out, ray, -1, e_PAxis(2), 1e-6), "IntersectSeg",
                "m_bubble.PAxis()==axis");
}

} // namespace

}  // namespace CutSegIntersect_test
