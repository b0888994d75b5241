#include "Scene/Modules/Choice/Derived/GObj/GObj.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"
#include "testing/CutSinkTesting.h"

namespace GObjBoolean_test {

namespace {

using orbak_testing::AddMeshPols;
using orbak_testing::BoxPts;
using orbak_testing::BoxTarget;
using orbak_testing::CutSink;
using orbak_testing::kBoxFaces;

constexpr double kTol = 1e-6;

CSys<double> World()
{
    CSys<double> cs;
    cs.SetIdentity();
    return cs;
}

// The written polygons lying in the plane z = h.
std::vector<CutSink::Written> AtHeight(const CutSink& sink, double h)
{
    std::vector<CutSink::Written> out;
    for (const CutSink::Written& w : sink.m_written)
        if (std::all_of(w.pos.begin(), w.pos.end(), [h](const Vec3<double>& p) { return std::abs(p.z - h) < 1e-9; }))
            out.push_back(w);
    return out;
}

}  // namespace

TEST(GObjBoolean, ModeZeroWritesTheCutterAsNewGeometry)
{
    BoxTarget t;
    std::unique_ptr<GObj> cutter(GObj::GObjComplete(&t.sink));
    AddMeshPols(cutter->m_polys, BoxPts({5, 5, 5}, {6, 7, 8}), kBoxFaces);
    // Points as read from a sink: old, with their sink points.
    DynamicArray<Pnt<double>>& pnts = cutter->m_polys.m_pnts.PntsArrayM();
    for (int i = 0; i < pnts.Count(); i++) {
        pnts.GetM(i).m_state = 0;
        pnts.GetM(i).m_elempnt = i;
    }
    GObj::ApplyBoolean(*cutter, 0, false, 1, *t.target, World(), 0, kTol, false, nullptr);

    EXPECT_TRUE(t.sink.m_deleted.empty());
    EXPECT_EQ(t.sink.m_surf_writes, 1);
    ASSERT_EQ(t.sink.m_written.size(), kBoxFaces.size());
    const std::vector<Vec3<double>> pts = BoxPts({5, 5, 5}, {6, 7, 8});
    for (size_t f = 0; f < kBoxFaces.size(); f++) {
        const CutSink::Written& w = t.sink.m_written[f];
        ASSERT_EQ(w.pos.size(), kBoxFaces[f].size());
        for (size_t c = 0; c < w.pos.size(); c++) {
            EXPECT_EQ(w.pos[c], pts[kBoxFaces[f][c]]);
            EXPECT_EQ(w.state[c], 2);
            EXPECT_EQ(w.id[c], -1);
        }
    }
}

// A pocket cut from the top of the box by a cutter whose bottom is two
// triangles: they come out as the pocket's floor, apart or merged.
TEST(GObjBoolean, ReduceMergesCoplanarNeighboursOfTheResult)
{
    struct Case {
        int reduce;
        size_t floor_pols;
        size_t floor_corners;
        int surf_writes;
    };
    for (const Case& c : {Case{0, 2, 3, 1}, Case{1, 1, 4, 0}}) {
        SCOPED_TRACE(c.reduce);
        BoxTarget t;
    std::unique_ptr<GObj> cutter(GObj::GObjComplete(&t.sink));
        AddMeshPols(cutter->m_polys, BoxPts({0.5, 0.5, 1}, {1.5, 1.5, 3}), orbak_testing::kSplitBottomBoxFaces);
        GObj::ApplyBoolean(*cutter, 2, false, c.reduce, *t.target, World(), 0, kTol, false, nullptr);

        // Only the top is cut; the pocket's four walls and floor are new.
        EXPECT_EQ(t.sink.m_deleted, std::vector<int>{1});
        EXPECT_EQ(t.sink.m_surf_writes, c.surf_writes);
        const std::vector<CutSink::Written> floor = AtHeight(t.sink, 1);
        ASSERT_EQ(floor.size(), c.floor_pols);
        for (const CutSink::Written& w : floor)
            EXPECT_EQ(w.pos.size(), c.floor_corners);
        EXPECT_EQ(AtHeight(t.sink, 2).size(), 1u);
        EXPECT_EQ(t.sink.m_written.size(), c.floor_pols + 5);
    }
}

TEST(GObjBoolCutEdges, PlaneSplitsTheFacesItCrosses)
{
    BoxTarget t;
    std::unique_ptr<GObj> cutter(GObj::GObjComplete(&t.sink));
    Polys plane(&t.sink);
    AddMeshPols(plane, {{-1, -1, 1}, {3, -1, 1}, {3, 3, 1}, {-1, 3, 1}}, {{0, 1, 2, 3}});
    GObj::BoolCutEdges(*t.target, plane, kTol);

    std::vector<int> deleted = t.sink.m_deleted;
    std::sort(deleted.begin(), deleted.end());
    EXPECT_EQ(deleted, (std::vector<int>{2, 3, 4, 5}));
    ASSERT_EQ(t.sink.m_written.size(), 8u);
    int below = 0;
    for (const CutSink::Written& w : t.sink.m_written) {
        const bool low = std::all_of(w.pos.begin(), w.pos.end(), [](const Vec3<double>& p) { return p.z <= 1 + 1e-9; });
        const bool high = std::all_of(w.pos.begin(), w.pos.end(), [](const Vec3<double>& p) { return p.z >= 1 - 1e-9; });
        EXPECT_NE(low, high);
        below += low ? 1 : 0;
    }
    EXPECT_EQ(below, 4);
}

// A volume out of reach is left to the sink, unless some of its polygons
// are not the sink's: then the whole volume is written, once.
TEST(GObjBoolCutEdges, FarVolumeIsWrittenOnlyWhenItHoldsNewPolygons)
{
    for (const bool own : {false, true}) {
        SCOPED_TRACE(own);
        BoxTarget t;
    std::unique_ptr<GObj> cutter(GObj::GObjComplete(&t.sink));
        if (own) {
            t.target->m_volumes.Free();
            Polys mesh(&t.sink);
            AddMeshPols(mesh, BoxPts({0, 0, 0}, {2, 2, 2}), kBoxFaces);
            t.target->m_volumes.AddCutEdg(mesh, 1, 1, nullptr);
        }
        Polys far(&t.sink);
        // Apart by twice the tolerance on x only.
        AddMeshPols(far, BoxPts({2 + 2 * kTol, 0, 0}, {3, 2, 2}), kBoxFaces);
        GObj::BoolCutEdges(*t.target, far, kTol);

        EXPECT_TRUE(t.sink.m_deleted.empty());
        EXPECT_EQ(t.sink.m_poly_writes, own ? 1 : 0);
        EXPECT_EQ(t.sink.m_written.size(), own ? kBoxFaces.size() : 0u);
    }
}

TEST(GObjBoolCutEdgesDeath, VolumeTreeWithoutBoxStops)
{
    BoxTarget t;
    std::unique_ptr<GObj> cutter(GObj::GObjComplete(&t.sink));
    t.target->m_volumes.objBB.DeleteItems();
    t.target->m_volumes.objBB.AddNew(1);
    Polys plane(&t.sink);
    AddMeshPols(plane, {{-1, -1, 1}, {3, -1, 1}, {3, 3, 1}}, {{0, 1, 2}});
    EXPECT_ASRT(GObj::BoolCutEdges(*t.target, plane, kTol), "BoolCutEdges", "box.IsActive()");
}

}  // namespace GObjBoolean_test
