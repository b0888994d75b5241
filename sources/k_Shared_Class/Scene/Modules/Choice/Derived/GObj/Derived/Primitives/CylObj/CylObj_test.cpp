#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/CylObj/CylObj.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "C4D/PlatfC4d/Panel/Control/Derived/C4dDblControl.h"
#include "C4D/PlatfC4d/Panel/Control/Derived/C4dIntControl.h"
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

namespace CylObj_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

const double kEps = static_cast<double>(1e-5f);

V Pos(const Polys& mesh, int i)
{
    return mesh.m_pnts.PntsArray().Get(i).m_pos;
}

// The builder on a plain object's mesh.
struct Build {
    bool started = (Module(), true);
    GObj obj{nullptr};
    const Polys& mesh = obj.m_polys;
    const DynamicString<char>& note = obj.BuildNote();
    UVParams uv;
    Build(int kind, int mode, double ra, double rb, int sides, double depth, double offset, bool uvOn = false)
    {
        uv.active = uvOn ? 1 : 0;
        AllocCylinderPolys(obj, kind, mode, rb, sides, nullptr, ra, depth, offset, uv);
    }
};

// A connected cylinder of radius ra, "3D" of depth unless depth is 0, of
// kind, with sides and offset; the tree's values it took are set back by
// the test that changes them.
struct Cyl {
    Cyl(double ra, double depth, std::int32_t kind = 0, std::int32_t sides = 4, double offset = 0.1)
    {
        cyl.ConnectOpt();
        Set(ra, depth, kind, sides, offset);
    }
    void Set(double ra, double depth, std::int32_t kind, std::int32_t sides, double offset)
    {
        CircTool& tool = cyl.CirTM();
        tool.SizeM().RadiusAM().m_value = ra;
        tool.DepthTypeM() = depth != 0 ? 1 : 0;
        tool.DepthM().m_value = depth;
        cyl.PrimM() = kind;
        cyl.SidesM().m_value = sides;
        cyl.OffsetM().m_value = offset;
    }
    void Build()
    {
        cyl.FreeMesh();
        cyl.BuildMesh();
    }
    const Polys& Mesh() const { return cyl.m_polys; }
    bool started = (Module(), true);
    CylObj cyl;
};

} // namespace

// The built shapes, one row each: counts, side polygons, the largest cap,
// the enclosed volume (solids) or the facing (flat results).
TEST(CylObj, AllocCylinderPolysBuildsTheShapesOfTheTable)
{
    const double s8 = 8 * std::sin(M_PI / 8);
    const struct {
        const char* name;
        int kind, mode;
        double ra, rb;
        int sides;
        double depth, offset;
        int pnts, pols, sides_kind8, cap_corners;
        double volume; // NaN: flat, facing +z
        int euler;
    } cases[] = {
        {"cylinder", 0, 0, 1, 0, 4, 1, 0.1, 32, 18, 16, 16, s8, 2},
        {"cylinder below", 0, 0, 1, 0, 4, -1, 0.1, 32, 18, 16, 16, s8, 2},
        {"other kind is a cylinder", -1, 0, 1, 0, 4, 1, 0.1, 32, 18, 16, 16, s8, 2},
        {"cone", 1, 0, 1, 0, 4, 1, 0.1, 17, 17, 16, 16, 1.0204891530, 2},
        {"cone below", 1, 1, 1, 0, 4, -1, 0.1, 17, 17, 16, 16, 1.0204891530, 2},
        {"tube", 2, 0, 1, 0, 4, 1, 0.1, 64, 34, 32, 34, 0.6429081664, 0},
        {"tube below", 2, 0, 1, 0, 4, -1, 0.1, 64, 34, 32, 34, 0.6429081664, 0},
        {"tube inward", 2, 0, 1, 0, 4, 1, -0.1, 64, 34, 32, 34, s8 * (1 - 0.81), 0},
        {"tube inward below", 2, 0, 1, 0, 4, -1, -0.1, 64, 34, 32, 34, s8 * (1 - 0.81), 0},
        {"tube without a wall is a cylinder", 2, 0, 1, 0, 4, 1, -1, 32, 18, 16, 16, s8, 2},
        {"tube of offset 5e-6 is closed and faces out", 2, 0, 1, 0, 4, 1, 5e-6, 32, 18, 16, 16, s8, 2},
        {"elliptic", 0, 3, 2, 1, 4, 1, 0.1, 32, 18, 16, 16, 2 * s8, 2},
        {"sides 1", 0, 0, 1, 0, 1, 1, 0.1, 8, 6, 4, 4, 2, 2},
        {"disc", 0, 0, 1, 0, 4, 0, 0.1, 16, 1, 0, 16, NAN, 1},
        {"flat cone", 1, 0, 1, 0, 4, 0, 0.1, 16, 1, 0, 16, NAN, 1},
        {"depth at eps is flat", 0, 0, 1, 0, 4, kEps, 0.1, 16, 1, 0, 16, NAN, 1},
        {"flat tube", 2, 0, 1, 0, 4, 0, 0.1, 32, 1, 0, 34, NAN, 0},
        {"flat tube inward", 2, 0, 1, 0, 4, 0, -0.1, 32, 1, 0, 34, NAN, 0},
        {"sides 0", 0, 0, 1, 0, 0, 1, 0.1, 0, 0, 0, 0, NAN, 0},
        {"mode 4", 0, 4, 1, 0, 4, 1, 0.1, 0, 0, 0, 0, NAN, 0},
        {"mode -1", 0, -1, 1, 0, 4, 1, 0.1, 0, 0, 0, 0, NAN, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Build b(c.kind, c.mode, c.ra, c.rb, c.sides, c.depth, c.offset);
        const Polys& mesh = b.mesh;
        EXPECT_EQ(b.note.Count(), 0);
        ASSERT_EQ(mesh.m_pnts.Count(), c.pnts);
        ASSERT_EQ(mesh.m_pols.Count(), c.pols);
        EXPECT_EQ(mesh.m_uvmaps.Count(), 0);
        if (c.pols == 0)
            continue;
        int kind8 = 0;
        int cap = 0;
        for (int p = 0; p < mesh.m_pols.Count(); p++) {
            const Pol& pol = mesh.m_pols.Get(p);
            EXPECT_TRUE(pol.Attr4 == 8 || pol.Attr4 == 1);
            kind8 += pol.Attr4 == 8;
            if (pol.Attr4 == 1)
                cap = std::max(cap, pol.Count());
            EXPECT_EQ(pol.Attr1, -1);
            EXPECT_EQ(pol.Attr2, -1);
            EXPECT_EQ(pol.Attr3, -1);
        }
        EXPECT_EQ(kind8, c.sides_kind8);
        EXPECT_EQ(cap, c.cap_corners);
        const MeshTopologyInfo t = MeshTopology(mesh);
        EXPECT_EQ(t.euler, c.euler);
        if (std::isnan(c.volume)) {
            const V a = AreaVector(mesh.m_pols.Get(0));
            EXPECT_GT(a.z, 0);
            EXPECT_NEAR(a.x, 0, 1e-12);
            EXPECT_NEAR(a.y, 0, 1e-12);
            for (int i = 0; i < mesh.m_pnts.Count(); i++)
                EXPECT_EQ(Pos(mesh, i).z, 0);
        } else {
            EXPECT_TRUE(t.closed);
            EXPECT_NEAR(SignedVolume(mesh), c.volume, 1e-9);
            for (int i = 0; i < mesh.m_pnts.Count(); i++)
                EXPECT_TRUE(Pos(mesh, i).z == 0 || Pos(mesh, i).z == c.depth);
        }
    }
}

// Under the sanitizers the rings of the cone and the tube at the limit take
// minutes to triangulate; there they stand below it.
#if defined(__SANITIZE_ADDRESS__)
#define CYLOBJ_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CYLOBJ_TEST_SANITIZED 1
#endif
#endif

// At the finest division the point limit allows, 2^20 points, each kind, its
// polygons triangulated as the host receives them: closed, every directed
// edge met once and its reverse once, and of the volume of the prism (or
// pyramid) over its regular polygons. The cylinder's caps are rings of 2^19
// corners, the cone's base one of 2^20 - 4 and the tube's caps two rings of
// 2^18 bridged.
TEST(CylObj, TheFinestDivisionTriangulatesClosedToThePolygonsVolume)
{
    const struct {
        int kind, sides;
        double volume;  // per (N / 2) sin(2 pi / N), N = 4 sides
    } cases[] = {
        {0, 1 << 17, 1.5 * 1.5 * 2},
#ifdef CYLOBJ_TEST_SANITIZED
        {1, 1 << 15, 1.5 * 1.5 * 2 / 3},
        {2, 1 << 13, (1.6 * 1.6 - 1.5 * 1.5) * 2},
#else
        {1, (1 << 18) - 1, 1.5 * 1.5 * 2 / 3},
        {2, 1 << 16, (1.6 * 1.6 - 1.5 * 1.5) * 2},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const Build b(c.kind, 0, 1.5, 0, c.sides, 2, 0.1);
        Polys& mesh = const_cast<Polys&>(b.mesh);
        ASSERT_GT(mesh.m_pnts.Count(), 1 << 16);
        ASSERT_LE(mesh.m_pnts.Count(), 1 << 20);
        const TriangulatedMeshInfo t = TriangulatedMesh(mesh);
        EXPECT_TRUE(t.complete);
        EXPECT_TRUE(t.closed);
        const double n = 4.0 * c.sides;
        EXPECT_NEAR(t.volume, c.volume * n / 2 * std::sin(2 * M_PI / n), 1e-9);
    }
}

// Corners run counter-clockwise from +x; an ellipse takes radius B on y.
TEST(CylObj, AllocCylinderPolysPlacesTheCorners)
{
    const Build quarter(0, 0, 1, 0, 1, 0, 0.1);
    const V want[4] = {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}};
    for (int i = 0; i < 4; i++) {
        EXPECT_NEAR(Pos(quarter.mesh, i).x, want[i].x, 1e-15);
        EXPECT_NEAR(Pos(quarter.mesh, i).y, want[i].y, 1e-15);
    }
    // Radius B is read only in the elliptic mode.
    for (int mode : {0, 1, 2, 3}) {
        SCOPED_TRACE(mode);
        const Build e(0, mode, 2, 1, 4, 1, 0.1);
        EXPECT_EQ(Pos(e.mesh, 0), V(2, 0, 0));
        EXPECT_NEAR(Pos(e.mesh, 4).x, 0, 1e-15);
        EXPECT_DOUBLE_EQ(Pos(e.mesh, 4).y, mode == 3 ? 1 : 2);
        EXPECT_EQ(Pos(e.mesh, 16), V(2, 0, 1));
    }
    // The cone's apex on the axis at the depth, shared by every side.
    const Build cone(1, 0, 1, 0, 4, -2, 0.1);
    EXPECT_EQ(Pos(cone.mesh, 16), V(0, 0, -2));
    for (int p = 0; p < 16; p++) {
        const Pol& tri = cone.mesh.m_pols.Get(p);
        ASSERT_EQ(tri.Count(), 3);
        EXPECT_EQ(tri.PntI(0), p);
        EXPECT_TRUE(tri.PntI(1) == 16 || tri.PntI(2) == 16);
    }
}

// A negative depth mirrors the solid below the plane: every polygon is the
// same solid's reversed, first index kept, and the volume stays positive.
TEST(CylObj, AllocCylinderPolysBelowThePlaneReversesEveryPolygon)
{
    for (int kind : {0, 1, 2}) {
        for (double offset : {0.1, -0.1}) {
            SCOPED_TRACE(kind * 10 + (offset > 0));
            const Build up(kind, 0, 1, 0, 4, 1, offset);
            const Build down(kind, 0, 1, 0, 4, -1, offset);
            ASSERT_EQ(up.mesh.m_pols.Count(), down.mesh.m_pols.Count());
            for (int p = 0; p < up.mesh.m_pols.Count(); p++) {
                const Pol& u = up.mesh.m_pols.Get(p);
                const Pol& d = down.mesh.m_pols.Get(p);
                ASSERT_EQ(u.Count(), d.Count());
                EXPECT_EQ(d.PntI(0), u.PntI(0));
                for (int k = 1; k < u.Count(); k++)
                    EXPECT_EQ(d.PntI(k), u.PntI(u.Count() - k)) << "polygon " << p;
            }
            EXPECT_NEAR(SignedVolume(down.mesh), SignedVolume(up.mesh), 1e-12);
            EXPECT_GT(SignedVolume(down.mesh), 0);
        }
    }
}

// The refusals: more than 2^20 points, or a point that is not finite, leave
// the mesh empty with a note; the guards below them build nothing silently.
TEST(CylObj, AllocCylinderPolysRefusesWhatItCannotBuild)
{
    const struct {
        const char* name;
        int kind, sides;
        double ra, depth, offset;
        int pnts;
        bool noted;
    } cases[] = {
        {"tube of 2^20 points", 2, 65536, 1, 1, 0.1, 1 << 20, false},
        {"tube over 2^20 points", 2, 65537, 1, 1, 0.1, 0, true},
        {"cylinder of the same sides", 0, 65537, 1, 1, 0.1, 2 * 4 * 65537, false},
        {"largest sides", 0, 2147483647, 1, 1, 0.1, 0, true},
        {"infinite radius", 0, 4, INFINITY, 1, 0.1, 0, true},
        {"radius not a number", 0, 4, NAN, 1, 0.1, 0, true},
        {"largest radius and offset", 2, 4, 1.7976931348623157e308, 1, 1.7976931348623157e308, 0, true},
        {"infinite depth", 0, 4, 1, INFINITY, 0.1, 0, true},
        {"largest finite values", 2, 4, 1.7976931348623157e308, 1.7976931348623157e308, 0.1, 64, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Build b(c.kind, 0, c.ra, 0, c.sides, c.depth, c.offset);
        EXPECT_EQ(b.mesh.m_pnts.Count(), c.pnts);
        EXPECT_EQ(b.note.Count() > 0, c.noted);
        if (!c.noted)
            EXPECT_GT(b.mesh.m_pols.Count(), 0);
        else
            EXPECT_EQ(b.mesh.m_pols.Count(), 0);
        for (int i = 0; i < b.mesh.m_pnts.Count(); i++) {
            const V p = Pos(b.mesh, i);
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        }
    }
}

// UV on: one map "1", an index list per polygon, the caps by ring 1's
// rectangle and the side grid's N + 1 by 2 nodes, seam at corner 1.
TEST(CylObj, AllocCylinderPolysMapsUVs)
{
    const Build solid(0, 0, 1, 0, 4, 1, 0.1, true);
    const Polys& mesh = solid.mesh;
    ASSERT_EQ(mesh.m_uvmaps.Count(), 1);
    const MeshUVMap& map = mesh.m_uvmaps.Get(0);
    EXPECT_STREQ(map.Name().String(), "1");
    EXPECT_EQ(map.m_pols.Count(), 18);
    EXPECT_EQ(map.m_uv.Count(), 66);
    EXPECT_EQ(solid.uv.stretch_mode, 2);
    for (int p = 0; p < 18; p++)
        for (int k = 0; k < mesh.m_pols.Get(p).Count(); k++)
            EXPECT_GE(map.m_pols.Get(p).Get(k), 0) << p;
    // The bottom cap: corner 0 at (1, 0) lies at (1, 1/2) of the rectangle.
    const Pol& bottom = mesh.m_pols.Get(16);
    ASSERT_EQ(bottom.PntI(0), 0);
    const Vec2<double> uv0 = map.m_uv.Get(map.m_pols.Get(16).Get(0));
    EXPECT_NEAR(uv0.x, 1, 1e-12);
    EXPECT_NEAR(uv0.y, 0.5, 1e-12);

    for (const auto& [kind, depth, lists] : {std::tuple{1, 1.0, 17}, {2, 1.0, 34}, {2, 0.0, 1}, {0, 0.0, 1}}) {
        SCOPED_TRACE(kind * 10 + static_cast<int>(depth));
        const Build b(kind, 0, 1, 0, 4, depth, 0.1, true);
        ASSERT_EQ(b.mesh.m_uvmaps.Count(), 1);
        EXPECT_EQ(b.mesh.m_uvmaps.Get(0).m_pols.Count(), lists);
        for (int p = 0; p < lists; p++)
            for (int k = 0; k < b.mesh.m_pols.Get(p).Count(); k++)
                EXPECT_GE(b.mesh.m_uvmaps.Get(0).m_pols.Get(p).Get(k), 0) << p;
    }
}

// The object's own build: the radius guard, the tool's depth switch and
// mode, a kind the enumeration does not name, the UV tags, and the build
// note of a refused build, cleared by the next.
TEST(CylObj, BuildMeshReadsTheTagsAndTheTool)
{
    const double s8 = 8 * std::sin(M_PI / 8);
    {
        Cyl c(1, 1);
        c.Build();
        EXPECT_EQ(c.Mesh().m_pnts.Count(), 32);
        EXPECT_EQ(c.Mesh().m_pols.Count(), 18);
        EXPECT_NEAR(SignedVolume(c.Mesh()), s8, 1e-9);
        for (int p = 0; p < 18; p++)
            EXPECT_EQ(c.Mesh().m_pols.Get(p).Attr2, -1);
        c.cyl.CirTM().SizeM().RadiusAM().m_value = 9.999999747378752e-6;
        c.Build();
        EXPECT_EQ(c.Mesh().m_pnts.Count(), 32);
        c.cyl.CirTM().SizeM().RadiusAM().m_value = 9.9999997e-6;
        c.Build();
        EXPECT_EQ(c.Mesh().m_pnts.Count(), 0);
    }
    {
        // "2D" keeps the depth but builds the disc.
        Cyl c(1, 1);
        c.cyl.CirTM().DepthTypeM() = 0;
        c.Build();
        EXPECT_EQ(c.Mesh().m_pnts.Count(), 16);
        EXPECT_EQ(c.Mesh().m_pols.Count(), 1);
        EXPECT_TRUE(c.cyl.IsToolDepthOff());
    }
    {
        // A kind made through the cell table holds -1: a cylinder.
        Cyl c(1, 1);
        std::unique_ptr<Cell> made(Cell::Create(CellKey::ec_CylPrim));
        c.cyl.PrimM().CopyValue(*made);
        EXPECT_EQ(c.cyl.Prim().Get(), -1);
        c.Build();
        EXPECT_NEAR(SignedVolume(c.Mesh()), s8, 1e-9);
    }
    {
        // Elliptic: radius B on y; a mode above 3 builds nothing.
        Cyl c(2, 1);
        c.cyl.CirTM().SizeM().RadiusBM().m_value = 1;
        c.cyl.CirTM().ModeM() = 3;
        c.Build();
        EXPECT_NEAR(SignedVolume(c.Mesh()), 2 * s8, 1e-9);
        c.cyl.CirTM().ModeM().m_value = 4;
        c.Build();
        EXPECT_EQ(c.Mesh().m_pnts.Count(), 0);
        c.cyl.CirTM().ModeM() = 0;
    }
    {
        // UV on: the map's lists and points; the stretch mode tag unchanged.
        Cyl c(1, 1);
        c.cyl.UVM().ActiveM().m_value = 1;
        const std::int32_t stretch = c.cyl.UV().StretchMode().Get();
        c.Build();
        ASSERT_EQ(c.Mesh().m_uvmaps.Count(), 1);
        EXPECT_EQ(c.Mesh().m_uvmaps.Get(0).m_pols.Count(), 18);
        EXPECT_EQ(c.Mesh().m_uvmaps.Get(0).m_uv.Count(), 66);
        EXPECT_EQ(c.cyl.UV().StretchMode().Get(), stretch);
        c.cyl.UVM().ActiveM().m_value = 0;
    }
    {
        Cyl c(1, 1, 2, 65537);
        c.Build();
        EXPECT_EQ(c.Mesh().m_pnts.Count(), 0);
        EXPECT_GT(c.cyl.BuildNote().Count(), 0);
        c.cyl.SidesM().m_value = 4;
        c.Build();
        EXPECT_EQ(c.Mesh().m_pnts.Count(), 64);
        EXPECT_EQ(c.cyl.BuildNote().Count(), 0);
    }
}

// The typed options at their limits, zero and below: never a stop, never a
// coordinate that is not finite, at most 2^20 points.
TEST(CylObj, TypedOptionsAtTheirLimitsBuildFiniteMeshesOrNone)
{
    const double max = DBL_MAX;
    const struct {
        std::int32_t sides;
        double offset, ra, rb, depth;
    } cases[] = {
        {1, 0.1, 1, 1, 1},          {INT_MAX, 0.1, 1, 1, 1},   {0, 0.1, 1, 1, 1},      {-5, 0.1, 1, 1, 1},
        {4, max, 1, 1, 1},          {4, -max, 1, 1, 1},        {4, 0, 1, 1, 1},        {4, -0.5, 1, 1, 1},
        {4, 0.1, max, max, 1},      {4, 0.1, 0, 0, 1},         {4, 0.1, -1, -1, 1},    {4, 0.1, 1, -1, 1},
        {4, 0.1, 1, 1, max},        {4, 0.1, 1, 1, -max},      {4, 0.1, 1, 1, 0},      {4, 0.1, 1, 1, -1},
        {4, max, max, max, max},
    };
    Cyl c(1, 1);
    for (std::int32_t kind : {0, 1, 2}) {
        for (std::int32_t mode : {0, 3}) {
            for (const auto& t : cases) {
                SCOPED_TRACE(std::to_string(kind) + " " + std::to_string(mode) + " " + std::to_string(t.sides) + " " +
                             std::to_string(t.offset) + " " + std::to_string(t.ra) + " " + std::to_string(t.rb) + " " +
                             std::to_string(t.depth));
                c.Set(t.ra, t.depth, kind, t.sides, t.offset);
                c.cyl.CirTM().ModeM() = mode;
                c.cyl.CirTM().SizeM().RadiusBM().m_value = t.rb;
                c.Build();
                const Polys& mesh = c.Mesh();
                EXPECT_LE(mesh.m_pnts.Count(), 1 << 20);
                for (int i = 0; i < mesh.m_pnts.Count(); i++) {
                    const V p = Pos(mesh, i);
                    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
                }
            }
        }
    }
    // A tube over 2^20 points is refused with a note.
    c.Set(1, 1, 2, 65537, 0.1);
    c.cyl.CirTM().ModeM() = 0;
    c.Build();
    EXPECT_EQ(c.Mesh().m_pnts.Count(), 0);
    EXPECT_GT(c.cyl.BuildNote().Count(), 0);
}

TEST(CylObj, ANewCylinderHoldsItsNineTagsAndTheInitialOptions)
{
    Module();
    EXPECT_EQ(CylObj::CellSKeyStat(), 0x908ea25129880c54u);
    std::unique_ptr<Cell> cell = ExpectRegisteredClass(CellKey::CylObj, "CylObj", CellKey::BoolObj);
    CylObj& cyl = static_cast<CylObj&>(*cell);
    const char* const names[] = {"SetSuggest", "UV", "BoolOpt", "CirT", "Prim", "Sides", "Offset", "ShowDim", "Pan"};
    ASSERT_EQ(cyl.Tags().Count(), 9);
    for (int i = 0; i < 9; i++) {
        EXPECT_STREQ(cyl.Tags().Get(i).Name().String(), names[i]);
        EXPECT_EQ(CylObj::TagIndexByName(names[i]), i);
    }
    EXPECT_EQ(CylObj::TagIndexByName("Data"), -1);
    cyl.AllocTags();
    EXPECT_EQ(cyl.Tags().Count(), 9);
    for (int pass = 0; pass < 2; pass++) {
        EXPECT_EQ(cyl.Prim().Get(), 0);
        EXPECT_EQ(cyl.Sides().m_value, 4);
        EXPECT_EQ(cyl.Offset().m_value, 0.1);
        EXPECT_EQ(cyl.ShowDim().m_value, 0);
        cyl.SetDefault();
    }
    EXPECT_FALSE(cyl.IsConnected());
    EXPECT_STREQ(cyl.CursorCaption(), "Create Cylinder");
    EXPECT_EQ(&cyl.Tool(), &cyl.CirT());
    EXPECT_EQ(cyl.ObjCSysMode(), 0);
    EXPECT_TRUE(cyl.IsTool());
    const CylObjOpt opt;
    EXPECT_EQ(opt.Tags().Count(), 5);
    EXPECT_EQ(opt.Sides().m_value, 4);
    EXPECT_EQ(opt.Offset().m_value, 0.1);
    ExpectRegisteredClass(CellKey::ec_CylPrim, "ec_CylPrim", CellKey::EnumICell);
}

// Old records: the panel and "PolygonsNurbs" of 5.5103 or older are read and
// dropped, the current panel untouched; in 5.6 data they are no legacy
// tags; the key lookup asks for the record's own class.
TEST(CylObj, OlderRecordsAreReadAndDropped)
{
    Module();
    const double max = std::numeric_limits<double>::max();
    const struct {
        const char* name;
        std::uint64_t key;
        Bytes value;
        const char* version;
        double data_version;
    } cases[] = {
        {"PolygonsNurbs", CellKey::ec_PolysType, ValueBytes(std::int32_t{1}), "5.5103", 5.5103},
        {"Pan", CellKey::ObjPanel, StreamBuilder().Count(0).Get(), "5.5103", 5.5103},
        {"Pan", CellKey::ObjPanel, StreamBuilder().Count(0).Get(), "5.6", 5.6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.version);
        CylObj cyl;
        cyl.ConnectOpt();
        const Cell* pan = &cyl.Pan();
        const std::int32_t sides = cyl.Sides().m_value;
        const Bytes stream = StreamBuilder().Count(1).Record(c.name, c.key, c.value, c.version).Get();
        ImportFrom(cyl, stream, c.data_version);
        EXPECT_EQ(cyl.Tags().Count(), 9);
        EXPECT_EQ(&cyl.Pan(), pan);
        EXPECT_EQ(cyl.Sides().m_value, sides);
    }
    CylObj cyl;
    const struct {
        const char* name;
        std::uint64_t key;
        double version;
        int index;
    } lookups[] = {
        {"PolygonsNurbs", CellKey::ec_PolysType, 5.5103, 2}, {"PolygonsNurbs", CellKey::IntCell, 5.5103, -1},
        {"Pan", CellKey::ObjPanel, 5.5, 1},                  {"Pan", CellKey::ObjPanel, 5.6, -1},
        {"ParentName", CellKey::StringCell, 5.5, 0},          {"ParentName", CellKey::StringCell, 5.5103, -1},
        {"Offset", CellKey::DistCell, 5.5, -1},
    };
    for (const auto& l : lookups) {
        SCOPED_TRACE(std::string(l.name) + " " + std::to_string(l.version));
        EXPECT_EQ(cyl.FindLegacyTagKey(l.name, l.key, l.version, max), l.index);
        if (l.key != CellKey::IntCell) {
            EXPECT_EQ(cyl.FindLegacyTag(l.name, l.version, max), l.index);
        }
    }
    SObject<LegacyTag> holder;
    cyl.AllocLegacyTag(2, holder);
    ASSERT_TRUE(holder.IsObj());
    EXPECT_STREQ(holder.Obj().Name().String(), "PolygonsNurbs");
    SObject<LegacyTag> none;
    cyl.AllocLegacyTag(3, none);
    EXPECT_FALSE(none.IsObj());
}

// Connecting: "Prim", "Sides", "Offset" and the tool's mode take the tree's
// "Cyl", the depth the tree's "Prim"; "ShowDim" stays the object's; once
// only.
TEST(CylObj, ConnectingTakesTheTreesValuesOnce)
{
    Module();
    Opt& opt = g_opt.ObjM();
    opt.CylM().PrimM() = 2;
    opt.CylM().SidesM().m_value = 6;
    opt.CylM().OffsetM().m_value = 0.3;
    opt.CylM().ModeM() = 3;
    opt.CylM().ShowDimM().m_value = 1;
    opt.PrimM().DepthTypeM() = 1;
    opt.PrimM().DepthM().m_value = 0.5;
    CylObj cyl;
    cyl.ConnectOpt();
    EXPECT_TRUE(cyl.IsConnected());
    for (int pass = 0; pass < 2; pass++) {
        EXPECT_EQ(cyl.Prim().Get(), 2);
        EXPECT_EQ(cyl.Sides().m_value, 6);
        EXPECT_EQ(cyl.Offset().m_value, 0.3);
        EXPECT_EQ(cyl.CirT().Mode().Get(), 3);
        EXPECT_EQ(cyl.CirT().DepthType().Get(), 1);
        EXPECT_EQ(cyl.CirT().Depth().m_value, 0.5);
        EXPECT_EQ(cyl.ShowDim().m_value, 0);
        cyl.ConnectOpt();
    }
    opt.CylM().SetDefault();
    opt.PrimM().DepthTypeM() = 0;
    opt.PrimM().DepthM().m_value = 0;
    opt.Refresh();
}

// The rows after the three shared sections: kind, label, path, limits and
// condition; "Offset" is enabled only for "Tube", reading only its own
// cylinder; one template for every cylinder.
TEST(CylObj, ThePanelRowsFollowTheSharedSections)
{
    Module();
    CylObj cyl;
    cyl.ConnectOpt();
    CylObj other;
    other.ConnectOpt();
    EXPECT_EQ(&C4DNumPanel_CylObj::Instance(), &C4DNumPanel_CylObj::Instance());
    const NumPanel& pan = cyl.Pan();
    const int first = PanelRowIndex(pan, "Cylinder");
    ASSERT_GT(first, 0);
    const std::string key = "CylObj(908ea25129880c54)->";
    const std::string size = "CircTool(162b9400784276bc)->Size(349eed6e7eb7f77)->";
    const std::vector<PanelRow> rows = {
        {CellKey::C4dGroupControl, "Cylinder", "", 0, 0, false},
        {CellKey::C4dEnumControl, "", key + "Prim(9f07a31c18dca810)", 0, 0, false},
        {CellKey::C4dIntControl, "Sides", key + "Sides(df95f7aa8d070204)", 1, INT_MAX, false},
        {CellKey::C4dDblControl, "Offset", key + "Offset(c192119123276a27)", 0, DBL_MAX, true},
        {CellKey::C4dGroupControl, "Tool", "", 0, 0, false},
        {CellKey::C4dEnumControl, "", "CircTool(162b9400784276bc)->Mode(c8c194bbfbf7aeb6)", 0, 0, false},
        {CellKey::C4dDblControl, "Radius A", size + "RadiusA(c192119123276a27)", 0, DBL_MAX, false},
        {CellKey::C4dDblControl, "Radius B", size + "RadiusB(c192119123276a27)", 0, DBL_MAX, true},
        {CellKey::C4dEnumControl, "", "CsTool(b7ac79c6e1e21463)->DepthType(9296da6965713ad5)", 0, 0, false},
        {CellKey::C4dDblControl, "Depth", "CsTool(b7ac79c6e1e21463)->Depth(c192119123276a27)", -DBL_MAX, DBL_MAX, true},
        {CellKey::C4dSeparatorControl, "", "", 0, 0, false},
        {CellKey::C4dBoolControl, "Show Dimension", key + "ShowDim(df95f7aa8d070204)", 0, 0, false},
        {CellKey::C4dGroupControl, "UV Maps", "", 0, 0, false},
    };
    ExpectPanelRows(pan, first, rows);
    const auto& offset = static_cast<const NumPanelControl&>(pan.Child(first + 3));
    other.PrimM() = 2;
    for (std::int32_t kind : {0, 2, 1, 2, 0}) {
        cyl.PrimM() = kind;
        EXPECT_EQ(offset.IsEnabled(), kind == 2);
        EXPECT_EQ(cyl.Offset().m_value, 0.1);
    }
    other.PrimM() = 0;
}

// Seeds of the primitive record reader (the cylinder's class byte 1): a
// fresh cylinder, a "3D" tube with its UV map, and data of 5.5 whose
// dropped records the legacy tags read.
ORBAK_SEED_WRITER(CylinderRecords)
{
    orbak_host::Document* doc = H().NewDocument("cylinder seeds");
    orbak_host::Node* node = H().NewPluginObject(1037407);
    ASSERT_NE(node, nullptr);
    H().InsertObject(doc, node, nullptr, nullptr);
    auto& obj = *static_cast<C4dObj_CylObj*>(static_cast<C4dObject*>(node->plugin));
    const std::vector<std::uint8_t> fresh = WrittenPrimitive(1, obj, node);
    CylObj& cyl = obj.ObjM();
    cyl.CirTM().SizeM().RadiusAM().m_value = 1;
    cyl.CirTM().DepthTypeM() = 1;
    cyl.CirTM().DepthM().m_value = 2;
    cyl.PrimM() = 2;
    cyl.UVM().ActiveM().m_value = 1;
    const std::vector<std::uint8_t> tube = WrittenPrimitive(1, obj, node);
    Bytes old = StreamBuilder().Text("5.5").Get();
    const Bytes records = StreamBuilder()
                              .Count(2)
                              .Record("PolygonsNurbs", CellKey::ec_PolysType, ValueBytes(std::int32_t{0}), "5.5")
                              .Record("Pan", CellKey::ObjPanel, StreamBuilder().Count(0).Get(), "5.5")
                              .Get();
    old.insert(old.end(), records.begin(), records.end());
    WriteSeeds(SeedFolder("PrimitiveRecord").c_str(),
               {{"cylinder-fresh", fresh}, {"cylinder-tube-uv", tube}, {"cylinder-5.5", PrimitiveHostRecord(1, old)}});
}

} // namespace CylObj_test
