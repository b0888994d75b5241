#include "Scene/Modules/Choice/Modules/Tool/Derived/EditTool/Modules/Zone/SegZone.h"

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Modules/Tool/Derived/EditTool/Derived/SegTool.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"
#include "testing/EditToolTesting.h"

namespace SegZone_test {

namespace {

using orbak_testing::EditWorld;

const auto* const g_cells = orbak_testing::UseEditToolCells();

// Curve 0: a line (0, 0) -> (2, 0); curve 1: a line (0, 1) -> (2, 1).
struct TwoLines : EditWorld {
    TwoLines()
    {
        AddLine(Vec3<double>(0, 0, 0), Vec3<double>(2, 0, 0));
        AddLine(Vec3<double>(0, 1, 0), Vec3<double>(2, 1, 0));
        Bind(tool);
    }
    const SegValZone& ZoneC(int z) const { return static_cast<const SegValZone&>(tool.Zones().Get(z)); }
    SegValZone& ZoneM(int z) { return static_cast<SegValZone&>(tool.ZonesM().GetM(z)); }

    SegTool tool;
};

TEST(SegTool, AClickMakesOneZoneWithItsOffsetHandleAtTheMiddle)
{
    TwoLines w;
    EXPECT_EQ(w.Click(w.tool, Vec3<double>(1.7, 0, 0)), 7);
    ASSERT_EQ(w.tool.Zones().Count(), 1);
    const SegValZone& zone = w.ZoneC(0);
    EXPECT_EQ(zone.Offset().m_value, 0.0);
    EXPECT_EQ(zone.OffsetHnd().Pos(), Vec3<double>(1, 0, 0));
    EXPECT_EQ(zone.OffsetHnd().DragStart(), Vec3<double>(1, 0, 0));
    ASSERT_EQ(zone.Hnds().Count(), 1);
    ASSERT_EQ(w.tool.m_hnd.Count(), 1);
    EXPECT_EQ(&zone.Hnds().Get(0).Obj(), &zone.OffsetHnd());
    EXPECT_EQ(&w.tool.m_hnd.Get(0).Obj(), &zone.OffsetHnd());
    EXPECT_EQ(zone.SegPick().EdgPntI(), 1) << "aligned to the nearer end";
    // A second click removes it.
    EXPECT_EQ(w.Click(w.tool, Vec3<double>(0.3, 0, 0)), 7);
    EXPECT_TRUE(w.tool.Zones().IsEmpty());
}

TEST(SegZone, RemPickOfAnotherEdgeKeepsTheZoneAndReversingTwiceRestoresThePick)
{
    TwoLines w;
    w.Click(w.tool, Vec3<double>(0.3, 0, 0));
    SegValZone& zone = w.ZoneM(0);
    const CurPick<double> same(0, 0, -1, 1.5);
    const CurPick<double> other(1, 0, -1, 0.5);
    EXPECT_EQ(zone.CalcPickUsed(same), Zone::kUsed);
    EXPECT_EQ(zone.CalcPickUsed(other), Zone::kNotUsed);
    EXPECT_EQ(zone.RemPick(other), 1);
    EXPECT_EQ(zone.RemPick(same), 0);
    const int start = zone.SegPick().EdgPntI();
    zone.ReversePicks();
    EXPECT_NE(zone.SegPick().EdgPntI(), start);
    zone.ReversePicks();
    EXPECT_EQ(zone.SegPick().EdgPntI(), start);

    Container<GeomPick<double>> picks;
    w.Click(w.tool, Vec3<double>(0.3, 1, 0));
    for (int z = 0; z < w.tool.Zones().Count(); z++)
        EXPECT_TRUE(w.tool.Zones().Get(z).ExportPicks(picks));
    ASSERT_EQ(picks.Count(), 2);
    EXPECT_EQ(picks.Get(0).ElemI(), 0);
    EXPECT_EQ(picks.Get(1).ElemI(), 1);
    DynamicArray<Vec3<double>> pnts;
    EXPECT_TRUE(w.ZoneC(1).CalcPnts(pnts));
    ASSERT_EQ(pnts.Count(), 2);
    EXPECT_EQ(pnts.Get(1), Vec3<double>(2, 1, 0));
}

// A polygon edge pick: the handle lies between the edge's corners, on the
// last edge between the last corner and the first.
TEST(SegValZone, APolygonEdgeHandleSitsAtTheEdgesMiddle)
{
    TwoLines w;
    Polys& mesh = w.obj->m_polys;
    const int p = mesh.m_pnts.AddPnt(Vec3<double>(0, 0, 3));
    mesh.m_pnts.AddPnt(Vec3<double>(4, 0, 3));
    mesh.m_pnts.AddPnt(Vec3<double>(4, 2, 3));
    DynamicArray<int> loop;
    for (int k = 0; k < 3; k++)
        loop.AddItemToArray(p + k, 3);
    Pol* pol = new Pol(mesh.m_pnts);
    pol->AllocPol(loop);
    mesh.m_pols.m_array = MoveItemToCont(mesh.m_pols.m_array, mesh.m_pols.m_count, mesh.m_pols.m_count_mem, pol, 1);
    const struct {
        int edge;
        Vec3<double> mid;
    } cases[] = {{0, {2, 0, 3}}, {1, {4, 1, 3}}, {2, {2, 1, 3}}};
    for (const auto& c : cases) {
        const PolPick<double> pick(0, 0, c.edge, -1, 0.5);
        SegValZone zone(&w.tool, pick, &w.tool.DistValTypeTagM());
        EXPECT_EQ(zone.OffsetHnd().Pos(), c.mid) << c.edge;
    }
}

TEST(SegTool, TypedOffsetsReachTheHandleClampedAndNeverStop)
{
    TwoLines w;
    w.Click(w.tool, Vec3<double>(0.3, 0, 0));
    Hnd& h = w.ZoneM(0).OffsetHndM();
    const double big = std::numeric_limits<double>::max();
    for (double v : {0.0, -2.5, 1e300, -1e300, big}) {
        w.ZoneM(0).OffsetM().m_value = v;
        w.tool.SetDirt();
        w.tool.Refresh();
        EXPECT_EQ(h.TagDbl(), v);
        EXPECT_EQ(h.Pos(), Vec3<double>(1, 0, 0)) << "the offset moves no handle";
    }
}

TEST(SegTool, CreatedByKeyWithItsTags)
{
    std::unique_ptr<Cell> cell(Cell::Create(SegTool::CellSKeyStat()));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->CellSKey(), SegTool::CellSKeyStat());
    SegTool& tool = static_cast<SegTool&>(*cell);
    EXPECT_EQ(tool.Tags().Count(), 2);
    EXPECT_EQ(tool.DistValType().Type().Get(), -1);
    std::int32_t flags = 0;
    tool.PickFlags(flags);
    EXPECT_EQ(flags, 1040);
    EXPECT_TRUE(Cell::IsInherited(SegValZone::CellSKeyStat(), Zone::CellSKeyStat()));
}

} // namespace

}  // namespace SegZone_test
