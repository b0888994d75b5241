#include <gtest/gtest.h>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Cur.h"
#include "testing/CurveTesting.h"

namespace CurConvert_test {

namespace {

using orbak_testing::NewLine;

TEST(CurConvert, InPlaneMeasuresAgainstTheSquaredNormal)
{
    // With the normal (0, 0, 2) a height h measures 2h / 4: the tolerance 1
    // admits heights up to 2.
    struct Case {
        double z;
        Vec3<double> normal;
        bool in;
    } cases[] = {
        {1.9, Vec3<double>(0, 0, 2), true},
        {2.0, Vec3<double>(0, 0, 2), true},
        {2.1, Vec3<double>(0, 0, 2), false},
        {-2.1, Vec3<double>(0, 0, 2), false},
        {50, Vec3<double>(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        Points<double> store;
        store.AddPnt(Vec3<double>(0, 0, 0));
        store.AddPnt(Vec3<double>(4, 0, 0));
        store.AddPnt(Vec3<double>(4, 4, c.z));
        Cur cur(store, -1, -1);
        cur.AddSeg(NewLine(store, 0, 1), 2);
        cur.AddSeg(NewLine(store, 1, 2), 2);
        BRay<double> plane;
        plane.m_norm = c.normal;
        EXPECT_EQ(cur.IsInPlane(plane, 1), c.in);
    }
    Points<double> store;
    EXPECT_TRUE(Cur(store, -1, -1).IsInPlane(BRay<double>(), 0));
}

TEST(CurConvert, ExtendCurveMovesOnlyTheChosenEnds)
{
    Points<double> store;
    store.AddPnt(Vec3<double>(0, 0, 0));
    store.AddPnt(Vec3<double>(1, 0, 0));
    store.AddPnt(Vec3<double>(2, 0, 0));
    const int far = store.AddPnt(Vec3<double>(5, 7, -1));
    Cur cur(store, -1, -1);
    cur.AddSeg(NewLine(store, 0, 1), 2);
    cur.AddSeg(NewLine(store, 1, 2), 2);
    cur.ExtendCurve(far, false, true);
    EXPECT_EQ(cur.Segs().Get(1).LastPnt(), far);
    EXPECT_EQ(cur.Segs().Get(1).CalcCP(1), Vec3<double>(5, 7, -1));
    EXPECT_EQ(cur.Segs().Get(0).FirstPnt(), 0);
    EXPECT_EQ(cur.Segs().Get(1).FirstPnt(), 1);
    EXPECT_EQ(cur.Box().m_max, Vec3<double>(5, 7, 0));
    EXPECT_EQ(cur.Box().m_min, Vec3<double>(0, 0, -1));
    cur.ExtendCurve(far, true, false);
    EXPECT_EQ(cur.Segs().Get(0).FirstPnt(), far);
    // The closed flag is the caller's to refresh.
    EXPECT_FALSE(cur.m_closed_locked);
    EXPECT_TRUE(cur.CalcClosedLocked());
}

} // namespace

} // namespace CurConvert_test
