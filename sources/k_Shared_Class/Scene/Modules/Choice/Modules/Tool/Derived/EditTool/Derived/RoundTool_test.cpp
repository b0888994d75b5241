#include "Scene/Modules/Choice/Modules/Tool/Derived/EditTool/Derived/RoundTool.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Modules/Tool/Derived/EditTool/Modules/Zone/RoundZone.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/FSurf.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"
#include "testing/CurveTesting.h"
#include "testing/EditToolTesting.h"

namespace RoundTool_test {

namespace {

using orbak_testing::EditWorld;

const auto* const g_cells = orbak_testing::UseEditToolCells();

constexpr double kPi = 3.14159265358979323846;
constexpr double NoT = GeomPick<double>::NoT;

// Curve 0: a corner (0, 0) -> (1, 0) -> (1, 1); curve 1: straight through
// (0, 2) -> (1, 2) -> (2, 2); curves 2 and 3: the open lines (3, 0) -> (4, 0)
// and (5, 1) -> (5, 2), whose ends face each other at a right angle.
struct Curves : EditWorld {
    Curves()
    {
        AddPolyline({Vec3<double>(0, 0, 0), Vec3<double>(1, 0, 0), Vec3<double>(1, 1, 0)});
        AddPolyline({Vec3<double>(0, 2, 0), Vec3<double>(1, 2, 0), Vec3<double>(2, 2, 0)});
        AddLine(Vec3<double>(3, 0, 0), Vec3<double>(4, 0, 0));
        AddLine(Vec3<double>(5, 1, 0), Vec3<double>(5, 2, 0));
        tool.BindObj(obj.get());
    }
    const RoundZone& ZoneC(int z) const { return static_cast<const RoundZone&>(tool.Zones().Get(z)); }
    RoundZone& ZoneM(int z) { return static_cast<RoundZone&>(tool.ZonesM().GetM(z)); }

    RoundTool tool;
};

TEST(RoundTool, CornersByTheirAngleAgainstTheThreshold)
{
    Curves w;
    EXPECT_EQ(w.tool.AddPickToZones(CurPick<double>(1, 0, -1, 0.9), 1), -1) << "a straight joint at 0.0349";
    EXPECT_EQ(w.tool.AddPickToZones(CurPick<double>(0, 0, -1, 0.9), 1), 0) << "a right angle";
    const RoundZone& corner = w.ZoneC(0);
    EXPECT_EQ(corner.Kind(), 1);
    EXPECT_NEAR(corner.CalcThreshAngle(), kPi / 2, 1e-12);
    EXPECT_EQ(corner.RadiusHnd().Pos(), Vec3<double>(1, 0, 0));
    EXPECT_EQ(corner.Radius().m_value, 0.0);
    EXPECT_EQ(w.tool.m_hnd.Count(), 1);
    w.tool.DataM().AngleThreshM().m_value = 0;
    EXPECT_EQ(w.tool.AddPickToZones(CurPick<double>(1, 1, -1, 0.1), 1), 1) << "threshold 0 takes a straight joint";
    EXPECT_EQ(w.ZoneC(1).CalcThreshAngle(), 0);
    EXPECT_EQ(w.tool.AddPickToZones(CurPick<double>(0, 0, -1, 0.1), 1), 2) << "an open end waits as a marker";
    EXPECT_EQ(w.tool.Zones().Get(2).CellSKey(), SegZone::CellSKeyStat());
    EXPECT_TRUE(w.tool.PendingEnd().IsObj());
}

TEST(RoundTool, TwoOpenEndsMakeOneZoneWithRayHandlesAtOne)
{
    Curves w;
    const int before = w.tool.Zones().Count();
    EXPECT_EQ(w.tool.AddPickToZones(CurPick<double>(2, 0, -1, 0.9), 1), 0);
    EXPECT_TRUE(w.tool.PendingEnd().IsObj());
    EXPECT_EQ(w.tool.AddPickToZones(CurPick<double>(0, 0, -1, 0.9), 1), 1) << "a corner leaves the waiting end";
    EXPECT_TRUE(w.tool.PendingEnd().IsObj());
    EXPECT_EQ(w.tool.AddPickToZones(CurPick<double>(3, 0, -1, 0.1), 1), 1);
    EXPECT_TRUE(w.tool.PendingEnd().IsEmpty());
    ASSERT_EQ(w.tool.Zones().Count(), before + 2);
    RoundZone& zone = w.ZoneM(1);
    EXPECT_EQ(zone.Kind(), 0);
    EXPECT_EQ(zone.CalcThreshAngle(), std::numeric_limits<double>::max());
    EXPECT_EQ(zone.Ray0Dist().m_value, 1.0);
    EXPECT_EQ(zone.Ray1Dist().m_value, 1.0);
    // The first ray leaves line 3's start downwards, the second line 2's end along +x.
    EXPECT_EQ(zone.RayHnd0().Ray().m_pnt, Vec3<double>(5, 1, 0));
    EXPECT_EQ(zone.RayHnd0().Pos(), Vec3<double>(5, 0, 0));
    EXPECT_EQ(zone.RayHnd1().Pos(), Vec3<double>(5, 0, 0));
    EXPECT_EQ(zone.RadiusHnd().Pos(), Vec3<double>(4.5, 0.5, 0));
    EXPECT_EQ(w.tool.m_hnd.Count(), 4) << "the marker's links went, the corner's and three new ones stay";
    EXPECT_EQ(zone.RemPick(CurPick<double>(2, 0, -1, 0.2)), 0);
    EXPECT_EQ(zone.CalcPickUsed(CurPick<double>(2, 0, -1, 0.2)), Zone::kNotUsed) << "the other end of the segment";
    EXPECT_EQ(zone.CalcPickUsed(CurPick<double>(2, 0, -1, 0.8)), Zone::kUsed);
}

TEST(RoundRayHnd, TheRadiusFollowsTheRayByTheMode)
{
    // The ray handles cross at (5, 0); the radius handle lies at (4.5, 0.5),
    // at d = sqrt(0.5) from each ray origin; theta = pi / 2.
    const double d = std::sqrt(0.5);
    const struct {
        int mode;
        double radius;
    } cases[] = {{0, std::tan(kPi / 4)}, {1, 2 * std::sin(kPi / 4)}, {2, 0}};
    for (const auto& c : cases) {
        Curves w;
        w.tool.DataM().ModeM().m_value = c.mode;
        w.tool.AddPickToZones(CurPick<double>(2, 0, -1, 0.9), 1);
        w.tool.AddPickToZones(CurPick<double>(3, 0, -1, 0.1), 1);
        RoundZone& zone = w.ZoneM(0);
        // A top view's cursor through (5, 0.7): the first ray (down from
        // (5, 1)) takes the value 0.3.
        w.scene.View().SetProj(e_PAxis(2));
        zone.RayHnd0M().MoveToEvent(w.Ev(Vec3<double>(5, 0.7, 0), 2, 0));
        EXPECT_NEAR(zone.Ray0Dist().m_value, 0.3, 1e-12);
        const double v = 0.3;
        EXPECT_NEAR(zone.Radius().m_value, c.mode == 2 ? 0 : (d - v) * c.radius, 1e-12) << c.mode;
    }
}

// Two unit squares meeting at a right angle along x = 1, and one beside.
struct Faces : EditWorld {
    Faces()
    {
        Points<double>& p = obj->m_polys.m_pnts;
        for (const Vec3<double>& v : {Vec3<double>(0, 0, 0), Vec3<double>(1, 0, 0), Vec3<double>(1, 1, 0),
                                      Vec3<double>(0, 1, 0), Vec3<double>(1, 0, 1), Vec3<double>(1, 1, 1)})
            p.AddPnt(v);
        Add({Line(0, 1), Line(1, 2), Line(2, 3), Line(3, 0)});
        Add({Line(1, 4), Line(4, 5), Line(5, 2), Line(2, 1)});
        obj->m_polys.AllocTopo();
        tool.BindObj(obj.get());
    }
    BaseSegment<double>* Line(int a, int b) { return orbak_testing::NewLine(obj->m_polys.m_pnts, a, b); }
    void Add(std::initializer_list<BaseSegment<double>*> segs)
    {
        Container<BaseSegment<double>> chain;
        for (BaseSegment<double>* s : segs)
            chain.m_array = MoveItemToCont(chain.m_array, chain.m_count, chain.m_count_mem, s, 4);
        Polys& m = obj->m_polys;
        m.m_surfs.m_array = MoveItemToCont(m.m_surfs.m_array, m.m_surfs.m_count, m.m_surfs.m_count_mem,
                                           static_cast<Surf*>(new FSurf(m.m_pnts, chain)), 4);
    }

    RoundTool tool;
};

TEST(RoundTool, ASharedEdgeAtARightAngleMakesAnEdgeZoneAndAnOpenEdgeNone)
{
    Faces w;
    EXPECT_EQ(w.tool.AddPickToZones(ESurPick<double>(0, 0, 0, -1, 0.5), 1), -1) << "an open edge";
    EXPECT_EQ(w.tool.AddPickToZones(ESurPick<double>(0, 0, 1, -1, 0.5), 1), 0);
    const RoundZone& zone = static_cast<const RoundZone&>(w.tool.Zones().Get(0));
    EXPECT_EQ(zone.Kind(), 2);
    EXPECT_NEAR(zone.CalcThreshAngle(), kPi / 2, 1e-12);
    EXPECT_EQ(zone.RadiusHnd().Pos(), Vec3<double>(1, 0.5, 0));
    EXPECT_EQ(zone.CalcPickUsed(ESurPick<double>(1, 0, 3, -1, NoT)), Zone::kUsed) << "the edge from the other side";
    DynamicArray<Vec3<double>> pnts;
    EXPECT_FALSE(zone.CalcPnts(pnts));
}

TEST(RoundTool, TypedRadiiAreClampedToTheRangeAndPlaceNoHandle)
{
    Curves w;
    w.tool.AddPickToZones(CurPick<double>(0, 0, -1, 0.9), 1);
    RoundZone& zone = w.ZoneM(0);
    const double big = std::numeric_limits<double>::max();
    const struct {
        double typed, stored;
    } cases[] = {{0, 0}, {-3, 0}, {1e300, 1e300}, {-1e300, 0}, {big, big}};
    for (const auto& c : cases) {
        EXPECT_EQ(zone.RadiusHndM().SetTagDbl(c.typed), c.stored) << c.typed;
        w.tool.SetDirt();
        w.tool.Refresh();
        EXPECT_EQ(zone.RadiusHnd().Pos(), Vec3<double>(1, 0, 0));
    }
}

} // namespace

}  // namespace RoundTool_test
