#include "Scene/Modules/Choice/Modules/Tool/Derived/EditTool/Derived/ProfileTool.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/FSurf.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/EditTool/Modules/Zone/ProfileZone.h"
#include "testing/CurveTesting.h"
#include "testing/EditToolTesting.h"

namespace ProfileTool_test {

namespace {

using orbak_testing::EditWorld;

const auto* const g_cells = orbak_testing::UseEditToolCells();

constexpr double kDeg = 0.017453292519943295;

// Curve 0: the line (0, 0) -> (1, 0); curve 1: a closed segment (a
// triangle standing for a circle); curve 2: the polyline (0, 4) -> (1, 4)
// -> (2, 4) -> (3, 4 + tan 1.001 degrees), straight at its first joint.
// The mesh: the unit square at z = 5 of the edges 0-1, 1-2, 2-3, 3-0.
struct Profiles : EditWorld {
    Profiles()
    {
        AddLine(Vec3<double>(0, 0, 0), Vec3<double>(1, 0, 0));
        Points<double>& store = obj->m_curs.PntsM();
        const int a = store.AddPnt(Vec3<double>(0, 2, 0));
        store.AddPnt(Vec3<double>(1, 2, 0));
        store.AddPnt(Vec3<double>(0.5, 3, 0));
        BaseSegment<double>* loop = orbak_testing::NewNurbs(store, {a, a + 1, a + 2, a}, 1, {0, 1, 2, 3, 4, 5});
        AppendToCont(obj->m_curs.m_curs, new Cur(store, loop, -1), 4);
        AddPolyline({Vec3<double>(0, 4, 0), Vec3<double>(1, 4, 0), Vec3<double>(2, 4, 0),
                     Vec3<double>(3, 4 + std::tan(1.001 * kDeg), 0)});
        Polys& m = obj->m_polys;
        for (const Vec3<double>& v : {Vec3<double>(0, 0, 5), Vec3<double>(1, 0, 5), Vec3<double>(1, 1, 5),
                                      Vec3<double>(0, 1, 5)})
            m.m_pnts.AddPnt(v);
        Container<BaseSegment<double>> chain;
        for (int k = 0; k < 4; k++)
            AppendToCont(chain, orbak_testing::NewLine(m.m_pnts, k, (k + 1) % 4), 4);
        AppendToCont<Surf>(m.m_surfs, new FSurf(m.m_pnts, chain), 4);
        tool.BindObj(obj.get());
        tool.SetDefault();
        tool.Refresh();
    }
    int Pick(const GeomPick<double>& pick) { return tool.AddPickToZones(pick, 1); }
    int Seg(int curI, int segI) { return Pick(CurPick<double>(curI, segI, -1, 0.5)); }
    int Edg(int k) { return Pick(ESurPick<double>(0, 0, k, -1, 0.5)); }
    const ProfileZone& Zone(int z) const { return static_cast<const ProfileZone&>(tool.Zones().Get(z)); }
    static const ProfileHPick& Rec(const PosHPick& p) { return static_cast<const ProfileHPick&>(p); }
    // The active flags of the zone's point handles, in record order.
    std::vector<bool> Active(int z) const
    {
        std::vector<bool> out;
        const Container<PosHPick>& pnts = Zone(z).Pnts();
        for (int i = 0; i < pnts.Count(); i++)
            out.push_back(Rec(pnts.Get(i)).HndP()->IsActive());
        return out;
    }

    ProfileTool tool;
};

TEST(ProfileTool, DefaultsAndTheHandleModeSetTheSharedValueType)
{
    Profiles w;
    const ValType& type = w.tool.ProfValType();
    EXPECT_EQ(type.Type().Get(), 1);
    EXPECT_EQ(type.Adjust().Get(), 0);
    EXPECT_EQ(type.Range().Get(), 1);
    w.Seg(0, 0);
    w.tool.HndModeDirt().m_value = 1;
    w.tool.Refresh();
    EXPECT_EQ(type.Type().Get(), 2);
    EXPECT_EQ(type.Adjust().Get(), 0);
    EXPECT_EQ(type.Range().Get(), 0);
    const Container<PosHPick>& pnts = w.Zone(0).Pnts();
    for (int i = 0; i < pnts.Count(); i++)
        EXPECT_TRUE(Profiles::Rec(pnts.Get(i)).HndP()->IsValTag(&Profiles::Rec(pnts.Get(i)).AngleTag()));
    w.tool.HndModeDirt().m_value = 0;
    w.tool.Refresh();
    EXPECT_EQ(type.Type().Get(), 1);
    EXPECT_EQ(type.Range().Get(), 1);
    EXPECT_TRUE(Profiles::Rec(pnts.Get(0)).HndP()->IsValTag(&Profiles::Rec(pnts.Get(0)).RadiusTag()));
    w.tool.HndModeDirt().m_value = 2;
    w.tool.Refresh();
    EXPECT_EQ(type.Type().Get(), 1) << "another mode leaves the value type";

    w.tool.Reset();
    EXPECT_TRUE(w.tool.Zones().IsEmpty());
    EXPECT_EQ(w.tool.HndMode().m_value, 0);
    EXPECT_TRUE(w.tool.HndModeTag().IsDirt());
}

TEST(ProfileZone, OpenSegmentsCirclesAndOutlines)
{
    Profiles w;
    EXPECT_EQ(w.Seg(0, 0), 0);
    EXPECT_EQ(w.Zone(0).Edgs().Count(), 1);
    EXPECT_EQ(w.Zone(0).Pnts().Count(), 2);
    EXPECT_EQ(w.Active(0), (std::vector<bool>{true, true}));
    EXPECT_EQ(w.tool.m_hnd.Count(), 2);

    EXPECT_EQ(w.Seg(1, 0), 1) << "a closed segment starts a chain of its own";
    EXPECT_EQ(w.Zone(1).Edgs().Count(), 1);
    EXPECT_EQ(w.Zone(1).Pnts().Count(), 1);
    EXPECT_TRUE(IsChainClosed(w.Zone(1).Edgs()));

    // Three sides of the square, then the fourth closes it.
    EXPECT_EQ(w.Edg(0), 2);
    EXPECT_EQ(w.Edg(1), 2);
    EXPECT_EQ(w.Edg(2), 2);
    EXPECT_EQ(w.Zone(2).Edgs().Count(), 3);
    EXPECT_EQ(w.Zone(2).Pnts().Count(), 4);
    EXPECT_FALSE(IsChainClosed(w.Zone(2).Edgs()));
    EXPECT_EQ(w.Edg(3), 2);
    EXPECT_EQ(w.Zone(2).Edgs().Count(), 4);
    EXPECT_EQ(w.Zone(2).Pnts().Count(), 4);
    EXPECT_TRUE(IsChainClosed(w.Zone(2).Edgs()));

    ProfileZone& circle = const_cast<ProfileZone&>(w.Zone(1));
    EXPECT_EQ(circle.AddPick(CurPick<double>(0, 0, -1, 0.5)), -1) << "a closed chain takes nothing";
    EXPECT_EQ(circle.Edgs().Count(), 1);
    EXPECT_EQ(circle.RemPick(CurPick<double>(1, 0, -1, 0.1)), 0);
    EXPECT_EQ(circle.RemPick(CurPick<double>(0, 0, -1, 0.1)), -1);

    // A point pick or a polygon pick stays free and makes no zone.
    EXPECT_EQ(w.Pick(PntCurPick<double>(0)), -1);
    EXPECT_EQ(w.Pick(PolPick<double>(0, 0, 1, -1, 0.5)), -1);
    EXPECT_EQ(w.tool.Zones().Count(), 3);
}

TEST(ProfileZone, APickAtTheStartReversesTheChainAndANewEndInheritsTheValues)
{
    Profiles w;
    w.Seg(2, 1);
    ProfileHPick& end = const_cast<ProfileHPick&>(Profiles::Rec(w.Zone(0).Edgs().Get(0).End().Obj()));
    end.RadiusM().m_value = 0.3;
    end.AngleM().m_value = 0.2;
    EXPECT_EQ(w.Seg(2, 2), 0) << "continues at the end";
    const ProfileZone& zone = w.Zone(0);
    const ProfileHPick& far = Profiles::Rec(zone.Edgs().Get(1).End().Obj());
    const ProfileHPick& near = Profiles::Rec(zone.Edgs().Get(1).Start().Obj());
    EXPECT_EQ(far.Radius().m_value, 0.3);
    EXPECT_EQ(far.Angle().m_value, 0.2);
    EXPECT_EQ(near.Radius().m_value, 0);
    EXPECT_EQ(near.Pos(), Vec3<double>(2, 4, 0)) << "a curve joint has a record per segment";
    EXPECT_NE(&near, &end);

    EXPECT_EQ(w.Seg(2, 0), 0) << "touches the start";
    ASSERT_EQ(zone.Edgs().Count(), 3);
    EXPECT_EQ(zone.Edgs().Get(2).Pick().EdgI(), 0) << "the new edge joins at the end";
    EXPECT_EQ(zone.Edgs().Get(1).Pick().EdgI(), 1) << "the former first edge is the last but one";
    EXPECT_EQ(zone.Edgs().Get(1).Start()->Pos(), Vec3<double>(2, 4, 0));
    EXPECT_EQ(zone.Edgs().Get(1).End()->Pos(), Vec3<double>(1, 4, 0));
    EXPECT_EQ(zone.Edgs().Get(2).End()->Pos(), Vec3<double>(0, 4, 0));
    EXPECT_EQ(zone.Pnts().Count(), 6);
    Container<BaseSegment<double>> segs;
    EXPECT_TRUE(zone.CalcChainSegs(segs));
    ASSERT_EQ(segs.Count(), 3);
    EXPECT_EQ(segs.Get(0).StartCP().x, 3) << "in chain direction";
    EXPECT_EQ(segs.Get(2).EndCP(), Vec3<double>(0, 4, 0));
}

TEST(ProfileZone, PlacementActivatesCornersOrEnds)
{
    Profiles w;
    w.Seg(2, 0);
    w.Seg(2, 1);
    w.Seg(2, 2);
    const ProfileZone& zone = w.Zone(0);
    const auto edge_end_active = [&zone](int i) {
        return Profiles::Rec(zone.Edgs().Get(i).End().Obj()).HndP()->IsActive();
    };
    w.tool.PlacementDirt().m_value = 1;
    w.tool.Refresh();
    EXPECT_FALSE(edge_end_active(0)) << "a straight joint";
    EXPECT_TRUE(edge_end_active(1)) << "a turn of a degree";
    w.tool.PlacementDirt().m_value = 2;
    w.tool.Refresh();
    EXPECT_EQ(w.Active(0), (std::vector<bool>{true, false, false, false, false, true}));
    for (int k = 0; k < 4; k++)
        w.Edg(k);
    EXPECT_EQ(w.Active(1), (std::vector<bool>{true, false, false, false})) << "a closed chain: its first start";
    w.tool.PlacementDirt().m_value = 0;
    w.tool.Refresh();
    EXPECT_EQ(w.Active(1), (std::vector<bool>{true, true, true, true}));
}

} // namespace

}  // namespace ProfileTool_test
