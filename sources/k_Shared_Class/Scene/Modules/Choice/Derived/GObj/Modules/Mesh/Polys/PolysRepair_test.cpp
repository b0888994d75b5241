#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/FSurf.h"
#include "testing/AsrtDeath.h"
#include "testing/IndexListTesting.h"
#include "testing/PolysTesting.h"
#include "testing/SurfMeshTesting.h"

namespace PolysRepair_test {

namespace {

using orbak_testing::AddPnts;
using orbak_testing::AddPol;
using orbak_testing::IndexVals;
using orbak_testing::SurfMesh;
using V3 = Vec3<double>;

std::vector<std::vector<int>> Loops(const Polys& mesh)
{
    std::vector<std::vector<int>> out;
    for (int p = 0; p < mesh.m_pols.Count(); p++)
        out.push_back(IndexVals(mesh.m_pols.Get(p).m_polpnt));
    return out;
}

// The polygons poltop lists at a point, ascending.
std::vector<int> PolsAt(const Polys& mesh, int pntI)
{
    std::vector<int> out;
    const DynamicArray<PPI>& at = mesh.poltop.PntPolI(pntI);
    for (int i = 0; i < at.Count(); i++)
        out.push_back(at.Get(i).m_polI);
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<int> SurfsAt(const Polys& mesh, int pntI)
{
    std::vector<int> out;
    const DynamicArray<SIEP>& at = mesh.surftop.PntSurfI(pntI);
    for (int i = 0; i < at.Count(); i++)
        out.push_back(at.Get(i).m_surfI);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

TEST(PolysRepair, CleanMeshAnswersZeroAndKeepsItsOrder)
{
    SurfMesh s;
    s.AddSquares(false);
    AddPol(s.mesh, {0, 1, 2, 3});
    AddPol(s.mesh, {1, 4, 5, 2});
    const Surf* first = s.mesh.m_surfs.GetP(0);
    const Surf* second = s.mesh.m_surfs.GetP(1);

    EXPECT_EQ(s.mesh.RepairMesh(1e-10), 0);
    EXPECT_EQ(Loops(s.mesh), (std::vector<std::vector<int>>{{0, 1, 2, 3}, {1, 4, 5, 2}}));
    ASSERT_EQ(s.mesh.m_surfs.Count(), 2);
    EXPECT_EQ(s.mesh.m_surfs.GetP(0), first);
    EXPECT_EQ(s.mesh.m_surfs.GetP(1), second);
    // Both caches are built for the callers that go on with them.
    ASSERT_TRUE(s.mesh.poltop.IsTopoPntPolI());
    ASSERT_TRUE(s.mesh.surftop.IsPntSurfI());
    EXPECT_EQ(PolsAt(s.mesh, 2), (std::vector<int>{0, 1}));
    EXPECT_EQ(SurfsAt(s.mesh, 1), (std::vector<int>{0, 1}));
}

// Two triangles meeting along the side from (1, 0) to (0, 1), the second's
// ends of it separate points moved by gap.
TEST(PolysRepair, EdgeEndsCloserThanTheToleranceShareTheEarlierIndexes)
{
    const struct {
        double gap;
        int answer;
        std::vector<int> second;
    } cases[] = {
        {1e-12, 1, {2, 1, 5}},
        {1e-9, 0, {4, 3, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gap);
        Polys mesh(nullptr);
        AddPnts(mesh, {V3(0, 0, 0), V3(1, 0, 0), V3(0, 1, 0), V3(1 + c.gap, c.gap, 0), V3(-c.gap, 1, c.gap),
                       V3(1, 1, 0)});
        AddPol(mesh, {0, 1, 2});
        AddPol(mesh, {4, 3, 5});
        EXPECT_EQ(mesh.RepairMesh(1e-10), c.answer);
        EXPECT_EQ(Loops(mesh), (std::vector<std::vector<int>>{{0, 1, 2}, c.second}));
        ASSERT_TRUE(mesh.poltop.IsTopoPntPolI());
        EXPECT_EQ(PolsAt(mesh, 1), (c.answer == 1 ? std::vector<int>{0, 1} : std::vector<int>{0}));
        EXPECT_EQ(PolsAt(mesh, 2), (c.answer == 1 ? std::vector<int>{0, 1} : std::vector<int>{0}));
    }
}

// Slots: a triangle, a loop of three collinear points, a loop of two points,
// a second triangle; the UV map gives each slot an entry of its own.
TEST(PolysRepair, DegenerateLoopsGoAndTheLaterSlotsMoveDownWithTheirUV)
{
    Polys mesh(nullptr);
    AddPnts(mesh, {V3(0, 0, 0), V3(1, 0, 0), V3(1, 1, 0), V3(0, 1, 0), V3(5, 0, 0), V3(6, 0, 0), V3(7, 0, 0)});
    AddPol(mesh, {0, 1, 2});
    AddPol(mesh, {4, 5, 6});
    AddPol(mesh, {0, 3});
    AddPol(mesh, {0, 2, 3});
    MeshUVMap& map = mesh.m_uvmaps.GetM(UVMaps::AddUVMap(mesh.m_uvmaps, "1", 0));
    for (int p = 0; p < 4; p++) {
        map.AllocPolys(mesh.m_pols.Get(p).Count(), 4);
        for (int c = 0; c < mesh.m_pols.Get(p).Count(); c++)
            map.m_pols.GetM(p).GetM(c) = 10 * p + c;
    }

    EXPECT_EQ(mesh.RepairMesh(1e-10), 2);
    EXPECT_EQ(Loops(mesh), (std::vector<std::vector<int>>{{0, 1, 2}, {0, 2, 3}}));
    ASSERT_EQ(map.m_pols.Count(), 2);
    EXPECT_EQ(IndexVals(map.m_pols.Get(0)), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(IndexVals(map.m_pols.Get(1)), (std::vector<int>{30, 31, 32}));
    // poltop follows the compaction: the second triangle is polygon 1 now,
    // and no list names a slot beyond the mesh.
    ASSERT_TRUE(mesh.poltop.IsTopoPntPolI());
    EXPECT_EQ(PolsAt(mesh, 3), (std::vector<int>{1}));
    EXPECT_EQ(PolsAt(mesh, 0), (std::vector<int>{0, 1}));
    EXPECT_EQ(PolsAt(mesh, 5), (std::vector<int>{}));
}

TEST(PolysRepair, OfTwoPolygonsOverTheSamePointsTheHigherSlotGoesUnlessTheyFaceApart)
{
    const struct {
        const char* what;
        std::vector<int> second;
        int answer;
        int left;
    } cases[] = {
        {"from another corner", {2, 3, 0, 1}, 1, 1},
        {"reversed", {0, 3, 2, 1}, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Polys mesh(nullptr);
        AddPnts(mesh, {V3(0, 0, 0), V3(1, 0, 0), V3(1, 1, 0), V3(0, 1, 0), V3(2, 0, 0)});
        AddPol(mesh, {0, 1, 2, 3});
        mesh.AddPolFromIndexes(orbak_testing::IndexList(c.second), 4);
        AddPol(mesh, {1, 4, 2});
        EXPECT_EQ(mesh.RepairMesh(1e-10), c.answer);
        ASSERT_EQ(mesh.m_pols.Count(), c.left + 1);
        EXPECT_EQ(IndexVals(mesh.m_pols.Get(0).m_polpnt), (std::vector<int>{0, 1, 2, 3}));
        EXPECT_EQ(IndexVals(mesh.m_pols.Get(c.left).m_polpnt), (std::vector<int>{1, 4, 2}));
    }
}

// Surfaces: one on the single point 3, the left square, the left square run
// the other way.
TEST(PolysRepair, DegenerateAndDuplicateSurfacesGoAndSurftopFollowsTheSlots)
{
    SurfMesh s;
    s.Add({s.Line(3, 3), s.Line(3, 3)});
    s.Add({s.Line(0, 1), s.Line(1, 2), s.Line(2, 3), s.Line(3, 0)});
    s.Add({s.Line(0, 3), s.Line(3, 2), s.Line(2, 1), s.Line(1, 0)});
    const Surf* square = s.mesh.m_surfs.GetP(1);

    EXPECT_EQ(s.mesh.RepairMesh(1e-10), 2);
    ASSERT_EQ(s.mesh.m_surfs.Count(), 1);
    EXPECT_EQ(s.mesh.m_surfs.GetP(0), square);
    ASSERT_TRUE(s.mesh.surftop.IsPntSurfI());
    for (int p : {0, 1, 2, 3})
        EXPECT_EQ(SurfsAt(s.mesh, p), (std::vector<int>{0})) << p;
}

TEST(PolysRepair, AnEmptySlotAtTheStartStops)
{
    Polys mesh(nullptr);
    AddPnts(mesh, {V3(0, 0, 0), V3(1, 0, 0), V3(0, 1, 0)});
    AddPol(mesh, {0, 1, 2});
    AddPol(mesh, {0, 2, 1});
    mesh.ClearPol(0);
    EXPECT_ASRT(mesh.RepairMesh(1e-10), "GetM", "index>=0 && index<Count() && m_array[index]!=nullptr");
}

// Random triangles and a few long quads over a coarse lattice, each corner
// jittered so that points at one node lie within the tolerance of some of
// the others but not all (chains of near points); some corners reuse an
// earlier point.
void BuildRandomMesh(Polys& mesh, unsigned seed, double tol)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> node(0, 7);
    std::uniform_int_distribution<int> step(0, 1);
    std::uniform_real_distribution<double> jitter(-0.8 * tol, 0.8 * tol);
    std::uniform_int_distribution<int> pick(0, 9);
    const auto corner = [&](int x, int y, int z) {
        if (mesh.m_pnts.Count() > 0 && pick(rng) == 0)
            return std::uniform_int_distribution<int>(0, mesh.m_pnts.Count() - 1)(rng);
        return mesh.m_pnts.AddPnt(V3(x + jitter(rng), y + jitter(rng), z + jitter(rng)));
    };
    for (int t = 0; t < 300; t++) {
        const int x = node(rng);
        const int y = node(rng);
        const int z = step(rng);
        int loop[4] = {corner(x, y, z), corner(x + 1, y + step(rng), z), corner(x, y + 1, z + step(rng)), 0};
        int n = 3;
        if (t % 25 == 0) {
            // Across the lattice: a box over many cells.
            loop[1] = corner(x + 6, y, z);
            loop[2] = corner(x + 6, y + 5, z);
            loop[3] = corner(x, y + 5, z);
            n = 4;
        }
        mesh.AddPolFromIndexArray(loop, n, 300);
    }
}

// The grid's answer and the plain walk's over all pairs, loops and flags,
// on two copies of one mesh; how many polygons the walk changed.
int ExpectTheWalksAnswer(Polys& fast, Polys& walk, double tol)
{
    const int n = walk.m_pols.Count();
    DynamicArray<std::uint8_t> fast_flags;
    DynamicArray<std::uint8_t> walk_flags;
    fast_flags.ReAllocArray(n);
    walk_flags.ReAllocArray(n);
    for (int p = 0; p < n; p++)
        fast_flags.GetM(p) = walk_flags.GetM(p) = 0;
    UnifyPntsBetweenPols(fast.m_pols, fast_flags, tol);
    for (int p = 0; p < n; p++)
        for (int q = p + 1; q < n; q++)
            if (walk.m_pols.GetM(q).SnapToPnts(walk.m_pols.Get(p).m_box, walk.m_pols.Get(p).m_polpnt, tol))
                walk_flags.GetM(q) = 1;
    EXPECT_EQ(Loops(fast), Loops(walk));
    int changed = 0;
    for (int p = 0; p < n; p++) {
        EXPECT_EQ(fast_flags.Get(p), walk_flags.Get(p)) << p;
        changed += walk_flags.Get(p);
    }
    return changed;
}

TEST(PolysRepair, PointsBetweenPolygonsUnifyAsTheWalkOverAllPairsDoes)
{
    // Large beside the lattice, so that many boxes meet only through the
    // tolerance's widening, often across a cell border of the pair search.
    const double tol = 0.15;
    for (unsigned seed = 1; seed <= 20; seed++) {
        SCOPED_TRACE(seed);
        Polys fast(nullptr);
        Polys walk(nullptr);
        BuildRandomMesh(fast, seed, tol);
        BuildRandomMesh(walk, seed, tol);
        // The meshes do exercise the step.
        EXPECT_GT(ExpectTheWalksAnswer(fast, walk, tol), walk.m_pols.Count() / 10);
    }
}

// Triangles and quads over a lattice whose corners mostly copy the exact
// position of an earlier point at their node under an index of their own;
// at some nodes a point lies off by less than the tolerance, so that exact
// copies and near points meet in one chain; a quad may hold one place twice
// under two indices; some corners reuse an earlier index.
void BuildCopiedMesh(Polys& mesh, unsigned seed, double tol)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> node(0, 5);
    std::uniform_int_distribution<int> pick(0, 9);
    std::vector<std::vector<int>> at(36);
    const auto corner = [&](int x, int y) {
        std::vector<int>& here = at[std::size_t(y * 6 + x)];
        const int r = pick(rng);
        if (!here.empty() && r < 2)
            return here[std::uniform_int_distribution<std::size_t>(0, here.size() - 1)(rng)];
        V3 v(x, y, 0);
        if (!here.empty() && r < 8)
            v = mesh.m_pnts.PntsArray().Get(here[std::uniform_int_distribution<std::size_t>(0, here.size() - 1)(rng)]).m_pos;
        else if (r == 9 && (x + y) % 3 == 0)
            v.x += 0.6 * tol;
        here.push_back(mesh.m_pnts.AddPnt(v));
        return here.back();
    };
    for (int t = 0; t < 200; t++) {
        const int x = node(rng) % 5;
        const int y = node(rng) % 5;
        int loop[4] = {corner(x, y), corner(x + 1, y), corner(x + 1, y + 1), corner(x, y + 1)};
        int n = 3 + t % 2;
        if (t % 7 == 0) {
            // The first place again, under another index where one is there.
            loop[3] = corner(x, y);
            n = 4;
        }
        mesh.AddPolFromIndexArray(loop, n, 200);
    }
}

TEST(PolysRepair, PointsBetweenPolygonsUnifyAsTheWalkDoesWhereExactCopiesAndNearPointsMix)
{
    const double tol = 0.01;
    for (unsigned seed = 1; seed <= 20; seed++) {
        SCOPED_TRACE(seed);
        Polys fast(nullptr);
        Polys walk(nullptr);
        BuildCopiedMesh(fast, seed, tol);
        BuildCopiedMesh(walk, seed, tol);
        EXPECT_GT(ExpectTheWalksAnswer(fast, walk, tol), walk.m_pols.Count() / 2);
    }
}

TEST(PolysRepair, PointsBetweenPolygonsWhoseBoxMissesTheirPointsMeetAsTheWalkSaysNot)
{
    // Two triangles over copies of the same places; the second's box lies
    // elsewhere, so the walk never pairs them.
    const auto build = [](Polys& mesh) {
        AddPnts(mesh, {V3(0, 0, 0), V3(1, 0, 0), V3(0, 1, 0), V3(0, 0, 0), V3(1, 0, 0), V3(0, 1, 0)});
        AddPol(mesh, {0, 1, 2});
        AddPol(mesh, {3, 4, 5});
        BBox<double>& box = mesh.m_pols.GetM(1).m_box;
        for (int k = 0; k < 3; k++) {
            box.m_min[k] += 5;
            box.m_max[k] += 5;
        }
    };
    Polys fast(nullptr);
    Polys walk(nullptr);
    build(fast);
    build(walk);
    EXPECT_EQ(ExpectTheWalksAnswer(fast, walk, 1e-10), 0);
}

TEST(PolysRepair, AnIndexThatSnapsAwayAndBackStillCountsAsChanged)
{
    // The first polygon holds its first place twice, under 0 and then 2;
    // the triangle's 2 snaps to 0 and back to 2.
    const auto build = [](Polys& mesh) {
        AddPnts(mesh, {V3(0, 0, 0), V3(1, 0, 0), V3(0, 0, 0), V3(0, 1, 0)});
        AddPol(mesh, {0, 1, 2, 3});
        AddPol(mesh, {2, 1, 3});
    };
    Polys fast(nullptr);
    Polys walk(nullptr);
    build(fast);
    build(walk);
    EXPECT_EQ(ExpectTheWalksAnswer(fast, walk, 1e-10), 1);
    EXPECT_EQ(Loops(fast), (std::vector<std::vector<int>>{{0, 1, 2, 3}, {2, 1, 3}}));
}

TEST(PolysRepair, PointsBetweenPolygonsMeetOnlyStrictlyWithinTheTolerance)
{
    // Corner 3 of the second triangle lies off corner 0 along x.
    const double tol = 0.25;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        V3 at;
        bool merged;
    } rows[] = {
        {"exactly the tolerance apart", V3(-0.25, 0, 0), false},
        {"just inside the tolerance", V3(-std::nextafter(0.25, 0.0), 0, 0), true},
        {"same place", V3(0, 0, 0), true},
        {"apart on z only", V3(0, 0, 0.25), false},
        {"a coordinate not a number", V3(nan, 0, 0), false},
        {"a coordinate infinite", V3(0, inf, 0), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Polys mesh(nullptr);
        AddPnts(mesh, {V3(0, 0, 0), V3(1, 0, 0), V3(0, 1, 0), row.at, V3(-1, 0, 0), V3(0, -1, 0)});
        AddPol(mesh, {0, 1, 2});
        AddPol(mesh, {3, 4, 5});
        DynamicArray<std::uint8_t> flags;
        flags.ReAllocArray(2);
        flags.GetM(0) = flags.GetM(1) = 0;
        UnifyPntsBetweenPols(mesh.m_pols, flags, tol);
        EXPECT_EQ(Loops(mesh), (std::vector<std::vector<int>>{{0, 1, 2}, {row.merged ? 0 : 3, 4, 5}}));
        EXPECT_EQ(flags.Get(1), row.merged ? 1 : 0);
        EXPECT_EQ(flags.Get(0), 0);
    }
}

TEST(PolysRepair, PointsBetweenPolygonsWithABadIndexStopAsThePairSnapDoes)
{
    Polys mesh(nullptr);
    AddPnts(mesh, {V3(0, 0, 0), V3(1, 0, 0), V3(0, 1, 0)});
    AddPol(mesh, {0, 1, 2});
    AddPol(mesh, {0, 2, 1});
    mesh.m_pols.GetM(1).m_polpnt.GetM(2) = 7;
    DynamicArray<std::uint8_t> flags;
    flags.ReAllocArray(2);
    EXPECT_ASRT(UnifyPntsBetweenPols(mesh.m_pols, flags, 1e-10), "SnapPntIndices", "index>=0 && index<Count()");
}

}  // namespace

}  // namespace PolysRepair_test
