#include "Scene/Modules/Choice/Derived/GObj/GObj.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"
#include "testing/CutSinkTesting.h"

namespace GObjBoolean_test {

namespace {

using orbak_testing::CutSink;

constexpr double kTol = 1e-6;

std::vector<Vec3<double>> BoxPts(const Vec3<double>& lo, const Vec3<double>& hi)
{
    std::vector<Vec3<double>> out;
    for (int i = 0; i < 8; i++)
        out.push_back({(i & 1) != 0 ? hi.x : lo.x, (i & 2) != 0 ? hi.y : lo.y, (i & 4) != 0 ? hi.z : lo.z});
    return out;
}
// Outward faces over the corners of BoxPts: bottom, top, y = lo, y = hi,
// x = lo, x = hi.
const std::vector<std::vector<int>> kBox = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                            {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
// The same with the bottom as two triangles.
const std::vector<std::vector<int>> kSplitBox = {{0, 2, 3}, {0, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                                 {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};

void AddMesh(Polys& mesh, const std::vector<Vec3<double>>& pts, const std::vector<std::vector<int>>& faces)
{
    const int base = mesh.m_pnts.Count();
    for (const Vec3<double>& p : pts)
        mesh.m_pnts.AddPnt(p);
    for (const std::vector<int>& f : faces) {
        std::vector<int> loop;
        for (int k : f)
            loop.push_back(base + k);
        mesh.AddPolFromIndexArray(loop.data(), static_cast<int>(loop.size()), 8);
    }
}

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

// The box 0..2 as the target's only volume, read from its sink.
struct BoxTarget {
    CutSink sink;
    std::unique_ptr<GObj> target{GObj::GObjComplete(&sink)};
    std::unique_ptr<GObj> cutter{GObj::GObjComplete(&sink)};

    BoxTarget()
    {
        sink.AddMesh(BoxPts({0, 0, 0}, {2, 2, 2}), kBox);
        target->AllocVolumes(false, false);
    }
};

}  // namespace

TEST(GObjBoolean, ModeZeroWritesTheCutterAsNewGeometry)
{
    BoxTarget t;
    AddMesh(t.cutter->m_polys, BoxPts({5, 5, 5}, {6, 7, 8}), kBox);
    // Points as read from a sink: old, with their sink points.
    DynamicArray<Pnt<double>>& pnts = t.cutter->m_polys.m_pnts.PntsArrayM();
    for (int i = 0; i < pnts.Count(); i++) {
        pnts.GetM(i).m_state = 0;
        pnts.GetM(i).m_elempnt = i;
    }
    GObj::ApplyBoolean(*t.cutter, 0, false, 1, *t.target, World(), 0, kTol, false, nullptr);

    EXPECT_TRUE(t.sink.m_deleted.empty());
    EXPECT_EQ(t.sink.m_surf_writes, 1);
    ASSERT_EQ(t.sink.m_written.size(), kBox.size());
    const std::vector<Vec3<double>> pts = BoxPts({5, 5, 5}, {6, 7, 8});
    for (size_t f = 0; f < kBox.size(); f++) {
        const CutSink::Written& w = t.sink.m_written[f];
        ASSERT_EQ(w.pos.size(), kBox[f].size());
        for (size_t c = 0; c < w.pos.size(); c++) {
            EXPECT_EQ(w.pos[c], pts[kBox[f][c]]);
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
        AddMesh(t.cutter->m_polys, BoxPts({0.5, 0.5, 1}, {1.5, 1.5, 3}), kSplitBox);
        GObj::ApplyBoolean(*t.cutter, 2, false, c.reduce, *t.target, World(), 0, kTol, false, nullptr);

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
    Polys plane(&t.sink);
    AddMesh(plane, {{-1, -1, 1}, {3, -1, 1}, {3, 3, 1}, {-1, 3, 1}}, {{0, 1, 2, 3}});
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
        if (own) {
            t.target->m_volumes.Free();
            Polys mesh(&t.sink);
            AddMesh(mesh, BoxPts({0, 0, 0}, {2, 2, 2}), kBox);
            t.target->m_volumes.AddCutEdg(mesh, 1, 1, nullptr);
        }
        Polys far(&t.sink);
        // Apart by twice the tolerance on x only.
        AddMesh(far, BoxPts({2 + 2 * kTol, 0, 0}, {3, 2, 2}), kBox);
        GObj::BoolCutEdges(*t.target, far, kTol);

        EXPECT_TRUE(t.sink.m_deleted.empty());
        EXPECT_EQ(t.sink.m_poly_writes, own ? 1 : 0);
        EXPECT_EQ(t.sink.m_written.size(), own ? kBox.size() : 0u);
    }
}

TEST(GObjBoolCutEdgesDeath, VolumeTreeWithoutBoxStops)
{
    BoxTarget t;
    t.target->m_volumes.objBB.DeleteItems();
    t.target->m_volumes.objBB.AddNew(1);
    Polys plane(&t.sink);
    AddMesh(plane, {{-1, -1, 1}, {3, -1, 1}, {3, 3, 1}}, {{0, 1, 2}});
    EXPECT_ASRT(GObj::BoolCutEdges(*t.target, plane, kTol), "BoolCutEdges", "box.IsActive()");
}

}  // namespace GObjBoolean_test
