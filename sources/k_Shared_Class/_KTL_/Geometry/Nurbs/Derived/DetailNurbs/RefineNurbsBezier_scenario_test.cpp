// The refine step on Bezier surfaces of an object: what it inserts and
// removes shows in the knots, and the surface keeps its shape.
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Geometry/Nurbs/Derived/DetailNurbs/RefineNurbs.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/BezierSurface.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "testing/SurfaceTesting.h"

namespace RefineNurbsBezier_scenario_test {

namespace {

template <class T>
class RefineBezier : public ::testing::Test {};
using RealTypes = ::testing::Types<double, float>;
TYPED_TEST_SUITE(RefineBezier, RealTypes);

template <class V>
void FillArray(DynamicArray<V>& a, std::initializer_list<V> items)
{
    a.Reset();
    for (V v : items)
        a.AddItemToArray(v, 8);
}

template <class T>
std::vector<T> Knots(const BKnot<T>& k)
{
    return std::vector<T>(k.m_array, k.m_array + k.Count());
}

template <class V>
std::vector<V> Items(const DynamicArray<V>& a)
{
    return std::vector<V>(a.m_array, a.m_array + a.Count());
}

template <class T>
std::vector<T> Values(std::initializer_list<double> v)
{
    std::vector<T> out;
    for (double x : v)
        out.push_back(T(x));
    return out;
}

// Element 0: a curved bicubic sheet over [1, 3] x [0, 1] with one inner U
// knot at 2; element 1: a ring closed in U (periodic quadratic, 5 distinct
// rows, valid U range [0, 5]) and linear along V.
template <class T>
struct Fixture {
    Fixture()
    {
        obj.MoveElem(orbak_testing::NewBezierSurface<T>(
                         obj.PntsM(), 3, {1, 1, 1, 1, 2, 3, 3, 3, 3}, 3, {0, 0, 0, 0, 1, 1, 1, 1},
                         [](int i, int j) { return Vec3<T>(T(i), T(j), T(0.25) * T((i - 2) * (j - 1.5))); }),
                     2);
        obj.MoveElem(orbak_testing::NewBezierSurface<T>(obj.PntsM(), 2, {-2, -1, 0, 1, 2, 3, 4, 5, 6, 7}, 1,
                                                        {0, 0, 1, 1},
                                                        [](int i, int j) {
                                                            const double a = 1.2566370614359172 * i;
                                                            return Vec3<T>(T((1 + 0.1 * i) * std::cos(a)),
                                                                           T(std::sin(a)), T(j));
                                                        }),
                     2);
        for (int e = 0; e < 2; e++)
            original.push_back(Samples(e));
        RefineNurbs<T>::ResetDoneTable(2);
    }
    BezierSurface<T>& Surf(int e) { return static_cast<BezierSurface<T>&>(obj.ElemM(e)); }
    void Refine(int e, int edgI, const Interval1D& ins, const Interval1D& rem)
    {
        EdgTopo etp(e, 0, edgI);
        etp.m_orient = e_Orient(1);
        ed.RefineElem(obj, etp, ins, rem);
    }
    std::vector<Vec3<T>> Samples(int e)
    {
        const GridSurface<T>& s = Surf(e);
        std::vector<Vec3<T>> out;
        for (int a = 0; a <= 6; a++)
            for (int b = 0; b <= 4; b++) {
                Vec3<T> p;
                s.CalcPnt(p, s.U0() + (s.U1() - s.U0()) * T(a) / 6, s.V0() + (s.V1() - s.V0()) * T(b) / 4);
                out.push_back(p);
            }
        return out;
    }
    void ExpectShapeKept(int e, const std::string& what)
    {
        const T tol = std::is_same_v<T, float> ? T(1e-5) : T(1e-12);
        const std::vector<Vec3<T>> now = Samples(e);
        for (size_t k = 0; k < now.size(); k++)
            EXPECT_LT((now[k] - original[e][k]).Length(), tol) << what << " sample " << k;
    }

    Nurbs<T> obj;
    RefineNurbs<T> ed;
    std::vector<std::vector<Vec3<T>>> original;
};

TYPED_TEST(RefineBezier, OneRefinementPerElementAndDirection)
{
    using T = TypeParam;
    {
        Fixture<T> f;
        FillArray<T>(f.ed.m_ref.m_insT, {1.5, 2.5});
        f.Refine(0, 0, Interval1D(0, 1), Interval1D());
        const Element<T>* once = &f.obj.Elem(0);
        f.Refine(0, 2, Interval1D(1, 1), Interval1D());
        EXPECT_EQ(&f.obj.Elem(0), once);
        EXPECT_EQ(Knots(f.Surf(0).KnotU()), Values<T>({1, 1, 1, 1, 1.5, 2, 3, 3, 3, 3}));
        EXPECT_EQ(f.Surf(0).CountU(), 6);
        EXPECT_EQ(Knots(f.Surf(0).KnotV()), Values<T>({0, 0, 0, 0, 1, 1, 1, 1}));
        f.ExpectShapeKept(0, "edges 0 and 2");
        EXPECT_TRUE(f.Surf(0).IsIso());
    }
    {
        Fixture<T> f;
        FillArray<T>(f.ed.m_ref.m_insT, {2.25, 0.75});
        f.Refine(0, 0, Interval1D(0, 1), Interval1D());
        f.Refine(0, 1, Interval1D(1, 1), Interval1D());
        EXPECT_EQ(Knots(f.Surf(0).KnotU()), Values<T>({1, 1, 1, 1, 2, 2.25, 3, 3, 3, 3}));
        EXPECT_EQ(Knots(f.Surf(0).KnotV()), Values<T>({0, 0, 0, 0, 0.75, 1, 1, 1, 1}));
        EXPECT_EQ(f.Surf(0).CountU(), 6);
        EXPECT_EQ(f.Surf(0).CountV(), 5);
        f.ExpectShapeKept(0, "edges 0 and 1");
        EXPECT_TRUE(RefineNurbs<T>::DoneTableM().Get(0).x && RefineNurbs<T>::DoneTableM().Get(0).y);
        EXPECT_FALSE(RefineNurbs<T>::DoneTableM().Get(1).x || RefineNurbs<T>::DoneTableM().Get(1).y);
    }
}

// Edge 2 runs back along U: its values are mirrored within [1, 3] and go in
// sorted, whatever order the list gives.
TYPED_TEST(RefineBezier, AnEdgeTwoListIsMirroredIntoTheRangeAndSorted)
{
    using T = TypeParam;
    Fixture<T> f;
    FillArray<T>(f.ed.m_ref.m_insT, {1.5, 2.75, 2.25});
    f.Refine(0, 2, Interval1D(0, 3), Interval1D());
    EXPECT_EQ(Knots(f.Surf(0).KnotU()), Values<T>({1, 1, 1, 1, 1.25, 1.75, 2, 2.5, 3, 3, 3, 3}));
    EXPECT_EQ(f.Surf(0).CountU(), 8);
    f.ExpectShapeKept(0, "edge 2");
}

// The removal indices name knots of the surface before the insertion and
// reach the removal by value: old index 4 (the 2) stands at 5 once 1.5 is
// in, so the inserted knot stays and the old one goes.
TYPED_TEST(RefineBezier, RemovalIndicesFollowTheirKnotIntoTheInsertedSurface)
{
    using T = TypeParam;
    Fixture<T> f;
    FillArray<T>(f.ed.m_ref.m_insT, {1.5});
    FillArray<int>(f.ed.m_ref.m_remI, {4});
    f.Refine(0, 0, Interval1D(0, 1), Interval1D(0, 1));
    EXPECT_EQ(Knots(f.Surf(0).KnotU()), Values<T>({1, 1, 1, 1, 1.5, 3, 3, 3, 3}));
    EXPECT_EQ(f.Surf(0).CountU(), 5);
    EXPECT_TRUE(f.Surf(0).IsIso());
}

// Removal indices as refine data read from a document may hold them: none
// names an inner knot, forwards or mirrored (edge 2), so none reaches the
// removal, which would stop on an index outside the knot vector.
TYPED_TEST(RefineBezier, RemovalIndicesOutsideTheInnerKnotsAreDropped)
{
    using T = TypeParam;
    for (const int edgI : {0, 2}) {
        Fixture<T> f;
        FillArray<int>(f.ed.m_ref.m_remI, {-1, INT32_MIN, INT32_MAX, 0, 3, 5, 8, 9});
        const BKnot<T>& knot = f.Surf(0).KnotU();
        EXPECT_EQ(Items(RefineNurbs<T>::CalcRemKnotI(f.ed.m_ref.m_remI, Interval1D(0, 8), knot, knot, edgI == 2)),
                  std::vector<int>{})
            << edgI;
        f.Refine(0, edgI, Interval1D(0, 0), Interval1D(0, 8));
        EXPECT_EQ(Knots(f.Surf(0).KnotU()), Values<T>({1, 1, 1, 1, 2, 3, 3, 3, 3})) << edgI;
        f.ExpectShapeKept(0, "indices outside");
    }
}

// In the closed direction a knot near the end of the range moves the knots
// before the range with the period: the old first knot -2 is gone from the
// inserted surface. Its index names no inner knot and never reaches the
// removal.
TYPED_TEST(RefineBezier, ARemovalIndexWhoseKnotTheInsertionMovedIsDropped)
{
    using T = TypeParam;
    Fixture<T> f;
    FillArray<T>(f.ed.m_ref.m_insT, {4.5});
    FillArray<int>(f.ed.m_ref.m_remI, {0});
    const BKnot<T>& before = f.Surf(1).KnotU();
    EXPECT_EQ(Knots(before), Values<T>({-2, -1, 0, 1, 2, 3, 4, 5, 6, 7}));
    std::unique_ptr<GridSurface<T>> inserted(f.Surf(1).CloneInsertKnot(&f.ed.m_ref.m_insT, nullptr));
    EXPECT_EQ(Knots(inserted->KnotU()), Values<T>({-1, -0.5, 0, 1, 2, 3, 4, 4.5, 5, 6, 7}));
    EXPECT_EQ(Items(RefineNurbs<T>::CalcRemKnotI(f.ed.m_ref.m_remI, Interval1D(0, 1), inserted->KnotU(), before, false)),
              std::vector<int>{});
    f.Refine(1, 0, Interval1D(0, 1), Interval1D(0, 1));
    EXPECT_EQ(Knots(f.Surf(1).KnotU()), Values<T>({-1, -0.5, 0, 1, 2, 3, 4, 4.5, 5, 6, 7}));
    EXPECT_TRUE(f.Surf(1).IsClosedU());
    f.ExpectShapeKept(1, "closed U");
}

// Nothing to insert or remove: the element is a fresh copy of itself with
// its iso caches built and its flag set, so the other direction can follow.
TYPED_TEST(RefineBezier, EmptyListsRebuildTheCachesAndSetTheFlag)
{
    using T = TypeParam;
    Fixture<T> f;
    const Element<T>* before = &f.obj.Elem(1);
    f.Refine(1, 3, Interval1D(), Interval1D());
    EXPECT_NE(&f.obj.Elem(1), before);
    EXPECT_TRUE(f.Surf(1).IsIso());
    EXPECT_TRUE(RefineNurbs<T>::DoneTableM().Get(1).y);
    EXPECT_FALSE(RefineNurbs<T>::DoneTableM().Get(1).x);
    f.Refine(1, 0, Interval1D(), Interval1D());
    EXPECT_TRUE(f.Surf(1).IsIso());
    EXPECT_TRUE(RefineNurbs<T>::DoneTableM().Get(1).x);
    EXPECT_EQ(Knots(f.Surf(1).KnotU()), Values<T>({-2, -1, 0, 1, 2, 3, 4, 5, 6, 7}));
    f.ExpectShapeKept(1, "empty lists");
}

} // namespace

} // namespace RefineNurbsBezier_scenario_test
