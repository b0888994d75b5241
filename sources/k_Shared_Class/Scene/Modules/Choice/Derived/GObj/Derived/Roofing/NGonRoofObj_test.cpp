#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/NGonRoofObj.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RoofBuildParts.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/LegacyTag.h"
#include "testing/CellTesting.h"
#include "testing/HostModule.h"
#include "testing/PolysTesting.h"
#include "testing/RoofMeshTesting.h"
#include "testing/SeedWriters.h"
#include "testing/StreamBuilder.h"
#include "testing/ToolStreamSeed.h"

namespace NGonRoofObj_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

constexpr double kQuarterPi = 0.7853981633974483;
constexpr double kRightAngle = 1.5707963267948966;

// An n-gon roof connected to the option tree, its circle tool in a phase.
struct Roof {
    Roof()
    {
        roof.ConnectOpt();
        CircTool& tool = roof.CirTM();
        tool.WorkUcsM().SetActive(false);
        tool.WorkUcsM().Alloc(CSys<double>(V(1, 0, 0), V(0, 1, 0), V(0, 0, 1), V(0, 0, 0)));
        tool.PhaseM().m_value = 1;
    }
    void Set(int mode, int tip_edge, int sides, double ra, double rb, double slope)
    {
        roof.CirTM().ModeM().m_value = mode;
        roof.DataM().TipEdgeM() = tip_edge;
        roof.DataM().SidesM().m_value = sides;
        roof.CirTM().SizeM().RadiusAM().m_value = ra;
        roof.CirTM().SizeM().RadiusBM().m_value = rb;
        roof.RoofM().SideSlopeM().m_value = slope;
    }
    bool Build()
    {
        roof.FreeMesh();
        return roof.BuildFromTool();
    }
    V Pnt(int i) const { return MeshPnt(roof.m_polys, i); }
    std::vector<int> Loop(int p) const { return MeshLoop(roof.m_polys, p); }
    bool AllFinite() const { return MeshPntsFinite(roof.m_polys); }
    bool started = (Module(), true);
    NGonRoofObj roof;
};

void ExpectNear(const V& a, const V& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-7);
    EXPECT_NEAR(a.y, b.y, 1e-7);
    EXPECT_NEAR(a.z, b.z, 1e-7);
}

} // namespace

// The corners and the apex of the worked cases: on the circle ("Tip"), the
// edges' middles on it ("Edge"), the ellipse, the diameter and three-point
// modes as the radius mode, a flat roof at slope 0.
TEST(NGonRoofObj, BuildsTheCornersAndTheApex)
{
    const double r3 = 1.7320508075688772;
    const struct {
        const char* name;
        int mode, tip_edge, n;
        double ra, rb, slope;
        std::vector<V> pnts;
    } cases[] = {
        {"tip", 0, 0, 3, 2, 0, kQuarterPi, {V(2, 0, 0), V(-1, r3, 0), V(-1, -r3, 0), V(0, 0, 2)}},
        {"edge", 0, 1, 3, 1, 0, kQuarterPi, {V(1, r3, 0), V(-2, 0, 0), V(1, -r3, 0), V(0, 0, 1)}},
        {"edge square", 0, 1, 4, 1, 0, kQuarterPi, {V(1, 1, 0), V(-1, 1, 0), V(-1, -1, 0), V(1, -1, 0), V(0, 0, 1)}},
        {"elliptic", 3, 0, 4, 2, 1, kQuarterPi, {V(2, 0, 0), V(0, 1, 0), V(-2, 0, 0), V(0, -1, 0), V(0, 0, 2)}},
        {"diameter", 1, 0, 4, 1, 5, kQuarterPi, {V(1, 0, 0), V(0, 1, 0), V(-1, 0, 0), V(0, -1, 0), V(0, 0, 1)}},
        {"3 points", 2, 0, 4, 1, 5, kQuarterPi, {V(1, 0, 0), V(0, 1, 0), V(-1, 0, 0), V(0, -1, 0), V(0, 0, 1)}},
        {"flat", 0, 0, 4, 1, 0, 0, {V(1, 0, 0), V(0, 1, 0), V(-1, 0, 0), V(0, -1, 0), V(0, 0, 0)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Roof r;
        r.Set(c.mode, c.tip_edge, c.n, c.ra, c.rb, c.slope);
        ASSERT_TRUE(r.Build());
        const Polys& mesh = r.roof.m_polys;
        ASSERT_EQ(mesh.m_pnts.Count(), c.n + 1);
        ASSERT_EQ(mesh.m_pols.Count(), c.n + 1);
        for (int i = 0; i <= c.n; i++)
            ExpectNear(r.Pnt(i), c.pnts[static_cast<std::size_t>(i)]);
        EXPECT_GE(SignedVolume(mesh), 0);
        EXPECT_EQ(mesh.m_pols.Get(c.n).Attr2, -1);
    }
}

// Each side and the base face out: the stated orders turned round their
// first corner; the volume is the pyramid's.
TEST(NGonRoofObj, ThePolygonsFaceOutwards)
{
    Roof r;
    r.Set(0, 0, 3, 2, 0, kQuarterPi);
    ASSERT_TRUE(r.Build());
    EXPECT_EQ(r.Loop(0), (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(r.Loop(1), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(r.Loop(2), (std::vector<int>{2, 0, 3}));
    EXPECT_EQ(r.Loop(3), (std::vector<int>{0, 2, 1}));
    const double base = 3 * std::sqrt(3.0);
    EXPECT_NEAR(SignedVolume(r.roof.m_polys), base * 2 / 3, 1e-12);
}

// Every side count up to the bound closes the pyramid once its polygons are
// triangulated as the host mesh gets them: the base too, whose corners lie
// within 0.001 of straight from 6,284 sides on. The volume is a third of the
// base's area n/2 sin(2 pi/n) times the height 1.
TEST(NGonRoofObj, EverySideCountTriangulatesToAClosedPyramid)
{
    for (int n : {3, 6283, 6284, 65536}) {
        SCOPED_TRACE(n);
        Roof r;
        r.Set(0, 0, n, 1, 0, kQuarterPi);
        ASSERT_TRUE(r.Build());
        Polys& mesh = r.roof.m_polys;
        std::vector<std::pair<int, int>> directed;
        double six = 0;
        for (int p = 0; p < mesh.m_pols.Count(); p++) {
            DynamicArray<Vec3<int>> tris;
            mesh.m_pols.GetM(p).Triangulate(&tris, nullptr);
            for (int t = 0; t < tris.Count(); t++) {
                const int c[3] = {tris.Get(t).x, tris.Get(t).y, tris.Get(t).z};
                for (int k = 0; k < 3; k++)
                    directed.push_back({c[k], c[(k + 1) % 3]});
                six += r.Pnt(c[0]).Dot(r.Pnt(c[1]).Cross(r.Pnt(c[2])));
            }
        }
        EXPECT_EQ(directed.size(), static_cast<std::size_t>(3 * (2 * n - 2)));
        std::sort(directed.begin(), directed.end());
        bool closed = std::adjacent_find(directed.begin(), directed.end()) == directed.end();
        for (const auto& [a, b] : directed)
            closed = closed && std::binary_search(directed.begin(), directed.end(), std::pair{b, a});
        EXPECT_TRUE(closed);
        const double volume = n / 2.0 * std::sin(2 * std::acos(-1.0) / n) / 3;
        EXPECT_NEAR(six / 6, volume, 1e-12 * n);
    }
}

// No circle, radius A 0, fewer than 3 sides, a mode outside 0 .. 3, or more
// sides than the bound (with its note): no mesh.
TEST(NGonRoofObj, WhatCannotBeARoofBuildsNothing)
{
    const struct {
        const char* name;
        int phase, mode, n;
        double ra;
        bool answer, note;
    } cases[] = {
        {"no phase", 0, 0, 4, 1, false, false}, {"radius 0", 1, 0, 4, 0, true, false},
        {"2 sides", 1, 0, 2, 1, true, false},   {"mode -1", 1, -1, 4, 1, true, false},
        {"mode 4", 1, 4, 4, 1, true, false},    {"too many sides", 1, 0, 65537, 1, true, true},
        {"most sides", 1, 0, 2147483647, 1, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Roof r;
        r.Set(c.mode, 0, c.n, c.ra, 1, kQuarterPi);
        r.roof.CirTM().PhaseM().m_value = c.phase;
        ClearRoofNotes();
        EXPECT_EQ(r.Build(), c.answer);
        EXPECT_EQ(r.roof.m_polys.m_pnts.Count(), 0);
        EXPECT_EQ(r.roof.m_polys.m_pols.Count(), 0);
        EXPECT_EQ(RoofNotes().size(), c.note ? 1u : 0u);
    }
    Roof r;
    r.Set(0, 0, 65536, 1, 1, kQuarterPi);
    ASSERT_TRUE(r.Build());
    EXPECT_EQ(r.roof.m_polys.m_pols.Count(), 65537);
}

// Each side maps (0, 0), (0.5, 1), (1, 0) at its first corner, the apex and
// its second corner; the base keeps no coordinates; the map is "1".
TEST(NGonRoofObj, TheSidesGetPlanarUv)
{
    for (int n : {3, 5}) {
        SCOPED_TRACE(n);
        Roof r;
        r.Set(0, 1, n, 1.5, 0, kQuarterPi);
        r.roof.UVM().ActiveM().m_value = 1;
        ASSERT_TRUE(r.Build());
        const MeshUVMaps& maps = r.roof.m_polys.UvMaps();
        ASSERT_EQ(maps.Count(), 1);
        const MeshUVMap& map = maps.Get(0);
        EXPECT_STREQ(map.Name().String(), "1");
        for (int k = 0; k < n; k++) {
            const Pol& pol = r.roof.m_polys.m_pols.Get(k);
            for (int i = 0; i < 3; i++) {
                const int p = pol.PntI(i);
                const Vec2<double> uv = map.m_uv.Get(map.m_pols.Get(k).Get(i));
                const Vec2<double> want = p == n ? Vec2<double>(0.5, 1) : p == k ? Vec2<double>(0, 0) : Vec2<double>(1, 0);
                EXPECT_NEAR(uv.x, want.x, 1e-12) << k << " " << p;
                EXPECT_NEAR(uv.y, want.y, 1e-12) << k << " " << p;
            }
        }
        for (int i = 0; i < n; i++)
            EXPECT_EQ(map.m_pols.Get(n).Get(i), -1);
        r.roof.UVM().ActiveM().m_value = 0;
        ASSERT_TRUE(r.Build());
        EXPECT_EQ(r.roof.m_polys.UvMaps().Count(), 0);
    }
}

// Slopes 0 and a right angle, radii up to the largest double, sides 3 and
// the largest count: a mesh of finite points, or none with the reason noted.
TEST(NGonRoofObj, WhatAUserCanTypeNeverWritesAnInfinitePoint)
{
    for (double slope : {0.0, kRightAngle})
        for (double ra : {0.0, 1.0, 1e308})
            for (int n : {3, 2147483647})
                for (int tip : {0, 1})
                    for (int mode : {0, 3}) {
                        SCOPED_TRACE(std::to_string(slope) + " " + std::to_string(ra) + " " + std::to_string(n));
                        Roof r;
                        r.Set(mode, tip, n, ra, 1e308, slope);
                        ClearRoofNotes();
                        EXPECT_TRUE(r.Build());
                        EXPECT_TRUE(r.AllFinite());
                        const bool built = r.roof.m_polys.m_pnts.Count() > 0;
                        EXPECT_TRUE(built || ra == 0 || !RoofNotes().empty());
                    }
}

TEST(NGonRoofObj, TagBlockAndNames)
{
    Roof r;
    EXPECT_EQ(NGonRoofObj::CellSKeyStat(), 0xdbb55dcb169c7f01u);
    EXPECT_EQ(r.roof.ParentSKey(), CellKey::BoolObj);
    EXPECT_EQ(r.roof.Tags().Count(), 7);
    const char* names[] = {"SetSuggest", "UV", "BoolOpt", "CirT", "Data", "Roof", "Pan"};
    for (int i = 0; i < 7; i++)
        EXPECT_EQ(NGonRoofObj::TagIndexByName(names[i]), i);
    EXPECT_EQ(NGonRoofObj::TagIndexByName("RecT"), -1);
    EXPECT_STREQ(r.roof.CursorCaption(), "Create Roof");
    EXPECT_EQ(r.roof.ObjCSysMode(), 0);
    NGonRoofObjOpt opt;
    EXPECT_EQ(opt.Sides().m_value, 8);
    opt.SidesM().m_value = 3;
    opt.TipEdgeM() = 1;
    opt.SetDefault();
    EXPECT_EQ(opt.Sides().m_value, 8);
    EXPECT_EQ(opt.TipEdge().Get(), 0);
    EXPECT_TRUE(opt.ModeTag().IsOpt());
}

// Records of 5.5103 and older on the roof itself land in Data and Roof, of
// 5.6 not; a "Sides" of another value class is not taken, an old panel is
// read and dropped.
TEST(NGonRoofObj, OlderRecordsLandInTheirGroups)
{
    const Bytes block = StreamBuilder()
                            .Count(4)
                            .Record("TipEdge", CellKey::ec_RoofTipEdge, ValueBytes(std::int32_t{1}))
                            .Record("Sides", CellKey::IntCell, ValueBytes(std::int32_t{5}))
                            .Record("SideSlope", CellKey::DblCell, ValueBytes(0.3))
                            .Record("Pan", CellKey::ObjPanel, StreamBuilder().Count(0).Get())
                            .Get();
    for (double version : {5.5103, 5.5, 5.6}) {
        SCOPED_TRACE(version);
        Roof r;
        const bool old = version <= 5.5103;
        ASSERT_TRUE(ImportFrom(r.roof, block, version));
        EXPECT_EQ(r.roof.Data().TipEdge().Get(), old ? 1 : 0);
        EXPECT_EQ(r.roof.Data().Sides().m_value, old ? 5 : 8);
        EXPECT_EQ(r.roof.Roof().SideSlope().m_value, old ? 0.3 : kQuarterPi);
    }
    const Bytes wrong = StreamBuilder().Count(1).Record("Sides", CellKey::DblCell, ValueBytes(5.0)).Get();
    Roof r;
    ASSERT_TRUE(ImportFrom(r.roof, wrong, 5.5));
    EXPECT_EQ(r.roof.Data().Sides().m_value, 8);
    const double max = 1e308;
    EXPECT_EQ(r.roof.FindLegacyTagKey("Sides", CellKey::DblCell, 5.5, max), -1);
    EXPECT_EQ(r.roof.FindLegacyTag("Sides", 5.5, max), 3);
    EXPECT_EQ(r.roof.FindLegacyTag("TipEdge", 5.6, max), -1);
    SObject<LegacyTag> holder;
    r.roof.AllocLegacyTag(2, holder);
    ASSERT_TRUE(holder.IsObj());
    EXPECT_EQ(holder->TargetVersion(), 2018.1);
    EXPECT_STREQ(holder->Name().String(), "TipEdge");
}

// The roof record target's seeds: a new roof, one with its values set, and
// records of 5.5103 on the roof itself.
ORBAK_SEED_WRITER(NGonRoofObjRecordSeeds)
{
    Roof plain;
    Roof set;
    set.Set(3, 1, 6, 2, 1, 0.5);
    set.roof.UVM().ActiveM().m_value = 1;
    const Bytes old = StreamBuilder()
                              .Count(3)
                              .Record("TipEdge", CellKey::ec_RoofTipEdge, ValueBytes(std::int32_t{1}))
                              .Record("Sides", CellKey::IntCell, ValueBytes(std::int32_t{5}))
                              .Record("Pan", CellKey::ObjPanel, StreamBuilder().Count(0).Get())
                              .Get();
    WriteSeeds(SeedFolder("RoofRecord").c_str(),
               {{"ngon", ToolStreamSeed(1, kCellStreamVersion, Exported(plain.roof))},
                {"ngon-set", ToolStreamSeed(1, kCellStreamVersion, Exported(set.roof))},
                {"ngon-5.5103", ToolStreamSeed(1, 5.5103, old)}});
}

} // namespace NGonRoofObj_test
