#include <memory>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/FSurf.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/NSurf.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/SurfBuild.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Cur.h"
#include "testing/CurveTesting.h"
#include "testing/NurbsSurfaceTesting.h"

namespace PolysSurf_test {

namespace {

using V = Vec3<double>;
using orbak_testing::ClampedUniformKnots;

// A 3 x 3 net of degree 2 on new store points at (i, j, z(i, j)).
template <class Z>
NSurf* Net(Points<double>& store, Z z)
{
    auto* s = new NSurf();
    s->m_obj.MoveObj(orbak_testing::NewNurbsSurface<double>(
        store, 2, ClampedUniformKnots(2, 3), 2, ClampedUniformKnots(2, 3),
        [&](int i, int j) { return V(i, j, z(i, j)); }, [](int, int) { return 1.0; }));
    s->RefreshEdgs();
    return s;
}

TEST(PolysSurf, PolygonsOfThreeOrMorePointsGetFlatSurfaces)
{
    Polys mesh(nullptr);
    for (const V& p : {V(0, 0, 0), V(1, 0, 0), V(0, 1, 0), V(5, 5, 5)})
        mesh.m_pnts.AddPnt(p);
    DynamicArray<int> tri, two;
    for (int i : {0, 1, 2})
        tri.AddItemToArray(i, 4);
    for (int i : {1, 3})
        two.AddItemToArray(i, 4);
    ASSERT_TRUE(mesh.AddPolFromIndexes(two, 2));
    ASSERT_TRUE(mesh.AddPolFromIndexes(tri, 2));
    mesh.m_pols.GetM(1).SetAttrs(4, 5, 6, 7);
    DynamicArray<int> out;
    mesh.AllocSurfEdges(&out);
    ASSERT_EQ(mesh.m_surfs.Count(), 1);
    ASSERT_EQ(out.Count(), 1);
    EXPECT_EQ(out.Get(0), 0);
    const Surf& s = mesh.m_surfs.Get(0);
    EXPECT_TRUE(s.IsFSurf());
    EXPECT_EQ(s.Attr1, 4);
    EXPECT_EQ(s.Attr3, 6);
    V n;
    ASSERT_TRUE(s.CalcNorm(n));
    EXPECT_GT(n.z, 0);
    // Registered at once: its three edges are the topology's.
    EXPECT_EQ(mesh.surftop.EdgCount(), 3);
    EXPECT_EQ(mesh.m_pols.Count(), 2);
}

TEST(PolysSurf, FlatOpenNurbsSurfacesBecomeFlatSurfaces)
{
    Polys mesh(nullptr);
    AppendSurf(mesh.m_surfs, Net(mesh.m_pnts, [](int, int) { return 0.0; }), 4);
    AppendSurf(mesh.m_surfs, Net(mesh.m_pnts, [](int i, int j) { return i == 1 && j == 1 ? 1.0 : 0.0; }), 4);
    mesh.m_surfs.GetM(0).SetAttrs(1, 2, 3);
    mesh.AllocTopo();
    const int edges = mesh.surftop.EdgCount();
    mesh.NSurfToFSurf(1e-9);
    ASSERT_EQ(mesh.m_surfs.Count(), 2);
    EXPECT_TRUE(mesh.m_surfs.Get(0).IsNSurf());
    ASSERT_TRUE(mesh.m_surfs.Get(1).IsFSurf());
    EXPECT_EQ(mesh.m_surfs.Get(1).Attr3, 3);
    EXPECT_EQ(mesh.m_surfs.Get(1).EdgCount(0), 4);
    EXPECT_TRUE(mesh.surftop.IsPntSurfI());
    EXPECT_EQ(mesh.surftop.EdgCount(), edges);

    // Nothing left to replace: the topology stays as it was.
    mesh.surftop.FreeEdges();
    mesh.NSurfToFSurf(1e-9);
    EXPECT_EQ(mesh.surftop.EdgCount(), 0);
}

TEST(PolysSurf, StraightFlatSurfacesBecomePolygons)
{
    Polys mesh(nullptr);
    for (const V& p : {V(0, 0, 0), V(2, 0, 0), V(2, 2, 0), V(0, 2, 0), V(1, 3, 0)})
        mesh.m_pnts.AddPnt(p);
    DynamicArray<int> square;
    for (int i : {0, 1, 2, 3})
        square.AddItemToArray(i, 4);
    auto* flat = new FSurf(mesh.m_pnts);
    FSurf::AllocEdgCurve(*flat, square);
    flat->SetAttrs(7, 8, 9);
    AppendSurf(mesh.m_surfs, flat, 4);
    // A curved top edge keeps the second one a surface.
    Container<BaseSegment<double>> chain;
    for (BaseSegment<double>* seg : {orbak_testing::NewLine(mesh.m_pnts, 0, 1), orbak_testing::NewLine(mesh.m_pnts, 1, 2),
                                     orbak_testing::NewNurbs(mesh.m_pnts, {2, 4, 3}, 2, {0, 0, 0, 1, 1, 1}),
                                     orbak_testing::NewLine(mesh.m_pnts, 3, 0)})
        chain.m_array = MoveItemToCont(chain.m_array, chain.m_count, chain.m_count_mem, seg, 4);
    AppendSurf(mesh.m_surfs, new FSurf(mesh.m_pnts, chain), 4);
    mesh.FSurfsToPols();
    ASSERT_EQ(mesh.m_pols.Count(), 1);
    EXPECT_EQ(mesh.m_pols.Get(0).Count(), 4);
    EXPECT_EQ(mesh.m_pols.Get(0).Attr1, 7);
    EXPECT_EQ(mesh.m_pols.Get(0).Attr3, 9);
    EXPECT_EQ(mesh.m_pols.Get(0).Attr4, -1);
    ASSERT_EQ(mesh.m_surfs.Count(), 1);
    EXPECT_EQ(mesh.m_surfs.Get(0).EdgCount(0), 4);
}

// Squares about (5, 5) of half-sides 5, 3, 2 and 1 on points 4k .. 4k + 3.
struct Nested {
    Polys mesh{nullptr};
    Nested()
    {
        for (double h : {5.0, 3.0, 2.0, 1.0})
            for (const V& p : {V(5 - h, 5 - h, 0), V(5 + h, 5 - h, 0), V(5 + h, 5 + h, 0), V(5 - h, 5 + h, 0)})
                mesh.m_pnts.AddPnt(p);
    }
    void Loop(DynamicArray<int>& idx, int k) const
    {
        for (int i = 0; i < 4; i++)
            idx.AddItemToArray(4 * k + i, 4);
    }
    int AddSurf(int k)
    {
        DynamicArray<int> idx;
        Loop(idx, k);
        auto* s = new FSurf(mesh.m_pnts);
        FSurf::AllocEdgCurve(*s, idx);
        s->ih3D.GetM(0).RefreshBox();
        return AppendSurf(mesh.m_surfs, s, 4);
    }
    void AddCurve(Container<Cur>& curves, int k)
    {
        DynamicArray<int> idx;
        Loop(idx, k);
        Cur& c = *new Cur(mesh.m_pnts, -1, -1);
        c.AllocPolyLine(idx, true);
        c.RefreshBox();
        curves.m_array = MoveItemToCont(curves.m_array, curves.m_count, curves.m_count_mem, &c, 4);
    }
};

TEST(PolysSurf, CurvesInsideAFlatSurfaceBecomeItsHoles)
{
    Nested n;
    const int s = n.AddSurf(0);
    Container<Cur> curves;
    n.AddCurve(curves, 3);
    n.AddCurve(curves, 1);
    DynamicArray<int> list;
    list.AddItemToArray(s, 1);
    n.mesh.AddFSurfsFromCurs(list, curves, false, 6, 1e-9);
    ASSERT_EQ(n.mesh.m_surfs.Get(0).IhCount(), 2);
    DynamicArray<int> hole;
    n.mesh.m_surfs.Get(0).ExportPnt(hole, 1);
    EXPECT_EQ(hole.Get(0) / 4, 1);
    // The smallest square lies in the hole: it stays with the caller.
    int left = 0;
    for (int c = 0; c < curves.Count(); c++)
        left += curves.IsEmpty(c) ? 0 : 1;
    EXPECT_EQ(left, 1);
}

TEST(PolysSurf, WithRemoveASurfaceInsideOneCurveGoes)
{
    Nested n;
    DynamicArray<int> list;
    list.AddItemToArray(n.AddSurf(2), 2);
    list.AddItemToArray(n.AddSurf(3), 2);
    Container<Cur> curves;
    n.AddCurve(curves, 0);
    n.AddCurve(curves, 1);
    n.AddCurve(curves, 2);
    // Square 2 lies inside curves 0 and 1, square 3 inside all three.
    n.mesh.AddFSurfsFromCurs(list, curves, true, 6, 1e-9);
    ASSERT_EQ(n.mesh.m_surfs.Count(), 1);
    DynamicArray<int> outline;
    n.mesh.m_surfs.Get(0).ExportPnt(outline, 0);
    EXPECT_EQ(outline.Get(0) / 4, 2);
}

} // namespace

} // namespace PolysSurf_test
