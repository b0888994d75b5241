// The object's extrusion: prisms of polygons and surfaces, flat caps from
// curve groups and strips from open curves.
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/FSurf.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/NSurf.h"
#include "Scene/RegisterSceneCells.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/CursTesting.h"
#include "testing/PolysTesting.h"

namespace GObjExtrude_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterSceneCells}, {}, {});

std::unique_ptr<GObj> NewObj() { return std::unique_ptr<GObj>(GObj::GObjComplete(nullptr)); }

// The regular k-gon of radius 1 in the plane z = 0, anticlockwise from above.
void AddNGon(Polys& mesh, int k)
{
    DynamicArray<int> loop;
    for (int i = 0; i < k; i++) {
        const double a = 2 * std::numbers::pi * i / k;
        loop.AddItemToArray(mesh.m_pnts.AddPnt(V(std::cos(a), std::sin(a), 0)), k);
    }
    mesh.AddPolFromIndexes(loop, 1);
}

V PolNormal(const Polys& mesh, int polI)
{
    V n;
    EXPECT_TRUE(mesh.CalcPolNormal(polI, n));
    return n;
}

TEST(GObjExtrude, ClosedPolygonBecomesAnOutwardPrism)
{
    const V v(0, 0, 2);
    for (int k : {3, 4, 7}) {
        SCOPED_TRACE(k);
        std::unique_ptr<GObj> obj = NewObj();
        Polys& mesh = obj->m_polys;
        AddNGon(mesh, k);
        GObj::ExtrudeCurs(*obj, nullptr, v, false, nullptr, 1e-10);
        ASSERT_EQ(mesh.m_pols.Count(), 2 + k);
        ASSERT_EQ(mesh.m_pnts.Count(), 2 * k);
        for (int i = 0; i < k; i++)
            ExpectVecNear(mesh.m_pnts.PntsArray().Get(k + i).m_pos, mesh.m_pnts.PntsArray().Get(i).m_pos + v, 1e-15);
        ExpectVecNear(PolNormal(mesh, 0), V(0, 0, -1), 1e-12);
        ExpectVecNear(PolNormal(mesh, 1), V(0, 0, 1), 1e-12);
        for (int s = 2; s < 2 + k; s++)
            EXPECT_EQ(mesh.PolP(s)->Count(), 4);
        const double area = 0.5 * k * std::sin(2 * std::numbers::pi / k);
        EXPECT_NEAR(SignedVolume(mesh), area * 2, 1e-12);
        EXPECT_EQ(mesh.m_pnts.PntsArray().Get(k).m_state, 2);
        EXPECT_EQ(mesh.m_pnts.PntsArray().Get(k).m_platf_pnt, -1);
    }
}

// An L of area 3 started at its reflex corner (1, 1): the walls still close
// the prism.
TEST(GObjExtrude, LoopStartingAtAReflexCornerStillCloses)
{
    std::unique_ptr<GObj> obj = NewObj();
    Polys& mesh = obj->m_polys;
    AddPnts(mesh, {V(1, 1, 0), V(1, 2, 0), V(0, 2, 0), V(0, 0, 0), V(2, 0, 0), V(2, 1, 0)});
    AddPol(mesh, {0, 1, 2, 3, 4, 5});
    GObj::ExtrudeCurs(*obj, nullptr, V(0, 0, 2), false, nullptr, 1e-10);
    ASSERT_EQ(mesh.m_pols.Count(), 2 + 6);
    EXPECT_NEAR(SignedVolume(mesh), 6, 1e-12);
}

TEST(GObjExtrude, SharedEdgeGetsNoSideAndSourceIsAppended)
{
    // The source mesh is appended first; a clockwise start is turned to face -v.
    std::unique_ptr<GObj> obj = NewObj();
    Polys source(nullptr);
    AddPnts(source, {V(0, 0, 0), V(1, 0, 0), V(2, 0, 0), V(2, 1, 0), V(1, 1, 0), V(0, 1, 0)});
    AddPol(source, {0, 1, 4, 5});
    AddPol(source, {1, 2, 3, 4});
    UVMaps::AddUVMap(source.m_uvmaps, "UV", 2);
    GObj::ExtrudeCurs(*obj, &source, V(0, 0, 1), false, nullptr, 1e-10);
    const Polys& mesh = obj->m_polys;
    EXPECT_EQ(mesh.m_pols.Count(), 4 + 6);
    EXPECT_NEAR(SignedVolume(mesh), 2.0, 1e-12);
    ASSERT_EQ(mesh.m_uvmaps.Count(), 1);
    EXPECT_EQ(mesh.m_uvmaps.Get(0).m_pols.Count(), 10);
    EXPECT_FALSE(mesh.poltop.IsTopoPntPolI());
}

TEST(GObjExtrude, VectorShorterThanToleranceChangesNothing)
{
    std::unique_ptr<GObj> obj = NewObj();
    AddNGon(obj->m_polys, 4);
    GObj::ExtrudeCurs(*obj, nullptr, V(0, 0, 1e-4), false, nullptr, 1e-3);
    EXPECT_EQ(obj->m_polys.m_pols.Count(), 1);
    EXPECT_EQ(obj->m_polys.m_pnts.Count(), 4);
}

TEST(GObjExtrude, ActiveUVParamsMapTheSideBand)
{
    for (bool active : {false, true}) {
        SCOPED_TRACE(active);
        std::unique_ptr<GObj> obj = NewObj();
        Polys& mesh = obj->m_polys;
        AddNGon(mesh, 4);
        UVMaps::AddUVMap(mesh.m_uvmaps, "UV", 1);
        UVParams uv;
        uv.active = active ? 1 : 0;
        uv.stretch_mode = 0;
        GObj::ExtrudeCurs(*obj, nullptr, V(0, 0, 1), false, &uv, 1e-10);
        ASSERT_EQ(mesh.m_pols.Count(), 6);
        const MeshUVMap& map = mesh.m_uvmaps.Get(0);
        ASSERT_EQ(map.m_pols.Count(), 6);
        for (int s = 2; s < 6; s++) {
            const DynamicArray<int>& entry = map.m_pols.Get(s);
            ASSERT_EQ(entry.Count(), 4);
            for (int c = 0; c < 4; c++)
                EXPECT_EQ(entry.Get(c) >= 0, active) << s << " " << c;
        }
        EXPECT_EQ(uv.stretch_mode, active ? 1 : 0);
    }
}

TEST(GObjExtrude, FlatSurfaceGetsTopCopyAndRuledSides)
{
    std::unique_ptr<GObj> obj = NewObj();
    Polys& mesh = obj->m_polys;
    AddPnts(mesh, {V(0, 0, 0), V(1, 0, 0), V(1, 1, 0), V(0, 1, 0)});
    FSurf* square = new FSurf(mesh.m_pnts);
    FSurf::AllocEdgCurve(*square, IndexList({0, 1, 2, 3}));
    square->Attr3 = 7;
    mesh.m_surfs.m_array =
        MoveItemToCont(mesh.m_surfs.m_array, mesh.m_surfs.m_count, mesh.m_surfs.m_count_mem, square, 1);
    GObj::ExtrudeCurs(*obj, nullptr, V(0, 0, 3), false, nullptr, 1e-10);
    ASSERT_EQ(mesh.m_surfs.Count(), 6);
    EXPECT_EQ(mesh.m_pnts.Count(), 8);
    V n;
    ASSERT_TRUE(mesh.m_surfs.Get(0).CalcNorm(n));
    ExpectVecNear(n, V(0, 0, -1), 1e-12);
    ASSERT_TRUE(mesh.m_surfs.Get(1).CalcNorm(n));
    ExpectVecNear(n, V(0, 0, 1), 1e-12);
    ExpectVecNear(mesh.m_surfs.Get(1).Box().m_min, V(0, 0, 3), 1e-15);
    for (int s = 2; s < 6; s++) {
        EXPECT_TRUE(mesh.m_surfs.Get(s).IsNSurf());
        EXPECT_EQ(mesh.m_surfs.Get(s).Attr3, 7);
        // Each side spans the height and faces away from the square's middle.
        const Surf& side = mesh.m_surfs.Get(s);
        EXPECT_NEAR(side.Box().m_max.z - side.Box().m_min.z, 3, 1e-12);
        ASSERT_TRUE(side.CalcNorm(n));
        const V mid = (side.Box().m_min + side.Box().m_max) * 0.5 - V(0.5, 0.5, 1.5);
        EXPECT_GT(n.Dot(mid), 0) << s;
    }
    EXPECT_FALSE(mesh.surftop.IsPntSurfI());
}

TEST(GObjExtrude, CurveGroupsGiveFlatCapsWithHoles)
{
    // Each inner loop is a cap; the outer loops of the groups are its holes.
    struct Case {
        int flag;
        std::vector<int> loops;
    } cases[] = {{0, {2, 1}}, {1, {2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        Curs curs;
        curs.AddCurFromPntArray(PntList({V(0, 0, 0), V(4, 0, 0), V(4, 4, 0), V(0, 4, 0)}), true, -1, 1);
        curs.AddCurFromPntArray(PntList({V(1, 1, 0), V(2, 1, 0), V(2, 2, 0), V(1, 2, 0)}), true, -1, 1);
        CGroups groups(&curs);
        groups.AllocCurGroups(2, 1e-10);
        Polys mesh(nullptr);
        GObj::AddFSurfsFromCurs(mesh, groups, c.flag, V(0, 0, -1), 1e-10);
        mesh.CompactPols();
        ASSERT_EQ(mesh.m_surfs.Count(), int(c.loops.size()));
        for (int s = 0; s < mesh.m_surfs.Count(); s++) {
            const Surf& surf = mesh.m_surfs.Get(s);
            ASSERT_TRUE(surf.IsFSurf());
            EXPECT_EQ(surf.IhCount(), c.loops[std::size_t(s)]) << s;
            V n;
            ASSERT_TRUE(surf.CalcNorm(n));
            ExpectVecNear(n, V(0, 0, -1), 1e-12);
        }
    }
}

TEST(GObjExtrude, OpenCurveOfTwoLinesSweepsIntoTwoStrips)
{
    std::unique_ptr<GObj> obj = NewObj();
    Curs curs;
    const int c = curs.AddCurFromPntArray(PntList({V(0, 0, 0), V(1, 0, 0), V(1, 2, 0)}), false, 5, 1);
    ASSERT_EQ(curs.m_curs.Get(c).SegCount(), 2);
    const V v(0, 0, 4);
    GObj::ExtrudeOpenCurs_Nurbs(*obj, curs, v);
    const Polys& mesh = obj->m_polys;
    ASSERT_EQ(mesh.m_pnts.Count(), 6);
    const V want[] = {V(0, 0, 0), V(1, 0, 0), V(1, 2, 0)};
    for (int i = 0; i < 3; i++) {
        ExpectVecNear(mesh.m_pnts.PntsArray().Get(i).m_pos, want[i], 0);
        ExpectVecNear(mesh.m_pnts.PntsArray().Get(3 + i).m_pos, want[i] + v, 0);
    }
    ASSERT_EQ(mesh.m_surfs.Count(), 2);
    for (int s = 0; s < 2; s++) {
        ASSERT_TRUE(mesh.m_surfs.Get(s).IsNSurf());
        const NSurf& strip = static_cast<const NSurf&>(mesh.m_surfs.Get(s));
        EXPECT_EQ(strip.Attr2, 5);
        const NurbsSurface<double>& net = strip.Patch();
        ASSERT_EQ(net.CountU(), 2);
        ASSERT_EQ(net.CountV(), 2);
        for (int j = 0; j < 2; j++) {
            EXPECT_EQ(net.m_net.Get(j, 0).m_pnt, s + j);
            EXPECT_EQ(net.m_net.Get(j, 1).m_pnt, 3 + s + j);
        }
    }
}

TEST(GObjExtrude, ClosedCurveCannotBeSweptIntoStrips)
{
    std::unique_ptr<GObj> obj = NewObj();
    Curs curs;
    curs.AddCurFromPntArray(PntList({V(0, 0, 0), V(1, 0, 0), V(1, 1, 0)}), true, -1, 1);
    EXPECT_ASRT(GObj::ExtrudeOpenCurs_Nurbs(*obj, curs, V(0, 0, 1)), "ExtrudeOpenCurs_Nurbs",
                "!cur.IsClosedLocked()");
}

}  // namespace

}  // namespace GObjExtrude_test
