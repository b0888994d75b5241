#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/SphObj/SphObj.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "C4D/PlatfC4d/Panel/Control/Derived/C4dDblControl.h"
#include "C4D/PlatfC4d/Panel/Control/Derived/C4dIntControl.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/CylObj/CylObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/UVOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/NumPanelControl.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/LegacyTag.h"
#include "PluginDesc/EntryHostClasses.h"
#include "testing/CellTesting.h"
#include "testing/HostModule.h"
#include "testing/PanelRowTesting.h"
#include "testing/PolysTesting.h"
#include "testing/PrimitiveRecordTesting.h"
#include "testing/SeedWriters.h"
#include "testing/StreamBuilder.h"

namespace SphObj_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

V Pos(const Polys& mesh, int i)
{
    return mesh.m_pnts.PntsArray().Get(i).m_pos;
}

// The builder on a plain object's mesh.
struct Build {
    bool started = (Module(), true);
    GObj obj{nullptr};
    const Polys& mesh = obj.m_polys;
    UVParams uv;
    Build(int mode, double ra, double rb, int sides, double depth, bool uvOn = false)
    {
        uv.active = uvOn ? 1 : 0;
        AllocSphPolys(obj, mode, rb, sides, nullptr, uv, ra, depth);
    }
};

// The mesh's bounding box.
std::pair<V, V> Box(const Polys& mesh)
{
    V lo(1e300, 1e300, 1e300);
    V hi(-1e300, -1e300, -1e300);
    for (int i = 0; i < mesh.m_pnts.Count(); i++) {
        const V p = Pos(mesh, i);
        lo = V(std::fmin(lo.x, p.x), std::fmin(lo.y, p.y), std::fmin(lo.z, p.z));
        hi = V(std::fmax(hi.x, p.x), std::fmax(hi.y, p.y), std::fmax(hi.z, p.z));
    }
    return {lo, hi};
}

void ExpectNear(const V& a, const V& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-12);
    EXPECT_NEAR(a.y, b.y, 1e-12);
    EXPECT_NEAR(a.z, b.z, 1e-12);
}

// A connected sphere whose tool has begun its construction.
struct Sph {
    explicit Sph(double ra, std::int32_t sides = 4)
    {
        sph.ConnectOpt();
        sph.CirTM().PhaseM().m_value = 1;
        sph.CirTM().SizeM().RadiusAM().m_value = ra;
        sph.SidesM().m_value = sides;
    }
    bool Rebuild()
    {
        sph.FreeMesh();
        return sph.BuildMesh();
    }
    const Polys& Mesh() const { return sph.m_polys; }
    bool started = (Module(), true);
    SphObj sph;
};

} // namespace

// The built spheres, one row each: counts, triangles, the box, the volume
// (every solid closed, Euler 2, facing out).
TEST(SphObj, AllocSphPolysBuildsTheSpheresOfTheTable)
{
    const struct {
        const char* name;
        int mode;
        double ra, rb;
        int sides;
        double depth;
        int pnts, pols, tris;
        V lo, hi;
        double volume; // NaN: not checked
    } cases[] = {
        {"sides 1", 0, 1, 0, 1, 0, 6, 8, 8, {-1, -1, -1}, {1, 1, 1}, 4.0 / 3},
        {"sides 4", 0, 1, 0, 4, 0, 114, 128, 32, {-1, -1, -1}, {1, 1, 1}, 3.9265963891},
        {"sides 2", 0, 1, 0, 2, 0, 26, 32, 16, {-1, -1, -1}, {1, 1, 1}, NAN},
        {"sides 3", 0, 1, 0, 3, 0, 62, 72, 24, {-1, -1, -1}, {1, 1, 1}, NAN},
        {"sides 5", 0, 2, 0, 5, 0, 182, 200, 40, {-2, -2, -2}, {2, 2, 2}, NAN},
        {"elliptic", 3, 3, -1, 4, 0, 114, 128, 32, {-3, -1, -1}, {3, 1, 1}, NAN},
        {"radius B outside the elliptic mode", 1, 3, -1, 4, 0, 114, 128, 32, {-3, -3, -3}, {3, 3, 3}, NAN},
        {"depth below", 0, 1, 0, 4, -4, 114, 128, 32, {-1, -1, -4}, {1, 1, 4}, NAN},
        {"sides 0", 0, 1, 0, 0, 0, 2, 0, 0, {0, 0, -1}, {0, 0, 1}, NAN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Build b(c.mode, c.ra, c.rb, c.sides, c.depth);
        const Polys& mesh = b.mesh;
        EXPECT_EQ(b.obj.BuildNote().Count(), 0);
        ASSERT_EQ(mesh.m_pnts.Count(), c.pnts);
        ASSERT_EQ(mesh.m_pols.Count(), c.pols);
        EXPECT_EQ(mesh.m_uvmaps.Count(), 0);
        // The poles first, the south at the negative z.
        EXPECT_EQ(Pos(mesh, 0), V(0, 0, -c.hi.z));
        EXPECT_EQ(Pos(mesh, 1), V(0, 0, c.hi.z));
        const auto [lo, hi] = Box(mesh);
        ExpectNear(lo, c.lo);
        ExpectNear(hi, c.hi);
        if (c.pols == 0)
            continue;
        int tris = 0;
        for (int p = 0; p < mesh.m_pols.Count(); p++) {
            const Pol& pol = mesh.m_pols.Get(p);
            tris += pol.Count() == 3;
            EXPECT_EQ(pol.Attr4, 1);
            EXPECT_EQ(pol.Attr2, -1);
        }
        EXPECT_EQ(tris, c.tris);
        const MeshTopologyInfo t = MeshTopology(mesh);
        EXPECT_TRUE(t.closed);
        EXPECT_EQ(t.euler, 2);
        if (!std::isnan(c.volume)) {
            EXPECT_NEAR(SignedVolume(mesh), c.volume, 1e-9);
        }
        EXPECT_GT(SignedVolume(mesh), 0);
    }
}

// "Sides" 1: the octahedron of the poles and four equator points, its
// triangles in grid order, each facing out; "Sides" 4: every point on the
// unit sphere, points meridian by meridian from south to north.
TEST(SphObj, AllocSphPolysListsTheGridInOrder)
{
    const Build one(0, 1, 0, 1, 0);
    const V equator[4] = {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}};
    for (int i = 0; i < 4; i++)
        ExpectNear(Pos(one.mesh, 2 + i), equator[i]);
    const int tris[8][3] = {{0, 3, 2}, {2, 3, 1}, {0, 4, 3}, {3, 4, 1}, {0, 5, 4}, {4, 5, 1}, {0, 2, 5}, {5, 2, 1}};
    for (int p = 0; p < 8; p++) {
        const Pol& pol = one.mesh.m_pols.Get(p);
        ASSERT_EQ(pol.Count(), 3);
        for (int k = 0; k < 3; k++)
            EXPECT_EQ(pol.PntI(k), tris[p][k]) << p;
        const V n = AreaVector(pol);
        const V centre = (pol.PntPos(0) + pol.PntPos(1) + pol.PntPos(2)) / 3;
        EXPECT_GT(n.Dot(centre), 0) << p;
    }
    const Build four(0, 1, 0, 4, 0);
    for (int i = 0; i < four.mesh.m_pnts.Count(); i++)
        EXPECT_NEAR(Pos(four.mesh, i).Length(), 1, 1e-12) << i;
    // Meridian 0 runs from the south up through the positive x side.
    for (int c = 1; c < 8; c++) {
        const V p = Pos(four.mesh, 1 + c);
        EXPECT_NEAR(p.y, 0, 1e-15);
        EXPECT_GE(p.x, 0);
        EXPECT_NEAR(p.z, std::sin(M_PI * c / 8 - M_PI / 2), 1e-15);
    }
}

// The refusals: more than 2^20 points, or a point that is not finite, leave
// the mesh empty with a note; "Sides" 362 still builds.
TEST(SphObj, AllocSphPolysRefusesWhatItCannotBuild)
{
    const struct {
        const char* name;
        int sides;
        double ra, depth;
        int pnts;
        bool noted;
    } cases[] = {
        {"sides 362", 362, 1, 0, 8 * 362 * 362 - 4 * 362 + 2, false},
        {"sides 363", 363, 1, 0, 0, true},
        {"sides 16384", 16384, 1, 0, 0, true},
        {"largest sides", INT_MAX, 1, 0, 0, true},
        {"infinite radius", 4, INFINITY, 0, 0, true},
        {"radius not a number", 4, NAN, 0, 0, true},
        {"infinite depth", 4, 1, INFINITY, 0, true},
        {"depth not a number", 4, 1, NAN, 0, true},
        {"largest finite radius", 4, DBL_MAX, DBL_MAX, 114, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Build b(0, c.ra, 0, c.sides, c.depth);
        EXPECT_EQ(b.mesh.m_pnts.Count(), c.pnts);
        EXPECT_EQ(b.obj.BuildNote().Count() > 0, c.noted);
        EXPECT_EQ(b.mesh.m_pols.Count() > 0, !c.noted);
    }
}

// UV on: one map "1" over the whole grid, seam and poles included: the
// equator runs u 0 to 1 by quarters at "Sides" 1, each meridian v 0, 1/2, 1.
TEST(SphObj, AllocSphPolysMapsTheGrid)
{
    const Build one(0, 1, 0, 1, 0, true);
    ASSERT_EQ(one.mesh.m_uvmaps.Count(), 1);
    const MeshUVMap& map = one.mesh.m_uvmaps.Get(0);
    EXPECT_STREQ(map.Name().String(), "1");
    EXPECT_EQ(one.uv.stretch_mode, 2);
    ASSERT_EQ(map.m_pols.Count(), 8);
    std::set<double> equator_u;
    std::set<double> vs;
    for (int p = 0; p < 8; p++) {
        const Pol& pol = one.mesh.m_pols.Get(p);
        for (int k = 0; k < pol.Count(); k++) {
            ASSERT_GE(map.m_pols.Get(p).Get(k), 0) << p;
            const Vec2<double> uv = map.m_uv.Get(map.m_pols.Get(p).Get(k));
            vs.insert(std::round(uv.y * 1e9) / 1e9);
            if (pol.PntI(k) >= 2)
                equator_u.insert(std::round(uv.x * 1e9) / 1e9);
        }
    }
    EXPECT_EQ(equator_u, (std::set<double>{0, 0.25, 0.5, 0.75, 1}));
    EXPECT_EQ(vs, (std::set<double>{0, 0.5, 1}));

    const Build four(0, 1, 0, 4, 0, true);
    ASSERT_EQ(four.mesh.m_uvmaps.Count(), 1);
    EXPECT_EQ(four.mesh.m_uvmaps.Get(0).m_uv.Count(), 153);
    for (int p = 0; p < 128; p++)
        for (int k = 0; k < four.mesh.m_pols.Get(p).Count(); k++)
            EXPECT_GE(four.mesh.m_uvmaps.Get(0).m_pols.Get(p).Get(k), 0) << p;
}

// The object's own build: the tool's phase, the radius guard, the semi-axes
// from the tool's mode, radii and depth, the UV tags, a "Sides" below 0 and
// the build note of a refused build, cleared by the next.
TEST(SphObj, BuildMeshReadsTheTagsAndTheTool)
{
    {
        Sph s(1);
        s.sph.CirTM().PhaseM().m_value = 0;
        EXPECT_FALSE(s.Rebuild());
        EXPECT_EQ(s.Mesh().m_pnts.Count(), 0);
        s.sph.CirTM().PhaseM().m_value = 1;
        EXPECT_TRUE(s.Rebuild());
        EXPECT_EQ(s.Mesh().m_pnts.Count(), 114);
        EXPECT_NEAR(SignedVolume(s.Mesh()), 3.9265963891, 1e-9);
        s.sph.CirTM().SizeM().RadiusAM().m_value = 5e-6;
        EXPECT_TRUE(s.Rebuild());
        EXPECT_EQ(s.Mesh().m_pnts.Count(), 0);
        EXPECT_EQ(s.sph.BuildNote().Count(), 0);
        s.sph.CirTM().SizeM().RadiusAM().m_value = 9.999999747378752e-6;
        s.Rebuild();
        EXPECT_EQ(s.Mesh().m_pnts.Count(), 114);
    }
    const struct {
        const char* name;
        std::int32_t mode;
        double ra, rb, depth_type, depth;
        V hi;
    } axes[] = {
        {"elliptic", 3, 3, -2, 0, 0, {3, 2, 2}},
        {"radius, its B ignored", 0, 3, 7, 0, -5, {3, 3, 5}},
        {"depth read whatever the depth type", 0, 3, 7, 1, 2, {3, 3, 2}},
        {"elliptic with a depth", 3, 3, -2, 0, 0.5, {3, 2, 0.5}},
    };
    for (const auto& a : axes) {
        SCOPED_TRACE(a.name);
        Sph s(a.ra);
        CircTool& tool = s.sph.CirTM();
        tool.ModeM() = a.mode;
        tool.SizeM().RadiusBM().m_value = a.rb;
        tool.DepthTypeM() = static_cast<std::int32_t>(a.depth_type);
        tool.DepthM().m_value = a.depth;
        s.Rebuild();
        const auto [lo, hi] = Box(s.Mesh());
        ExpectNear(hi, a.hi);
        ExpectNear(lo, V(-a.hi.x, -a.hi.y, -a.hi.z));
        tool.ModeM() = 0;
    }
    {
        Sph s(1);
        s.sph.UVM().ActiveM().m_value = 1;
        const std::int32_t stretch = s.sph.UV().StretchMode().Get();
        s.Rebuild();
        ASSERT_EQ(s.Mesh().m_uvmaps.Count(), 1);
        EXPECT_EQ(s.Mesh().m_uvmaps.Get(0).m_uv.Count(), 153);
        EXPECT_EQ(s.sph.UV().StretchMode().Get(), stretch);
        s.sph.UVM().ActiveM().m_value = 0;
    }
    for (std::int32_t sides : {-1, 363}) {
        SCOPED_TRACE(sides);
        Sph s(1, sides);
        EXPECT_TRUE(s.Rebuild());
        EXPECT_EQ(s.Mesh().m_pnts.Count(), 0);
        EXPECT_GT(s.sph.BuildNote().Count(), 0);
        s.sph.SidesM().m_value = 0;
        s.Rebuild();
        EXPECT_EQ(s.Mesh().m_pnts.Count(), 2);
        EXPECT_EQ(s.sph.BuildNote().Count(), 0);
    }
}

// The typed options at their limits, zero and below: never a stop, never a
// coordinate that is not finite, at most 2^20 points.
TEST(SphObj, TypedOptionsAtTheirLimitsBuildFiniteMeshesOrNone)
{
    const double max = DBL_MAX;
    const struct {
        std::int32_t sides;
        double ra, rb, depth;
    } cases[] = {
        {1, 1, 1, 0},   {INT_MAX, 1, 1, 0}, {0, 1, 1, 0},     {-5, 1, 1, 0},  {INT_MIN, 1, 1, 0},
        {4, max, max, 0}, {4, 0, 0, 0},     {4, -1, -1, 0},   {4, 1, -max, 0}, {4, 1, 1, max},
        {4, 1, 1, -max}, {4, 1, 1, -1},     {4, max, max, max},
    };
    Sph s(1);
    for (std::int32_t mode : {0, 3}) {
        for (const auto& t : cases) {
            SCOPED_TRACE(std::to_string(mode) + " " + std::to_string(t.sides) + " " + std::to_string(t.ra) + " " +
                         std::to_string(t.rb) + " " + std::to_string(t.depth));
            s.sph.SidesM().m_value = t.sides;
            s.sph.CirTM().ModeM() = mode;
            s.sph.CirTM().SizeM().RadiusAM().m_value = t.ra;
            s.sph.CirTM().SizeM().RadiusBM().m_value = t.rb;
            s.sph.CirTM().DepthM().m_value = t.depth;
            s.Rebuild();
            const Polys& mesh = s.Mesh();
            EXPECT_LE(mesh.m_pnts.Count(), 1 << 20);
            for (int i = 0; i < mesh.m_pnts.Count(); i++) {
                const V p = Pos(mesh, i);
                ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
            }
        }
    }
    s.sph.CirTM().ModeM() = 0;
}

TEST(SphObj, ANewSphereHoldsItsSevenTagsAndTheInitialOptions)
{
    Module();
    EXPECT_EQ(SphObj::CellSKeyStat(), 0x95664c097e842c9cu);
    std::unique_ptr<Cell> cell = ExpectRegisteredClass(CellKey::SphObj, "SphObj", CellKey::BoolObj);
    SphObj& sph = static_cast<SphObj&>(*cell);
    const char* const names[] = {"SetSuggest", "UV", "BoolOpt", "CirT", "Sides", "ShowRad", "Pan"};
    ASSERT_EQ(sph.Tags().Count(), 7);
    for (int i = 0; i < 7; i++) {
        EXPECT_STREQ(sph.Tags().Get(i).Name().String(), names[i]);
        EXPECT_EQ(SphObj::TagIndexByName(names[i]), i);
    }
    EXPECT_EQ(SphObj::TagIndexByName("ShowDim"), -1);
    sph.AllocTags();
    EXPECT_EQ(sph.Tags().Count(), 7);
    for (int pass = 0; pass < 2; pass++) {
        EXPECT_EQ(sph.Sides().m_value, 4);
        EXPECT_EQ(sph.ShowRad().m_value, 0);
        sph.SetDefault();
    }
    EXPECT_STREQ(sph.CursorCaption(), "Create Sphere");
    EXPECT_EQ(&sph.Tool(), &sph.CirT());
    EXPECT_EQ(sph.ObjCSysMode(), 0);
    EXPECT_TRUE(sph.IsTool());
    const SphObjOpt opt;
    ASSERT_EQ(opt.Tags().Count(), 3);
    EXPECT_EQ(opt.Mode().Get(), 0);
    EXPECT_EQ(opt.Sides().m_value, 4);
    EXPECT_EQ(opt.ShowRad().m_value, 0);
    ExpectRegisteredClass(CellKey::SphObjOpt, "SphObjOpt", CellKey::HCell);

    // A solid for booleans whatever its tool's depth type; a cylinder of the
    // same tool settings is flat.
    sph.CirTM().DepthTypeM() = 0;
    EXPECT_FALSE(sph.IsToolDepthOff());
    CylObj cyl;
    cyl.CirTM().DepthTypeM() = 0;
    EXPECT_TRUE(cyl.IsToolDepthOff());
}

// Old records of 5.5: "ParentName", the panel and "PolygonsNurbs" are read
// and dropped, the current tags keep their values; the key lookup asks for
// the record's own class.
TEST(SphObj, OlderRecordsAreReadAndDropped)
{
    Module();
    const double max = std::numeric_limits<double>::max();
    SphObj sph;
    sph.ConnectOpt();
    sph.SidesM().m_value = 6;
    const Cell* pan = &sph.Pan();
    const Bytes stream = StreamBuilder()
                             .Count(3)
                             .Record("ParentName", CellKey::StringCell, StreamBuilder().Text("Old").Get(), "5.5")
                             .Record("Pan", CellKey::ObjPanel, StreamBuilder().Count(0).Get(), "5.5")
                             .Record("PolygonsNurbs", CellKey::ec_PolysType, ValueBytes(std::int32_t{1}), "5.5")
                             .Get();
    ImportFrom(sph, stream, 5.5);
    EXPECT_EQ(sph.Tags().Count(), 7);
    EXPECT_EQ(&sph.Pan(), pan);
    EXPECT_EQ(sph.Sides().m_value, 6);
    const struct {
        const char* name;
        std::uint64_t key;
        double version;
        int index;
    } lookups[] = {
        {"PolygonsNurbs", CellKey::ec_PolysType, 5.5103, 2}, {"PolygonsNurbs", CellKey::IntCell, 5.5103, -1},
        {"Pan", CellKey::ObjPanel, 5.5, 1},                  {"Pan", CellKey::ObjPanel, 5.6, -1},
        {"ParentName", CellKey::StringCell, 5.5, 0},          {"Sides", CellKey::IntCell, 5.5, -1},
    };
    for (const auto& l : lookups) {
        SCOPED_TRACE(std::string(l.name) + " " + std::to_string(l.version));
        EXPECT_EQ(sph.FindLegacyTagKey(l.name, l.key, l.version, max), l.index);
        if (l.key != CellKey::IntCell) {
            EXPECT_EQ(sph.FindLegacyTag(l.name, l.version, max), l.index);
        }
    }
}

// Connecting: "Sides", "ShowRad" and the tool's mode take the tree's "Sph";
// the tool's depth follows nothing; once only.
TEST(SphObj, ConnectingTakesTheTreesValuesOnce)
{
    Module();
    Opt& opt = g_opt.ObjM();
    opt.SphM().SidesM().m_value = 6;
    opt.SphM().ShowRadM().m_value = 1;
    opt.SphM().ModeM() = 3;
    opt.PrimM().DepthTypeM() = 1;
    opt.PrimM().DepthM().m_value = 0.5;
    SphObj sph;
    sph.ConnectOpt();
    EXPECT_TRUE(sph.IsConnected());
    for (int pass = 0; pass < 2; pass++) {
        EXPECT_EQ(sph.Sides().m_value, 6);
        EXPECT_EQ(sph.ShowRad().m_value, 1);
        EXPECT_EQ(sph.CirT().Mode().Get(), 3);
        EXPECT_EQ(sph.CirT().Depth().m_value, 0);
        sph.ConnectOpt();
    }
    opt.SphM().SetDefault();
    opt.PrimM().DepthTypeM() = 0;
    opt.PrimM().DepthM().m_value = 0;
    opt.Refresh();
}

// The rows after the three shared sections: kind, label, path, limits and
// condition; no UV rows; "Radius B" only in the elliptic mode, "Depth" only
// in "3D" with a depth, each reading only its own sphere.
TEST(SphObj, ThePanelRowsFollowTheSharedSections)
{
    Module();
    SphObj sph;
    sph.ConnectOpt();
    SphObj other;
    other.ConnectOpt();
    EXPECT_EQ(&C4DNumPanel_SphObj::Instance(), &C4DNumPanel_SphObj::Instance());
    const NumPanel& pan = sph.Pan();
    const int first = PanelRowIndex(pan, "Sphere");
    ASSERT_GT(first, 0);
    const std::string key = "SphObj(95664c097e842c9c)->";
    const std::string size = "CircTool(162b9400784276bc)->Size(349eed6e7eb7f77)->";
    const std::vector<PanelRow> rows = {
        {CellKey::C4dGroupControl, "Sphere", "", 0, 0, false},
        {CellKey::C4dIntControl, "Sides", key + "Sides(df95f7aa8d070204)", 1, INT_MAX, false},
        {CellKey::C4dGroupControl, "Tool", "", 0, 0, false},
        {CellKey::C4dEnumControl, "", "CircTool(162b9400784276bc)->Mode(c8c194bbfbf7aeb6)", 0, 0, false},
        {CellKey::C4dDblControl, "Radius A", size + "RadiusA(c192119123276a27)", 0, DBL_MAX, false},
        {CellKey::C4dDblControl, "Radius B", size + "RadiusB(c192119123276a27)", 0, DBL_MAX, true},
        {CellKey::C4dDblControl, "Depth", "CsTool(b7ac79c6e1e21463)->Depth(c192119123276a27)", 0, DBL_MAX, true},
        {CellKey::C4dSeparatorControl, "", "", 0, 0, false},
        {CellKey::C4dBoolControl, "Show Dimension", key + "ShowRad(df95f7aa8d070204)", 0, 0, false},
    };
    for (int i = 0; i < pan.ChildCount(); i++)
        EXPECT_NE(static_cast<const NumPanelControl&>(pan.Child(i)).m_name.Cmp("UV Maps"), 0) << i;
    ExpectPanelRows(pan, first, rows);
    const auto& radius_b = static_cast<const NumPanelControl&>(pan.Child(first + 5));
    const auto& depth = static_cast<const NumPanelControl&>(pan.Child(first + 6));
    other.CirTM().ModeM() = 3;
    other.CirTM().DepthTypeM() = 1;
    other.CirTM().DepthM().m_value = 1;
    for (std::int32_t mode : {0, 3, 1, 3, 0}) {
        sph.CirTM().ModeM() = mode;
        EXPECT_EQ(radius_b.IsEnabled(), mode == 3);
    }
    const struct {
        std::int32_t type;
        double value;
        bool enabled;
    } depths[] = {{1, 0, false}, {1, 2, true}, {0, 2, false}, {1, -1, true}, {1, NAN, true}, {0, -1, false}};
    for (const auto& d : depths) {
        SCOPED_TRACE(d.type * 10 + d.value);
        sph.CirTM().DepthTypeM() = d.type;
        sph.CirTM().DepthM().m_value = d.value;
        EXPECT_EQ(depth.IsEnabled(), d.enabled);
    }
    other.CirTM().ModeM() = 0;
    other.CirTM().DepthTypeM() = 0;
}

// Seeds of the primitive record reader (the sphere's class byte 2): a fresh
// sphere, a drawn ellipsoid with its UV map, and data of 5.5 whose dropped
// records the legacy tags read.
ORBAK_SEED_WRITER(SphereRecords)
{
    orbak_host::Document* doc = H().NewDocument("sphere seeds");
    orbak_host::Node* node = H().NewPluginObject(1037408);
    ASSERT_NE(node, nullptr);
    H().InsertObject(doc, node, nullptr, nullptr);
    auto& obj = *static_cast<C4dObj_SphObj*>(static_cast<C4dObject*>(node->plugin));
    const std::vector<std::uint8_t> fresh = WrittenPrimitive(2, obj, node);
    SphObj& sph = obj.ObjM();
    sph.CirTM().PhaseM().m_value = 1;
    sph.CirTM().ModeM() = 3;
    sph.CirTM().SizeM().RadiusAM().m_value = 1;
    sph.CirTM().SizeM().RadiusBM().m_value = 0.5;
    sph.UVM().ActiveM().m_value = 1;
    const std::vector<std::uint8_t> drawn = WrittenPrimitive(2, obj, node);
    Bytes old = StreamBuilder().Text("5.5").Get();
    const Bytes records = StreamBuilder()
                              .Count(2)
                              .Record("PolygonsNurbs", CellKey::ec_PolysType, ValueBytes(std::int32_t{0}), "5.5")
                              .Record("Pan", CellKey::ObjPanel, StreamBuilder().Count(0).Get(), "5.5")
                              .Get();
    old.insert(old.end(), records.begin(), records.end());
    WriteSeeds(SeedFolder("PrimitiveRecord").c_str(),
               {{"sphere-fresh", fresh}, {"sphere-ellipsoid-uv", drawn}, {"sphere-5.5", PrimitiveHostRecord(2, old)}});
}

} // namespace SphObj_test
