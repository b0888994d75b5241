#include "_KTL_/Geometry/Nurbs/Derived/DetailNurbs/RefineNurbs.h"

#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"
#include "testing/CurveTesting.h"

namespace RefineNurbs_test {

template <class T>
class RefineLists : public ::testing::Test {};

using RealTypes = ::testing::Types<double, float>;
TYPED_TEST_SUITE(RefineLists, RealTypes);

template <class V>
void FillArray(DynamicArray<V>& a, std::initializer_list<V> items)
{
    a.Reset();
    for (V v : items)
        a.AddItemToArray(v, 8);
}

template <class T>
BKnot<T> Knot(int degree, std::initializer_list<double> knots)
{
    BKnot<T> k;
    orbak_testing::FillKnotVector(k, degree, knots);
    return k;
}

template <class V>
std::vector<V> Items(const DynamicArray<V>& a)
{
    return std::vector<V>(a.m_array, a.m_array + a.Count());
}

TYPED_TEST(RefineLists, InsertValuesAreMirroredIntoTheRangeWhenReversedAndSorted)
{
    using T = TypeParam;
    DynamicArray<T> vals;
    FillArray<T>(vals, {9, 3.5, 0.5, 3, 9});
    const Interval1D run(1, 3);
    const BKnot<T> k = Knot<T>(3, {-1, -1, 0, 0, 1, 4, 4, 5, 5});  // valid range [0, 4]
    EXPECT_EQ(Items(RefineNurbs<T>::CalcInsKnots(vals, run, k, false)), (std::vector<T>{0.5, 3, 3.5}));
    EXPECT_EQ(Items(RefineNurbs<T>::CalcInsKnots(vals, run, k, true)), (std::vector<T>{0.5, 1, 3.5}));
    // A range away from 0: [1, 3].
    const BKnot<T> off = Knot<T>(2, {1, 1, 1, 2, 3, 3, 3});
    FillArray<T>(vals, {2.5, 1.25});
    EXPECT_EQ(Items(RefineNurbs<T>::CalcInsKnots(vals, Interval1D(0, 2), off, true)), (std::vector<T>{1.5, 2.75}));
    EXPECT_TRUE(RefineNurbs<T>::CalcInsKnots(vals, Interval1D(), off, true).IsEmpty());
}

// Sixteen or more values take the other sort.
TYPED_TEST(RefineLists, LongListsArriveSorted)
{
    using T = TypeParam;
    DynamicArray<T> vals;
    std::vector<T> expected;
    for (int i = 20; i >= 1; i--)
        vals.AddItemToArray(T(i) / 32, 4);
    for (int i = 1; i <= 20; i++)
        expected.push_back(T(i) / 32);
    const BKnot<T> k = Knot<T>(1, {0, 0, 1, 1});
    EXPECT_EQ(Items(RefineNurbs<T>::CalcInsKnots(vals, Interval1D(0, 20), k, false)), expected);
    DynamicArray<int> idxs;
    for (int i = 0; i < 16; i++)
        idxs.AddItemToArray(i % 2 ? 0 : 3, 4);
    const std::vector<int> got = Items(RefineNurbs<T>::CalcRemKnotI(idxs, Interval1D(0, 16), k, k, false));
    EXPECT_EQ(got, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 2, 2, 2, 2, 2, 2}));
}

// After 0.25 went into [0 0 0 .5 1 1 1], the old index 3 (0.5) is 4.
TYPED_TEST(RefineLists, RemovalIndicesFollowTheirValuesIntoTheNewKnots)
{
    using T = TypeParam;
    const BKnot<T> old = Knot<T>(2, {0, 0, 0, 0.5, 1, 1, 1});
    const BKnot<T> cur = Knot<T>(2, {0, 0, 0, 0.25, 0.5, 1, 1, 1});
    DynamicArray<int> idxs;
    FillArray<int>(idxs, {7, 6, 3, 1, 7});
    const Interval1D run(1, 3);
    EXPECT_EQ(Items(RefineNurbs<T>::CalcRemKnotI(idxs, run, cur, old, false)), (std::vector<int>{0, 4, 5}));
    // Mirrored: 6 -> 0, 3 -> 3, 1 -> 5.
    EXPECT_EQ(Items(RefineNurbs<T>::CalcRemKnotI(idxs, run, cur, old, true)), (std::vector<int>{0, 4, 5}));
    FillArray<int>(idxs, {4});
    EXPECT_EQ(Items(RefineNurbs<T>::CalcRemKnotI(idxs, Interval1D(0, 1), cur, old, false)), (std::vector<int>{5}));
    EXPECT_EQ(Items(RefineNurbs<T>::CalcRemKnotI(idxs, Interval1D(0, 1), cur, old, true)), (std::vector<int>{0}));
    // A value that is not in the new vector any more.
    const BKnot<T> moved = Knot<T>(2, {0, 0, 0, 0.25, 0.75, 1, 1, 1});
    FillArray<int>(idxs, {4, 3});
    EXPECT_EQ(Items(RefineNurbs<T>::CalcRemKnotI(idxs, Interval1D(0, 2), moved, old, false)),
              (std::vector<int>{-1, 5}));
}

TYPED_TEST(RefineLists, DoneTableStartsClearedForEveryElement)
{
    using T = TypeParam;
    RefineNurbs<T>::ResetDoneTable(3);
    RefineNurbs<T>::DoneTableM().GetM(1).y = true;
    RefineNurbs<T>::ResetDoneTable(2);
    const DynamicArray<Vec2<bool>>& done = RefineNurbs<T>::DoneTableM();
    ASSERT_EQ(done.Count(), 2);
    for (int i = 0; i < 2; i++)
        EXPECT_TRUE(!done.Get(i).x && !done.Get(i).y) << i;
}

TEST(RefineListsDeathTest, RunMustLieInItsArray)
{
    DynamicArray<double> vals;
    FillArray<double>(vals, {0.5, 0.25});
    const BKnot<double> k = Knot<double>(1, {0, 0, 1, 1});
    EXPECT_ASRT(RefineNurbs<double>::CalcInsKnots(vals, Interval1D(1, 2), k, false), "CopyRun",
                "run.StartI()>=0 && run.IsInArr(src.Count())");
}

} // namespace RefineNurbs_test
