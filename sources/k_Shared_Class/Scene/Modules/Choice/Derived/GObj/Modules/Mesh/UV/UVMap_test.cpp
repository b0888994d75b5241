#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/UV/UVMap.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/OrbakObj/UVMapsCell.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/UVOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "testing/AsrtDeath.h"
#include "testing/IndexListTesting.h"

namespace UVMap_test {

namespace {

DynamicArray<int>& AddEntry(MeshUVMap& map, std::vector<int> idx)
{
    DynamicArray<int>& e = map.m_pols.AddNew(4);
    for (int i : idx)
        e.AddItemToArray(i, 4);
    return e;
}

std::vector<std::string> Names(const MeshUVMaps& maps)
{
    std::vector<std::string> out;
    for (int m = 0; m < maps.Count(); m++)
        out.push_back(maps.Get(m).Name().String());
    return out;
}

TEST(UVMaps, AddPolyMapsOrdersByTheSourceAndCreatesMissingMaps)
{
    MeshUVMaps dst;
    UVMaps::AddUVMap(dst, "A", 2);
    UVMaps::AddUVMap(dst, "B", 2);
    UVMaps::AddUVMap(dst, "B", 1);
    MeshUVMaps src;
    UVMaps::AddUVMap(src, "B", 0);
    UVMaps::AddUVMap(src, "C", 0);

    MeshUVMaps none;
    UVMaps::AddPolyMaps(dst, none, 2);
    EXPECT_EQ(Names(dst), (std::vector<std::string>{"A", "B", "B"}));

    UVMaps::AddPolyMaps(dst, src, 2);
    EXPECT_EQ(Names(dst), (std::vector<std::string>{"B", "C", "A", "B"}));
    // The first B was matched; C is new with two empty entries.
    EXPECT_EQ(dst.Get(0).m_pols.Count(), 2);
    EXPECT_EQ(dst.Get(3).m_pols.Count(), 1);
    ASSERT_EQ(dst.Get(1).m_pols.Count(), 2);
    EXPECT_EQ(dst.Get(1).m_pols.Get(1).Count(), 0);
}

// A map made from its stored record holds the record's name, coordinates
// and entries, an empty and a missing entry included, in copies of its own.
TEST(UVMap, AMapFromItsStoredRecordEqualsIt)
{
    UVMapRawData raw;
    raw.m_name.SetString("Brick");
    raw.m_uv.AddItemToArray(Vec2<double>(0, 0), 2);
    raw.m_uv.AddItemToArray(Vec2<double>(0.5, 1), 2);
    for (const std::vector<int>& idx : {std::vector<int>{0, 1, -1}, std::vector<int>{}}) {
        DynamicArray<int>& e = raw.m_pols.AddNew(4);
        for (int i : idx)
            e.AddItemToArray(i, 4);
    }
    raw.m_pols.m_array = MoveItemToCont(raw.m_pols.m_array, raw.m_pols.m_count, raw.m_pols.m_count_mem,
                                        static_cast<DynamicArray<int>*>(nullptr), 4);
    const MeshUVMap map(raw);
    EXPECT_STREQ(map.Name().String(), "Brick");
    ASSERT_EQ(map.m_uv.Count(), 2);
    EXPECT_EQ(map.m_uv.Get(1), Vec2<double>(0.5, 1));
    ASSERT_EQ(map.m_pols.Count(), 3);
    EXPECT_EQ(orbak_testing::IndexVals(map.m_pols.Get(0)), (std::vector<int>{0, 1, -1}));
    EXPECT_EQ(map.m_pols.Get(1).Count(), 0);
    EXPECT_EQ(map.m_pols.GetP(2), nullptr);
    EXPECT_NE(&map.m_pols.Get(0), &raw.m_pols.Get(0));
}

TEST(UVMap, AddUvPolysShiftsIndicesAndKeepsMissingCorners)
{
    MeshUVMap a;
    a.m_name.SetString("uv");
    a.m_uv.AddItemToArray(Vec2<double>(9, 9), 1);
    AddEntry(a, {0});
    MeshUVMap b;
    b.m_name.SetString("uv");
    b.m_uv.AddItemToArray(Vec2<double>(0, 0), 2);
    b.m_uv.AddItemToArray(Vec2<double>(1, 0), 2);
    AddEntry(b, {0, -1, 1});
    b.m_pols.AddNew(4);
    a.AddUvPolys(b);
    ASSERT_EQ(a.m_pols.Count(), 3);
    EXPECT_EQ(orbak_testing::IndexVals(a.m_pols.Get(1)), (std::vector<int>{1, -1, 2}));
    EXPECT_EQ(a.m_pols.Get(2).Count(), 0);
    EXPECT_EQ(a.m_uv.Count(), 3);

    MeshUVMap other;
    other.m_name.SetString("st");
    EXPECT_ASRT(a.AddUvPolys(other), "AddUvPolys", "Name()==map.Name()");
}

TEST(UVMap, AddUvPolysExtCopiesSharedCoordinatesOnce)
{
    MeshUVMap src;
    for (int k = 0; k < 4; k++)
        src.m_uv.AddItemToArray(Vec2<double>(k, 0), 4);
    AddEntry(src, {3, 3, 3});
    AddEntry(src, {0, 1, 2});
    AddEntry(src, {2, 1, -1});
    MeshUVMap dst;
    DynamicArray<int> list;
    list.AddItemToArray(1, 2);
    list.AddItemToArray(2, 2);
    dst.AddUvPolysExt(src, list);
    ASSERT_EQ(dst.m_pols.Count(), 2);
    EXPECT_EQ(orbak_testing::IndexVals(dst.m_pols.Get(0)), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(orbak_testing::IndexVals(dst.m_pols.Get(1)), (std::vector<int>{2, 1, -1}));
    ASSERT_EQ(dst.m_uv.Count(), 3);
    EXPECT_EQ(dst.m_uv.Get(2), Vec2<double>(2, 0));
}

TEST(UVMap, CalcObjUvListsEachUsedCoordinateOnceInOrderOfFirstUse)
{
    MeshUVMap map;
    for (int i = 0; i < 8; i++)
        map.m_uv.AddItemToArray(Vec2<double>(i, 0), 8);
    AddEntry(map, {1, 4, 5, 2});
    AddEntry(map, {0, 1, 2, 3});
    AddEntry(map, {7, -1, 6});
    map.m_pols.AddNew(4);
    DynamicArray<int> pols;
    // Polygon 9 has no entry; polygon 3's entry is empty.
    for (int p : {1, 0, 9, 3})
        pols.AddItemToArray(p, 4);
    DynamicArray<int> out;
    DynamicArray<bool> flags;
    map.CalcObjUv(out, flags, pols);
    EXPECT_EQ(orbak_testing::IndexVals(out), (std::vector<int>{0, 1, 2, 3, 4, 5}));

    // Stale flags from an earlier run do not hide a coordinate.
    DynamicArray<int> again;
    DynamicArray<int> first;
    first.AddItemToArray(0, 1);
    first.AddItemToArray(2, 1);
    map.CalcObjUv(again, flags, first);
    EXPECT_EQ(orbak_testing::IndexVals(again), (std::vector<int>{1, 4, 5, 2, 7, 6}));
}

TEST(UVMaps, FindOrAddUVMapMatchesBytesOrAppends)
{
    MeshUVMaps maps;
    UVMaps::AddUVMap(maps, "UV", 2);
    UVMaps::AddUVMap(maps, "uv", 0);
    EXPECT_EQ(&UVMaps::FindOrAddUVMap(maps, "uv"), &maps.Get(1));
    MeshUVMap& added = UVMaps::FindOrAddUVMap(maps, "Uv");
    EXPECT_EQ(Names(maps), (std::vector<std::string>{"UV", "uv", "Uv"}));
    EXPECT_EQ(added.m_pols.Count(), 0);
    UVMaps::FindOrAddUVMap(maps, nullptr);
    EXPECT_EQ(Names(maps), (std::vector<std::string>{"UV", "uv", "Uv", ""}));
}

TEST(UVMaps, LoopEditsReachOnlyMapsThatHoldThePolygon)
{
    MeshUVMaps maps;
    UVMaps::AddUVMap(maps, "long", 0);
    UVMaps::AddUVMap(maps, "short", 0);
    AddEntry(maps.GetM(0), {});
    AddEntry(maps.GetM(0), {10, 11, 12, 13});
    AddEntry(maps.GetM(1), {20});

    UVMaps::ShiftPolUV(maps, 1, 1);
    EXPECT_EQ(orbak_testing::IndexVals(maps.Get(0).m_pols.Get(1)), (std::vector<int>{13, 10, 11, 12}));
    UVMaps::ReversePolUV(maps, 1);
    EXPECT_EQ(orbak_testing::IndexVals(maps.Get(0).m_pols.Get(1)), (std::vector<int>{13, 12, 11, 10}));
    DynamicArray<int> removed;
    removed.AddItemToArray(1, 4);
    removed.AddItemToArray(5, 4);
    removed.AddItemToArray(2, 4);
    UVMaps::DeletePolUV(maps, 1, removed);
    EXPECT_EQ(orbak_testing::IndexVals(maps.Get(0).m_pols.Get(1)), (std::vector<int>{13, 11}));
    UVMaps::ShiftPolUV(maps, -1, 1);
    EXPECT_EQ(orbak_testing::IndexVals(maps.Get(1).m_pols.Get(0)), (std::vector<int>{20}));

    delete maps.m_array[0]->m_pols.m_array[1];
    maps.m_array[0]->m_pols.m_array[1] = nullptr;
    EXPECT_ASRT(UVMaps::ReversePolUV(maps, 1), "GetM", "index>=0 && index<Count() && m_array[index]!=nullptr");
}

class UVEval : public ::testing::Test {
protected:
    void SetUp() override
    {
        UVMaps::AddUVMap(maps, "uv", 0);
        UVMaps::AddUVMap(maps, "none", 0);
        MeshUVMap& m = maps.GetM(0);
        m.m_uv.AddItemToArray(Vec2<double>(0, 0), 4);
        m.m_uv.AddItemToArray(Vec2<double>(1, 0), 4);
        m.m_uv.AddItemToArray(Vec2<double>(1, 2), 4);
        AddEntry(m, {0, 1, 2, -1});
        AddEntry(maps.GetM(1), {});
        for (int k = 0; k < 2; k++)
            out.AddNew(2).ReAllocArray(1);
        out.GetM(1).GetM(0) = Vec2<double>(7, 7);
    }
    MeshUVMaps maps;
    UVMapsOut out;
};

TEST_F(UVEval, EdgeEndsGiveTheCornerCoordinatesAndEmptyEntriesAreLeftAlone)
{
    UVMaps::EvalOnPolEdg(maps, out, 0, 0, 1, 0.0);
    EXPECT_EQ(out.Get(0).Get(0), Vec2<double>(1, 0));
    UVMaps::EvalOnPolEdg(maps, out, 0, 0, 1, 1.0);
    EXPECT_EQ(out.Get(0).Get(0), Vec2<double>(1, 2));
    UVMaps::EvalOnPolEdg(maps, out, 0, 0, 1, 0.25);
    EXPECT_EQ(out.Get(0).Get(0), Vec2<double>(1, 0.5));
    EXPECT_EQ(out.Get(1).Get(0), Vec2<double>(7, 7));
    // The edge to the corner without a coordinate, and that corner itself.
    UVMaps::EvalOnPolEdg(maps, out, 0, 0, 2, 0.5);
    EXPECT_EQ(out.Get(0).Get(0), Vec2<double>(0, 0));
    UVMaps::EvalPnt(maps, out, 0, 0, 2);
    EXPECT_EQ(out.Get(0).Get(0), Vec2<double>(1, 2));
    UVMaps::EvalPnt(maps, out, 0, 0, 3);
    EXPECT_EQ(out.Get(0).Get(0), Vec2<double>(0, 0));
}

TEST_F(UVEval, InsideIsLinearOverTheFirstThreeCorners)
{
    DynamicArray<Vec2<double>> pol2D;
    for (Vec2<double> p : {Vec2<double>(0, 0), Vec2<double>(4, 0), Vec2<double>(4, 4), Vec2<double>(0, 4)})
        pol2D.AddItemToArray(p, 4);
    UVMaps::EvalInsidePol(maps, out, 0, 0, pol2D, Vec2<double>(2, 1));
    EXPECT_NEAR(out.Get(0).Get(0).x, 0.5, 1e-15);
    EXPECT_NEAR(out.Get(0).Get(0).y, 0.5, 1e-15);
    EXPECT_EQ(out.Get(1).Get(0), Vec2<double>(7, 7));
}

TEST_F(UVEval, DegenerateTriangleAnswersTheNearestCorner)
{
    Vec2<double> uv;
    const Vec2<double> a(0, 0), b(1, 0), c(2, 0);
    EXPECT_TRUE(maps.Get(0).EvalTriUV(uv, 0, Vec2<double>(1.9, 5), 0, 1, 2, a, b, c));
    EXPECT_EQ(uv, Vec2<double>(1, 2));
    EXPECT_FALSE(maps.Get(0).EvalTriUV(uv, 0, Vec2<double>(0, 0), 0, 1, 3, a, b, c));
    EXPECT_EQ(uv, Vec2<double>(0, 0));
}

TEST_F(UVEval, OutputsMustMatchTheMaps)
{
    out.DeleteLast();
    EXPECT_ASRT(UVMaps::EvalPnt(maps, out, 0, 0, 0), "EvalPnt",
                "pnt2UV_out.Count()==maps.Count() && \"ADD_POLYS_UVMaps() error!\"");
    EXPECT_ASRT(UVMaps::EvalOnPolEdg(maps, out, 0, 0, 0, 0.5), "EvalOnPolEdg",
                "pnt2UV_out.Count()==maps.Count() && \"EVAL_POLEDGPNT_UV() error!\"");
}

// A grid of 4 x 5 points, row u at x = 2u, column v at y = v, and one quad
// per cell but the last, each with an unset entry in one map.
class QuadGridUV : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.Alloc(4, 5);
        for (int u = 0; u < 4; u++)
            for (int v = 0; v < 5; v++)
                grid.GetM(u, v) = mesh.m_pnts.AddPnt(Vec3<double>(2 * u, v, 0));
        for (int u = 0; u < 3; u++)
            for (int v = 0; v < 4; v++) {
                if (u == 2 && v == 3)
                    continue;
                const int q[4] = {grid.Get(u, v), grid.Get(u + 1, v), grid.Get(u + 1, v + 1), grid.Get(u, v + 1)};
                mesh.AddPolFromIndexArray(q, 4, 16);
            }
        mesh.poltop.AllocPntPolI();
        map = &mesh.m_uvmaps.GetM(UVMaps::AddUVMap(mesh.m_uvmaps, "uv", 0));
        for (int p = 0; p < mesh.m_pols.Count(); p++)
            map->AllocPolys(4, 16);
        mesh.m_pnts.CalcQuadGridLengths(dist, grid);
        params.active = 1;
    }
    // The coordinate of the corner at grid point (u, v) of polygon p.
    Vec2<double> At(int p, int u, int v) const
    {
        const Pol& pol = mesh.m_pols.Get(p);
        for (int c = 0; c < pol.Count(); c++)
            if (pol.PntI(c) == grid.Get(u, v))
                return map->m_uv.Get(map->m_pols.Get(p).Get(c));
        ADD_FAILURE() << "no such corner";
        return Vec2<double>();
    }
    Polys mesh{nullptr};
    DynamicGrid<int> grid;
    DynamicGrid<Vec2<double>> dist;
    MeshUVMap* map = nullptr;
    UVParams params;
};

TEST_F(QuadGridUV, GridIndicesAsCoordinates)
{
    params.stretch_mode = 1;
    map->MapQuadGrid(grid, dist, nullptr, mesh, params);
    EXPECT_EQ(map->m_uv.Count(), 20);
    // Polygon 6 is the cell (1, 2), polygon 10 the cell (2, 2).
    EXPECT_EQ(At(6, 2, 3), Vec2<double>(2, 3));
    EXPECT_EQ(At(10, 2, 3), Vec2<double>(2, 3));
    EXPECT_EQ(At(0, 0, 0), Vec2<double>(0, 0));
    for (int p = 0; p < mesh.m_pols.Count(); p++)
        for (int c = 0; c < 4; c++)
            EXPECT_NE(map->m_pols.Get(p).Get(c), -1);
}

TEST_F(QuadGridUV, LengthsSpreadOverZeroToOneOrScaledBySize)
{
    params.stretch_mode = 0;
    map->MapQuadGrid(grid, dist, nullptr, mesh, params);
    EXPECT_EQ(At(0, 0, 0), Vec2<double>(0, 0));
    EXPECT_EQ(At(10, 3, 4 - 1), Vec2<double>(1, 0.75));
    EXPECT_EQ(At(3, 1, 4), Vec2<double>(1.0 / 3, 1));

    MeshUVMap& real = mesh.m_uvmaps.GetM(UVMaps::AddUVMap(mesh.m_uvmaps, "real", 0));
    for (int p = 0; p < mesh.m_pols.Count(); p++)
        real.AllocPolys(4, 16);
    params.real_world = 1;
    params.size_u = 2;
    params.size_v = 1;
    params.stretch_mode = 3;
    real.MapQuadGrid(grid, dist, nullptr, mesh, params);
    // Stretch mode 3 leaves u normalised and scales v by its size.
    EXPECT_EQ(real.m_uv.Get(real.m_pols.Get(3).Get(2)), Vec2<double>(1.0 / 3, 4));

    params.active = 0;
    EXPECT_ASRT(real.MapQuadGrid(grid, dist, nullptr, mesh, params), "MapQuadGrid",
                "params.active && \"UVMap::MapPlate() - UV mapping not active\"");
}

TEST_F(QuadGridUV, LinesOfLengthZeroGiveCoordinateZero)
{
    // Every point on one spot: no row or column line has a length.
    for (int u = 0; u < dist.CountU(); u++)
        for (int v = 0; v < dist.CountV(); v++)
            dist.GetM(u, v) = Vec2<double>(0, 0);
    for (int real_world : {0, 1}) {
        map->m_uv.Reset(0);
        params.real_world = real_world;
        params.size_u = params.size_v = 1;
        map->MapQuadGrid(grid, dist, nullptr, mesh, params);
        ASSERT_EQ(map->m_uv.Count(), 20);
        for (int i = 0; i < map->m_uv.Count(); i++)
            EXPECT_EQ(map->m_uv.Get(i), Vec2<double>(0, 0)) << real_world << " " << i;
    }
}

// The quad (0,0,0), (2,0,0), (2,3,0), (0,3,0) in slot 1 behind a triangle,
// its entry sized; the map holds one coordinate already.
struct PlanarQuad {
    PlanarQuad()
    {
        for (const Vec3<double>& p : {Vec3<double>(0, 0, 0), Vec3<double>(2, 0, 0), Vec3<double>(2, 3, 0),
                                      Vec3<double>(0, 3, 0)})
            mesh.m_pnts.AddPnt(p);
        mesh.AddPolFromIndexArray(std::vector<int>{0, 1, 2}.data(), 3, 2);
        mesh.AddPolFromIndexArray(std::vector<int>{0, 1, 2, 3}.data(), 4, 2);
        map = &mesh.m_uvmaps.GetM(UVMaps::AddUVMap(mesh.m_uvmaps, "1", 0));
        map->AllocPolys(3, 2);
        map->AllocPolys(4, 2);
        map->m_uv.AddItemToArray(Vec2<double>(9, 9), 1);
    }
    Polys mesh{nullptr};
    MeshUVMap* map = nullptr;
};

// Whatever entries the map held before (more, fewer, missing, other sizes,
// with coordinates), the reset leaves one per polygon of its corner count,
// none of them with a coordinate.
TEST(UVMap, ResetPolysSizesAnEntryPerPolygonWithoutCoordinates)
{
    const std::vector<std::vector<std::vector<int>>> before = {
        {},
        {{0}},
        {{0, 1, 2}, {3, 4, 5, 6}},
        {{5, 6, 7, 8, 9}, {}, {1}},
    };
    for (std::size_t c = 0; c < before.size(); c++) {
        SCOPED_TRACE(c);
        PlanarQuad f;
        f.map->m_pols.DeleteItems();
        for (const std::vector<int>& idx : before[c])
            AddEntry(*f.map, idx);
        // A missing entry in the middle: the last case's second slot.
        if (c == 3) {
            delete f.map->m_pols.m_array[1];
            f.map->m_pols.m_array[1] = nullptr;
        }
        f.map->ResetPolys(f.mesh);
        EXPECT_EQ(f.map->m_uv.Count(), 0);
        ASSERT_EQ(f.map->m_pols.Count(), 2);
        EXPECT_EQ(orbak_testing::IndexVals(f.map->m_pols.Get(0)), (std::vector<int>{-1, -1, -1}));
        EXPECT_EQ(orbak_testing::IndexVals(f.map->m_pols.Get(1)), (std::vector<int>{-1, -1, -1, -1}));
    }
}

TEST(PlanarUV, CornersProjectOntoTheFrameScaledByItsLengthsOrTheSizes)
{
    using V = Vec3<double>;
    using UV = std::vector<std::pair<double, double>>;
    const double at_threshold = 9.999999747378752e-06;
    const double r = std::sqrt(2.0);
    const struct {
        const char* what;
        V p0, p1, p2;
        int real_world;
        double size_u, size_v;
        UV expect;
    } cases[] = {
        {"lengths", V(0, 0, 0), V(2, 0, 0), V(0, 3, 0), 0, 0, 0, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {"sizes", V(0, 0, 0), V(2, 0, 0), V(0, 3, 0), 1, 0.5, 1, {{0, 0}, {4, 0}, {4, 3}, {0, 3}}},
        {"size below 1e-5", V(0, 0, 0), V(2, 0, 0), V(0, 3, 0), 1, 0.000005, 1, {}},
        {"size at the threshold", V(0, 0, 0), V(2, 0, 0), V(0, 3, 0), 1, 1, at_threshold,
         {{0, 0}, {2, 0}, {2, 3 / at_threshold}, {0, 3 / at_threshold}}},
        {"origin inside", V(1, 0, 0), V(3, 0, 0), V(1, 3, 0), 0, 0, 0, {{-0.5, 0}, {0.5, 0}, {0.5, 1}, {-0.5, 1}}},
        {"v not square to u", V(0, 0, 0), V(2, 0, 0), V(1, 1, 0), 0, 0, 0,
         {{0, 0}, {1, 2 / r / r}, {1, 5 / r / r}, {0, 3 / r / r}}},
        {"u point on the origin", V(0, 0, 0), V(0, 0, 0), V(0, 3, 0), 0, 0, 0, {{0, 0}, {0, 0}, {0, 1}, {0, 1}}},
        {"v point on the origin", V(0, 0, 0), V(2, 0, 0), V(0, 0, 0), 0, 0, 0, {{0, 0}, {1, 0}, {1, 0}, {0, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlanarQuad f;
        UVParams params;
        params.real_world = c.real_world;
        params.size_u = c.size_u;
        params.size_v = c.size_v;
        AddPlanarPolUV(*f.map, PlanarUVFrame{c.p0, c.p1, c.p2, 1}, f.mesh, params);
        ASSERT_EQ(f.map->m_uv.Count(), 1 + int(c.expect.size()));
        for (std::size_t i = 0; i < c.expect.size(); i++) {
            const Vec2<double>& uv = f.map->m_uv.Get(1 + int(i));
            EXPECT_NEAR(uv.x, c.expect[i].first, 1e-12) << i;
            EXPECT_NEAR(uv.y, c.expect[i].second, 1e-12) << i;
        }
        const std::vector<int> entry = orbak_testing::IndexVals(f.map->m_pols.Get(1));
        EXPECT_EQ(entry, (c.expect.empty() ? std::vector<int>{-1, -1, -1, -1} : std::vector<int>{1, 2, 3, 4}));
        EXPECT_EQ(orbak_testing::IndexVals(f.map->m_pols.Get(0)), (std::vector<int>{-1, -1, -1}));
    }
}

TEST(PlanarUV, EachPolygonGetsPointsOfItsOwnAndNoneMapsNothing)
{
    PlanarQuad q;
    Polys& mesh = q.mesh;
    MeshUVMap* map = q.map;
    UVParams params;
    const PlanarUVFrame frame{Vec3<double>(0, 0, 0), Vec3<double>(2, 0, 0), Vec3<double>(0, 3, 0), 0};
    AddPlanarPolUV(*map, PlanarUVFrame{frame.m_corner, frame.m_endU, frame.m_endV, -1}, mesh, params);
    EXPECT_EQ(map->m_uv.Count(), 1);
    AddPlanarPolUV(*map, frame, mesh, params);
    AddPlanarPolUV(*map, PlanarUVFrame{frame.m_corner, frame.m_endU, frame.m_endV, 1}, mesh, params);
    EXPECT_EQ(orbak_testing::IndexVals(map->m_pols.Get(0)), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(orbak_testing::IndexVals(map->m_pols.Get(1)), (std::vector<int>{4, 5, 6, 7}));
    EXPECT_EQ(map->m_uv.Get(1), map->m_uv.Get(4));
}

// Each corner's pair taken from the axes one lane at a time, as the dot
// products and divisions of a single coordinate give it: the packed pairs
// must hold the same bits, the signs of zeros included, over frames with
// and without scales and corners from tiny to huge, infinite and below
// zero.
TEST(PlanarUV, PackedPairsHoldTheBitsOfTheLoneDotProductsAndDivisions)
{
    using V = Vec3<double>;
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* what;
        V p0, p1, p2;
        int real_world;
        double size_u, size_v;
    } frames[] = {
        {"lengths", V(0.1, -0.2, 0.3), V(2.7, 0.4, -0.1), V(-0.3, 3.1, 0.9), 0, 0, 0},
        {"sizes", V(1, 2, 3), V(1.5, 2.25, 3), V(0.75, 2.5, 3.125), 1, 0.3, 7},
        {"tiny and huge sizes", V(0, 0, 0), V(1e-200, 0, 0), V(0, 1e200, 1e199), 1, 1e-5, 1e300},
        {"u point on the origin", V(1, 1, 1), V(1, 1, 1), V(1, 4, 1), 0, 0, 0},
        {"v point on the origin", V(1, 1, 1), V(3, 1, 1), V(1, 1, 1), 0, 0, 0},
        {"both points on the origin", V(1, 1, 1), V(1, 1, 1), V(1, 1, 1), 0, 0, 0},
    };
    const std::vector<std::vector<V>> polygons = {
        {V(0, 0, 0), V(2, 0, 0), V(2, 3, 0)},
        {V(1e-300, -1e-300, 0), V(-1e-310, 0, 5e-324), V(1e300, -1e300, 1e300), V(-0.0, -0.0, -0.0)},
        {V(0.3, -7.1, 2), V(inf, 0, 0), V(1, -inf, 2), V(3, 4, 5), V(-2.5, 1.25, -0.625)},
    };
    const auto bits = [](double d) {
        std::uint64_t b;
        std::memcpy(&b, &d, sizeof b);
        return b;
    };
    for (const auto& c : frames) {
        SCOPED_TRACE(c.what);
        Polys mesh{nullptr};
        for (const std::vector<V>& pol : polygons) {
            std::vector<int> idx;
            for (const V& p : pol)
                idx.push_back(mesh.m_pnts.AddPnt(p));
            mesh.AddPolFromIndexArray(idx.data(), static_cast<int>(idx.size()), 2);
        }
        MeshUVMap& map = mesh.m_uvmaps.GetM(UVMaps::AddUVMap(mesh.m_uvmaps, "1", 0));
        map.ResetPolys(mesh);
        map.m_uv.AddItemToArray(Vec2<double>(9, 9), 1);
        UVParams params;
        params.real_world = c.real_world;
        params.size_u = c.size_u;
        params.size_v = c.size_v;
        const PlanarUVAxes axes = CalcPlanarUVAxes(PlanarUVFrame{c.p0, c.p1, c.p2, -1}, params);
        ASSERT_FALSE(axes.m_none);
        for (int p = 0; p < mesh.m_pols.Count(); p++)
            AddPlanarPolUV(map, axes, p, mesh);
        int uvI = 1;
        for (int p = 0; p < mesh.m_pols.Count(); p++) {
            const Pol& pol = mesh.m_pols.Get(p);
            ASSERT_EQ(map.m_pols.Get(p).Count(), pol.Count());
            for (int k = 0; k < pol.Count(); k++, uvI++) {
                const Vec3<double> d = pol.PntPos(k) - axes.m_cs.m_o;
                const double u = axes.m_su != 0 ? axes.m_cs.m_i.Dot(d) / axes.m_su : 0;
                const double v = axes.m_sv != 0 ? axes.m_cs.m_j.Dot(d) / axes.m_sv : 0;
                ASSERT_EQ(map.m_pols.Get(p).Get(k), uvI);
                EXPECT_EQ(bits(map.m_uv.Get(uvI).x), bits(u)) << "polygon " << p << " corner " << k;
                EXPECT_EQ(bits(map.m_uv.Get(uvI).y), bits(v)) << "polygon " << p << " corner " << k;
            }
        }
        EXPECT_EQ(map.m_uv.Count(), uvI);
    }
}

}  // namespace

}  // namespace UVMap_test
