// Extrusion of listed polygons along per-point offsets.
#include <algorithm>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/UVOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "testing/AsrtDeath.h"
#include "testing/CursTesting.h"
#include "testing/IndexListTesting.h"
#include "testing/PolysTesting.h"

namespace PolysExtrude_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

std::vector<int> Loop(const Polys& mesh, int polI)
{
    std::vector<int> out;
    for (int c = 0; c < mesh.PolP(polI)->Count(); c++)
        out.push_back(mesh.PolP(polI)->PntI(c));
    return out;
}

DynamicArray<V> Offsets(int count, const V& v)
{
    DynamicArray<V> out;
    for (int i = 0; i < count; i++)
        out.AddItemToArray(v, count);
    return out;
}

// The unit square over points 0 to 3, facing +z; n squares in a row share
// their edges.
void Squares(Polys& mesh, int n)
{
    for (int i = 0; i <= n; i++)
        AddPnts(mesh, {V(i, 0, 0), V(i, 1, 0)});
    for (int i = 0; i < n; i++)
        AddPol(mesh, {2 * i, 2 * i + 2, 2 * i + 3, 2 * i + 1});
    mesh.poltop.AllocPntPolI();
}

// poltop lists exactly what a fresh build lists.
void ExpectTopoComplete(const Polys& mesh)
{
    ASSERT_TRUE(mesh.poltop.IsTopoPntPolI());
    PolTopo<double, Pol> fresh(mesh.m_pols, mesh.m_pnts);
    fresh.AllocPntPolI();
    for (int p = 0; p < mesh.m_pnts.Count(); p++) {
        std::vector<std::pair<int, int>> a, b;
        for (int k = 0; k < mesh.poltop.PntPolI(p).Count(); k++)
            a.emplace_back(mesh.poltop.PntPolI(p).Get(k).m_polI, mesh.poltop.PntPolI(p).Get(k).m_pntI);
        for (int k = 0; k < fresh.PntPolI(p).Count(); k++)
            b.emplace_back(fresh.PntPolI(p).Get(k).m_polI, fresh.PntPolI(p).Get(k).m_pntI);
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        EXPECT_EQ(a, b) << "point " << p;
    }
}

TEST(PolysExtrude, SquareBecomesAnOutwardBoxEitherWay)
{
    struct Case {
        double distance;
        std::vector<int> base, copy;
    } cases[] = {
        {2, {0, 1, 3, 2}, {4, 6, 7, 5}},
        {-2, {0, 2, 3, 1}, {4, 5, 7, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        Polys mesh(nullptr);
        Squares(mesh, 1);
        DynamicArray<V> offsets = Offsets(4, V(0, 0, 1));
        DynamicArray<int> tops, sides;
        mesh.AddGridPols(&tops, &sides, nullptr, &offsets, false, c.distance, nullptr, false);
        ASSERT_EQ(mesh.m_pnts.Count(), 8);
        for (int i = 0; i < 4; i++)
            ExpectVecNear(mesh.m_pnts.PntsArray().Get(4 + i).m_pos,
                          mesh.m_pnts.PntsArray().Get(i).m_pos + V(0, 0, c.distance), 0);
        EXPECT_EQ(std::vector<int>(tops.m_array, tops.m_array + tops.Count()), std::vector<int>({1}));
        EXPECT_EQ(std::vector<int>(sides.m_array, sides.m_array + sides.Count()), std::vector<int>({2, 3, 4, 5}));
        EXPECT_EQ(Loop(mesh, 0), c.base);
        EXPECT_EQ(Loop(mesh, 1), c.copy);
        EXPECT_NEAR(SignedVolume(mesh), 2, 1e-12);
        ExpectTopoComplete(mesh);
    }
}

TEST(PolysExtrude, SharedEdgesGetNoSides)
{
    Polys mesh(nullptr);
    Squares(mesh, 2);
    mesh.PolMP(1)->Attr3 = 9;
    DynamicArray<int> sides;
    mesh.AddGridPols(nullptr, &sides, nullptr, nullptr, false, 1, nullptr, false);
    EXPECT_EQ(sides.Count(), 6);
    EXPECT_EQ(mesh.m_pols.Count(), 4 + 6);
    EXPECT_NEAR(SignedVolume(mesh), 2, 1e-12);
    // The sides of the second square carry its attributes.
    EXPECT_EQ(mesh.PolP(sides.Get(3))->Attr3, 9);
    ExpectTopoComplete(mesh);
}

TEST(PolysExtrude, RemoveBaseLeavesEmptySlotsAndFlipsTheSides)
{
    Polys mesh(nullptr);
    Squares(mesh, 1);
    UVMaps::AddUVMap(mesh.m_uvmaps, "UV", 1);
    DynamicArray<V> offsets = Offsets(4, V(0, 0, 1));
    DynamicArray<int> sides;
    mesh.AddGridPols(nullptr, &sides, nullptr, &offsets, true, 2, nullptr, false);
    EXPECT_EQ(mesh.PolP(0), nullptr);
    EXPECT_EQ(mesh.m_uvmaps.Get(0).m_pols.GetP(0), nullptr);
    // The copy keeps its facing.
    EXPECT_EQ(Loop(mesh, 1), std::vector<int>({4, 6, 7, 5}));
    // The side of edge 0 was (2, 0, 4, 6), facing -y.
    EXPECT_EQ(Loop(mesh, 2), std::vector<int>({2, 6, 4, 0}));
    ExpectTopoComplete(mesh);
    mesh.CompactPols();
    EXPECT_EQ(mesh.m_pols.Count(), 5);
    EXPECT_EQ(mesh.m_uvmaps.Get(0).m_pols.Count(), 5);
}

// The walls close the solid whatever corner the base's loop starts at: an
// L of area 3, its reflex corner (1, 1) at position 3, started at each, with
// offsets given and with the default ones, which follow the side the loop
// faces (up) and not its first corners.
TEST(PolysExtrude, LoopStartingAtAReflexCornerStillCloses)
{
    const int loop[6] = {0, 1, 2, 3, 4, 5};
    for (const bool given : {true, false}) {
        for (int start = 0; start < 6; start++) {
            SCOPED_TRACE(start);
            SCOPED_TRACE(given ? "given offsets" : "default offsets");
            Polys mesh(nullptr);
            AddPnts(mesh, {V(0, 0, 0), V(2, 0, 0), V(2, 1, 0), V(1, 1, 0), V(1, 2, 0), V(0, 2, 0)});
            std::vector<int> rotated;
            for (int k = 0; k < 6; k++)
                rotated.push_back(loop[(start + k) % 6]);
            EXPECT_TRUE(mesh.AddPolFromIndexes(IndexList(rotated), 4));
            mesh.poltop.AllocPntPolI();
            DynamicArray<V> offsets = Offsets(6, V(0, 0, 1));
            if (!given) {
                DynamicArray<V> defaults;
                mesh.PntOffsetVecs(defaults);
                for (int i = 0; i < 6; i++)
                    ExpectVecNear(defaults.Get(i), V(0, 0, 1), 1e-12);
            }
            mesh.AddGridPols(nullptr, nullptr, nullptr, given ? &offsets : nullptr, false, 1, nullptr, false);
            EXPECT_NEAR(SignedVolume(mesh), 3, 1e-12);
        }
    }
}

TEST(PolysExtrude, TwoPointPolygonGetsACopyButNoSides)
{
    Polys mesh(nullptr);
    AddPnts(mesh, {V(0, 0, 0), V(1, 0, 0)});
    AddPol(mesh, {0, 1});
    mesh.poltop.AllocPntPolI();
    DynamicArray<V> offsets = Offsets(2, V(0, 1, 0));
    DynamicArray<int> tops, sides;
    mesh.AddGridPols(&tops, &sides, nullptr, &offsets, false, 1, nullptr, false);
    EXPECT_EQ(mesh.m_pols.Count(), 2);
    EXPECT_EQ(sides.Count(), 0);
    EXPECT_EQ(Loop(mesh, 1), std::vector<int>({2, 3}));
}

TEST(PolysExtrude, ActiveUVLaysCoordinatesOnTheSides)
{
    for (bool alongV : {false, true}) {
        SCOPED_TRACE(alongV);
        Polys mesh(nullptr);
        AddPnts(mesh, {V(0, 0, 0), V(2, 0, 0), V(0, 1, 0)});
        AddPol(mesh, {0, 1, 2});
        mesh.poltop.AllocPntPolI();
        UVMaps::AddUVMap(mesh.m_uvmaps, "UV", 1);
        DynamicArray<V> offsets = Offsets(3, V(0, 0, 1));
        UVParams uv;
        uv.active = 1;
        uv.stretch_mode = 0;
        DynamicArray<int> sides;
        mesh.AddGridPols(nullptr, &sides, nullptr, &offsets, false, 1, &uv, alongV);
        EXPECT_EQ(uv.stretch_mode, 1);
        ASSERT_EQ(sides.Count(), 3);
        const MeshUVMap& map = mesh.m_uvmaps.Get(0);
        for (int k = 0; k < 3; k++) {
            const DynamicArray<int>& entry = map.m_pols.Get(sides.Get(k));
            ASSERT_EQ(entry.Count(), 4);
            for (int c = 0; c < 4; c++)
                EXPECT_GE(entry.Get(c), 0);
        }
        // Stretch mode 1 without real-world sizes lays the grid's own indices:
        // one side band of 4 nodes by 2, the long way along the loop.
        double maxU = 0, maxV = 0;
        for (int i = 0; i < map.m_uv.Count(); i++) {
            maxU = std::max(maxU, map.m_uv.Get(i).x);
            maxV = std::max(maxV, map.m_uv.Get(i).y);
        }
        EXPECT_EQ(alongV ? maxV : maxU, 3);
        EXPECT_EQ(alongV ? maxU : maxV, 1);
    }
}

TEST(PolysExtrude, OffsetVectorsFollowTheFacesAtEachPoint)
{
    Polys mesh(nullptr);
    Squares(mesh, 1);
    AddPnts(mesh, {V(5, 5, 5)});
    mesh.poltop.FreePntPolI();
    mesh.poltop.AllocPntPolI();
    DynamicArray<V> offsets;
    mesh.PntOffsetVecs(offsets);
    ASSERT_EQ(offsets.Count(), 5);
    for (int i = 0; i < 4; i++)
        ExpectVecNear(offsets.Get(i), V(0, 0, 1), 1e-12);
    ExpectVecNear(offsets.Get(4), V(), 0);
    // A point without polygons stays where it is.
    DynamicArray<int> tops;
    mesh.AddPolsFromLoops(tops, nullptr, offsets, 3);
    ExpectVecNear(mesh.m_pnts.PntsArray().Get(9).m_pos, V(5, 5, 5), 0);
    ExpectVecNear(mesh.m_pnts.PntsArray().Get(5).m_pos, V(0, 0, 3), 0);
}

TEST(PolysExtrude, ProgrammingErrorsStop)
{
    Polys mesh(nullptr);
    Squares(mesh, 1);
    DynamicArray<int> none;
    DynamicArray<V> offsets = Offsets(4, V(0, 0, 1));
    EXPECT_ASRT(mesh.AddGridPols(nullptr, nullptr, &none, &offsets, false, 1, nullptr, false), "AllocContNull",
                "new_count>0 && m_count==0 && m_count_mem==0");
    DynamicArray<V> shorter = Offsets(3, V(0, 0, 1));
    DynamicArray<int> tops;
    EXPECT_ASRT(mesh.AddPolsFromLoops(tops, nullptr, shorter, 1), "AddPolsFromLoops", "offsets.Count()>=m");
    mesh.poltop.FreePntPolI();
    DynamicArray<V> out;
    EXPECT_ASRT(mesh.PntOffsetVecs(out), "PntOffsetVecs", "IsTopoPntPolI()");
}

}  // namespace

}  // namespace PolysExtrude_test
