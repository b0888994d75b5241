#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/CylObj/CylObj.h"

#include <cmath>
#include <map>
#include <set>
#include <utility>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/UVOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "testing/PolysTesting.h"

namespace CylObj_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

const double kEps = static_cast<double>(1e-5f);

// What the edges of a mesh say about it: closed when every directed edge
// is met once and its reverse once; Euler over the points in use.
struct Topology {
    bool closed = true;
    int euler = 0;
};

Topology MeshTopology(const Polys& mesh)
{
    std::map<std::pair<int, int>, int> directed;
    std::set<int> used;
    for (int p = 0; p < mesh.m_pols.Count(); p++) {
        const Pol& pol = mesh.m_pols.Get(p);
        for (int k = 0; k < pol.Count(); k++) {
            used.insert(pol.PntI(k));
            directed[{pol.PntI(k), pol.PntI((k + 1) % pol.Count())}]++;
        }
    }
    Topology t;
    std::set<std::pair<int, int>> edges;
    for (const auto& [e, n] : directed) {
        const auto back = directed.find({e.second, e.first});
        if (n != 1 || back == directed.end() || back->second != 1)
            t.closed = false;
        edges.insert({std::min(e.first, e.second), std::max(e.first, e.second)});
    }
    t.euler = static_cast<int>(used.size()) - static_cast<int>(edges.size()) + mesh.m_pols.Count();
    return t;
}

// The area vector of one polygon.
V AreaVector(const Pol& pol)
{
    V a;
    for (int k = 0; k < pol.Count(); k++)
        a += pol.PntPos(k).Cross(pol.PntPos((k + 1) % pol.Count())) / 2;
    return a;
}

V Pos(const Polys& mesh, int i)
{
    return mesh.m_pnts.PntsArray().Get(i).m_pos;
}

struct Build {
    Polys mesh{nullptr};
    DynamicString<char> note;
    UVParams uv;
    Build(int kind, int mode, double ra, double rb, int sides, double depth, double offset, bool uvOn = false)
    {
        uv.active = uvOn ? 1 : 0;
        AllocCylinderPolys(mesh, kind, mode, rb, sides, nullptr, ra, depth, offset, uv, note);
    }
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
        const Topology t = MeshTopology(mesh);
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

} // namespace CylObj_test
