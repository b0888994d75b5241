#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"

#include <gtest/gtest.h>

#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Modules/P/Derived/PntPw.h"
#include "testing/AsrtDeath.h"

namespace PointsEqualPnt_test {

namespace {

using V3 = Vec3<double>;
using V4 = Vec4<double>;

constexpr double kR = 0.01;

// Point 0 at the origin and the others where a merge with it is decided.
struct MergeStore : ::testing::Test {
    MergeStore()
    {
        store.AddPnt(V3(0, 0, 0));
        store.AddPnt(V3(0.5 * kR, 0, 0));
        store.AddPnt(V3(kR, 0, 0));
        store.AddPnt(V3(0.9 * kR, 0.9 * kR, 0.9 * kR));
        store.AddPnt(V3(1, 2, 3));
        store.AddPnt(V3(1 + 0.5 * kR, 2, 3 - 0.5 * kR));
    }

    // A reference of weight 2 to store point i, with a uv interval.
    PntPw<double> Ref(int i) const
    {
        PntPw<double> b;
        b.Alloc(store.PntsArray().Get(i).m_pos, i);
        b.ChangeWeight(2);
        b.m_duv = Interval1D(3, 1);
        return b;
    }

    Points<double> store;
};

// The test is strict and per axis; a merged reference takes a's point at
// its own weight and drops its uv interval. Both forms decide alike.
TEST_F(MergeStore, MergesPointsWithinTheToleranceOnEveryAxis)
{
    struct Case {
        const char* name;
        int a;
        int b;
        bool merged;
    };
    const Case cases[] = {
        {"half the tolerance in x", 0, 1, true},
        {"exactly the tolerance in x", 0, 2, false},
        {"0.9 of it on every axis", 0, 3, true},
        {"onto (1, 2, 3)", 4, 5, true},
    };
    for (const Case& c : cases) {
        for (bool by_ref : {true, false}) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(by_ref ? "reference" : "index");
            PntPw<double> b = Ref(c.b);
            const PntPw<double> a = Ref(c.a);
            const bool merged = by_ref ? store.IsEqualPnt(a, b, kR) : store.IsEqualPnt(c.a, b, kR);
            EXPECT_EQ(merged, c.merged);
            const V3 p = store.PntsArray().Get(c.merged ? c.a : c.b).m_pos;
            EXPECT_EQ(b.m_posw, V4(2 * p.x, 2 * p.y, 2 * p.z, 2));
            EXPECT_EQ(b.m_pnt, c.merged ? c.a : c.b);
            EXPECT_EQ(b.m_duv.m_startI, c.merged ? -1 : 3);
            EXPECT_EQ(b.m_duv.m_count, c.merged ? 0 : 1);
            EXPECT_EQ(b.m_remap, -1);
        }
    }
    PntPw<double> b = Ref(5);
    ASSERT_TRUE(store.IsEqualPnt(4, b, kR));
    EXPECT_EQ(b.m_posw, V4(2, 4, 6, 2));
}

TEST_F(MergeStore, SamePointMergesNothingWhateverTheTolerance)
{
    PntPw<double> b = Ref(1);
    const PntPw<double> a = Ref(1);
    EXPECT_FALSE(store.IsEqualPnt(a, b, 1e9));
    EXPECT_FALSE(store.IsEqualPnt(1, b, 1e9));
    EXPECT_EQ(b.m_posw, a.m_posw);
    EXPECT_EQ(b.m_duv.m_startI, 3);
}

TEST_F(MergeStore, RemappedOrUnknownReferencesStop)
{
    PntPw<double> b = Ref(1);
    PntPw<double> a = Ref(0);
    a.m_remap = 0;
    EXPECT_ASRT(store.IsEqualPnt(a, b, kR), "Pnt", "IsNotRemap()");
    b.m_remap = 2;
    EXPECT_ASRT(store.IsEqualPnt(0, b, kR), "Pnt", "IsNotRemap()");
    PntPw<double> c = Ref(1);
    EXPECT_ASRT(store.IsEqualPnt(6, c, kR), "Get", "index>=0 && index<Count()");
}

} // namespace

} // namespace PointsEqualPnt_test
