#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/CUTCUR.h"

#include <initializer_list>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/DataTypes/Index.h"
#include "testing/AsrtDeath.h"
#include "testing/CurveTesting.h"

namespace CUTCUR_test {

namespace {

using orbak_testing::NewLine;

// Points on a store and curves of lines through them, by index.
template <class T>
struct Plan {
    int Add(double x, double y, double z = 0)
    {
        return store.AddPnt(Vec3<T>(T(x), T(y), T(z)));
    }
    // The lines through the listed points in order; closed when the list
    // ends where it starts.
    std::unique_ptr<NurbsCurve<T>> Polyline(std::initializer_list<int> pnts)
    {
        auto cur = std::make_unique<NurbsCurve<T>>(store);
        const int* p = pnts.begin();
        for (std::size_t i = 1; i < pnts.size(); i++)
            cur->AddSeg(NewLine(store, p[i - 1], p[i]), 4);
        cur->RefreshClosed();
        return cur;
    }
    Points<T> store;
};

template <class T>
Vec3<T> V(double x, double y, double z = 0)
{
    return Vec3<T>(T(x), T(y), T(z));
}

template <class T>
void ExpectNear(const Vec3<T>& got, const Vec3<T>& want)
{
    const double eps = sizeof(T) == 4 ? 1e-4 : 1e-9;
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
    EXPECT_NEAR(got.z, want.z, eps);
}

template <class T>
const Index* IndexOf(const SegCut<T>& cut)
{
    return cut.m_pnt.ObjP();
}

template <class T>
class CutCurveT : public ::testing::Test {
protected:
    // The square A (0,0) B (10,0) C (10,10) D (0,10).
    CutCurveT()
    {
        A = plan.Add(0, 0);
        B = plan.Add(10, 0);
        C = plan.Add(10, 10);
        D = plan.Add(0, 10);
    }
    std::unique_ptr<NurbsCurve<T>> Square() { return plan.Polyline({A, B, C, D, A}); }

    Plan<T> plan;
    int A, B, C, D;
    const T tol = T(1e-4);
};

using Reals = ::testing::Types<double, float>;
TYPED_TEST_SUITE(CutCurveT, Reals);

TYPED_TEST(CutCurveT, NeighboursFollowTheClosedState)
{
    using T = TypeParam;
    auto open = this->plan.Polyline({this->A, this->B, this->C, this->D});
    CutCurve<T> o(*open);
    for (int i = 0; i < 3; i++)
        o.CutSegDefer(i);
    EXPECT_EQ(o.PrevCutSegP(0), nullptr);
    EXPECT_EQ(o.PrevCutSegP(1), o.CutSegP(0));
    EXPECT_EQ(o.NextCutSegP(1), o.CutSegP(2));
    EXPECT_EQ(o.NextCutSegP(2), nullptr);

    auto closed = this->Square();
    CutCurve<T> c(*closed);
    for (int i = 0; i < 4; i++)
        c.CutSegDefer(i);
    EXPECT_EQ(c.PrevCutSegP(0), c.CutSegP(3));
    EXPECT_EQ(c.NextCutSegP(3), c.CutSegP(0));
    EXPECT_EQ(&c.CutSegDefer(2), c.CutSegP(2)) << "a made cut segment is reused";
}

TYPED_TEST(CutCurveT, FarCurvesMakeNoCutSegment)
{
    using T = TypeParam;
    auto square = this->Square();
    // Farther than tol in x of the view plane, overlapping in y.
    const int p = this->plan.Add(10 + 2 * this->tol, -5);
    const int q = this->plan.Add(20, 5);
    auto line = this->plan.Polyline({p, q});
    CutCurve<T> c1(*square);
    CutCurve<T> c2(*line);
    Container<Index> indices;
    CutCurve<T>::IntersectCutCur(c1, indices, c2, e_PAxis(2), this->tol);
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(c1.CutSegP(i), nullptr);
    EXPECT_EQ(c2.CutSegP(0), nullptr);
    EXPECT_EQ(indices.Count(), 0);
}

TYPED_TEST(CutCurveT, CrossingCutsBothCurvesWithOneIndex)
{
    using T = TypeParam;
    auto square = this->Square();
    const int p = this->plan.Add(5, -5);
    const int q = this->plan.Add(5, 5);
    auto line = this->plan.Polyline({p, q});
    CutCurve<T> c1(*square);
    CutCurve<T> c2(*line);
    Container<Index> indices;
    CutCurve<T>::IntersectCutCur(c1, indices, c2, e_PAxis(2), this->tol);
    ASSERT_EQ(c1.CalcCutsCount(), 1);
    ASSERT_EQ(c2.CalcCutsCount(), 1);
    const SegCut<T>& a = c1.CutSegP(0)->m_cut.Get(0);
    const SegCut<T>& b = c2.CutSegP(0)->m_cut.Get(0);
    EXPECT_NEAR(a.m_t, 0.5, 1e-6);
    EXPECT_NEAR(b.m_t, 0.5, 1e-6);
    ExpectNear(a.Pos(), V<T>(5, 0));
    ASSERT_NE(IndexOf(a), nullptr);
    EXPECT_EQ(IndexOf(a), IndexOf(b));
    EXPECT_EQ(indices.Count(), 1);
}

TYPED_TEST(CutCurveT, CrossingAtAJointIsOneCutOnOneSide)
{
    using T = TypeParam;
    auto square = this->Square();
    // Through the joint B of segments 0 and 1.
    const int p = this->plan.Add(5, -5);
    const int q = this->plan.Add(15, 5);
    auto line = this->plan.Polyline({p, q});
    CutCurve<T> c1(*square);
    CutCurve<T> c2(*line);
    Container<Index> indices;
    CutCurve<T>::IntersectCutCur(c1, indices, c2, e_PAxis(2), this->tol);
    ASSERT_EQ(c1.CalcCutsCount(), 1);
    ASSERT_EQ(c2.CalcCutsCount(), 1);
    // Segment 0's end cut went while segment 1 had no cut segment yet.
    EXPECT_EQ(c1.CutSegP(0)->m_cut.Count(), 0);
    ASSERT_TRUE(c1.CutSegP(1)->IsStartCut());
    const SegCut<T>& b = c2.CutSegP(0)->m_cut.Get(0);
    ExpectNear(b.Pos(), V<T>(10, 0));
    ASSERT_NE(IndexOf(b), nullptr);
    EXPECT_EQ(IndexOf(c1.CutSegP(1)->m_cut.Get(0)), IndexOf(b));
}

TYPED_TEST(CutCurveT, CurveAgainstItselfIsCutAtItsCrossingOnly)
{
    using T = TypeParam;
    // (0,0) -> (10,10) -> (10,0) -> (0,10): segments 0 and 2 cross at (5,5).
    auto z = this->plan.Polyline({this->A, this->C, this->B, this->D});
    CutCurve<T> c(*z);
    Container<Index> indices;
    CutCurve<T>::IntersectCutCur(c, indices, c, e_PAxis(2), this->tol);
    EXPECT_EQ(c.CalcCutsCount(), 2);
    ASSERT_EQ(c.CutSegP(0)->m_cut.Count(), 1);
    ASSERT_EQ(c.CutSegP(1)->m_cut.Count(), 0) << "no cut at the joints";
    ASSERT_EQ(c.CutSegP(2)->m_cut.Count(), 1);
    const SegCut<T>& a = c.CutSegP(0)->m_cut.Get(0);
    const SegCut<T>& b = c.CutSegP(2)->m_cut.Get(0);
    ExpectNear(a.Pos(), V<T>(5, 5));
    ExpectNear(b.Pos(), V<T>(5, 5));
    ASSERT_NE(IndexOf(a), nullptr);
    EXPECT_EQ(IndexOf(a), IndexOf(b));
}

struct InsideCase {
    const char* what;
    double x, y;
    int axis;
    bool inside;
};

TYPED_TEST(CutCurveT, PointInsideClosedOutline)
{
    using T = TypeParam;
    // The square and the L (0,0) (10,0) (10,4) (4,4) (4,10) (0,10).
    const int E = this->plan.Add(10, 4);
    const int F = this->plan.Add(4, 4);
    const int G = this->plan.Add(4, 10);
    auto square = this->Square();
    auto ell = this->plan.Polyline({this->A, this->B, E, F, G, this->D, this->A});
    const InsideCase square_cases[] = {
        {"centre: the probe passes the far corner", 5, 5, 2, true},
        {"off the diagonal", 2, 7, 2, true},
        {"beyond the box", 15, 5, 2, false},
        {"below the box", 5, -1, 2, false},
        {"centre, crossings in space", 5, 5, 6, true},
    };
    for (const InsideCase& k : square_cases) {
        CutCurve<T> cut(*square);
        EXPECT_EQ(CUTCUR::IsPntInsideBB(cut, V<T>(k.x, k.y), e_PAxis(k.axis), this->tol), k.inside) << k.what;
    }
    const InsideCase ell_cases[] = {
        {"in the notch", 7, 7, 2, false},
        {"in the foot, the probe through the inner corner", 2, 2, 2, true},
        {"in the leg", 2, 8, 2, true},
    };
    for (const InsideCase& k : ell_cases) {
        CutCurve<T> cut(*ell);
        EXPECT_EQ(CUTCUR::IsPntInsideBB(cut, V<T>(k.x, k.y), e_PAxis(k.axis), this->tol), k.inside) << k.what;
    }
    auto open = this->plan.Polyline({this->A, this->B, this->C, this->D});
    CutCurve<T> cut(*open);
    EXPECT_FALSE(CUTCUR::IsPntInsideBB(cut, V<T>(5, 5), e_PAxis(2), this->tol)) << "an open curve";
}

TYPED_TEST(CutCurveT, PointInsideLeavesItsCrossingsOnTheTestedCurve)
{
    using T = TypeParam;
    auto square = this->Square();
    CutCurve<T> cut(*square);
    ASSERT_TRUE(CUTCUR::IsPntInsideBB(cut, V<T>(2, 7), e_PAxis(2), this->tol));
    EXPECT_EQ(cut.CalcCutsCount(), 1);
    // Its index record went with the probe.
    EXPECT_EQ(IndexOf(cut.CutSegP(2)->m_cut.Get(0)), nullptr);
}

// The start points of the curve's segments.
template <class T>
std::vector<Vec3<T>> Starts(const NurbsCurve<T>& cur)
{
    std::vector<Vec3<T>> out;
    for (int i = 0; i < cur.SegCount(); i++)
        out.push_back(cur.Segs().Get(i).StartCP());
    return out;
}

template <class T>
void ExpectStarts(const NurbsCurve<T>& cur, const std::vector<Vec3<T>>& want)
{
    const std::vector<Vec3<T>> got = Starts(cur);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); i++)
        ExpectNear(got[i], want[i]);
}

template <class T>
std::vector<int> Numbers(const NurbsCurve<T>& cur)
{
    std::vector<int> out;
    for (int i = 0; i < cur.SegCount(); i++)
        out.push_back(cur.Segs().Get(i).m_number);
    return out;
}

TYPED_TEST(CutCurveT, InteriorCutOfAClosedCurve)
{
    using T = TypeParam;
    auto square = this->Square();
    const Vec3<T> a = V<T>(0, 0), b = V<T>(10, 0), c = V<T>(10, 10), d = V<T>(0, 10), m = V<T>(10, 5);
    struct {
        int options;
        std::vector<Vec3<T>> starts;
        std::vector<int> numbers;
    } cases[] = {
        {1, {m, c, d, a, b}, {-1, -1, -1, -1, -1}},
        {2, {a, b, m, c, d}, {0, 1, 1, 2, 3}},
        {3, {m, c, d, a, b}, {1, 2, 3, 0, 1}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.options);
        CutCurve<T> cut(*square);
        cut.CutSegDefer(1).AddCutT(T(0.5), this->tol);
        Points<T> out_store;
        Container<NurbsCurve<T>> out;
        CutCurve<T>::SplitAtCuts(cut, out_store, out, k.options);
        ASSERT_EQ(out.Count(), 1);
        const NurbsCurve<T>& cur = out.Get(0);
        EXPECT_TRUE(out_store.IsThisPoints(cur.Pnts()));
        ExpectStarts(cur, k.starts);
        EXPECT_EQ(Numbers(cur), k.numbers);
        ExpectNear(cur.Segs().Get(cur.SegCount() - 1).EndCP(), k.starts[0]);
        EXPECT_FALSE(cur.m_closed_locked);
    }
}

TYPED_TEST(CutCurveT, JointCutsOfAClosedCurve)
{
    using T = TypeParam;
    auto square = this->Square();
    const Vec3<T> a = V<T>(0, 0), b = V<T>(10, 0), c = V<T>(10, 10), d = V<T>(0, 10);
    // Cuts at the joints B and C, both kept on segment 1.
    auto cut_joints = [&](CutCurve<T>& cut) {
        CutSegment<T>& cs = cut.CutSegDefer(1);
        cs.AddCutT(T(0), this->tol);
        cs.AddCutT(T(1), this->tol);
    };
    {
        CutCurve<T> cut(*square);
        cut_joints(cut);
        Points<T> out_store;
        Container<NurbsCurve<T>> out;
        CutCurve<T>::SplitAtCuts(cut, out_store, out, 1);
        ASSERT_EQ(out.Count(), 2);
        ExpectStarts(out.Get(0), {c, d, a});
        ExpectStarts(out.Get(1), {b});
    }
    {
        CutCurve<T> cut(*square);
        cut_joints(cut);
        Points<T> out_store;
        Container<NurbsCurve<T>> out;
        CutCurve<T>::SplitAtCuts(cut, out_store, out, 2);
        ASSERT_EQ(out.Count(), 1);
        ExpectStarts(out.Get(0), {a, b, c, d});
    }
}

TYPED_TEST(CutCurveT, CutAtTheClosingJointKeepsTheStretchesApart)
{
    using T = TypeParam;
    auto square = this->Square();
    CutCurve<T> cut(*square);
    cut.CutSegDefer(0).AddCutT(T(0), this->tol);
    cut.CutSegDefer(2).AddCutT(T(0.5), this->tol);
    Points<T> out_store;
    Container<NurbsCurve<T>> out;
    CutCurve<T>::SplitAtCuts(cut, out_store, out, 1);
    ASSERT_EQ(out.Count(), 2);
    ExpectStarts(out.Get(0), {V<T>(0, 0), V<T>(10, 0), V<T>(10, 10)});
    ExpectStarts(out.Get(1), {V<T>(5, 10), V<T>(0, 10)});
}

TYPED_TEST(CutCurveT, DivisionMarksStorePointsOldAndTakesTheCutsIndex)
{
    using T = TypeParam;
    auto open = this->plan.Polyline({this->A, this->B, this->C});
    const int M = this->plan.Add(10, 5);
    CutCurve<T> cut(*open);
    CutSegment<T>& cs = cut.CutSegDefer(1);
    Index joint(M);
    cs.m_cut.GetM(cs.AddCutT(T(0.5), this->tol)).m_pnt = &joint;
    Points<T> out_store;
    Container<NurbsCurve<T>> out;
    CutCurve<T>::SplitAtCuts(cut, out_store, out, 0);
    ASSERT_EQ(out.Count(), 1);
    const Container<BaseSegment<T>>& segs = out.Get(0).Segs();
    ASSERT_EQ(segs.Count(), 3);
    for (int i = 0; i < 3; i++)
        for (int r = 0; r < 2; r++)
            EXPECT_TRUE(segs.Get(i).P(r).IsOldRemap()) << i << " " << r;
    EXPECT_EQ(segs.Get(1).P(1).m_pnt, M);
    EXPECT_EQ(segs.Get(2).P(0).m_pnt, M);
}

TYPED_TEST(CutCurveT, OpenCurveWithoutCutsGivesCopies)
{
    using T = TypeParam;
    auto open = this->plan.Polyline({this->A, this->B, this->C});
    CutCurve<T> cut(*open);
    Points<T> out_store;
    Container<NurbsCurve<T>> out;
    CutCurve<T>::SplitAtCuts(cut, out_store, out, 1);
    ASSERT_EQ(out.Count(), 1);
    ASSERT_EQ(out.Get(0).SegCount(), 2);
    EXPECT_TRUE(out_store.IsThisPoints(out.Get(0).Pnts()));
    ExpectStarts(out.Get(0), {V<T>(0, 0), V<T>(10, 0)});
    EXPECT_NE(cut.CutSegP(0), nullptr) << "every segment got its cut segment";
}

TYPED_TEST(CutCurveT, StaleOrEmptyCurveAsserts)
{
    using T = TypeParam;
    auto open = this->plan.Polyline({this->A, this->B});
    CutCurve<T> cut(*open);
    open->AddSeg(NewLine(this->plan.store, this->B, this->C), 1);
    EXPECT_ASRT(cut.CalcCutsCount(), "CalcCutsCount", "IsValid()");
    NurbsCurve<T> empty(this->plan.store);
    EXPECT_ASRT(CutCurve<T> c(empty), "AllocContNull", "new_count>0 && m_count==0 && m_count_mem==0");
}

} // namespace

} // namespace CUTCUR_test
