#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/SegCut.h"

#include <limits>

#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"

namespace SegCut_test {

namespace {

using V3 = Vec3<double>;

TEST(SegCut, NewRecordHasNoPositionNoLinkAndNoDistance)
{
    SegCut<double> r;
    EXPECT_FALSE(r.IsPos());
    EXPECT_EQ(r.m_dist, std::numeric_limits<double>::max());
    EXPECT_EQ(r.PntI(), -1);
    SegCut<float> f;
    EXPECT_EQ(f.m_dist, std::numeric_limits<float>::max());
}

TEST(SegCut, StoreIndexComesThroughTheLink)
{
    SegCut<double> r;
    Index* index = new Index(7);
    r.m_pnt = index;
    EXPECT_EQ(r.PntI(), 7);
    index->Set(-2);
    EXPECT_EQ(r.PntI(), -1);
    // The link sees no object once the index is gone.
    delete index;
    EXPECT_EQ(r.PntI(), -1);
}

TEST(SegCutDeath, PositionMustBeThere)
{
    SegCut<double> r;
    EXPECT_ASRT(r.Pos(), "Pos", "m_pos.IsObj()");
}

TEST(CalcNearPntLine, FootBeyondTheEndIsAcceptedWithinTheBound)
{
    SegCut<double> r;
    ASSERT_TRUE(CalcNearPntLine(r, V3(2, 1, 0), V3(0, 0, 0), V3(1, 0, 0), 10.0));
    EXPECT_EQ(r.m_t, 2);
    EXPECT_EQ(r.Pos(), V3(2, 0, 0));
    EXPECT_EQ(r.m_dist, 1);
    // A distance equal to the bound is accepted.
    ASSERT_TRUE(CalcNearPntLine(r, V3(0.5, 0, 3), V3(0, 0, 0), V3(1, 0, 0), 3.0));
    EXPECT_EQ(r.m_t, 0.5);
    EXPECT_EQ(r.Pos(), V3(0.5, 0, 0));
    EXPECT_EQ(r.m_dist, 3);
}

TEST(CalcNearPntLine, RefusedPointLeavesTheRecord)
{
    SegCut<double> r;
    ASSERT_TRUE(CalcNearPntLine(r, V3(0, 1, 0), V3(-1, 0, 0), V3(1, 0, 0), 5.0));
    EXPECT_FALSE(CalcNearPntLine(r, V3(0, 9, 0), V3(-1, 0, 0), V3(1, 0, 0), 5.0));
    EXPECT_EQ(r.m_t, 0.5);
    EXPECT_EQ(r.m_dist, 1);
    EXPECT_EQ(r.Pos(), V3(0, 0, 0));
}

TEST(CalcNearPntLine, PointLineMeasuresFromItsStart)
{
    SegCut<float> r;
    ASSERT_TRUE(CalcNearPntLine(r, Vec3<float>(3, 4, 0), Vec3<float>(0, 0, 0), Vec3<float>(0, 0, 0), 5.0f));
    EXPECT_EQ(r.m_t, 0);
    EXPECT_EQ(r.m_dist, 5);
    EXPECT_EQ(r.Pos(), Vec3<float>(0, 0, 0));
}

} // namespace

}  // namespace SegCut_test
