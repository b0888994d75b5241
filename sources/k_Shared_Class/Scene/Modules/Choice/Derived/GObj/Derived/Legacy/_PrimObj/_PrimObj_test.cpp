#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/_PrimObj/_PrimObj.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/UVOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/NSurf.h"
#include "Scene/RegisterSceneCells.h"
#include "testing/CellTesting.h"
#include "testing/PolysTesting.h"
#include "testing/SceneTesting.h"

namespace _PrimObj_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterSceneCells});

struct Case {
    const char* name;
    int type;
    int kind;
    double sx, sy, sz;
    int pnts;
    int quads;
    int tris;
    int patches;
    bool flat;
    // The first polygon's loop (polygons) or the base patch's net read
    // (0,0), (1,0), (0,1), (1,1) (patches); empty when nothing is built.
    std::vector<int> first;
};

const Case kCases[] = {
    {"flat quad", 0, 0, 2, 1, 0, 4, 1, 0, 0, true, {0, 1, 3, 2}},
    {"flat pyramid is the quad", 0, 1, 2, 1, 1e-6, 4, 1, 0, 0, true, {0, 1, 3, 2}},
    {"box up", 0, 0, 2, 1, 3, 8, 6, 0, 0, false, {0, 2, 3, 1}},
    {"box down", 0, 0, 2, 1, -3, 8, 6, 0, 0, false, {0, 1, 3, 2}},
    {"box mirrored in x", 0, 0, -2, 1, 3, 8, 6, 0, 0, false, {0, 2, 3, 1}},
    {"pyramid up", 0, 1, 2, 1, 2, 9, 1, 4, 0, false, {0, 2, 3, 1}},
    {"pyramid down", 0, 1, 2, 1, -2, 9, 1, 4, 0, false, {0, 1, 3, 2}},
    {"nurbs box up: base flipped once", 1, 0, 2, 1, 2, 8, 0, 0, 6, false, {0, 2, 1, 3}},
    {"nurbs pyramid down: base flipped twice", 1, 1, 2, 1, -2, 5, 0, 0, 5, false, {0, 1, 2, 3}},
    {"nurbs flat up: base alone", 1, 0, 2, 1, 1e-6, 4, 0, 0, 1, true, {0, 1, 2, 3}},
    {"nurbs flat down: base flipped", 1, 0, 2, 1, -1e-6, 4, 0, 0, 1, true, {0, 2, 1, 3}},
    {"zero width", 0, 0, 0, 1, 3, 0, 0, 0, 0, true, {}},
    {"zero depth", 1, 0, 2, 0, 3, 0, 0, 0, 0, true, {}},
    {"other type sets the flag only", 2, 0, 2, 1, 3, 0, 0, 0, 0, false, {}},
};

V Pos(const Polys& mesh, int i)
{
    return mesh.m_pnts.PntsArray().Get(i).m_pos;
}

// The solid's centre: half way up the box of the built points.
V SolidCentre(const Case& c)
{
    return V(0, 0, c.sz / 2);
}

} // namespace

TEST(_PrimObj, BuildsTheBoxesOfTheTable)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        _PrimObj obj(nullptr);
        UVParams uv;
        obj.BuildBoxPrim(c.type, c.kind, 7, nullptr, uv, c.sx, c.sy, c.sz);
        const Polys& mesh = obj.m_polys;
        EXPECT_EQ(obj.m_flat, c.flat);
        ASSERT_EQ(mesh.m_pnts.Count(), c.pnts);
        int quads = 0, tris = 0;
        for (int p = 0; p < mesh.m_pols.Count(); p++) {
            const Pol& pol = mesh.m_pols.Get(p);
            quads += pol.Count() == 4;
            tris += pol.Count() == 3;
            EXPECT_EQ(pol.Attr3, 7);
        }
        EXPECT_EQ(quads, c.quads);
        EXPECT_EQ(tris, c.tris);
        ASSERT_EQ(mesh.m_surfs.Count(), c.patches);
        EXPECT_FALSE(mesh.poltop.IsTopoPntPolI() && mesh.m_pnts.Count() > 0);

        // Every point: x, y on the box corners or the axis, z on 0 or sz.
        for (int i = 0; i < c.pnts; i++) {
            const V p = Pos(mesh, i);
            EXPECT_TRUE(std::fabs(p.x) == std::fabs(c.sx) / 2 || (i == 8 || (c.patches == 5 && i == 4)));
            EXPECT_TRUE(p.z == 0 || p.z == c.sz);
            EXPECT_EQ(mesh.m_pnts.PntsArray().Get(i).m_state, 2);
            EXPECT_EQ(mesh.m_pnts.PntsArray().Get(i).m_platf_pnt, -1);
        }
        if (c.pnts >= 4) {
            EXPECT_EQ(Pos(mesh, 0), V(-std::fabs(c.sx) / 2, -c.sy / 2, 0));
            EXPECT_EQ(Pos(mesh, 3), V(std::fabs(c.sx) / 2, c.sy / 2, 0));
        }

        if (!c.first.empty() && c.patches == 0) {
            const Pol& pol = mesh.m_pols.Get(0);
            ASSERT_EQ(pol.Count(), static_cast<int>(c.first.size()));
            for (int k = 0; k < pol.Count(); k++)
                EXPECT_EQ(pol.PntI(k), c.first[k]);
        }
        if (!c.first.empty() && c.patches > 0) {
            const NurbsSurface<double>& base = static_cast<const NSurf&>(mesh.m_surfs.Get(0)).Patch();
            EXPECT_EQ(base.NetPntI(0, 0), c.first[0]);
            EXPECT_EQ(base.NetPntI(1, 0), c.first[1]);
            EXPECT_EQ(base.NetPntI(0, 1), c.first[2]);
            EXPECT_EQ(base.NetPntI(1, 1), c.first[3]);
        }

        // A flat quad faces +z, as the box's top.
        if (c.flat) {
            if (c.patches == 0 && c.pnts > 0) {
                const Pol& pol = mesh.m_pols.Get(0);
                EXPECT_GT((pol.PntPos(1) - pol.PntPos(0)).Cross(pol.PntPos(2) - pol.PntPos(1)).z, 0);
            }
            continue;
        }
        if (c.patches == 0 && c.pnts > 0) {
            EXPECT_GT(SignedVolume(mesh), 0);
        }
        // Solid polygons and patches alike face out of the solid: the cross
        // product of the first two edges, u x v for a patch.
        for (int p = 0; p < mesh.m_pols.Count(); p++) {
            const Pol& pol = mesh.m_pols.Get(p);
            V centre;
            for (int k = 0; k < pol.Count(); k++)
                centre += pol.PntPos(k) / pol.Count();
            const V n = (pol.PntPos(1) - pol.PntPos(0)).Cross(pol.PntPos(2) - pol.PntPos(1));
            EXPECT_GT(n.Dot(centre - SolidCentre(c)), 0) << "polygon " << p;
        }
        for (int s = 0; s < mesh.m_surfs.Count(); s++) {
            const NurbsSurface<double>& patch = static_cast<const NSurf&>(mesh.m_surfs.Get(s)).Patch();
            const V p00 = Pos(mesh, patch.NetPntI(0, 0));
            const V u = Pos(mesh, patch.NetPntI(1, 0)) - p00;
            const V v = Pos(mesh, patch.NetPntI(0, 1)) - p00;
            V centre;
            for (int i : {0, 1})
                for (int j : {0, 1})
                    centre += Pos(mesh, patch.NetPntI(i, j)) / 4;
            EXPECT_GT(u.Cross(v).Dot(centre - SolidCentre(c)), 0) << "patch " << s;
            EXPECT_EQ(mesh.m_surfs.Get(s).Attr3, 7);
        }
    }
}

TEST(_PrimObj, PyramidCornersAboveTheBaseBelongToNoPolygon)
{
    _PrimObj obj(nullptr);
    UVParams uv;
    obj.BuildBoxPrim(0, 1, -1, nullptr, uv, 2, 1, 2);
    for (int p = 0; p < obj.m_polys.m_pols.Count(); p++) {
        const Pol& pol = obj.m_polys.m_pols.Get(p);
        EXPECT_EQ(pol.Attr3, -1);
        for (int k = 0; k < pol.Count(); k++)
            EXPECT_TRUE(pol.PntI(k) < 4 || pol.PntI(k) == 8);
    }
}

// Negative sizes reverse the flat, base and top grids; the side strip stays.
TEST(_PrimObj, GridsFollowTheSignsOfTheSizes)
{
    const struct {
        double sx, sy;
        int B[4], T[4];
    } cases[] = {
        {2, 1, {0, 1, 2, 3}, {4, 5, 6, 7}},
        {-2, 1, {1, 0, 3, 2}, {5, 4, 7, 6}},
        {2, -1, {2, 3, 0, 1}, {6, 7, 4, 5}},
        {-2, -1, {3, 2, 1, 0}, {7, 6, 5, 4}},
    };
    const int S[5][2] = {{0, 4}, {1, 5}, {3, 7}, {2, 6}, {0, 4}};
    for (const auto& c : cases) {
        const BoxPrimGrids g(c.sx, c.sy);
        const DynamicGrid<int>* grids[3] = {&g.F, &g.B, &g.T};
        const int* want[3] = {c.B, c.B, c.T};
        for (int i = 0; i < 3; i++) {
            EXPECT_EQ(grids[i]->Get(0, 0), want[i][0]) << c.sx << " " << c.sy;
            EXPECT_EQ(grids[i]->Get(1, 0), want[i][1]) << c.sx << " " << c.sy;
            EXPECT_EQ(grids[i]->Get(0, 1), want[i][2]) << c.sx << " " << c.sy;
            EXPECT_EQ(grids[i]->Get(1, 1), want[i][3]) << c.sx << " " << c.sy;
        }
        ASSERT_EQ(g.S.CountU(), 5);
        for (int u = 0; u < 5; u++)
            for (int v = 0; v < 2; v++)
                EXPECT_EQ(g.S.Get(u, v), S[u][v]);
    }
}

// The UV coordinate of point pntI at its corner of polygon polI.
Vec2<double> CornerUV(const Polys& mesh, int polI, int pntI)
{
    const MeshUVMap& map = mesh.m_uvmaps.Get(0);
    const Pol& pol = mesh.m_pols.Get(polI);
    for (int k = 0; k < pol.Count(); k++)
        if (pol.PntI(k) == pntI)
            return map.m_uv.Get(map.m_pols.Get(polI).Get(k));
    ADD_FAILURE() << "point " << pntI << " is no corner of polygon " << polI;
    return Vec2<double>();
}

// With UVs on: one map, every corner mapped, the grids' nodes giving the
// flat quad's and the base's coordinates (reversed by a negative size), the
// pyramid's triangles mapped in the frames of their base edges.
TEST(_PrimObj, MapsUVsOverTheGridsAndThePyramidFrames)
{
    const struct {
        const char* name;
        int kind;
        double sx, sz;
        const char* uvname;
        // Points 0 and 1 on polygon 0.
        Vec2<double> uv0, uv1;
    } cases[] = {
        {"flat", 0, 2, 0, nullptr, {0, 0}, {1, 0}},
        {"flat mirrored", 0, -2, 0, "Box", {1, 0}, {0, 0}},
        {"box", 0, 2, 3, nullptr, {0, 0}, {1, 0}},
        {"pyramid", 1, 2, 2, nullptr, {0, 0}, {1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        _PrimObj obj(nullptr);
        UVParams uv;
        uv.active = 1;
        obj.BuildBoxPrim(0, c.kind, -1, c.uvname, uv, c.sx, 1, c.sz);
        const Polys& mesh = obj.m_polys;
        EXPECT_EQ(uv.stretch_mode, 1);
        ASSERT_EQ(mesh.m_uvmaps.Count(), 1);
        EXPECT_STREQ(mesh.m_uvmaps.Get(0).Name().String(), c.uvname != nullptr ? c.uvname : "1");
        ASSERT_EQ(mesh.m_uvmaps.Get(0).m_pols.Count(), mesh.m_pols.Count());
        for (int p = 0; p < mesh.m_pols.Count(); p++) {
            const DynamicArray<int>& entry = mesh.m_uvmaps.Get(0).m_pols.Get(p);
            ASSERT_EQ(entry.Count(), mesh.m_pols.Get(p).Count()) << p;
            for (int k = 0; k < entry.Count(); k++)
                EXPECT_GE(entry.Get(k), 0) << p << " " << k;
        }
        EXPECT_EQ(CornerUV(mesh, 0, 0), c.uv0);
        EXPECT_EQ(CornerUV(mesh, 0, 1), c.uv1);
        if (c.kind == 1) {
            // The triangle over y = -Y in the frame (0, 1, 4): the apex half
            // way along the base edge and at the frame's full height.
            EXPECT_EQ(CornerUV(mesh, 1, 0), Vec2<double>(0, 0));
            EXPECT_EQ(CornerUV(mesh, 1, 1), Vec2<double>(1, 0));
            EXPECT_NEAR(CornerUV(mesh, 1, 8).x, 0.5, 1e-12);
            EXPECT_NEAR(CornerUV(mesh, 1, 8).y, 1, 1e-12);
        }
    }
}

TEST(_PrimObj, IsAHolderThatTakesNoMouseAndHasNoFrame)
{
    FakeDoc doc;
    TestScene scene(doc);
    _PrimObj obj(nullptr);
    EXPECT_TRUE(obj.m_flat);
    EXPECT_EQ(obj.Mouse(scene), 0);
    CSys<double> cs;
    EXPECT_FALSE(obj.CalcObjCSys(cs));
    EXPECT_TRUE(obj.HasOwnGeom());
    EXPECT_FALSE(obj.IsModifier());
    EXPECT_FALSE(obj.IsParentDependent());
    EXPECT_EQ(obj.CellSKey(), GObj::CellSKeyStat());
}

} // namespace _PrimObj_test
