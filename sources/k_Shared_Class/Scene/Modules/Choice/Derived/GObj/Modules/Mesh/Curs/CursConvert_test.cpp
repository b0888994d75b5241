#include <numbers>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Curs/Curs.h"
#include "_KTL_/Data_Structures/DataTypes/Index.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/CUTCUR.h"

namespace CursConvert_test {

namespace {

TEST(CursConvert, CurvedCurvesBecomeLinesInTheirPlace)
{
    Curs set;
    set.AddLine(Vec3<double>(0, 0, 0), Vec3<double>(1, 0, 0), 1, 1);
    set.AddArc(2, 1, 3, std::numbers::pi);
    set.m_curs.GetM(1).m_second_ownerI = 4;
    const Cur* line = set.m_curs.GetP(0);
    set.SegsToLines(2);
    ASSERT_EQ(set.m_curs.Count(), 2);
    EXPECT_EQ(set.m_curs.GetP(0), line);
    const Cur& arc = set.m_curs.Get(1);
    EXPECT_GT(arc.SegCount(), 2);
    EXPECT_EQ(arc.OwnerI(), 2);
    EXPECT_EQ(arc.SecondOwnerI(), 4);
    for (int i = 0; i < arc.SegCount(); i++) {
        EXPECT_TRUE(arc.Segs().Get(i).IsLine());
        const Vec3<double> p = arc.Segs().Get(i).CalcCP(0);
        EXPECT_NEAR(p.x * p.x + p.y * p.y, 9, 1e-9);
    }
}

TEST(CursConvert, CrossingCurvesSplitAtTheirCrossing)
{
    Curs set;
    set.AddLine(Vec3<double>(0, 0, 0), Vec3<double>(2, 0, 0), -1, 1);
    set.AddLine(Vec3<double>(1, -1, 0), Vec3<double>(1, 1, 0), -1, 1);
    set.AddLine(Vec3<double>(5, 5, 0), Vec3<double>(6, 5, 0), -1, 1);
    set.AddCur(-1, -1, 1);
    for (bool only_cut : {true, false}) {
        SCOPED_TRACE(only_cut);
        Container<Index> crossings;
        set.IntersectCurs(crossings, e_PAxis(2), 1e-9);
        EXPECT_EQ(crossings.Count(), 1);
        EXPECT_EQ(set.m_curs.GetM(0).CutCurM().CalcCutsCount(), 1);
        Curs out;
        set.SplitCursAtCuts(out, only_cut, 1, 1e-9);
        // Two pieces each of the crossing lines, the lone line whole
        // without the flag; the empty curve never.
        ASSERT_EQ(out.m_curs.Count(), only_cut ? 4 : 5);
        for (int i = 0; i < out.m_curs.Count(); i++)
            EXPECT_TRUE(out.Pnts().IsThisPoints(out.m_curs.Get(i).Pnts()));
        for (int i = 0; i < set.m_curs.Count(); i++)
            EXPECT_FALSE(set.m_curs.Get(i).IsCutCur());
        const BaseSegment<double>& first = out.m_curs.Get(0).Segs().Get(0);
        EXPECT_EQ(out.Pnts().PntsArray().Get(first.LastPnt()).m_pos, Vec3<double>(1, 0, 0));
    }
}

TEST(CursConvert, OnlyCurvesInThePlaneAreCopied)
{
    Curs set;
    set.AddLine(Vec3<double>(0, 0, 0), Vec3<double>(1, 0, 0), 1, 1);
    set.AddLine(Vec3<double>(0, 0, 0), Vec3<double>(1, 0, 1), 2, 1);
    set.AddLine(Vec3<double>(3, 3, 0.5), Vec3<double>(4, 3, 0.5), 3, 1);
    BRay<double> plane;
    plane.m_pnt = Vec3<double>(0, 0, 0.25);
    plane.m_norm = Vec3<double>(0, 0, 1);
    Curs out;
    set.CopyCursInPlane(out, plane, 0.25);
    ASSERT_EQ(out.m_curs.Count(), 2);
    EXPECT_EQ(out.m_curs.Get(0).OwnerI(), 1);
    EXPECT_EQ(out.m_curs.Get(1).OwnerI(), 3);
    EXPECT_EQ(out.Pnts().Count(), 4);
    EXPECT_EQ(set.m_curs.Count(), 3);
}

} // namespace

} // namespace CursConvert_test
