#include "Scene/Modules/Choice/Derived/GObj/CalcPolysBox.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "testing/PolysTesting.h"
#include "testing/SolidsTesting.h"

namespace CalcPolysBox_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

CSys<double> Frame(const V& k)
{
    CSys<double> cs;
    cs.SetIdentity();
    cs.m_k = k;
    return cs;
}

// The polygon of one closed outline curve of target, its corners in order.
int OutlineCorners(const GObj& target)
{
    EXPECT_EQ(target.m_curs.m_curs.Count(), 1);
    if (target.m_curs.m_curs.Count() != 1)
        return 0;
    const Cur& cur = target.m_curs.m_curs.Get(0);
    EXPECT_TRUE(cur.IsClosedLocked());
    return cur.SegCount();
}

} // namespace

TEST(CalcPolysBox, ThePlaneAxisIsTheFirstAxisWithinTheTolerance)
{
    const struct {
        V k;
        int code;
    } cases[] = {{V(1, 0, 0), 0},    {V(-1, 0, 0), 3},         {V(0, 1, 0), 1}, {V(0, -1, 0), 4},
                 {V(0, 0, 1), 2},    {V(0, 0, -1), 5},         {V(0.7071, 0.7071, 0), -1},
                 {V(1 - 1e-5, 0, 0), 0}, {V(1 - 2e-4, 0, 0), -1}};
    for (const auto& c : cases)
        EXPECT_EQ(CalcPlaneAxis(c.k, 1e-4), c.code) << c.k.x << " " << c.k.y << " " << c.k.z;
}

// The plane normal (0, 0, -1) in mode 1 lies at the lowest z, mode 0 at the
// highest; each end of the unit cube outlines its one face, a square.
TEST(CalcPolysBox, TheModeAndTheNormalPickTheEnd)
{
    const struct {
        V k;
        int mode;
        double z;
    } cases[] = {{V(0, 0, -1), 1, 0}, {V(0, 0, -1), 0, 1}, {V(0, 0, 1), 1, 1}, {V(0, 0, 1), 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.k.z << " " << c.mode);
        GObj object(nullptr);
        AddSolid(Prism(4, 0.5, 0.5, std::sqrt(0.5), std::numbers::pi / 4, 0, 1), object.m_polys);
        object.m_polys.FreeCache();
        GObj target(nullptr);
        ec_FloorMode mode;
        mode = c.mode;
        BBox<double> box;
        CalcPolysBox(box, target, object, mode, Frame(c.k), 1e-6);
        ASSERT_TRUE(box.IsActive());
        EXPECT_NEAR(box.m_max.z, 1, 1e-12);
        EXPECT_NEAR(box.m_min.z, 0, 1e-12);
        EXPECT_EQ(OutlineCorners(target), 4);
        const Cur& cur = target.m_curs.m_curs.Get(0);
        for (int s = 0; s < cur.SegCount(); s++)
            EXPECT_NEAR(cur.Segs().Get(s).P(0).Pos().z, c.z, 1e-12);
    }
}

// Two squares side by side and the one above their seam: the boundary of
// the union, one loop, no inner edge; copies of one corner count as one.
TEST(CalcPolysBox, TheOutlineIsTheBoundaryOfTheUnion)
{
    GObj object(nullptr);
    AddPnts(object.m_polys, {V(0, 0, 0), V(1, 0, 0), V(1, 1, 0), V(0, 1, 0), V(2, 0, 0), V(2, 1, 0),
                             V(1 + 1e-9, 1, 0)});
    AddPol(object.m_polys, {0, 1, 2, 3});
    AddPol(object.m_polys, {1, 4, 5, 6});
    object.m_polys.FreeCache();
    GObj target(nullptr);
    ec_FloorMode mode;
    mode = 1;
    BBox<double> box;
    CalcPolysBox(box, target, object, mode, Frame(V(0, 0, 1)), 1e-6);
    ASSERT_TRUE(box.IsActive());
    const int corners = OutlineCorners(target);
    // The seam's two ends stay as corners of the straight edges.
    EXPECT_EQ(corners, 6);
}

// A top face with its hole joined into its loop, as a floor slab round an
// opening has it, copied without its projection: its outline and its hole,
// and polygons of two corners, there and back, bound nothing.
TEST(CalcPolysBox, ATopWithAJoinedHoleGivesItsOutlineAndItsHole)
{
    GObj object(nullptr);
    AddPnts(object.m_polys, {V(0, 0, 0), V(4, 0, 0), V(4, 4, 0), V(0, 4, 0), V(1, 1, 0), V(3, 1, 0), V(3, 3, 0),
                             V(1, 3, 0)});
    AddPol(object.m_polys, {0, 1, 2, 3, 0, 4, 7, 6, 5, 4});
    AddPol(object.m_polys, {0, 1});
    object.m_polys.FreeCache();
    GObj target(nullptr);
    ec_FloorMode mode;
    mode = 1;
    BBox<double> box;
    CalcPolysBox(box, target, object, mode, Frame(V(0, 0, 1)), 1e-6);
    ASSERT_TRUE(box.IsActive());
    ASSERT_EQ(target.m_curs.m_curs.Count(), 2);
    for (int c = 0; c < 2; c++) {
        EXPECT_TRUE(target.m_curs.m_curs.Get(c).IsClosedLocked());
        EXPECT_EQ(target.m_curs.m_curs.Get(c).SegCount(), 4);
    }
}

// Two unit cubes side by side: one loop around both tops.
TEST(CalcPolysBox, TheTopsOfTwoCubesMakeOneLoop)
{
    GObj object(nullptr);
    for (double x : {0.0, 1.0})
        AddSolid(OutlinePrism({{x, 0}, {x + 1, 0}, {x + 1, 1}, {x, 1}}, 0, 1), object.m_polys);
    object.m_polys.FreeCache();
    GObj target(nullptr);
    ec_FloorMode mode;
    mode = 1;
    BBox<double> box;
    CalcPolysBox(box, target, object, mode, Frame(V(0, 0, 1)), 1e-4);
    EXPECT_EQ(OutlineCorners(target), 6);
}

TEST(CalcPolysBox, NoAxisOrNothingToBoxGivesAnInactiveBox)
{
    GObj object(nullptr);
    GObj target(nullptr);
    ec_FloorMode mode;
    mode = 1;
    BBox<double> box;
    CalcPolysBox(box, target, object, mode, Frame(V(0, 0, 1)), 1e-6);
    EXPECT_FALSE(box.IsActive());
    AddSolid(Prism(4, 0, 0, 1, 0, 0, 1), object.m_polys);
    object.m_polys.FreeCache();
    CalcPolysBox(box, target, object, mode, Frame(V(0, 0.6, 0.8)), 1e-6);
    EXPECT_FALSE(box.IsActive());
    EXPECT_EQ(target.m_curs.m_curs.Count(), 0);
}

// The points the edges use, sorted along x, as the outline hands them over.
std::vector<std::pair<double, int>> UsedByX(const Polys& mesh, const std::vector<std::pair<int, int>>& edges)
{
    std::vector<std::pair<double, int>> by_x;
    for (const auto& [a, b] : edges)
        for (int i : {a, b})
            by_x.emplace_back(mesh.m_pnts.PntsArray().Get(i).m_pos.x, i);
    std::sort(by_x.begin(), by_x.end());
    by_x.erase(std::unique(by_x.begin(), by_x.end()), by_x.end());
    return by_x;
}

void ExpectSameCurs(const Curs& got, const Curs& want)
{
    ASSERT_EQ(got.Pnts().Count(), want.Pnts().Count());
    for (int i = 0; i < want.Pnts().Count(); i++)
        EXPECT_EQ(got.Pnts().PntsArray().Get(i).m_pos, want.Pnts().PntsArray().Get(i).m_pos) << i;
    ASSERT_EQ(got.m_curs.Count(), want.m_curs.Count());
    for (int c = 0; c < want.m_curs.Count(); c++) {
        SCOPED_TRACE(testing::Message() << "curve " << c);
        const Cur& g = got.m_curs.Get(c);
        const Cur& w = want.m_curs.Get(c);
        ASSERT_EQ(g.SegCount(), w.SegCount());
        EXPECT_EQ(g.IsClosedLocked(), w.IsClosedLocked());
        EXPECT_EQ(g.OwnerI(), w.OwnerI());
        EXPECT_EQ(g.Box().m_min, w.Box().m_min);
        EXPECT_EQ(g.Box().m_max, w.Box().m_max);
        for (int k = 0; k < w.SegCount(); k++) {
            const BaseSegment<double>& gs = g.Segs().Get(k);
            const BaseSegment<double>& ws = w.Segs().Get(k);
            EXPECT_EQ(gs.FirstPnt(), ws.FirstPnt()) << k;
            EXPECT_EQ(gs.LastPnt(), ws.LastPnt()) << k;
            EXPECT_EQ(gs.P(0).Pos(), ws.P(0).Pos()) << k;
            EXPECT_EQ(gs.P(1).Pos(), ws.P(1).Pos()) << k;
            EXPECT_EQ(gs.Box().m_min, ws.Box().m_min) << k;
            EXPECT_EQ(gs.Box().m_max, ws.Box().m_max) << k;
        }
    }
}

// The outline's own join against the lines' join: loops, chains, branch
// points (four ends on one point), lines given either way round and in any
// order, a lone line.
TEST(CalcPolysBox, TheOutlineJoinsAsItsLinesWould)
{
    GObj object(nullptr);
    // 0 1 2 / 3 4 5 / 6 7 8: a grid of unit steps; 9 lies far off.
    AddPnts(object.m_polys, {V(0, 0, 0), V(1, 0, 0), V(2, 0, 0), V(0, 1, 0), V(1, 1, 0), V(2, 1, 0), V(0, 2, 0),
                             V(1, 2, 0), V(2, 2, 0), V(5, 5, 0)});
    using E = std::vector<std::pair<int, int>>;
    const E cases[] = {
        {{0, 1}, {1, 4}, {4, 3}, {3, 0}},
        {{4, 1}, {3, 0}, {0, 1}, {4, 3}},
        {{0, 1}, {1, 2}, {2, 5}, {5, 8}, {8, 7}, {7, 4}, {4, 3}, {3, 0}},
        {{5, 8}, {1, 2}, {3, 0}, {8, 7}, {0, 1}, {4, 3}, {2, 5}, {7, 4}},
        {{0, 1}, {1, 4}, {4, 3}, {3, 0}, {4, 5}, {5, 8}, {8, 7}, {7, 4}},
        {{4, 7}, {0, 3}, {5, 4}, {1, 0}, {8, 5}, {4, 1}, {3, 4}, {7, 8}},
        {{0, 1}, {2, 1}, {2, 5}, {6, 9}},
        {{4, 9}},
    };
    for (const E& edges : cases) {
        SCOPED_TRACE(testing::Message() << "edges " << edges.size() << " from " << edges[0].first);
        const DynamicArray<Pnt<double>>& pnts = object.m_polys.m_pnts.PntsArray();
        Curs got;
        ASSERT_TRUE(JoinOutline(got, pnts, edges, UsedByX(object.m_polys, edges), 1e-6));
        Curs want;
        for (const auto& [a, b] : edges)
            want.AddLine(pnts.Get(a).m_pos, pnts.Get(b).m_pos, -1, int(edges.size()));
        want.Join(1e-6);
        ExpectSameCurs(got, want);
    }
}

// Where the lines' join would merge points apart, the outline leaves it to
// that join: nothing is added.
TEST(CalcPolysBox, TheOutlineLeavesNearPointsToTheJoin)
{
    GObj object(nullptr);
    AddPnts(object.m_polys, {V(0, 0, 0), V(1, 0, 0), V(1, 1e-7, 1e-7), V(0, 1, 0), V(NAN, 0, 0)});
    const DynamicArray<Pnt<double>>& pnts = object.m_polys.m_pnts.PntsArray();
    const struct {
        std::vector<std::pair<int, int>> edges;
        double tol;
    } cases[] = {{{{0, 1}, {2, 3}, {3, 0}}, 1e-6}, {{{0, 1}, {1, 3}, {3, 0}}, 0}, {{{0, 4}}, 1e-6}, {{}, 1e-6}};
    for (const auto& c : cases) {
        Curs got;
        EXPECT_FALSE(JoinOutline(got, pnts, c.edges, UsedByX(object.m_polys, c.edges), c.tol));
        EXPECT_EQ(got.m_curs.Count(), 0);
        EXPECT_EQ(got.Pnts().Count(), 0);
    }
}

} // namespace CalcPolysBox_test
