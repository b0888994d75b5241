#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/FSurf.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/GeomPick.h"
#include "testing/AsrtDeath.h"
#include "testing/CurveTesting.h"
#include "testing/IndexListTesting.h"
#include "testing/PolysTesting.h"

namespace Polys_test {

namespace {

using V = Vec3<double>;

// A flat surface whose one loop is the closed polyline through the points.
Surf* PolylineSurf(Points<double>& pnts, std::initializer_list<int> pntI)
{
    FSurf* surf = new FSurf(pnts);
    DynamicArray<int> indices;
    for (int i : pntI)
        indices.AddItemToArray(i, 4);
    FSurf::AllocEdgCurve(*surf, indices);
    return surf;
}

using orbak_testing::AddPnts;
using orbak_testing::AddPol;

// A map whose entry of polygon p holds 10 p + corner, coordinate i at (i, 0).
MeshUVMap& AddCornerMap(Polys& mesh, const char* name)
{
    MeshUVMap& map = mesh.m_uvmaps.GetM(UVMaps::AddUVMap(mesh.m_uvmaps, name, 0));
    for (int i = 0; i < 10 * mesh.m_pols.Count(); i++)
        map.m_uv.AddItemToArray(Vec2<double>(i, 0), 10 * mesh.m_pols.Count());
    for (int p = 0; p < mesh.m_pols.Count(); p++) {
        DynamicArray<int>& e = map.m_pols.AddNew(4);
        for (int c = 0; c < mesh.m_pols.Get(p).Count(); c++)
            e.AddItemToArray(10 * p + c, 4);
    }
    return map;
}

// Five triangles over points 0..4, one per point as its first corner.
void FiveTriangles(Polys& mesh)
{
    AddPnts(mesh, {V(0, 0, 0), V(1, 0, 0), V(1, 1, 0), V(0, 1, 0), V(2, 2, 0)});
    for (int p = 0; p < 5; p++)
        AddPol(mesh, {p, (p + 1) % 5, (p + 2) % 5});
}

TEST(Polys, CopyWithResetCompactsPolygonsAndTheirUVEntries)
{
    Polys src(nullptr);
    FiveTriangles(src);
    for (int p = 0; p < 5; p++)
        src.m_pols.GetM(p).SetAttrs(100 + p, 1, 2, 3);
    for (int i = 0; i < src.m_pnts.Count(); i++) {
        src.m_pnts.PntsArrayM().GetM(i).m_state = 0;
        src.m_pnts.PntsArrayM().GetM(i).m_platf_pnt = i;
    }
    AddCornerMap(src, "A");
    AddCornerMap(src, "B");
    src.m_surfs.m_array = MoveItemToCont(src.m_surfs.m_array, src.m_surfs.m_count, src.m_surfs.m_count_mem,
                                         static_cast<Surf*>(PolylineSurf(src.m_pnts, {0, 1})), 1);
    src.ClearPol(1);
    src.ClearPol(3);

    Polys copy(src, true, nullptr);
    ASSERT_EQ(copy.m_pols.Count(), 3);
    const int old[3] = {0, 2, 4};
    for (int k = 0; k < 3; k++) {
        const Pol& pol = copy.m_pols.Get(k);
        EXPECT_EQ(orbak_testing::IndexVals(pol.m_polpnt), orbak_testing::IndexVals(src.m_pols.Get(old[k]).m_polpnt));
        EXPECT_EQ(pol.Attr1, -1);
        EXPECT_EQ(pol.Attr2, 1);
        EXPECT_EQ(&pol.Pnts(), &copy.m_pnts);
    }
    for (int i = 0; i < copy.m_pnts.Count(); i++) {
        EXPECT_EQ(copy.m_pnts.PntsArray().Get(i).m_state, 2);
        EXPECT_EQ(copy.m_pnts.PntsArray().Get(i).m_platf_pnt, -1);
    }
    ASSERT_EQ(copy.m_uvmaps.Count(), 2);
    for (int m = 0; m < 2; m++) {
        const Container<DynamicArray<int>>& e = copy.m_uvmaps.Get(m).m_pols;
        ASSERT_EQ(e.Count(), 3);
        for (int k = 0; k < 3; k++)
            EXPECT_EQ(e.Get(k).Get(0), 10 * old[k]);
    }
    EXPECT_EQ(copy.m_surfs.Count(), 0);
    EXPECT_EQ(copy.m_shpinsts.Count(), 0);

    Polys kept(src, false, nullptr);
    EXPECT_EQ(kept.m_pnts.PntsArray().Get(3).m_platf_pnt, 3);
    EXPECT_EQ(kept.m_pols.Get(1).Attr1, 102);
}

TEST(Polys, ClearPolLeavesShortMapsAndEmptySlotsAlone)
{
    Polys mesh(nullptr);
    FiveTriangles(mesh);
    MeshUVMap& map = AddCornerMap(mesh, "A");
    map.m_pols.DeleteLast();
    mesh.ClearPol(4);
    mesh.ClearPol(4);
    EXPECT_EQ(mesh.PolP(4), nullptr);
    EXPECT_EQ(map.m_pols.Count(), 4);
    EXPECT_NE(map.m_pols.GetP(3), nullptr);
    EXPECT_ASRT(mesh.ClearPol(5), "ClearPol", "index>=0 && index<m_count");
    mesh.ClearPol(1);
    mesh.CompactPols();
    EXPECT_EQ(mesh.m_pols.Count(), 3);
    EXPECT_EQ(map.m_pols.Count(), 3);
    EXPECT_EQ(map.m_pols.Get(1).Get(0), 20);
}

TEST(Polys, ClearPolygonSetEmptiesEveryListAndKeepsItsMemory)
{
    Polys mesh(nullptr);
    FiveTriangles(mesh);
    AddCornerMap(mesh, "A");
    mesh.m_shpinsts.m_array =
        MoveItemToCont(mesh.m_shpinsts.m_array, mesh.m_shpinsts.m_count, mesh.m_shpinsts.m_count_mem,
                       new ShpInst(CSys<double>(), V(1, 1, 1), nullptr, nullptr, 5, nullptr, nullptr), 2);
    mesh.m_surfs.m_array = MoveItemToCont(mesh.m_surfs.m_array, mesh.m_surfs.m_count, mesh.m_surfs.m_count_mem,
                                          static_cast<Surf*>(PolylineSurf(mesh.m_pnts, {0, 1, 2})), 3);
    const int mem[5] = {mesh.m_pnts.CountMem(), mesh.m_pols.CountMem(), mesh.m_surfs.CountMem(),
                        mesh.m_shpinsts.CountMem(), mesh.m_uvmaps.CountMem()};
    ClearPolygonSet(mesh);
    const int count[5] = {mesh.m_pnts.Count(), mesh.m_pols.Count(), mesh.m_surfs.Count(), mesh.m_shpinsts.Count(),
                          mesh.m_uvmaps.Count()};
    const int after[5] = {mesh.m_pnts.CountMem(), mesh.m_pols.CountMem(), mesh.m_surfs.CountMem(),
                          mesh.m_shpinsts.CountMem(), mesh.m_uvmaps.CountMem()};
    for (int k = 0; k < 5; k++) {
        EXPECT_EQ(count[k], 0) << k;
        EXPECT_EQ(after[k], mem[k]) << k;
        EXPECT_GT(mem[k], 0) << k;
    }
}

TEST(Polys, AppendingShiftsIndicesAndAlignsMapsByName)
{
    Polys dst(nullptr);
    AddPnts(dst, {V(0, 0, 0), V(1, 0, 0), V(0, 1, 0)});
    AddPol(dst, {0, 1, 2});
    AddCornerMap(dst, "A");
    AddCornerMap(dst, "B");
    Polys src(nullptr);
    AddPnts(src, {V(0, 0, 1), V(1, 0, 1), V(0, 1, 1), V(1, 1, 1)});
    AddPol(src, {0, 1, 2, 3});
    AddCornerMap(src, "B");
    AddCornerMap(src, "C");
    src.m_surfs.m_array = MoveItemToCont(src.m_surfs.m_array, src.m_surfs.m_count, src.m_surfs.m_count_mem,
                                         static_cast<Surf*>(PolylineSurf(src.m_pnts, {2, 3})), 1);

    dst.AddPolysNurbsUV(src, true, true, true);
    ASSERT_EQ(dst.m_pnts.Count(), 7);
    EXPECT_EQ(orbak_testing::IndexVals(dst.m_pols.Get(1).m_polpnt), (std::vector<int>{3, 4, 5, 6}));
    ASSERT_EQ(dst.m_surfs.Count(), 1);
    DynamicArray<int> loop;
    dst.m_surfs.Get(0).ExportPnt(loop, 0);
    EXPECT_EQ(orbak_testing::IndexVals(loop), (std::vector<int>{5, 6}));
    ASSERT_EQ(dst.m_uvmaps.Count(), 3);
    EXPECT_STREQ(dst.m_uvmaps.Get(0).Name().String(), "B");
    EXPECT_STREQ(dst.m_uvmaps.Get(1).Name().String(), "C");
    EXPECT_STREQ(dst.m_uvmaps.Get(2).Name().String(), "A");
    // C: an empty entry for the old polygon, the source's for the new one.
    EXPECT_EQ(dst.m_uvmaps.Get(1).m_pols.Get(0).Count(), 0);
    EXPECT_EQ(orbak_testing::IndexVals(dst.m_uvmaps.Get(1).m_pols.Get(1)), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(orbak_testing::IndexVals(dst.m_uvmaps.Get(0).m_pols.Get(1)), (std::vector<int>{10, 11, 12, 13}));
    EXPECT_EQ(orbak_testing::IndexVals(dst.m_uvmaps.Get(2).m_pols.Get(1)), (std::vector<int>{-1, -1, -1, -1}));

    Polys empty(nullptr);
    dst.AddPolysNurbsUV(empty, true, true, true);
    EXPECT_EQ(dst.m_pnts.Count(), 7);
    EXPECT_EQ(dst.m_uvmaps.Count(), 3);
}

TEST(Polys, TakingIntoAnEmptyMeshMovesWhatACopyWouldGive)
{
    Polys src(nullptr);
    AddPnts(src, {V(0, 0, 0), V(1, 0, 0), V(0, 1, 0), V(1, 1, 0)});
    AddPol(src, {0, 1, 2});
    src.m_pols.GetM(0).SetAttrs(3, 4, 5, 6);
    // An empty polygon: a copy of it keeps none of its attributes.
    src.m_pols.m_array = MoveItemToCont(src.m_pols.m_array, src.m_pols.m_count, src.m_pols.m_count_mem,
                                        new Pol(src.m_pnts), 2);
    src.m_pols.GetM(1).SetAttrs(7, 7, 7, 7);
    const Pol* moved = &src.m_pols.Get(0);

    Polys dst(nullptr);
    dst.TakePolys(src);
    ASSERT_EQ(dst.m_pnts.Count(), 4);
    ASSERT_EQ(dst.m_pols.Count(), 2);
    EXPECT_EQ(&dst.m_pols.Get(0), moved);
    EXPECT_EQ(&dst.m_pols.Get(0).Pnts(), &dst.m_pnts);
    EXPECT_EQ(dst.m_pols.Get(0).PntPos(1), V(1, 0, 0));
    EXPECT_EQ(dst.m_pols.Get(0).Attr3, 5);
    EXPECT_EQ(dst.m_pols.Get(1).Attr1, -1);
    EXPECT_EQ(&dst.m_pols.Get(1).Pnts(), &dst.m_pnts);
    EXPECT_EQ(src.m_pnts.Count(), 0);
    EXPECT_EQ(src.m_pols.Count(), 0);

    // Into a mesh that holds points already: appended copies, the source kept.
    Polys more(nullptr);
    AddPnts(more, {V(5, 5, 5), V(6, 5, 5), V(5, 6, 5)});
    AddPol(more, {0, 1, 2});
    dst.TakePolys(more);
    EXPECT_EQ(dst.m_pnts.Count(), 7);
    ASSERT_EQ(dst.m_pols.Count(), 3);
    EXPECT_EQ(orbak_testing::IndexVals(dst.m_pols.Get(2).m_polpnt), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(more.m_pols.Count(), 1);
}

TEST(Polys, CopiesOnTheSamePointsPairMapsByPosition)
{
    Polys mesh(nullptr);
    FiveTriangles(mesh);
    AddCornerMap(mesh, "A");
    Polys dst(nullptr);
    AddPnts(dst, {V(), V(), V(), V(), V()});
    UVMaps::AddUVMap(dst.m_uvmaps, "A", 0);
    UVMaps::AddUVMap(dst.m_uvmaps, "B", 0);
    dst.AddPolsFrom(mesh, orbak_testing::IndexList({3, 1}));
    ASSERT_EQ(dst.m_pols.Count(), 2);
    EXPECT_EQ(orbak_testing::IndexVals(dst.m_pols.Get(0).m_polpnt), (std::vector<int>{3, 4, 0}));
    // Polygon 3's coordinates 30..32 come first, then polygon 1's.
    EXPECT_EQ(orbak_testing::IndexVals(dst.m_uvmaps.Get(0).m_pols.Get(1)), (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(dst.m_uvmaps.Get(0).m_uv.Get(3), Vec2<double>(10, 0));
    EXPECT_EQ(orbak_testing::IndexVals(dst.m_uvmaps.Get(1).m_pols.Get(0)), (std::vector<int>{-1, -1, -1}));

    Polys other(nullptr);
    UVMaps::AddUVMap(other.m_uvmaps, "X", 0);
    EXPECT_ASRT(other.AddPolsCopies(mesh), "AddUvPolys", "Name()==map.Name()");
}

TEST(Polys, SinglePolygonsNeedTwoPoints)
{
    Polys mesh(nullptr);
    AddPnts(mesh, {V(0, 0, 0), V(1, 0, 0), V(2, 0, 0), V(3, 0, 0), V(4, 0, 0), V(5, 0, 0), V(6, 0, 0), V(7, 0, 0)});
    EXPECT_TRUE(mesh.AddPolFromIndexes(orbak_testing::IndexList({4, 4, 7}), 1));
    EXPECT_EQ(orbak_testing::IndexVals(mesh.m_pols.Get(0).m_polpnt), (std::vector<int>{4, 7}));
    EXPECT_EQ(mesh.m_pols.Get(0).Attr1, -1);
    EXPECT_FALSE(mesh.AddPolFromIndexes(orbak_testing::IndexList({4}), 1));
    EXPECT_TRUE(mesh.AddPolFromPnts(mesh.m_pnts, orbak_testing::IndexList({2, 2, 5}), 1));
    EXPECT_EQ(mesh.m_pnts.Count(), 11);
    EXPECT_EQ(orbak_testing::IndexVals(mesh.m_pols.Get(1).m_polpnt), (std::vector<int>{8, 9, 10}));
    EXPECT_EQ(mesh.m_pnts.PntsArray().Get(10).m_pos, V(5, 0, 0));
    EXPECT_ASRT(mesh.AddPolCopy(mesh.m_pols.Get(0), 0), "AddPolCopy", "countplus>0");
}

TEST(Polys, ReversePolsKeepsTheFirstCornerInLoopsAndEntries)
{
    Polys mesh(nullptr);
    AddPnts(mesh, {V(0, 0, 0), V(1, 0, 0), V(1, 1, 0), V(0, 1, 0)});
    AddPol(mesh, {0, 1, 2, 3});
    AddPol(mesh, {0, 1, 2});
    AddPol(mesh, {0, 1});
    AddCornerMap(mesh, "A");
    mesh.ReversePols();
    EXPECT_EQ(orbak_testing::IndexVals(mesh.m_pols.Get(0).m_polpnt), (std::vector<int>{0, 3, 2, 1}));
    EXPECT_EQ(orbak_testing::IndexVals(mesh.m_pols.Get(1).m_polpnt), (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(orbak_testing::IndexVals(mesh.m_pols.Get(2).m_polpnt), (std::vector<int>{0, 1}));
    EXPECT_EQ(orbak_testing::IndexVals(mesh.m_uvmaps.Get(0).m_pols.Get(0)), (std::vector<int>{0, 3, 2, 1}));
    mesh.ClearPol(2);
    EXPECT_ASRT(mesh.ReversePols(), "GetM", "index>=0 && index<Count() && m_array[index]!=nullptr");
}

TEST(Polys, TransformReversesOnlyMirroredFrames)
{
    struct Case {
        V k;
        bool reversed;
    };
    for (const Case& c : {Case{V(0, 0, -1), true}, Case{V(0, 0, 1), false}, Case{V(0, 0, 0), false}}) {
        Polys mesh(nullptr);
        AddPnts(mesh, {V(0, 0, 1), V(1, 0, 1), V(1, 1, 1), V(0, 1, 1)});
        AddPol(mesh, {0, 1, 2, 3});
        AddCornerMap(mesh, "A");
        mesh.TransformCSys(CSys<double>(V(1, 0, 0), V(0, 1, 0), c.k, V(5, 0, 0)));
        const std::vector<int> loop = c.reversed ? std::vector<int>{0, 3, 2, 1} : std::vector<int>{0, 1, 2, 3};
        EXPECT_EQ(orbak_testing::IndexVals(mesh.m_pols.Get(0).m_polpnt), loop);
        EXPECT_EQ(orbak_testing::IndexVals(mesh.m_uvmaps.Get(0).m_pols.Get(0)), loop);
        EXPECT_EQ(mesh.m_pnts.PntsArray().Get(1).m_pos, V(6, 0, c.k.z));
        EXPECT_EQ(mesh.m_pols.Get(0).m_box.m_min.x, 5);
    }
}

TEST(Polys, ScaleTypesTable)
{
    struct Case {
        int type;
        V out;
    };
    for (const Case& c : {Case{2, V(-2, -2, 2)}, Case{1, V(-2, -2, 1)}, Case{0, V(-2, 1, 1)}, Case{7, V(1, 1, 1)}}) {
        Polys mesh(nullptr);
        AddPnts(mesh, {V(1, 1, 1), V(1, 1, 1)});
        CSys<double> cs;
        cs.SetIdentity();
        mesh.ScalePnts(cs, c.type, 0, 1, -2);
        EXPECT_EQ(mesh.m_pnts.PntsArray().Get(1).m_pos, c.out) << c.type;
        EXPECT_EQ(mesh.m_pnts.PntsArray().Get(0).m_pos, V(1, 1, 1));
    }
}

// The plane x = 1 (base (1, 0, 0), end (1, 5, 0), axis z) reflects every
// point whatever its state and keeps the states; each polygon's corners and
// UV corners run the other way from the first, so that it faces as before.
// A degenerate line (end on base, or along the axis) leaves every point and
// every polygon.
TEST(Polys, MirrorPntsKeepsStatesAndTurnsThePolygons)
{
    CSys<double> cs;
    cs.SetIdentity();
    struct Case {
        V end;
        double x0, x1;
    };
    for (const Case& c : {Case{V(1, 5, 0), 2, 0}, Case{V(1, 0, 0), 0, 2}, Case{V(1, 0, 3), 0, 2}}) {
        SCOPED_TRACE(c.end.y + c.end.z);
        Polys mesh(nullptr);
        AddPnts(mesh, {V(0, 0, 0), V(2, 0, 0), V(0, 1, 0)});
        AddPol(mesh, {0, 1, 2});
        AddCornerMap(mesh, "A");
        mesh.m_pnts.PntsArrayM().GetM(0).m_state = 0;
        mesh.m_pnts.PntsArrayM().GetM(1).m_state = 2;
        mesh.MirrorPnts(cs, V(1, 0, 0), c.end);
        const bool reflected = c.x0 == 2;
        EXPECT_EQ(mesh.m_pnts.PntsArray().Get(0).m_pos, V(c.x0, 0, 0));
        EXPECT_EQ(mesh.m_pnts.PntsArray().Get(1).m_pos, V(c.x1, 0, 0));
        EXPECT_EQ(mesh.m_pnts.PntsArray().Get(0).m_state, 0);
        EXPECT_EQ(mesh.m_pnts.PntsArray().Get(1).m_state, 2);
        const std::vector<int> corners = reflected ? std::vector<int>{0, 2, 1} : std::vector<int>{0, 1, 2};
        EXPECT_EQ(orbak_testing::IndexVals(mesh.m_pols.Get(0).m_polpnt), corners);
        EXPECT_EQ(orbak_testing::IndexVals(mesh.m_uvmaps.Get(0).m_pols.Get(0)), corners);
        EXPECT_EQ(mesh.m_pols.Get(0).m_box.m_max.x, 2);
    }
}

TEST(Polys, RotateAndMoveRefreshBounds)
{
    Polys mesh(nullptr);
    AddPnts(mesh, {V(0, 0, 0), V(1, 0, 0), V(0, 1, 0)});
    AddPol(mesh, {0, 1, 2});
    CSys<double> cs;
    cs.SetIdentity();
    mesh.RotatePnts(cs, 1, 3, std::numbers::pi / 2);
    EXPECT_NEAR(mesh.m_pnts.PntsArray().Get(1).m_pos.y, 1, 1e-15);
    EXPECT_NEAR(mesh.m_pols.Get(0).m_box.m_min.x, -1, 1e-15);
    EXPECT_ASRT(mesh.RotatePnts(cs, 2, 0, 1), "RefreshLastPols", "n<=pols.Count()");
    mesh.m_pnts.PntsArrayM().GetM(0).m_state = 0;
    mesh.m_pnts.PntsArrayM().GetM(0).m_elempnt = 3;
    mesh.Move(V(0, 0, 0));
    EXPECT_EQ(mesh.m_pnts.PntsArray().Get(0).m_state, 2);
    // A moved point is no longer the sink point it was read from.
    EXPECT_EQ(mesh.m_pnts.PntsArray().Get(0).m_elempnt, -1);
    mesh.Move(V(0, 0, 2));
    EXPECT_EQ(mesh.m_pols.Get(0).m_box.m_max.z, 2);
    EXPECT_EQ(mesh.m_pols.Get(0).m_bubble.Center().z, 2);
}

TEST(PolysLoopEdit, CleanPolLoopDropsTheRepeatFromLoopAndEntries)
{
    Polys mesh(nullptr);
    AddPnts(mesh, {V(), V(), V(), V(), V(), V(0, 0, 0), V(), V(1, 0, 0), V(), V(0, 1, 0)});
    Pol* pol = new Pol(mesh.m_pnts);
    for (int i : {5, 7, 7, 9})
        pol->m_polpnt.AddItemToArray(i, 4);
    mesh.m_pols.m_array = MoveItemToCont(mesh.m_pols.m_array, mesh.m_pols.m_count, mesh.m_pols.m_count_mem, pol, 1);
    AddCornerMap(mesh, "A");
    mesh.poltop.AllocPntPolI();
    EXPECT_EQ(mesh.CleanPolLoop(0), 1);
    EXPECT_FALSE(mesh.poltop.IsTopoPntPolI());
    EXPECT_EQ(orbak_testing::IndexVals(pol->m_polpnt), (std::vector<int>{5, 7, 9}));
    EXPECT_EQ(orbak_testing::IndexVals(mesh.m_uvmaps.Get(0).m_pols.Get(0)), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(mesh.CleanPolLoop(0), 0);
}

TEST(PolysLoopEdit, TriangulatePolygonRemovesRepeatsAndWalksBack)
{
    struct Case {
        std::vector<int> loop;
        std::vector<int> out;
        int found;
    };
    const Case cases[] = {
        {{1, 2, 3}, {1, 2, 3}, 0},
        {{1, 2, 3, 1}, {1, 2, 3}, 1},
        {{1, 2, 9, 2, 3}, {1, 2, 3}, 1},
        {{1, 2, 8, 9, 8, 2, 3}, {1, 2, 3}, 1},
        {{1, 2, 1}, {}, 1},
        {{4, 4, 4}, {}, 2},
    };
    for (const Case& c : cases) {
        DynamicArray<int> loop;
        for (int i : c.loop)
            loop.AddItemToArray(i, 8);
        DynamicArray<int> removed;
        EXPECT_EQ(TriangulatePolygon(&removed, loop), c.found);
        EXPECT_EQ(orbak_testing::IndexVals(loop), c.out);
        // Replaying the removals on a copy gives the same loop.
        DynamicArray<int> replay;
        for (int i : c.loop)
            replay.AddItemToArray(i, 8);
        for (int r = 0; r < removed.Count(); r++)
            replay.Delete(removed.Get(r));
        EXPECT_EQ(orbak_testing::IndexVals(replay), c.out);
    }
}

TEST(PolysLoopEdit, RotatePolStartFindsACornerOrFails)
{
    Polys mesh(nullptr);
    AddPnts(mesh, {V(1, 0, 0), V(2, 0, 0), V(2, 1, 0), V(0, 0, 0), V(3, 0, 0)});
    // The first point lies on the straight line from the last to the second.
    AddPol(mesh, {0, 1, 2, 3});
    AddPol(mesh, {0, 1, 4, 3});
    AddCornerMap(mesh, "A");
    bool failed = true;
    EXPECT_TRUE(mesh.RotatePolStart(0, failed));
    EXPECT_FALSE(failed);
    EXPECT_EQ(orbak_testing::IndexVals(mesh.m_pols.Get(0).m_polpnt), (std::vector<int>{3, 0, 1, 2}));
    EXPECT_EQ(orbak_testing::IndexVals(mesh.m_uvmaps.Get(0).m_pols.Get(0)), (std::vector<int>{3, 0, 1, 2}));
    EXPECT_FALSE(mesh.RotatePolStart(1, failed));
    EXPECT_TRUE(failed);
    EXPECT_EQ(orbak_testing::IndexVals(mesh.m_pols.Get(1).m_polpnt), (std::vector<int>{0, 1, 4, 3}));
    EXPECT_EQ(orbak_testing::IndexVals(mesh.m_uvmaps.Get(0).m_pols.Get(1)), (std::vector<int>{10, 11, 12, 13}));
}

TEST(PolysLoopEdit, CleanPolLoopFindsWhatTriangulatePolygonFindsAroundTheLoop)
{
    // Repeats and walks back at every place of the loop, across its end too.
    const std::vector<std::vector<int>> loops = {
        {1, 2, 3}, {1, 2, 3, 4}, {1, 2, 3, 1}, {1, 1, 2, 3}, {1, 2, 1, 3}, {5, 1, 2, 3, 1},
        {1, 2, 3, 4, 2}, {2, 1, 3, 4, 5, 3}, {1, 2, 3, 4, 5, 6}, {3, 1, 2, 3},
    };
    for (const std::vector<int>& loop : loops) {
        SCOPED_TRACE(::testing::PrintToString(loop));
        Polys mesh(nullptr);
        AddPnts(mesh, {V(0, 0, 0), V(1, 0, 0), V(1, 1, 0), V(0, 1, 0), V(0, 2, 0), V(2, 2, 0), V(2, 0, 0)});
        Pol* pol = new Pol(mesh.m_pnts);
        for (const int i : loop)
            pol->m_polpnt.AddItemToArray(i, 8);
        mesh.m_pols.m_array = MoveItemToCont(mesh.m_pols.m_array, mesh.m_pols.m_count, mesh.m_pols.m_count_mem, pol, 1);
        DynamicArray<int> copy;
        for (const int i : loop)
            copy.AddItemToArray(i, 8);
        DynamicArray<int> removed;
        EXPECT_EQ(mesh.CleanPolLoop(0), TriangulatePolygon(&removed, copy));
        EXPECT_EQ(orbak_testing::IndexVals(mesh.m_pols.Get(0).m_polpnt), orbak_testing::IndexVals(copy));
    }
}

TEST(PolysLoopEdit, RotatePolStartKeepsTheStartExactlyWhereItGivesANormal)
{
    // Angles at the first corner about the limits of a normal, sides from
    // tiny to huge: the start stays exactly where it gives a normal.
    const double limits[] = {0.0005, 3.141092653589793};
    const double lengths[] = {1e-80, 1e-3, 1, 1e80};
    for (const double limit : limits)
        for (const double length : lengths)
            for (int k = -40; k <= 40; k++) {
                const double a = limit + k * (std::abs(k) <= 10 ? 1e-13 : 1e-7);
                SCOPED_TRACE(::testing::Message() << "angle " << a << " length " << length);
                Polys mesh(nullptr);
                AddPnts(mesh, {V(0, 0, 0), V(length, 0, 0), V(length * std::cos(a), length * std::sin(a), 0),
                               V(-5 * length, 7 * length, 0)});
                AddPol(mesh, {0, 1, 3, 2});
                Vec3<double> normal;
                const bool starts = mesh.m_pnts.CalcIndexedPolygonNormal(mesh.m_pols.Get(0).m_polpnt, normal);
                bool failed = false;
                EXPECT_EQ(mesh.RotatePolStart(0, failed), !starts);
                EXPECT_FALSE(failed);
            }
}

TEST(PolysLoopEdit, WeldPolPntsJoinsWithinTheToleranceInclusive)
{
    Polys mesh(nullptr);
    AddPnts(mesh, {V(0, 0, 0), V(0.01, 0, 0), V(1, 0, 0), V(1, 0, 0), V(3, 0, 0), V(4, 1, 0), V(5, 0, 0)});
    AddPol(mesh, {0, 1, 2, 3});
    Pol* closed = new Pol(mesh.m_pnts);
    for (int i : {4, 5, 6, 4})
        closed->m_polpnt.AddItemToArray(i, 4);
    mesh.m_pols.m_array =
        MoveItemToCont(mesh.m_pols.m_array, mesh.m_pols.m_count, mesh.m_pols.m_count_mem, closed, 1);
    AddPol(mesh, {4, 2, 5, 3});
    AddCornerMap(mesh, "A");
    EXPECT_EQ(mesh.WeldPolPnts(0, 0.01), 2);
    EXPECT_EQ(orbak_testing::IndexVals(mesh.m_pols.Get(0).m_polpnt), (std::vector<int>{0, 2}));
    EXPECT_EQ(orbak_testing::IndexVals(mesh.m_uvmaps.Get(0).m_pols.Get(0)), (std::vector<int>{0, 2}));
    EXPECT_EQ(mesh.WeldPolPnts(1, 0.0), 1);
    EXPECT_EQ(orbak_testing::IndexVals(mesh.m_pols.Get(1).m_polpnt), (std::vector<int>{4, 5, 6}));
    // Coincident points apart in the loop: the later takes the earlier index.
    EXPECT_EQ(mesh.WeldPolPnts(2, 0.0), 0);
    EXPECT_EQ(orbak_testing::IndexVals(mesh.m_pols.Get(2).m_polpnt), (std::vector<int>{4, 2, 5, 2}));
}

// A spike's tip goes, and the point before it only where the loop comes
// back to that point; a thin wedge at a point the loop passes again (two
// bridges to holes meeting there) is face and stays. The loop's area, by the
// shoelace formula, is what the face covers before and after.
TEST(PolysLoopEdit, RemoveLoopSpikesTakesTipsAndKeepsTheFace)
{
    constexpr double e = 1e-7;
    struct Case {
        const char* name;
        std::vector<V> pnts;
        std::vector<int> loop, kept, removed;
        double area;
    };
    const std::vector<Case> cases = {
        // A, P, B, C, D: P lies beyond B on the line from A.
        {"past its next point",
         {V(0, 0, 0), V(3, 0, 0), V(2, 0, 0), V(2, 2, 0), V(0, 2, 0)},
         {0, 1, 2, 3, 4},
         {0, 2, 3, 4},
         {1},
         4},
        {"out and back",
         {V(0, 0, 0), V(2, 0, 0), V(3, 0, 0), V(2 + e, 0, 0), V(2, 2, 0), V(0, 2, 0)},
         {0, 1, 2, 3, 4, 5},
         {0, 3, 4, 5},
         {2, 1},
         4},
        // A square's corner 2 bridged out to two holes whose corners 4 and 8
        // lie within the tolerance of one line from it.
        {"between two bridges",
         {V(0, 0, 0), V(4, 0, 0), V(4, 4, 0), V(0, 4, 0), V(3, 3 + e, 0), V(2.5, 3 + e, 0), V(2.5, 3.5, 0),
          V(3, 3.5, 0), V(1, 1, 0), V(0.5, 1, 0), V(0.5, 1.5, 0), V(1, 1.5, 0)},
         {0, 1, 2, 4, 5, 6, 7, 4, 2, 8, 9, 10, 11, 8, 2, 3},
         {0, 1, 2, 4, 5, 6, 7, 4, 2, 8, 9, 10, 11, 8, 2, 3},
         {},
         15.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Points<double> pnts;
        for (const V& p : c.pnts)
            pnts.AddPnt(p);
        DynamicArray<int> loop = orbak_testing::IndexList(c.loop);
        DynamicArray<int> removed;
        RemoveLoopSpikes(removed, pnts, loop, 1e-6);
        EXPECT_EQ(orbak_testing::IndexVals(loop), c.kept);
        EXPECT_EQ(orbak_testing::IndexVals(removed), c.removed);
        double area = 0;
        for (int i = 0; i < loop.Count(); i++) {
            const V a = c.pnts[std::size_t(loop.Get(i))];
            const V b = c.pnts[std::size_t(loop.Get((i + 1) % loop.Count()))];
            area += (a.x * b.y - b.x * a.y) / 2;
        }
        EXPECT_NEAR(area, c.area, 1e-6);
    }
}

// A tip that a neighbouring face holds as well stays wherever the loop goes
// on to another point: taken out here alone, the neighbour's edges to it
// would have no twins. Where the loop comes back through the point before,
// the two edges at the tip meet each other and the tip still goes.
TEST(PolysLoopEdit, RemoveLoopSpikesKeepsCornersANeighbourHolds)
{
    // A cut's thin triangle: corners 0 and 2 closer than the tolerance on
    // two edges of a face, its tip 1 beyond it.
    const std::vector<V> thin = {V(0, 0, 0), V(4e-6, 1.5e-7, 0), V(0, 3e-7, 0)};
    struct Case {
        const char* name;
        std::vector<V> pnts;
        std::vector<int> loop, shared, kept;
    };
    const std::vector<Case> cases = {
        {"thin triangle, every corner shared", thin, {0, 1, 2}, {0, 1, 2}, {0, 1, 2}},
        {"thin triangle, none shared", thin, {0, 1, 2}, {}, {1, 2}},
        {"past its next point, tip shared", {V(0, 0, 0), V(3, 0, 0), V(2, 0, 0), V(2, 2, 0), V(0, 2, 0)},
         {0, 1, 2, 3, 4}, {1}, {0, 1, 2, 3, 4}},
        {"out and back through one point", {V(0, 0, 0), V(2, 0, 0), V(3, 0, 0), V(2, 2, 0), V(0, 2, 0)},
         {0, 1, 2, 1, 3, 4}, {0, 1, 2, 3, 4}, {0, 1, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Points<double> pnts;
        for (const V& p : c.pnts)
            pnts.AddPnt(p);
        DynamicArray<bool> shared;
        shared.AllocArray(static_cast<int>(c.pnts.size()));
        for (int i = 0; i < shared.Count(); i++)
            shared.GetM(i) = false;
        for (const int i : c.shared)
            shared.GetM(i) = true;
        DynamicArray<int> loop = orbak_testing::IndexList(c.loop);
        DynamicArray<int> removed;
        RemoveLoopSpikes(removed, pnts, loop, 1e-6, &shared);
        EXPECT_EQ(orbak_testing::IndexVals(loop), c.kept);
    }
}

TEST(PolysLoopEdit, FlipPolsTwiceRestoresTheLoop)
{
    Polys mesh(nullptr);
    AddPnts(mesh, {V(0, 0, 0), V(1, 0, 0), V(1, 1, 0), V(0, 1, 0)});
    AddPol(mesh, {0, 1, 2, 3});
    AddCornerMap(mesh, "A");
    mesh.poltop.AllocPntPolI();
    mesh.FlipPols(orbak_testing::IndexList({0}));
    EXPECT_EQ(orbak_testing::IndexVals(mesh.m_pols.Get(0).m_polpnt), (std::vector<int>{0, 3, 2, 1}));
    ASSERT_TRUE(mesh.poltop.IsTopoPntPolI());
    ASSERT_EQ(mesh.poltop.PntPolI(3).Count(), 1);
    EXPECT_EQ(mesh.poltop.PntPolI(3).Get(0).m_pntI, 1);
    EXPECT_EQ(orbak_testing::IndexVals(mesh.m_uvmaps.Get(0).m_pols.Get(0)), (std::vector<int>{0, 3, 2, 1}));
    mesh.FlipPols(orbak_testing::IndexList({0, 0}));
    EXPECT_EQ(orbak_testing::IndexVals(mesh.m_pols.Get(0).m_polpnt), (std::vector<int>{0, 3, 2, 1}));
}

// Four quads around point 4 of a 3 x 3 grid of points, and a square with a
// joined hole beside them, sharing points 2 and 5: the hole's bridge visits
// two points twice.
void FanAndHole(Polys& mesh)
{
    for (int y = 0; y < 3; y++)
        for (int x = 0; x < 3; x++)
            AddPnts(mesh, {V(x, y, 0)});
    AddPnts(mesh, {V(6, 0, 0), V(6, 2, 0), V(2.5, 0.5, 0), V(5.5, 0.5, 0), V(5.5, 1.5, 0), V(2.5, 1.5, 0)});
    AddPol(mesh, {0, 1, 4, 3});
    AddPol(mesh, {1, 2, 5, 4});
    AddPol(mesh, {3, 4, 7, 6});
    AddPol(mesh, {4, 5, 8, 7});
    Container<DynamicArray<int>> loops;
    loops.AddNew(2).AddArrayToArray(orbak_testing::IndexList({2, 9, 10, 5}).m_array, 4, 4);
    loops.AddNew(2).AddArrayToArray(orbak_testing::IndexList({11, 12, 13, 14}).m_array, 4, 4);
    Pol joined(mesh.m_pnts);
    ASSERT_TRUE(joined.AllocPol(loops, 1e-10));
    mesh.AddPolCopy(joined, 1);
    mesh.poltop.AllocPntPolI();
}

TEST(PolysLoopEdit, FlipPolsListsLikeLeavingAndRejoining)
{
    // The lists' order is read by later steps (the offset of a point follows
    // its first polygon), so a flip leaves exactly what reversing the loops,
    // then taking each polygon out and entering it again, leaves.
    const std::vector<int> flips = {1, 4, 2, 1, 0};
    Polys mesh(nullptr);
    FanAndHole(mesh);
    Polys oracle(nullptr);
    FanAndHole(oracle);
    ASSERT_EQ(mesh.m_pols.Get(4).Count(), 10);
    DynamicArray<int> polIs;
    for (int p : flips) {
        polIs.AddItemToArray(p, 8);
        Pol::ReverseKeepFirst(oracle.m_pols.GetM(p).m_polpnt);
    }
    for (int p : flips) {
        oracle.poltop.RemovePol(p);
        oracle.poltop.AddPolPntPolI(p);
    }
    mesh.FlipPols(polIs);
    ASSERT_TRUE(mesh.poltop.IsTopoPntPolI());
    for (int p = 0; p < mesh.m_pols.Count(); p++)
        EXPECT_EQ(orbak_testing::IndexVals(mesh.m_pols.Get(p).m_polpnt),
                  orbak_testing::IndexVals(oracle.m_pols.Get(p).m_polpnt));
    for (int i = 0; i < mesh.m_pnts.Count(); i++) {
        SCOPED_TRACE(i);
        const DynamicArray<PPI>& got = mesh.poltop.PntPolI(i);
        const DynamicArray<PPI>& want = oracle.poltop.PntPolI(i);
        ASSERT_EQ(got.Count(), want.Count());
        for (int k = 0; k < got.Count(); k++) {
            EXPECT_EQ(got.Get(k).m_polI, want.Get(k).m_polI);
            EXPECT_EQ(got.Get(k).m_pntI, want.Get(k).m_pntI);
        }
    }
}

TEST(PolysTriple, ConvexQuadBecomesTwoFacingTrianglesWithItsUVCorners)
{
    Polys mesh(nullptr);
    AddPnts(mesh, {V(0, 0, 0), V(1, 0, 0), V(1, 1, 0), V(0, 1, 0)});
    AddPol(mesh, {0, 1, 2, 3});
    AddPol(mesh, {0, 1, 2});
    mesh.m_pols.GetM(0).SetAttrs(7, 8, 9, 10);
    AddCornerMap(mesh, "A");
    EXPECT_ASRT(mesh.TriplePolygonUV(0), "TriplePolygonUV",
                "poltop.IsTopoPntPolI() && \"triplePolygon not initialized pntpolI\"");
    mesh.poltop.AllocPntPolI();
    mesh.TriplePolygonUV(1);
    EXPECT_EQ(mesh.m_pols.Count(), 2);
    mesh.TriplePolygonUV(0);
    ASSERT_EQ(mesh.m_pols.Count(), 4);
    EXPECT_EQ(mesh.PolP(0), nullptr);
    for (int p = 2; p < 4; p++) {
        const Pol& tri = mesh.m_pols.Get(p);
        ASSERT_EQ(tri.Count(), 3);
        EXPECT_EQ(tri.Attr1, 7);
        EXPECT_EQ(tri.Attr4, 10);
        Vec3<double> n;
        ASSERT_TRUE(mesh.m_pnts.CalcIndexedPolygonNormal(tri.m_polpnt, n));
        EXPECT_GT(n.z, 0.99);
        const DynamicArray<int>& e = mesh.m_uvmaps.Get(0).m_pols.Get(p);
        for (int c = 0; c < 3; c++)
            EXPECT_EQ(e.Get(c), tri.PntI(c));
    }
    EXPECT_DOUBLE_EQ(mesh.PolArea(2) + mesh.PolArea(3), 1.0);
}

TEST(PolysTriple, OrientPolToDirTurnsAwayFacingLoops)
{
    Polys mesh(nullptr);
    AddPnts(mesh, {V(0, 0, 0), V(1, 0, 0), V(1, 1, 0), V(0, 1, 0)});
    AddPol(mesh, {0, 1, 2, 3});
    AddCornerMap(mesh, "A");
    mesh.m_pols.GetM(0).Alloc2d();
    mesh.OrientPolToDir(0, V(0, 0, 1));
    EXPECT_TRUE(mesh.m_pols.Get(0).m_pol2D.IsObj());
    mesh.OrientPolToDir(0, V(0, 0, -1));
    EXPECT_EQ(orbak_testing::IndexVals(mesh.m_pols.Get(0).m_polpnt), (std::vector<int>{0, 3, 2, 1}));
    EXPECT_EQ(orbak_testing::IndexVals(mesh.m_uvmaps.Get(0).m_pols.Get(0)), (std::vector<int>{0, 3, 2, 1}));
    EXPECT_FALSE(mesh.m_pols.Get(0).m_pol2D.IsObj());
}

TEST(PolysQuery, AreaOfTriangleAndSquare)
{
    Polys mesh(nullptr);
    AddPnts(mesh, {V(0, 0, 0), V(2, 0, 0), V(0, 1, 0), V(1, 1, 0)});
    AddPol(mesh, {0, 1, 2});
    AddPnts(mesh, {V(5, 0, 0), V(6, 0, 0), V(6, 1, 0), V(5, 1, 0)});
    AddPol(mesh, {4, 5, 6, 7});
    EXPECT_DOUBLE_EQ(mesh.PolArea(0), 1.0);
    EXPECT_DOUBLE_EQ(mesh.PolArea(1), 1.0);
    EXPECT_EQ(mesh.m_pnts.Count(), 8);
}

TEST(PolysQuery, PicksNameEdgeEnds)
{
    Polys mesh(nullptr);
    AddPnts(mesh, {V(0, 0, 0), V(1, 0, 0), V(1, 1, 0), V(0, 1, 0)});
    AddPol(mesh, {0, 1, 2, 3});
    Surf* surf = PolylineSurf(mesh.m_pnts, {2, 3});
    mesh.m_surfs.m_array = MoveItemToCont(mesh.m_surfs.m_array, mesh.m_surfs.m_count, mesh.m_surfs.m_count_mem,
                                          static_cast<Surf*>(surf), 1);
    EXPECT_EQ(mesh.PickPnt(PolPick<double>(0, 0, 3, 0, 0.5)), 3);
    GSurPick<double> cp(0, 0, 0, 0, GeomPick<double>::NoT);
    cp.m_cpU = 0;
    cp.m_cpV = 0;
    EXPECT_EQ(mesh.PickPnt(cp), 2);
    EXPECT_ASRT(mesh.PickPnt(ESurPick<double>(0, 0, 0, 0, 0.5)), "PickPnt", "pick.IsSurfCP()");

    ESurPick<double> pick(0, 0, 0, 0, 0.5);
    mesh.AlignToEndSegPntI(pick);
    EXPECT_EQ(pick.EdgPntI(), 1);
    mesh.FlipEndSegPntI(pick);
    EXPECT_EQ(pick.EdgPntI(), 0);
    mesh.FlipEndSegPntI(pick);
    EXPECT_EQ(pick.EdgPntI(), 1);
    ESurPick<double> early(0, 0, 0, 1, 0.25);
    mesh.AlignToEndSegPntI(early);
    EXPECT_EQ(early.EdgPntI(), 0);
    ESurPick<double> none(0, 0, 0, 1, GeomPick<double>::NoT);
    mesh.AlignToEndSegPntI(none);
    EXPECT_EQ(none.EdgPntI(), 0);
}

TEST(PolysQuery, PlanarCopiesTakeWhatLiesInThePlane)
{
    Polys mesh(nullptr);
    AddPnts(mesh, {V(0, 0, 0.0005), V(1, 0, 0.0005), V(0, 1, 0.0005), V(0, 0, 0.002), V(1, 0, 0.002),
                   V(0, 1, 0.002), V(0, 0, -1), V(1, 0, -1), V(1, 0, 1), V(0, 0, 1)});
    AddPol(mesh, {0, 1, 2});
    AddPol(mesh, {3, 4, 5});
    AddPol(mesh, {6, 7, 8, 9});
    mesh.m_surfs.m_array = MoveItemToCont(mesh.m_surfs.m_array, mesh.m_surfs.m_count, mesh.m_surfs.m_count_mem,
                                          static_cast<Surf*>(PolylineSurf(mesh.m_pnts, {0, 1, 2})), 2);
    mesh.m_surfs.m_array = MoveItemToCont(mesh.m_surfs.m_array, mesh.m_surfs.m_count, mesh.m_surfs.m_count_mem,
                                          static_cast<Surf*>(PolylineSurf(mesh.m_pnts, {3, 4})), 2);
    CSys<double> plane;
    plane.SetIdentity();
    Polys dst(nullptr);
    mesh.AddPolysInPlane(dst, plane, 0.001);
    EXPECT_EQ(dst.m_pnts.Count(), 10);
    ASSERT_EQ(dst.m_pols.Count(), 1);
    EXPECT_EQ(orbak_testing::IndexVals(dst.m_pols.Get(0).m_polpnt), (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(dst.m_surfs.Count(), 1);
    EXPECT_EQ(&dst.m_surfs.Get(0).Pnts(), &dst.m_pnts);
}

TEST(PolysQuery, BoxesAndFacingSelection)
{
    Polys mesh(nullptr);
    BBox<double> box;
    mesh.CalcBox(box);
    EXPECT_TRUE(box.IsActive());
    EXPECT_EQ(box.m_min.x, std::numeric_limits<double>::max());
    AddPnts(mesh, {V(0, 0, 0), V(1, 0, 0), V(0, 1, 0), V(0, 0, 1), V(1, 0, 1)});
    AddPol(mesh, {0, 1, 2});  // up
    AddPol(mesh, {0, 3, 4, 1});  // vertical
    AddPol(mesh, {0, 2, 3});  // along -x
    mesh.m_shpinsts.m_array =
        MoveItemToCont(mesh.m_shpinsts.m_array, mesh.m_shpinsts.m_count, mesh.m_shpinsts.m_count_mem,
                       new ShpInst(CSys<double>(V(1, 0, 0), V(0, 1, 0), V(0, 0, 1), V(3, 3, 3)), V(1, 1, 1), nullptr,
                                   nullptr, 5, nullptr, nullptr),
                       1);
    mesh.CalcBox(box);
    EXPECT_EQ(box.m_max, V(4, 4, 4));
    CSys<double> cs(V(1, 0, 0), V(0, 1, 0), V(0, 0, 1), V(0, 0, -1));
    mesh.CalcBoxInCs(box, cs);
    EXPECT_EQ(box.m_min, V(0, 0, 1));
    EXPECT_EQ(box.m_max, V(4, 4, 5));
    // The frame's box takes surface points and no instance.
    AddPnts(mesh, {V(-2, 0, 0), V(0, -3, 0)});
    mesh.m_surfs.m_array = MoveItemToCont(mesh.m_surfs.m_array, mesh.m_surfs.m_count, mesh.m_surfs.m_count_mem,
                                          static_cast<Surf*>(PolylineSurf(mesh.m_pnts, {5, 6})), 1);
    mesh.CalcBoxInFrame(box, cs);
    EXPECT_EQ(box.m_min, V(-2, -3, 1));
    EXPECT_EQ(box.m_max, V(1, 1, 2));
    DynamicArray<int> up;
    mesh.SelectPolsFacing(up, V(0, 0, 1), std::numbers::pi / 2 + 0.1, -0.5);
    EXPECT_EQ(orbak_testing::IndexVals(up), (std::vector<int>{0, 1, 2}));
    DynamicArray<int> strict;
    mesh.SelectPolsFacing(strict, V(0, 0, 1), std::numbers::pi / 2, 0);
    EXPECT_EQ(orbak_testing::IndexVals(strict), (std::vector<int>{}));
}

// Squares around the origin of half size 4, 2 and 1 on points 0..11.
void NestedSquares(Polys& mesh)
{
    for (double h : {4.0, 2.0, 1.0})
        AddPnts(mesh, {V(-h, -h, 0), V(h, -h, 0), V(h, h, 0), V(-h, h, 0)});
}

Container<DynamicArray<int>> Rings(std::initializer_list<std::initializer_list<int>> rings)
{
    Container<DynamicArray<int>> out;
    for (auto r : rings) {
        DynamicArray<int>& list = out.AddNew(4);
        for (int i : r)
            list.AddItemToArray(i, 4);
    }
    return out;
}

TEST(PolysHoles, OnlyTheOutermostRingInsideBecomesAHole)
{
    Polys mesh(nullptr);
    NestedSquares(mesh);
    AddPol(mesh, {0, 1, 2, 3});
    CSys<double> cs;
    cs.SetIdentity();
    mesh.AddPolygon2D(orbak_testing::IndexList({0}), Rings({{8, 9, 10, 11}, {4, 5, 6, 7}}), false, cs, 1e-10);
    const Pol& pol = mesh.m_pols.Get(0);
    ASSERT_EQ(pol.Count(), 10);
    for (int c = 0; c < pol.Count(); c++)
        EXPECT_LT(pol.PntI(c), 8);
}

TEST(PolysHoles, RemoveTakesPolygonsInsideAnOddNumberOfRings)
{
    Polys mesh(nullptr);
    NestedSquares(mesh);
    AddPol(mesh, {8, 9, 10, 11});
    AddPol(mesh, {8, 9, 10, 11});
    CSys<double> cs;
    cs.SetIdentity();
    mesh.AddPolygon2D(orbak_testing::IndexList({0}), Rings({{0, 1, 2, 3}}), true, cs, 1e-10);
    EXPECT_EQ(mesh.PolP(0), nullptr);
    mesh.AddPolygon2D(orbak_testing::IndexList({1}), Rings({{4, 5, 6, 7}, {0, 1, 2, 3}}), true, cs, 1e-10);
    ASSERT_NE(mesh.PolP(1), nullptr);
    EXPECT_EQ(mesh.m_pols.Get(1).Count(), 4);
    // A ring starting on a corner of the polygon is not inside it.
    Polys touch(nullptr);
    NestedSquares(touch);
    AddPnts(touch, {V(-4, 0, 0), V(0, -4, 0)});
    AddPol(touch, {0, 1, 2, 3});
    touch.AddPolygon2D(orbak_testing::IndexList({0}), Rings({{0, 12, 13}}), false, cs, 1e-10);
    EXPECT_EQ(touch.m_pols.Get(0).Count(), 4);
}

// A hole ring that carries cut edges ending inside the face (each run out
// and back from a point of the ring into the material) turns against the
// polygon whatever way it came and however many it carries: the joined loop
// encloses the outline's area less the hole's (64 - 4), which the slits and
// bridges do not change.
TEST(PolysHoles, HoleCarryingSlitsIntoTheFaceTurnsAgainstThePolygon)
{
    // Ring corners (-1, -1) .. (-1, 1) as in NestedSquares; a slit leaves the
    // middle of a side outwards, to half way to the outline.
    const Vec3<double> mids[4] = {V(0, -1, 0), V(1, 0, 0), V(0, 1, 0), V(-1, 0, 0)};
    const Vec3<double> tips[4] = {V(0, -2.5, 0), V(2.5, 0, 0), V(0, 2.5, 0), V(-2.5, 0, 0)};
    for (int sides = 0; sides < 16; sides++) {
        for (const bool reversed : {false, true}) {
            SCOPED_TRACE("slits on sides (bits) " + std::to_string(sides) + (reversed ? " reversed" : ""));
            Polys mesh(nullptr);
            NestedSquares(mesh);
            std::vector<int> ring;
            for (int k = 0; k < 4; k++) {
                ring.push_back(8 + k);
                if ((sides & (1 << k)) == 0)
                    continue;
                const int m = mesh.m_pnts.Count();
                AddPnts(mesh, {mids[k], tips[k]});
                ring.insert(ring.end(), {m, m + 1, m});
            }
            if (reversed)
                std::reverse(ring.begin(), ring.end());
            AddPol(mesh, {0, 1, 2, 3});
            Container<DynamicArray<int>> rings;
            DynamicArray<int>& list = rings.AddNew(4);
            for (int i : ring)
                list.AddItemToArray(i, 4);
            CSys<double> cs;
            cs.SetIdentity();
            mesh.AddPolygon2D(orbak_testing::IndexList({0}), rings, false, cs, 1e-10);
            const Pol& pol = mesh.m_pols.Get(0);
            ASSERT_GT(pol.Count(), 8);
            double area2 = 0;
            for (int c = 0; c < pol.Count(); c++) {
                const Vec3<double>& a = pol.PntPos(c);
                const Vec3<double>& b = pol.PntPos((c + 1) % pol.Count());
                area2 += a.x * b.y - a.y * b.x;
            }
            EXPECT_NEAR(area2 / 2, 60, 1e-12);
        }
    }
}

}  // namespace

}  // namespace Polys_test
