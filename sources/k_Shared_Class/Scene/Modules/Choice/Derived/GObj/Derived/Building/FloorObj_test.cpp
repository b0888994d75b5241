#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/FloorObj.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/BuildingNotes.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/LegacyTag.h"
#include "testing/HostModule.h"
#include "testing/PolysTesting.h"
#include "testing/SolidsTesting.h"

namespace FloorObj_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

constexpr double kTol = 1e-4;

// A floor over a parent copy holding the box from lo to hi, faced outward.
struct Floor {
    Floor(const V& lo, const V& hi) { AddBox(lo, hi); }
    Floor() = default;
    void AddBox(const V& lo, const V& hi)
    {
        AddSolid(OutlinePrism({{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}}, lo.z, hi.z), parent.m_polys);
        parent.m_polys.FreeCache();
    }
    void Build(int code = 1, const CSys<double>* m = nullptr)
    {
        CSys<double> id;
        id.SetIdentity();
        floor.FreeMesh();
        UVParams uv;
        UVOpt::GetUVParams(floor.UV(), uv);
        floor.BuildFloor(parent, FloorObj::LocalFrame(m != nullptr ? *m : id, code), kTol, uv);
    }
    FloorObjOpt& Opt() { return floor.FloorM(); }
    const Polys& Mesh() const { return floor.m_polys; }
    BBox<double> Box() const
    {
        BBox<double> box;
        box.SetEmpty();
        for (int p = 0; p < Mesh().m_pols.Count(); p++)
            for (int c = 0; c < Mesh().m_pols.Get(p).Count(); c++)
                box.AddPnt(Mesh().m_pols.Get(p).PntPos(c));
        return box;
    }
    // The distinct heights of the mesh's points along axis, rounded.
    std::set<double> Levels(int axis) const
    {
        std::set<double> out;
        for (int p = 0; p < Mesh().m_pols.Count(); p++)
            for (int c = 0; c < Mesh().m_pols.Get(p).Count(); c++)
                out.insert(std::round(Mesh().m_pols.Get(p).PntPos(c)[axis] * 1e6) / 1e6);
        return out;
    }
    bool started = (Module(), true);
    FloorObj floor;
    GObj parent{floor.ElemP()};
};

void ExpectBox(const BBox<double>& box, const V& lo, const V& hi)
{
    for (int a = 0; a < 3; a++) {
        EXPECT_NEAR(box.m_min[a], lo[a], 1e-9) << a;
        EXPECT_NEAR(box.m_max[a], hi[a], 1e-9) << a;
    }
}

bool AllFinite(const Polys& mesh)
{
    for (int i = 0; i < mesh.m_pnts.Count(); i++)
        for (int a = 0; a < 3; a++)
            if (!std::isfinite(mesh.m_pnts.PntsArray().Get(i).m_pos[a]))
                return false;
    return true;
}

} // namespace

// On a 2 x 2 x 2 box at the origin, "Top": the defaults lay a slab 0.2 thick
// on its top, "Floor" hangs it below its bottom, "2D" leaves the top face
// alone facing up, "Right" (and 6, perspective) builds along x; every solid
// faces outward.
TEST(FloorObj, SlabsOnTheEndsOfTheParent)
{
    const struct {
        const char* name;
        int mode;
        int dim;
        int code;
        V lo, hi;
        double volume;
    } cases[] = {
        {"defaults", 1, 1, 1, V(0, 2, 0), V(2, 2.2, 2), 0.8},
        {"Floor", 0, 1, 1, V(0, -0.2, 0), V(2, 0, 2), 0.8},
        {"2D", 1, 0, 1, V(0, 2, 0), V(2, 2, 2), 0},
        {"Right", 1, 1, 0, V(2, 0, 0), V(2.2, 2, 2), 0.8},
        {"perspective", 1, 1, 6, V(2, 0, 0), V(2.2, 2, 2), 0.8},
        {"Bottom, Ceiling", 1, 1, 4, V(0, -0.2, 0), V(2, 0, 2), 0.8},
        {"Back", 1, 1, 2, V(0, 0, 2), V(2, 2, 2.2), 0.8},
        {"Front", 1, 1, 5, V(0, 0, -0.2), V(2, 2, 0), 0.8},
        {"Left", 0, 1, 3, V(2, 0, 0), V(2.2, 2, 2), 0.8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Floor f(V(0, 0, 0), V(2, 2, 2));
        f.Opt().ModeM() = c.mode;
        f.Opt().Mode2D3DM().m_value = c.dim;
        f.Build(c.code);
        ASSERT_GT(f.Mesh().m_pols.Count(), 0);
        ExpectBox(f.Box(), c.lo, c.hi);
        if (c.dim != 0) {
            EXPECT_NEAR(SignedVolume(f.Mesh()), c.volume, 1e-9);
        }
        if (c.dim == 0) {
            ASSERT_EQ(f.Mesh().m_pols.Count(), 1);
            V n;
            ASSERT_TRUE(f.Mesh().CalcPolNormal(0, n));
            EXPECT_NEAR(n.y, 1, 1e-12);
        }
    }
}

// Several faces in the base plane make one outline: the shared edges are
// inside the union. An L of three boxes gives one slab of their area.
TEST(FloorObj, TheTopOfSeveralFacesIsOneLoop)
{
    Floor f;
    f.AddBox(V(0, 0, 0), V(1, 1, 1));
    f.AddBox(V(1, 0, 0), V(2, 1, 1));
    f.AddBox(V(0, 1, 0), V(1, 2, 1));
    f.Opt().ReduceM().m_value = 0;
    f.Build(2);
    EXPECT_NEAR(SignedVolume(f.Mesh()), 0.2 * 3, 1e-9);
    f.Opt().Mode2D3DM().m_value = 0;
    f.Build(2);
    double area = 0;
    for (int p = 0; p < f.Mesh().m_pols.Count(); p++)
        area += f.Mesh().PolArea(p);
    EXPECT_NEAR(area, 3, 1e-9);
    EXPECT_EQ(f.Mesh().m_pols.Count(), 1);
}

// "Offset" grows the outline before it is filled, with or without its
// reduction.
TEST(FloorObj, OffsetGrowsTheOutline)
{
    for (const int reduce : {0, 1}) {
        SCOPED_TRACE(reduce);
        Floor f(V(0, 0, 0), V(2, 2, 2));
        f.Opt().OffsetM().m_value = 0.1;
        f.Opt().ReduceM().m_value = reduce;
        f.Build();
        ExpectBox(f.Box(), V(-0.1, 2, -0.1), V(2.1, 2.2, 2.1));
        EXPECT_NEAR(SignedVolume(f.Mesh()), 2.2 * 2.2 * 0.2, 1e-9);
    }
}

// A ring's hole stays open.
TEST(FloorObj, ARingKeepsItsHole)
{
    Floor f;
    f.AddBox(V(0, 0, 0), V(3, 1, 1));
    f.AddBox(V(0, 2, 0), V(3, 3, 1));
    f.AddBox(V(0, 1, 0), V(1, 2, 1));
    f.AddBox(V(2, 1, 0), V(3, 2, 1));
    f.Build(2);
    EXPECT_NEAR(SignedVolume(f.Mesh()), 0.2 * 8, 1e-9);
}

// "Count" spreads the slabs through a 3 m parent: their bases at 0, 1, 2
// ("Floor", hanging below) or 3, 2, 1 ("Ceiling", lying on); 0 or below
// builds one slab and divides by nothing.
TEST(FloorObj, CountSpreadsStoreysThroughTheParent)
{
    const struct {
        int mode;
        int count;
        std::set<double> levels;
    } cases[] = {
        {0, 3, {-0.2, 0, 0.8, 1, 1.8, 2}},
        {1, 3, {1, 1.2, 2, 2.2, 3, 3.2}},
        {1, 0, {3, 3.2}},
        {1, -2, {3, 3.2}},
        {0, 1, {-0.2, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.count);
        Floor f(V(0, 0, 0), V(2, 3, 2));
        f.Opt().ModeM() = c.mode;
        f.Opt().CountM().m_value = c.count;
        f.Build();
        EXPECT_EQ(f.Levels(1), c.levels);
        EXPECT_NEAR(SignedVolume(f.Mesh()), 0.8 * std::max(1, c.count), 1e-9);
    }
}

// The axis frame is no axis of the floor's frame once the floor turns about
// a horizontal axis: nothing. About the vertical axis it builds as usual.
// A parent without geometry builds nothing either.
TEST(FloorObj, ATurnedFloorOrAnEmptyParentBuildsNothing)
{
    const double a = std::numbers::pi / 4;
    const CSys<double> about_x(V(1, 0, 0), V(0, std::cos(a), std::sin(a)), V(0, -std::sin(a), std::cos(a)), V());
    const CSys<double> about_y(V(std::cos(a), 0, -std::sin(a)), V(0, 1, 0), V(std::sin(a), 0, std::cos(a)), V());
    Floor f(V(0, 0, 0), V(2, 2, 2));
    f.Build(1, &about_x);
    EXPECT_EQ(f.Mesh().m_pols.Count(), 0);
    f.Build(1, &about_y);
    EXPECT_NEAR(SignedVolume(f.Mesh()), 0.8, 1e-9);
    Floor empty;
    empty.Build();
    EXPECT_EQ(empty.Mesh().m_pols.Count(), 0);
}

// The cap's map "1" runs 0..1 over the frame's first and second axes from
// the floor's origin: u = x / 2, v = z / 2; with RealWorld and a size below
// the least one the floor gets no map rather than unfilled entries.
TEST(FloorObj, CapsAreMappedAcrossTheOutline)
{
    Floor f(V(0, 0, 0), V(2, 2, 2));
    f.floor.UVM().ActiveM().m_value = 1;
    f.Opt().Mode2D3DM().m_value = 0;
    f.Build();
    ASSERT_EQ(f.Mesh().UvMaps().Count(), 1);
    const MeshUVMap& map = f.Mesh().UvMaps().Get(0);
    EXPECT_STREQ(map.m_name.String(), "1");
    ASSERT_EQ(f.Mesh().m_pols.Count(), 1);
    const Pol& pol = f.Mesh().m_pols.Get(0);
    for (int c = 0; c < pol.Count(); c++) {
        const Vec2<double> uv = map.m_uv.Get(map.m_pols.Get(0).Get(c));
        EXPECT_NEAR(uv.x, pol.PntPos(c).x / 2, 1e-12) << c;
        EXPECT_NEAR(uv.y, pol.PntPos(c).z / 2, 1e-12) << c;
    }
    f.Opt().Mode2D3DM().m_value = 1;
    f.Build();
    EXPECT_EQ(f.Mesh().UvMaps().Count(), 1);
    f.floor.UVM().RealWorldM().m_value = 1;
    f.floor.UVM().SizeUM().m_value = 5e-6;
    f.Build();
    EXPECT_EQ(f.Mesh().UvMaps().Count(), 0);
    EXPECT_NEAR(SignedVolume(f.Mesh()), 0.8, 1e-9);
}

// A stored "PortAxis" below the enumeration builds along "Top"; other
// values wrap into 0..7.
TEST(FloorObj, PortAxisCodes)
{
    Module();
    FloorObj floor;
    const struct {
        int stored;
        int code;
    } cases[] = {{1, 1}, {5, 5}, {6, 6}, {-8, 0}, {-9, 1}, {INT_MIN, 1}, {9, 1}, {-1, 7}};
    for (const auto& c : cases) {
        floor.ObjPortAxisM().PortAxisM().m_value = c.stored;
        EXPECT_EQ(floor.PortAxisCode(), c.code) << c.stored;
    }
}

// Typed extremes of every option: the build ends, with finite coordinates.
TEST(FloorObj, TypedExtremesNeverStopTheBuild)
{
    const double dists[] = {0.0, -0.5, 1e9, -1e9, 1e300, -1e300, std::numeric_limits<double>::max()};
    const int ints[] = {0, -1, 1, INT_MAX, INT_MIN, 2, FloorObj::kMaxCount + 1};
    for (int tag = 0; tag < 6; tag++)
        for (int v = 0; v < 7; v++) {
            Floor f(V(0, 0, 0), V(2, 2, 2));
            Cell& value = static_cast<Tag&>(f.Opt().TagsM().GetM(tag)).GetM();
            if (Cell::IsInherited(value.CellSKey(), CellKey::DistCell))
                static_cast<DblCell&>(value).m_value = dists[v];
            else if (Cell::IsInherited(value.CellSKey(), CellKey::IntCell))
                static_cast<IntCell&>(value).m_value = ints[v];
            else
                static_cast<EnumICell&>(value).m_value = ints[v];
            f.Build();
            EXPECT_TRUE(AllFinite(f.Mesh())) << tag << " " << v;
        }
    // Too many storeys: nothing, and the reason noted.
    ClearBuildingNotes();
    Floor f(V(0, 0, 0), V(2, 2, 2));
    f.Opt().CountM().m_value = FloorObj::kMaxCount + 1;
    f.Build();
    EXPECT_EQ(f.Mesh().m_pols.Count(), 0);
    ASSERT_EQ(BuildingNotes().size(), 1u);
    EXPECT_NE(BuildingNotes()[0].find("Floor: count 10001"), std::string::npos);
}

TEST(FloorObj, LegacyPanelRecordByNameKeyAndVersion)
{
    Module();
    FloorObj floor;
    const double max = 1e308;
    EXPECT_EQ(floor.FindLegacyTagKey("Pan", CellKey::ObjPanel, 5.5103, max), 1);
    EXPECT_EQ(floor.FindLegacyTagKey("Pan", CellKey::StringCell, 5.5, max), -1);
    EXPECT_EQ(floor.FindLegacyTag("Pan", 5.6, max), -1);
    EXPECT_EQ(floor.FindLegacyTagKey("ParentName", CellKey::StringCell, 5.5, max), 0);
    EXPECT_EQ(floor.FindLegacyTag("ParentName", 5.6, max), -1);
    SObject<LegacyTag> holder;
    floor.AllocLegacyTag(1, holder);
    ASSERT_TRUE(holder.IsObj());
    EXPECT_EQ(holder->TargetVersion(), 0);
}

} // namespace FloorObj_test
