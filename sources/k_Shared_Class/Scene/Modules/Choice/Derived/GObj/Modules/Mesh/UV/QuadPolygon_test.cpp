#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/UV/QuadPolygon.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "testing/AsrtDeath.h"
#include "testing/IndexListTesting.h"

namespace QuadPolygon_test {

namespace {

// Loop c0, a, c1, b, c2, d, c3, e as the points 10..17, the corners at the
// even positions; polygon positions count down from 7.
QuadPolygon<double> Octagon()
{
    QuadPolygon<double> q;
    q.m_polI = 3;
    for (int k = 0; k < 8; k++) {
        q.m_pnt.AddItemToArray(10 + k, 8);
        q.m_polpntI.AddItemToArray(7 - k, 8);
    }
    q.m_corner.Alloc(4);
    for (int k = 0; k < 4; k++)
        q.m_corner.GetM(k) = 2 * k;
    return q;
}

TEST(QuadPolygon, SidesWalkTheLoopAndTwoAndThreeTurnWithTheFlag)
{
    const QuadPolygon<double> q = Octagon();
    struct Case {
        int side;
        bool reverse;
        std::vector<int> pnts;
    };
    const Case cases[] = {
        {0, false, {10, 11, 12}}, {0, true, {10, 11, 12}}, {1, true, {12, 13, 14}},
        {2, false, {14, 15, 16}}, {2, true, {16, 15, 14}}, {3, false, {16, 17, 10}},
        {3, true, {10, 17, 16}},
    };
    for (const Case& c : cases) {
        DynamicArray<int> out;
        q.CalcEdgPnts(out, c.side, c.reverse);
        EXPECT_EQ(orbak_testing::IndexVals(out), c.pnts) << c.side << " " << c.reverse;
    }
    DynamicArray<int> pos;
    q.CalcEdgPolPntI(pos, 3, false);
    EXPECT_EQ(orbak_testing::IndexVals(pos), (std::vector<int>{1, 0, 7}));
}

TEST(QuadPolygon, NeighbouringCornersGiveTheTwoCorners)
{
    QuadPolygon<double> q;
    for (int k = 0; k < 4; k++)
        q.m_pnt.AddItemToArray(k, 4);
    q.m_corner.Alloc(4);
    for (int k = 0; k < 4; k++)
        q.m_corner.GetM(k) = k;
    DynamicArray<int> out;
    q.CalcEdgPnts(out, 1, false);
    EXPECT_EQ(orbak_testing::IndexVals(out), (std::vector<int>{1, 2}));
    EXPECT_ASRT(q.CalcEdgPnts(out, 0, false), "CalcEdgPnts", "edgpnt.Count()==0");
    DynamicArray<int> fresh;
    EXPECT_ASRT(q.CalcEdgPnts(fresh, 4, false), "Get", "index>=0 && index<Count()");
}

TEST(QuadPolygon, KnotArrayIsTheChordLengthAlongTheSide)
{
    Points<double> store;
    store.AddPnt(Vec3<double>(0, 0, 0));
    store.AddPnt(Vec3<double>(3, 4, 0));
    store.AddPnt(Vec3<double>(3, 4, 2));
    QuadPolygon<double> q;
    for (int k = 0; k < 3; k++)
        q.m_pnt.AddItemToArray(k, 4);
    q.m_corner.Alloc(4);
    q.m_corner.GetM(0) = 0;
    q.m_corner.GetM(1) = 2;
    q.m_corner.GetM(2) = 2;
    q.m_corner.GetM(3) = 2;
    std::unique_ptr<DynamicArray<double>> t(BuildKnotArray(q, store, 0, false));
    ASSERT_EQ(t->Count(), 3);
    EXPECT_EQ(t->Get(0), 0.0);
    EXPECT_EQ(t->Get(1), 5.0);
    EXPECT_EQ(t->Get(2), 7.0);

    DynamicArray<double> one;
    DynamicArray<int> single;
    single.AddItemToArray(1, 1);
    QuadPolygon<double>::CalcEdgParams(one, store, single);
    ASSERT_EQ(one.Count(), 1);
    EXPECT_EQ(one.Get(0), 0.0);
}

}  // namespace

}  // namespace QuadPolygon_test
