#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/ArcsecObj/ArcsecObj.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "C4D/PlatfC4d/Panel/Control/Derived/C4dDblControl.h"
#include "C4D/PlatfC4d/Panel/Control/Derived/C4dIntControl.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/UVOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/NumPanelControl.h"
#include "Scene/Modules/Opt/Opt.h"
#include "PluginDesc/EntryHostClasses.h"
#include "testing/CellTesting.h"
#include "testing/HostModule.h"
#include "testing/PanelRowTesting.h"
#include "testing/PolysTesting.h"
#include "testing/PrimitiveRecordTesting.h"
#include "testing/SeedWriters.h"
#include "testing/StreamBuilder.h"

namespace ArcsecObj_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;
using Lists = std::vector<std::vector<int>>;

V Pos(const Polys& mesh, int i)
{
    return mesh.m_pnts.PntsArray().Get(i).m_pos;
}

Lists PolLists(const Polys& mesh)
{
    Lists out;
    for (int p = 0; p < mesh.m_pols.Count(); p++) {
        out.emplace_back();
        for (int k = 0; k < mesh.m_pols.Get(p).Count(); k++)
            out.back().push_back(mesh.m_pols.Get(p).PntI(k));
    }
    return out;
}

// The builder on an arc section's empty mesh.
struct Build {
    bool started = (Module(), true);
    ArcsecObj obj;
    const Polys& mesh = obj.m_polys;
    UVParams uv;
    Build(double r, double a, int s, double w, double d, bool uvOn = false)
    {
        uv.active = uvOn ? 1 : 0;
        obj.AllocArcsecPolys(s, nullptr, uv, r, a, w, d);
    }
};

// A connected arc section whose tool holds an arc of radius r and sweep a,
// "3D" of depth d unless d is 0.
struct Arc {
    Arc(double r, double a, double d = 0)
    {
        arc.ConnectOpt();
        Set(r, a, d);
    }
    void Set(double r, double a, double d)
    {
        ArcTool& tool = arc.ArcTM();
        tool.PhaseM().m_value = 1;
        tool.SizeM().RadiusM().m_value = r;
        tool.SizeM().AngleM().m_value = a;
        tool.DepthTypeM() = d != 0 ? 1 : 0;
        tool.DepthM().m_value = d;
    }
    bool Rebuild()
    {
        arc.FreeMesh();
        return arc.BuildMesh();
    }
    const Polys& Mesh() const { return arc.m_polys; }
    bool started = (Module(), true);
    ArcsecObj arc;
};

} // namespace

// The sectors of the table: counts, the face kinds in polygon order, the
// volume of each solid (closed, Euler 2) or the facing of the flat face.
TEST(ArcsecObj, AllocArcsecPolysBuildsTheSectorsOfTheTable)
{
    const double sector = 6 * std::sin(1.0 / 3); // 3 triangles of r 2, depth 1
    const double ring = 1.5 * std::sin(1.0 / 3) * (9 - 4);
    const struct {
        const char* name;
        double r, a;
        int s;
        double w, d;
        int pnts;
        std::vector<int> kinds;
        double volume; // NaN: flat, facing +z
    } cases[] = {
        {"worked example", 2, 1, 3, 0, 1, 10, {1, 1, 8, 8, 8, 16, 32}, sector},
        {"below the plane", 2, 1, 3, 0, -1, 10, {1, 1, 8, 8, 8, 16, 32}, sector},
        {"clockwise sweep", 2, -1, 3, 0, 1, 10, {1, 1, 8, 8, 8, 16, 32}, sector},
        {"clockwise below", 2, -1, 3, 0, -1, 10, {1, 1, 8, 8, 8, 16, 32}, sector},
        {"ring", 2, 1, 3, 1, 1, 16, {1, 1, 8, 8, 8, 8, 8, 8, 16, 32}, ring},
        {"ring below", 2, 1, 3, 1, -1, 16, {1, 1, 8, 8, 8, 8, 8, 8, 16, 32}, ring},
        {"ring clockwise", 2, -1, 3, 1, 1, 16, {1, 1, 8, 8, 8, 8, 8, 8, 16, 32}, ring},
        {"ring clockwise below", 2, -1, 3, 1, -1, 16, {1, 1, 8, 8, 8, 8, 8, 8, 16, 32}, ring},
        {"flat", 2, 1, 3, 0, 0, 6, {1}, NAN},
        {"flat clockwise", 2, -1, 3, 0, 0, 6, {1}, NAN},
        {"depth at eps is flat", 2, 1, 3, 0, 9.999999747378752e-6, 6, {1}, NAN},
        {"flat ring", 2, 1, 3, 1, 0, 8, {1}, NAN},
        {"flat ring clockwise", 2, -1, 3, 1, 0, 8, {1}, NAN},
        {"quarter turn", 1, M_PI / 2, 4, 0, 0, 2 + 5, {1}, NAN},
        {"just past a quarter", 1, 1.6, 4, 0, 0, 2 + 9, {1}, NAN},
        {"half turn solid", 2, M_PI, 4, 0, 1, 2 + 2 * 9, {1, 1, 8, 8, 8, 8, 8, 8, 8, 8, 16, 32}, 6.1229349178},
        {"sides 0", 2, 1, 0, 0, 1, 0, {}, NAN},
        {"sides -3", 2, 1, -3, 0, 1, 0, {}, NAN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Build b(c.r, c.a, c.s, c.w, c.d);
        const Polys& mesh = b.mesh;
        EXPECT_EQ(b.obj.BuildNote().Count(), 0);
        ASSERT_EQ(mesh.m_pnts.Count(), c.pnts);
        ASSERT_EQ(mesh.m_pols.Count(), static_cast<int>(c.kinds.size()));
        for (int p = 0; p < mesh.m_pols.Count(); p++) {
            EXPECT_EQ(mesh.m_pols.Get(p).Attr4, c.kinds[static_cast<std::size_t>(p)]) << p;
            EXPECT_EQ(mesh.m_pols.Get(p).Attr1, -1);
        }
        if (c.kinds.empty())
            continue;
        if (std::isnan(c.volume)) {
            const V a = AreaVector(mesh.m_pols.Get(0));
            EXPECT_GT(a.z, 0);
            EXPECT_NEAR(a.x, 0, 1e-12);
            EXPECT_NEAR(a.y, 0, 1e-12);
        } else {
            const MeshTopologyInfo t = MeshTopology(mesh);
            EXPECT_TRUE(t.closed);
            EXPECT_EQ(t.euler, 2);
            EXPECT_NEAR(SignedVolume(mesh), c.volume, 1e-9);
        }
    }
}

// The Part's index lists, each reversed with its first index kept.
TEST(ArcsecObj, AllocArcsecPolysListsTheFacesInOrder)
{
    const Build solid(2, 1, 3, 0, 1);
    EXPECT_EQ(PolLists(solid.mesh), (Lists{{2, 0, 8, 6, 4},
                                           {3, 5, 7, 9, 1},
                                           {2, 4, 5, 3},
                                           {4, 6, 7, 5},
                                           {6, 8, 9, 7},
                                           {0, 2, 3, 1},
                                           {0, 1, 9, 8}}));
    EXPECT_EQ(Pos(solid.mesh, 1), V(0, 0, 1));
    EXPECT_EQ(Pos(solid.mesh, 8).z, 0);
    EXPECT_NEAR(Pos(solid.mesh, 8).x, 2 * std::cos(1.0), 1e-15);
    EXPECT_EQ(PolLists(Build(2, 1, 3, 0, 0).mesh), (Lists{{2, 3, 4, 5, 0}}));
    EXPECT_EQ(PolLists(Build(2, -1, 3, 0, 0).mesh), (Lists{{2, 0, 5, 4, 3}}));
    // The centre's top point stays in a flat sector, used by no polygon.
    const Build flat(2, 1, 3, 0, 0);
    EXPECT_EQ(Pos(flat.mesh, 1), V(0, 0, 0));
    // A quarter turn of 4 sides: the angles step by pi / 8.
    const Build quarter(1, M_PI / 2, 4, 0, 0);
    for (int l = 0; l < 5; l++) {
        EXPECT_NEAR(Pos(quarter.mesh, 2 + l).x, std::cos(l * M_PI / 8), 1e-15);
        EXPECT_NEAR(Pos(quarter.mesh, 2 + l).y, std::sin(l * M_PI / 8), 1e-15);
    }
    // A full turn keeps its first and last arc points apart.
    const Build full(1, 2 * M_PI, 1, 0, 1);
    EXPECT_EQ(full.mesh.m_pnts.Count(), 2 + 2 * 5);
    EXPECT_NEAR(Pos(full.mesh, 2).x, Pos(full.mesh, 10).x, 1e-15);
}

// The refusals: more than 2^20 points (the sweep's quarter turns counted in
// double) or a point that is not finite leave the mesh empty with a note.
TEST(ArcsecObj, AllocArcsecPolysRefusesWhatItCannotBuild)
{
    const struct {
        const char* name;
        double r, a;
        int s;
        double w, d;
        int pnts;
        bool noted;
    } cases[] = {
        {"2^20 points", 1, 1, (1 << 19) - 2, 0, 1, 1 << 20, false},
        {"over 2^20 points", 1, 1, (1 << 19) - 1, 0, 1, 0, true},
        {"largest sides", 1, 1, INT_MAX, 1, 1, 0, true},
        {"largest sweep", 1, DBL_MAX, 4, 0, 1, 0, true},
        {"infinite sweep", 1, INFINITY, 4, 0, 1, 0, true},
        {"sweep not a number", 1, NAN, 4, 0, 1, 0, true},
        {"infinite radius", INFINITY, 1, 4, 0, 1, 0, true},
        {"infinite width", 1, 1, 4, INFINITY, 1, 0, true},
        {"infinite depth", 1, 1, 4, 0, INFINITY, 0, true},
        {"largest finite values", DBL_MAX, 1, 4, DBL_MAX, DBL_MAX, 0, true},
        {"large finite values", 1e300, 1, 4, 1e300, 1e300, 20, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Build b(c.r, c.a, c.s, c.w, c.d);
        EXPECT_EQ(b.mesh.m_pnts.Count(), c.pnts);
        EXPECT_EQ(b.obj.BuildNote().Count() > 0, c.noted);
        EXPECT_EQ(b.mesh.m_pols.Count() > 0, !c.noted);
    }
}

// At the finest division the point limit allows, its polygons triangulated
// as the host receives them: closed and of the volume of the prism over its
// polygon (s triangles of the sweep a / s, or their ring). The sector stands
// at 2^20 points, its caps of 2^19 corners; the ring, its caps two arcs
// joined, at 2^16 points, so that the test runs in seconds.
TEST(ArcsecObj, TheFinestDivisionTriangulatesClosedToThePolygonsVolume)
{
    const struct {
        int s;
        double w;
        int pnts;
    } cases[] = {
        {(1 << 19) - 2, 0, 1 << 20},
        {(1 << 14) - 1, 0.5, 1 << 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.w);
        Build b(2, 1, c.s, c.w, 1.5);
        Polys& mesh = b.obj.m_polys;
        ASSERT_EQ(mesh.m_pnts.Count(), c.pnts);
        const TriangulatedMeshInfo t = TriangulatedMesh(mesh);
        EXPECT_TRUE(t.complete);
        EXPECT_TRUE(t.closed);
        const double area = c.s / 2.0 * std::sin(1.0 / c.s) * (c.w == 0 ? 4 : (2 + c.w) * (2 + c.w) - 4);
        EXPECT_NEAR(t.volume, area * 1.5, 1e-9);
    }
}

// UV on: one map "1", an index list per polygon, every corner mapped; the
// flat face by the frame of the radius.
TEST(ArcsecObj, AllocArcsecPolysMapsUVs)
{
    for (const auto& [w, d, lists] : {std::tuple{0.0, 1.0, 7}, {1.0, 1.0, 10}, {0.0, 0.0, 1}, {1.0, 0.0, 1}}) {
        SCOPED_TRACE(w * 10 + d);
        const Build b(2, 1, 3, w, d, true);
        ASSERT_EQ(b.mesh.m_uvmaps.Count(), 1);
        const MeshUVMap& map = b.mesh.m_uvmaps.Get(0);
        EXPECT_STREQ(map.Name().String(), "1");
        EXPECT_EQ(b.uv.stretch_mode, 2);
        ASSERT_EQ(map.m_pols.Count(), lists);
        for (int p = 0; p < lists; p++)
            for (int k = 0; k < b.mesh.m_pols.Get(p).Count(); k++)
                EXPECT_GE(map.m_pols.Get(p).Get(k), 0) << p;
    }
    const Build flat(2, 1, 3, 0, 0, true);
    const MeshUVMap& map = flat.mesh.m_uvmaps.Get(0);
    // Corner 0 is A_0 at (2, 0): u 1 along the frame's first axis, v 0.
    ASSERT_EQ(flat.mesh.m_pols.Get(0).PntI(0), 2);
    const Vec2<double> uv0 = map.m_uv.Get(map.m_pols.Get(0).Get(0));
    EXPECT_NEAR(uv0.x, 1, 1e-12);
    EXPECT_NEAR(uv0.y, 0, 1e-12);
}

// The object's own build: readiness, "Invert" with its width, the depth by
// the tool's depth type, the build note cleared by the next build.
TEST(ArcsecObj, BuildMeshReadsTheDataAndTheTool)
{
    {
        Arc a(2, 1, 1);
        a.arc.DataM().SidesM().m_value = 3;
        EXPECT_TRUE(a.Rebuild());
        EXPECT_EQ(a.Mesh().m_pnts.Count(), 10);
        EXPECT_NEAR(SignedVolume(a.Mesh()), 6 * std::sin(1.0 / 3), 1e-9);
        for (int p = 0; p < a.Mesh().m_pols.Count(); p++)
            EXPECT_EQ(a.Mesh().m_pols.Get(p).Attr2, -1);
        a.arc.DataM().InvertM().m_value = 1;
        a.Rebuild();
        EXPECT_EQ(a.Mesh().m_pnts.Count(), 16);
        a.arc.DataM().InvRadM().m_value = 0;
        a.Rebuild();
        EXPECT_EQ(a.Mesh().m_pnts.Count(), 10);
        a.arc.DataM().InvertM().m_value = 0;
        a.arc.DataM().InvRadM().m_value = 2;
        a.Rebuild();
        EXPECT_EQ(a.Mesh().m_pnts.Count(), 10);
        a.arc.ArcTM().DepthTypeM() = 0;
        a.Rebuild();
        EXPECT_EQ(a.Mesh().m_pnts.Count(), 2 + 4);
        EXPECT_EQ(a.Mesh().m_pols.Count(), 1);
        a.arc.DataM().SidesM().m_value = 1 << 19;
        a.arc.ArcTM().DepthTypeM() = 1;
        a.Rebuild();
        EXPECT_EQ(a.Mesh().m_pnts.Count(), 0);
        EXPECT_GT(a.arc.BuildNote().Count(), 0);
        a.arc.DataM().SidesM().m_value = 4;
        a.Rebuild();
        EXPECT_EQ(a.arc.BuildNote().Count(), 0);
        a.arc.DataM().SetDefault();
    }
    const struct {
        const char* name;
        int phase;
        double r, a;
        bool ready;
    } ready[] = {
        {"drawn", 1, 2, 1, true},
        {"phase 0", 0, 2, 1, false},
        {"radius at eps", 1, 9.999999747378752e-6, 1, false},
        {"radius of 1e-5", 1, 1e-5, 1, true},
        {"sweep at eps", 1, 2, -9.999999747378752e-6, false},
        {"clockwise", 1, 2, -1, true},
        {"radius not a number", 1, NAN, 1, false},
    };
    for (const auto& c : ready) {
        SCOPED_TRACE(c.name);
        Arc a(c.r, c.a);
        a.arc.ArcTM().PhaseM().m_value = c.phase;
        EXPECT_EQ(ArcsecObj::IsArcReady(a.arc.ArcT()), c.ready);
        EXPECT_EQ(a.Rebuild(), c.ready);
        EXPECT_EQ(a.Mesh().m_pols.Count() > 0, c.ready);
    }
}

// The typed options at their limits, zero and below: never a stop, never a
// coordinate that is not finite, at most 2^20 points.
TEST(ArcsecObj, TypedOptionsAtTheirLimitsBuildFiniteMeshesOrNone)
{
    const double max = DBL_MAX;
    const struct {
        std::int32_t sides;
        double invrad, r, a, d;
    } cases[] = {
        {1, 1, 1, 1, 1},     {INT_MAX, 1, 1, 1, 1}, {0, 1, 1, 1, 1},     {-5, 1, 1, 1, 1},   {INT_MIN, 1, 1, 1, 1},
        {4, max, 1, 1, 1},   {4, 0, 1, 1, 1},       {4, -0.5, 1, 1, 1},  {4, -max, 1, 1, 1}, {4, 1, max, 1, 1},
        {4, 1, 0, 1, 1},     {4, 1, -1, 1, 1},      {4, 1, 1, max, 1},   {4, 1, 1, -max, 1}, {4, 1, 1, 0, 1},
        {4, 1, 1, 100, 1},   {4, 1, 1, 1, max},     {4, 1, 1, 1, -max},  {4, 1, 1, 1, 0},    {4, 1, 1, 1, -1},
        {4, max, max, max, max},
    };
    Arc a(1, 1);
    for (const auto& t : cases) {
        SCOPED_TRACE(std::to_string(t.sides) + " " + std::to_string(t.invrad) + " " + std::to_string(t.r) + " " +
                     std::to_string(t.a) + " " + std::to_string(t.d));
        a.Set(t.r, t.a, t.d);
        a.arc.DataM().SidesM().m_value = t.sides;
        a.arc.DataM().InvertM().m_value = 1;
        a.arc.DataM().InvRadM().m_value = t.invrad;
        a.Rebuild();
        const Polys& mesh = a.Mesh();
        EXPECT_LE(mesh.m_pnts.Count(), 1 << 20);
        for (int i = 0; i < mesh.m_pnts.Count(); i++) {
            const V p = Pos(mesh, i);
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        }
    }
    a.arc.DataM().SetDefault();
}

TEST(ArcsecObj, ANewArcSectionHoldsItsSixTagsAndTheInitialOptions)
{
    Module();
    EXPECT_EQ(ArcsecObj::CellSKeyStat(), 0xa57520ea283fe008u);
    std::unique_ptr<Cell> cell = ExpectRegisteredClass(CellKey::ArcsecObj, "ArcsecObj", CellKey::BoolObj);
    ArcsecObj& arc = static_cast<ArcsecObj&>(*cell);
    const char* const names[] = {"SetSuggest", "UV", "BoolOpt", "ArcT", "Data", "Pan"};
    ASSERT_EQ(arc.Tags().Count(), 6);
    for (int i = 0; i < 6; i++) {
        EXPECT_STREQ(arc.Tags().Get(i).Name().String(), names[i]);
        EXPECT_EQ(ArcsecObj::TagIndexByName(names[i]), i);
    }
    const char* const data[] = {"Mode", "Sides", "Invert", "InvRad", "ShowDim", "ShowAng"};
    ASSERT_EQ(arc.Data().Tags().Count(), 6);
    for (int i = 0; i < 6; i++) {
        EXPECT_STREQ(arc.Data().Tags().Get(i).Name().String(), data[i]);
        EXPECT_EQ(ArcsecObjOpt::TagIndexByName(data[i]), i);
    }
    EXPECT_EQ(ArcsecObjOpt::TagIndexByName("Data"), -1);
    arc.AllocTags();
    EXPECT_EQ(arc.Tags().Count(), 6);
    for (int pass = 0; pass < 2; pass++) {
        EXPECT_EQ(arc.Data().Mode().Get(), 2);
        EXPECT_EQ(arc.Data().Sides().m_value, 4);
        EXPECT_EQ(arc.Data().Invert().m_value, 0);
        EXPECT_EQ(arc.Data().InvRad().m_value, 1.0);
        EXPECT_EQ(arc.Data().ShowDim().m_value, 0);
        EXPECT_EQ(arc.Data().ShowAng().m_value, 0);
        arc.SetDefault();
    }
    EXPECT_TRUE(arc.Data().ModeTag().IsOpt());
    EXPECT_STREQ(arc.CursorCaption(), "Create Arc");
    EXPECT_EQ(&arc.Tool(), &arc.ArcT());
    EXPECT_EQ(arc.ObjCSysMode(), 0);
    ExpectRegisteredClass(CellKey::ArcsecObjOpt, "ArcsecObjOpt", CellKey::HCell);
}

// Old records of 5.5103: "Sides", "Invert" and "InvRad" land in "Data",
// "PrimDepth" in the tool's "Depth"; in 5.6 data they are no legacy tags;
// the key lookup asks for the record's own class.
TEST(ArcsecObj, OlderRecordsLandInTheCurrentLayout)
{
    Module();
    const double max = std::numeric_limits<double>::max();
    for (const auto& [version, data_version, moved] : {std::tuple{"5.5103", 5.5103, true}, {"5.6", 5.6, false}}) {
        SCOPED_TRACE(version);
        ArcsecObj arc;
        arc.ConnectOpt();
        const Bytes stream = StreamBuilder()
                                 .Count(5)
                                 .Record("Sides", CellKey::IntCell, ValueBytes(std::int32_t{7}), version)
                                 .Record("Invert", CellKey::IntCell, ValueBytes(std::int32_t{1}), version)
                                 .Record("InvRad", CellKey::DistCell, ValueBytes(0.25), version)
                                 .Record("PrimDepth", CellKey::DistCell, ValueBytes(1.5), version)
                                 .Record("PolygonsNurbs", CellKey::ec_PolysType, ValueBytes(std::int32_t{1}), version)
                                 .Get();
        ImportFrom(arc, stream, data_version);
        EXPECT_EQ(arc.Tags().Count(), 6);
        EXPECT_EQ(arc.Data().Sides().m_value, moved ? 7 : 4);
        EXPECT_EQ(arc.Data().Invert().m_value, moved ? 1 : 0);
        EXPECT_EQ(arc.Data().InvRad().m_value, moved ? 0.25 : 1.0);
        EXPECT_EQ(arc.ArcT().Depth().m_value, moved ? 1.5 : 0.0);
    }
    ArcsecObj arc;
    const struct {
        const char* name;
        std::uint64_t key;
        double version;
        int index;
    } lookups[] = {
        {"InvRad", CellKey::DistCell, 5.5103, 6},  {"Invert", CellKey::IntCell, 5.5103, 5},
        {"Sides", CellKey::IntCell, 5.5103, 4},    {"Sides", CellKey::DistCell, 5.5103, -1},
        {"PrimDepth", CellKey::DistCell, 5.5, 3},  {"PolygonsNurbs", CellKey::ec_PolysType, 5.5103, 2},
        {"Pan", CellKey::ObjPanel, 5.5103, 1},     {"ParentName", CellKey::StringCell, 5.5, 0},
        {"Sides", CellKey::IntCell, 5.6, -1},      {"Data", CellKey::ArcsecObjOpt, 5.5, -1},
    };
    for (const auto& l : lookups) {
        SCOPED_TRACE(std::string(l.name) + " " + std::to_string(l.version));
        EXPECT_EQ(arc.FindLegacyTagKey(l.name, l.key, l.version, max), l.index);
        if (l.key != CellKey::DistCell || std::string(l.name) != "Sides") {
            EXPECT_EQ(arc.FindLegacyTag(l.name, l.version, max), l.index);
        }
    }
}

// Connecting: "Data" takes the tree's "Arcsec", the tool's mode its "Mode",
// the depth the tree's "Prim"; once only.
TEST(ArcsecObj, ConnectingTakesTheTreesValuesOnce)
{
    Module();
    Opt& opt = g_opt.ObjM();
    opt.ArcsecM().SidesM().m_value = 6;
    opt.ArcsecM().ModeM() = 1;
    opt.ArcsecM().InvertM().m_value = 1;
    opt.PrimM().DepthTypeM() = 1;
    opt.PrimM().DepthM().m_value = 0.5;
    ArcsecObj arc;
    arc.ConnectOpt();
    EXPECT_TRUE(arc.IsConnected());
    for (int pass = 0; pass < 2; pass++) {
        EXPECT_EQ(arc.Data().Sides().m_value, 6);
        EXPECT_EQ(arc.Data().Invert().m_value, 1);
        EXPECT_EQ(arc.Data().Mode().Get(), 1);
        EXPECT_EQ(arc.ArcT().Mode().Get(), 1);
        EXPECT_EQ(arc.ArcT().DepthType().Get(), 1);
        EXPECT_EQ(arc.ArcT().Depth().m_value, 0.5);
        arc.ConnectOpt();
    }
    opt.ArcsecM().SetDefault();
    opt.PrimM().DepthTypeM() = 0;
    opt.PrimM().DepthM().m_value = 0;
    opt.Refresh();
}

// The rows after the three shared sections: kind, label, path, limits and
// condition; "Inverted Radius" only while "Inverted Mode" is on, reading
// only its own arc section; the UV rows last.
TEST(ArcsecObj, ThePanelRowsFollowTheSharedSections)
{
    Module();
    ArcsecObj arc;
    arc.ConnectOpt();
    ArcsecObj other;
    other.ConnectOpt();
    EXPECT_EQ(&C4DNumPanel_ArcsecObj::Instance(), &C4DNumPanel_ArcsecObj::Instance());
    const NumPanel& pan = arc.Pan();
    const int first = PanelRowIndex(pan, "Arc Section");
    ASSERT_GT(first, 0);
    const std::string data = "ArcsecObj(a57520ea283fe008)->Data(7fd2a213f4cd14db)->";
    const std::vector<PanelRow> rows = {
        {CellKey::C4dGroupControl, "Arc Section", "", 0, 0, false},
        {CellKey::C4dIntControl, "Sides", data + "Sides(df95f7aa8d070204)", 1, INT_MAX, false},
        {CellKey::C4dBoolControl, "Inverted Mode", data + "Invert(df95f7aa8d070204)", 0, 0, false},
        {CellKey::C4dDblControl, "Inverted Radius", data + "InvRad(c192119123276a27)", 0, DBL_MAX, true},
        {CellKey::C4dGroupControl, "Tool", "", 0, 0, false},
    };
    ExpectPanelRows(pan, first, rows);
    // After the tool's section: the separator, the two switches, the UV group.
    int show_dim = -1;
    for (int i = first; i < pan.ChildCount(); i++)
        if (static_cast<const NumPanelControl&>(pan.Child(i)).m_name.Cmp("Show Dimension") == 0)
            show_dim = i;
    ASSERT_GT(show_dim, first + 5);
    const char* const tail[] = {"", "Show Dimension", "Show Angle", "UV Maps"};
    const std::string paths[] = {"", data + "ShowDim(df95f7aa8d070204)", data + "ShowAng(df95f7aa8d070204)", ""};
    for (int k = 0; k < 4; k++) {
        const auto& control = static_cast<const NumPanelControl&>(pan.Child(show_dim - 1 + k));
        EXPECT_STREQ(control.m_name.String(), tail[k]);
        EXPECT_STREQ(control.m_path.Text().String(), paths[k].c_str());
    }
    const auto& invrad = static_cast<const NumPanelControl&>(pan.Child(first + 3));
    other.DataM().InvertM().m_value = 1;
    for (std::int32_t on : {0, 1, 0, 1, 0}) {
        arc.DataM().InvertM().m_value = on;
        EXPECT_EQ(invrad.IsEnabled(), on != 0);
        EXPECT_EQ(arc.Data().InvRad().m_value, 1.0);
    }
    other.DataM().InvertM().m_value = 0;
}

// Seeds of the primitive record reader (the arc section's class byte 3): a
// fresh arc section, a drawn ring solid with its UV map, and data of 5.5103
// whose moved records the legacy tags carry into "Data" and the tool.
ORBAK_SEED_WRITER(ArcSectionRecords)
{
    orbak_host::Document* doc = H().NewDocument("arc section seeds");
    orbak_host::Node* node = H().NewPluginObject(1037409);
    ASSERT_NE(node, nullptr);
    H().InsertObject(doc, node, nullptr, nullptr);
    auto& obj = *static_cast<C4dObj_ArcsecObj*>(static_cast<C4dObject*>(node->plugin));
    const std::vector<std::uint8_t> fresh = WrittenPrimitive(3, obj, node);
    ArcsecObj& arc = obj.ObjM();
    arc.ArcTM().PhaseM().m_value = 1;
    arc.ArcTM().SizeM().RadiusM().m_value = 2;
    arc.ArcTM().SizeM().AngleM().m_value = 1;
    arc.ArcTM().DepthTypeM() = 1;
    arc.ArcTM().DepthM().m_value = 1;
    arc.DataM().InvertM().m_value = 1;
    arc.UVM().ActiveM().m_value = 1;
    const std::vector<std::uint8_t> ring = WrittenPrimitive(3, obj, node);
    Bytes old = StreamBuilder().Text("5.5103").Get();
    const Bytes records = StreamBuilder()
                              .Count(4)
                              .Record("Sides", CellKey::IntCell, ValueBytes(std::int32_t{6}), "5.5103")
                              .Record("InvRad", CellKey::DistCell, ValueBytes(0.5), "5.5103")
                              .Record("PrimDepth", CellKey::DistCell, ValueBytes(2.0), "5.5103")
                              .Record("Pan", CellKey::ObjPanel, StreamBuilder().Count(0).Get(), "5.5103")
                              .Get();
    old.insert(old.end(), records.begin(), records.end());
    WriteSeeds(SeedFolder("PrimitiveRecord").c_str(), {{"arc-section-fresh", fresh},
                                                       {"arc-section-ring-uv", ring},
                                                       {"arc-section-5.5103", PrimitiveHostRecord(3, old)}});
}

} // namespace ArcsecObj_test
