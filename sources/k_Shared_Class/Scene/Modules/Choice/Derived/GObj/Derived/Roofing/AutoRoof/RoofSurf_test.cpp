#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/AutoRoof/RoofSurf.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <random>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/FSurf.h"
#include "testing/AsrtDeath.h"
#include "testing/PolysTesting.h"
#include "testing/RandomOutlines.h"
#include "testing/RoofTesting.h"

namespace RoofSurf_test {

namespace {

using orbak_testing::RoofGraph;
using orbak_testing::SurfArea2D;
using V2 = Vec2<double>;

constexpr double kPi = std::numbers::pi;

const std::vector<V2> kSquare = {V2(0, 0), V2(4, 0), V2(4, 4), V2(0, 4)};
const std::vector<V2> kRect = {V2(0, 0), V2(4, 0), V2(4, 10), V2(0, 10)};
const std::vector<V2> kL = {V2(0, 0), V2(6, 0), V2(6, 2), V2(2, 2), V2(2, 6), V2(0, 6)};
const std::vector<V2> kNotch = {V2(0, 0), V2(5, 0), V2(10, 0), V2(10, 4), V2(6, 4),
                                V2(6, 5), V2(4, 5), V2(4, 4), V2(0, 4)};

bool Near(const Vec3<double>& a, const Vec3<double>& b, double tol = 1e-9)
{
    return (a - b).Length() < tol;
}

const RoofPnt* FindPnt(const RoofGraph& g, const Vec3<double>& pos)
{
    for (const RoofPnt* p : g.LivePnts())
        if (Near(p->Pos, pos))
            return p;
    return nullptr;
}

int StartingAt(const RoofPnt& p)
{
    int n = 0;
    for (int i = 0; i < p.m_slopes.Count(); i++)
        n += p.m_slopes.Get(i).ObjP()->StartPnt().ObjP() == &p ? 1 : 0;
    return n;
}

// A join from a to b, owned by holder: a's next join and b's previous one.
RoofConnect* Join(RoofPnt& holder, RoofSurf& a, RoofSurf& b)
{
    RoofConnect* join = new RoofConnect(&b, &a);
    holder.m_connects.m_array =
        MoveItemToCont(holder.m_connects.m_array, holder.m_connects.m_count, holder.m_connects.m_count_mem, join, 4);
    a.NextJoin = join;
    b.PrevJoin = join;
    return join;
}

} // namespace

TEST(AngleCCW2D, AnticlockwiseAngleInHalfOpenTurn)
{
    struct Case {
        V2 a, b;
        double angle;
    };
    const Case cases[] = {
        {V2(1, 0), V2(1, 0), 2 * kPi},
        {V2(1, 0), V2(0, 1), kPi / 2},
        {V2(0, 1), V2(1, 0), 3 * kPi / 2},
        {V2(-1, 0), V2(0, -1), kPi / 2},
        {V2(0, -2), V2(3, 3), 3 * kPi / 4},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(AngleCCW2D(c.a, c.b), c.angle, 1e-12) << c.a.x << "," << c.a.y << " -> " << c.b.x << "," << c.b.y;
}

TEST(IntersectThreePlanes, MeetsAtCommonPointAndFailsOnZeroDeterminant)
{
    Vec3<double> q;
    ASSERT_TRUE(IntersectThreePlanes(BRay<double>(Vec3<double>(1, 0, 0), Vec3<double>(1, 0, 0)),
                                     BRay<double>(Vec3<double>(0, 2, 0), Vec3<double>(0, 2, 0)),
                                     BRay<double>(Vec3<double>(5, 5, 3), Vec3<double>(1, 1, 1)), q));
    // x = 1, y = 2, x + y + z = 13.
    EXPECT_TRUE(Near(q, Vec3<double>(1, 2, 10)));
    EXPECT_FALSE(IntersectThreePlanes(BRay<double>(Vec3<double>(), Vec3<double>(0, 0, 1)),
                                      BRay<double>(Vec3<double>(0, 0, 1), Vec3<double>(0, 0, 2)),
                                      BRay<double>(Vec3<double>(), Vec3<double>(1, 0, 0)), q));
}

TEST(RoofSurf, FacesOfEitherOrientationRunAnticlockwiseWithInwardNormals)
{
    for (bool cw : {false, true}) {
        std::vector<V2> outline = kRect;
        if (cw)
            outline.assign(kRect.rbegin(), kRect.rend());
        RoofGraph g(outline, kPi / 4);
        for (int i = 0; i < g.faces.Count(); i++) {
            const RoofSurf& f = g.faces.Get(i);
            const Vec3<double> a = f.SegM().StartCP();
            const Vec3<double> b = f.SegM().EndCP();
            const Vec3<double> mid = (a + b) * 0.5 + f.Inward * 0.5;
            EXPECT_TRUE(mid.x > 0 && mid.x < 4 && mid.y > 0 && mid.y < 10) << "cw " << cw << " face " << i;
            // 45 degrees: the upper normal leans inwards as much as it rises.
            EXPECT_NEAR(f.Plane.m_norm.z, std::sqrt(0.5), 1e-12);
            EXPECT_NEAR(f.Plane.m_norm.Dot(f.Inward), -std::sqrt(0.5), 1e-12);
            EXPECT_EQ(g.faces.Get(i).SegM().LastPnt(), g.faces.Get((i + 1) % 4).SegM().FirstPnt());
        }
    }
}

TEST(RoofSlope, CornerSlopesNeedSharedCornerPoint)
{
    RoofGraph g(kSquare, kPi / 4);
    EXPECT_ASRT(RoofSlope(9, g.points, g.faces.GetM(0), g.faces.GetM(2), g.frame), "RoofSlope",
                "left.SegM().LastPnt()==right.SegM().FirstPnt()");
}

TEST(RoofPnt, EndConnectionsInsertAfterOrBeforeTheirReference)
{
    RoofGraph g(kSquare, kPi / 4);
    RoofSlope* s[4];
    for (int i = 0; i < 4; i++)
        s[i] = &g.slopes.GetM(i);
    RoofPnt p(Vec3<double>(2, 2, 2), V2(2, 2), -1);
    p.ConnectEndPntSlope(s[0]);
    p.ConnectEndPntSlopeAcw(s[0], s[1]);
    p.ConnectEndPntSlopeAcw(s[1], s[2]);
    p.ConnectEndPntSlopeCw(s[0], s[3]);
    const RoofSlope* order[] = {s[3], s[0], s[1], s[2]};
    ASSERT_EQ(p.m_slopes.Count(), 4);
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(p.m_slopes.Get(i).ObjP(), order[i]) << i;
        EXPECT_EQ(order[i]->EndPnt().ObjP(), &p);
    }
    EXPECT_ASRT(p.ConnectEndPntSlopeAcw(s[0], s[1]), "ConnectEndPntSlopeAcw", "slope->EndPnt().IsEmpty()");
    EXPECT_ASRT(p.ConnectStartPntSlope(s[0]), "ConnectStartPntSlope", "m_slopes.IsEmpty()");
}

TEST(SolveRoofStep, SquareGivesPyramidWithNothingStartingAtApex)
{
    RoofGraph g(kSquare, kPi / 4);
    g.Solve();
    EXPECT_FALSE(SolveRoofStep(g.slopes, g.points, g.frame, g.tol));
    EXPECT_EQ(g.OpenSlopes(), 0);
    const std::vector<const RoofPnt*> inner = g.InnerPnts();
    ASSERT_EQ(inner.size(), 1u);
    EXPECT_TRUE(Near(inner[0]->Pos, Vec3<double>(2, 2, 2)));
    EXPECT_EQ(inner[0]->m_slopes.Count(), 4);
    EXPECT_EQ(StartingAt(*inner[0]), 0);
    EXPECT_EQ(g.LiveSlopes().size(), 4u);
}

TEST(SolveRoofStep, RectangleGivesHippedRoofWithLevelRidge)
{
    RoofGraph g(kRect, kPi / 4);
    g.Solve();
    EXPECT_EQ(g.OpenSlopes(), 0);
    const RoofPnt* a = FindPnt(g, Vec3<double>(2, 2, 2));
    const RoofPnt* b = FindPnt(g, Vec3<double>(2, 8, 2));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(g.InnerPnts().size(), 2u);
    int ridges = 0;
    for (const RoofSlope* s : g.LiveSlopes()) {
        const bool ab = (s->StartPnt().ObjP() == a && s->EndPnt().ObjP() == b) ||
                        (s->StartPnt().ObjP() == b && s->EndPnt().ObjP() == a);
        if (ab) {
            ridges++;
            EXPECT_EQ(s->Kind, 2);
        }
    }
    EXPECT_EQ(ridges, 1);
    EXPECT_EQ(g.LiveSlopes().size(), 5u);
}

TEST(SolveRoofStep, ReflexCornerStartsRisingValley)
{
    RoofGraph g(kL, kPi / 4);
    g.Solve();
    EXPECT_EQ(g.OpenSlopes(), 0);
    const RoofSlope* valley = nullptr;
    for (const RoofSlope* s : g.LiveSlopes())
        if (Near(s->StartPnt()->Pos, Vec3<double>(2, 2, 0)))
            valley = s;
    ASSERT_NE(valley, nullptr);
    EXPECT_EQ(valley->Kind, 0);
    EXPECT_NEAR(valley->Dir2D.x, -std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(valley->Dir2D.y, -std::sqrt(0.5), 1e-12);
    ASSERT_FALSE(valley->IsOpen());
    EXPECT_TRUE(Near(valley->EndPnt()->Pos, Vec3<double>(1, 1, 1)));
    for (const Vec3<double>& p : {Vec3<double>(1, 1, 1), Vec3<double>(5, 1, 1), Vec3<double>(1, 5, 1)})
        EXPECT_NE(FindPnt(g, p), nullptr) << p.x << "," << p.y;
}

TEST(SolveRoofStep, NoStepsLeaveEveryFaceOpenAndSurfaceless)
{
    RoofGraph g(kL, kPi / 4);
    EXPECT_EQ(g.Solve(0), 0);
    EXPECT_EQ(g.OpenSlopes(), 6);
    g.StorePnts();
    g.AllocFSurfs();
    EXPECT_EQ(g.mesh.m_surfs.Count(), 0);
    for (int i = 0; i < g.faces.Count(); i++)
        EXPECT_FALSE(g.faces.Get(i).Done);
}

// Alternating spikes round a centre whose steps go round a few points
// there: the solve stops once a state comes back twice at one period, not
// at the limit, and the round is real: as many steps again bring the same
// open lines back.
TEST(SolveRoofStep, StepsGoingRoundStopWhereTheRoundIsSeen)
{
    const auto openStarts = [](const RoofGraph& g) {
        std::vector<std::pair<double, double>> out;
        for (int i = 0; i < g.slopes.Count(); i++)
            if (const RoofSlope* s = g.slopes.m_array[i]; s != nullptr && s->IsOpen())
                out.emplace_back(s->Start2D.x, s->Start2D.y);
        std::sort(out.begin(), out.end());
        return out;
    };
    for (const auto& [seed, corners] : {std::pair{73u, 159}, std::pair{73u, 150}}) {
        SCOPED_TRACE(corners);
        const std::vector<V2> outline =
            orbak_testing::RandomOutline(orbak_testing::OutlineKind::Alternating, seed, corners);
        RoofGraph g(outline, kPi / 4, orbak_testing::OutlineTol(outline));
        RoofStepCycle cycle;
        const int steps = SolveRoofSteps(g.slopes, g.points, g.frame, g.tol, 10000000, &cycle);
        ASSERT_GT(cycle.period, 0);
        EXPECT_LT(steps, 10 * corners);
        EXPECT_EQ(steps, cycle.first + 2 * cycle.period);
        const auto before = openStarts(g);
        ASSERT_FALSE(before.empty());
        EXPECT_EQ(SolveRoofSteps(g.slopes, g.points, g.frame, g.tol, cycle.period), cycle.period);
        EXPECT_EQ(openStarts(g), before);
    }
    // A roof that solves is never taken for one going round.
    RoofGraph l(kL, kPi / 4);
    RoofStepCycle none{1, 1};
    SolveRoofSteps(l.slopes, l.points, l.frame, l.tol, 10000, &none);
    EXPECT_EQ(none.period, 0);
    EXPECT_EQ(l.OpenSlopes(), 0);
}

// Random star-shaped outlines of 3 to 32 corners, either way round, at
// random slopes: the solver stops by itself, and a finished roof's surfaces
// hold finite points and cover the outline exactly once.
TEST(SolveRoofStep, FinishedRoofsOverRandomOutlinesCoverThem)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> r(0.3, 1.0);
    int finished = 0;
    const int runs = 300;
    for (int run = 0; run < runs; run++) {
        const int n = 3 + run % 30;
        std::vector<V2> pts;
        for (int i = 0; i < n; i++) {
            const double a = 2 * kPi * (i + 0.5 * r(rng)) / n;
            const double rad = run % 3 == 0 ? 1.0 : r(rng);
            pts.push_back(V2(std::round(rad * std::cos(a) * 1000) / 100, std::round(rad * std::sin(a) * 1000) / 100));
        }
        if (run % 2 == 1)
            std::reverse(pts.begin(), pts.end());
        RoofGraph g(pts, 0.2 + 1.2 * r(rng), 20.0 / 10000);
        EXPECT_LT(g.Solve(100000), 100000) << run;
        const char* why = nullptr;
        EXPECT_TRUE(IsRoofFinite(g.slopes, g.points, why)) << run;
        if (g.OpenSlopes() != 0)
            continue;
        finished++;
        g.StorePnts();
        g.AllocFSurfs();
        double area = 0;
        for (int i = 0; i < g.mesh.m_surfs.Count(); i++) {
            EXPECT_FALSE(g.mesh.m_surfs.Get(i).IsNaN()) << run;
            area += SurfArea2D(g.mesh.m_surfs.Get(i));
        }
        EXPECT_NEAR(area, std::fabs(orbak_testing::OutlineArea(pts)), 1e-9 * area) << run;
    }
    EXPECT_GT(finished, runs * 9 / 10);
}

// A grown outline with runs of edges shorter than the tolerance: the top of
// a short edge's face, closed by its two corner lines at a point where
// events within tol merged, came to lie beyond the edge's line, and that
// face's surface, turned up, ran against its neighbours'. Every face closed
// by its corner lines alone keeps its top inside, and the roof closes with
// every face up. (Grown 77 and 343 show it too, but whether their solve
// finishes still depends on the build, so they are left to the outline
// table.)
TEST(SolveRoofStep, MergedTopsOfShortEdgesStayInsideTheirEdges)
{
    struct Case {
        std::uint32_t seed;
        int corners;
    };
    for (const Case c : {Case{133, 371}}) {
        SCOPED_TRACE(c.seed);
        const std::vector<V2> acw = orbak_testing::RandomOutline(orbak_testing::OutlineKind::Grown, c.seed, c.corners);
        RoofGraph g(acw, kPi / 4, orbak_testing::OutlineTol(acw));
        g.Solve(50 * c.corners + 1000);
        ASSERT_EQ(g.OpenSlopes(), 0);
        int cornerFaces = 0;
        for (int i = 0; i < g.faces.Count(); i++) {
            const RoofSurf& f = g.faces.Get(i);
            if (f.StartSide.Count() != 1 || f.EndSide.Count() != 1)
                continue;
            const RoofPnt* top = f.StartSide.Get(0)->EndPnt().ObjP();
            if (top != f.EndSide.Get(0)->EndPnt().ObjP())
                continue;
            const Vec3<double> a = f.SegM().StartCP();
            const Vec3<double> d = f.SegM().EndCP() - a;
            EXPECT_GT(d.x * (top->Pos.y - a.y) - d.y * (top->Pos.x - a.x), 0) << "face " << i;
            cornerFaces++;
        }
        EXPECT_GT(cornerFaces, 0);
        const int roofSurfs = g.AllocClosedMesh();
        ASSERT_EQ(g.mesh.m_pols.Count(), roofSurfs + 1);
        for (int p = 0; p < roofSurfs; p++)
            EXPECT_GT(orbak_testing::AreaVector(g.mesh.m_pols.Get(p)).z, 0) << "surface " << p;
        EXPECT_TRUE(orbak_testing::MeshTopology(g.mesh).closed);
    }
}

// Grown outlines where no meeting of lines on shared faces is left while
// lines are still open: a reflex corner's line runs into the wavefront of a
// face not its own, which the meetings never see, and 10 to 21 lines stayed
// open. That line splits the face there; the roof closes with every surface
// up and the surfaces covering the outline exactly once. (Whether the
// meetings alone leave lines open depends on the build's rounding: an
// unoptimised build closes these without a split.)
TEST(SolveRoofStep, LineRunningIntoAFaceNotItsOwnSplitsItWhenNoMeetingIsLeft)
{
    struct Case {
        std::uint32_t seed;
        int corners;
    };
    for (const Case c : {Case{665, 255}, Case{20552, 240}, Case{20986, 219}}) {
        SCOPED_TRACE(c.seed);
        const std::vector<V2> acw = orbak_testing::RandomOutline(orbak_testing::OutlineKind::Grown, c.seed, c.corners);
        RoofGraph g(acw, kPi / 4, orbak_testing::OutlineTol(acw));
        g.Solve(50 * c.corners + 1000);
        ASSERT_EQ(g.OpenSlopes(), 0);
        const int roofSurfs = g.AllocClosedMesh();
        ASSERT_EQ(g.mesh.m_pols.Count(), roofSurfs + 1);
        double area = 0;
        for (int p = 0; p < roofSurfs; p++) {
            const double up = orbak_testing::AreaVector(g.mesh.m_pols.Get(p)).z;
            EXPECT_GT(up, 0) << "surface " << p;
            area += up;
        }
        EXPECT_NEAR(area, std::fabs(orbak_testing::OutlineArea(acw)), 1e-9 * area);
        EXPECT_TRUE(orbak_testing::MeshTopology(g.mesh).closed);
    }
}

// A fan outline with a spike out of one edge, whose two pieces lie on one
// line: the last events tie, four faces meeting at one point where the line
// between the spike's neighbours, which has met nothing yet, closes too. A
// line started there between that line's faces ran on beside it and closed
// the roof 2 % over. The roof is the straight skeleton's (CGAL's top and
// volume, lifted at the slope).
TEST(SolveRoofStep, LineWhoseFacesCloseAtATiedPointEndsThere)
{
    const std::vector<V2> acw = {V2(0, 0),
                                 V2(-1.1536455411313538, 7.601359047899269),
                                 V2(-3.0483439620883224, 6.7514190241770295),
                                 V2(-3.96458064336827, 5.6166846518912985),
                                 V2(-2.2079999477454177, 3.1281087543579797),
                                 V2(-3.4295761666034257, 2.0260215836172684),
                                 V2(-1.9820213926636199, 2.8079613299115538)};
    RoofGraph g(acw, 0.4537856055185257, orbak_testing::OutlineTol(acw));
    g.Solve(1000);
    ASSERT_EQ(g.OpenSlopes(), 0);
    double top = 0;
    for (const RoofPnt* p : g.LivePnts())
        top = std::max(top, p->Pos.z);
    EXPECT_NEAR(top, 0.672257376259, 1e-9);
    const int roofSurfs = g.AllocClosedMesh();
    ASSERT_EQ(g.mesh.m_pols.Count(), roofSurfs + 1);
    EXPECT_TRUE(orbak_testing::MeshTopology(g.mesh).closed);
    EXPECT_NEAR(orbak_testing::SignedVolume(g.mesh), 2.8245905414, 1e-8);
}

TEST(AllocFSurf, HippedRectangleGivesTwoTrianglesAndTwoTrapezoidsAnticlockwise)
{
    RoofGraph g(kRect, kPi / 4);
    g.Solve();
    g.StorePnts();
    g.AllocFSurfs();
    ASSERT_EQ(g.mesh.m_surfs.Count(), 4);
    int triangles = 0;
    int trapezoids = 0;
    double area = 0;
    for (int i = 0; i < 4; i++) {
        const Surf& s = g.mesh.m_surfs.Get(i);
        const double a = SurfArea2D(s);
        EXPECT_GT(a, 0) << i;
        area += a;
        Vec3<double> n;
        ASSERT_TRUE(s.CalcNorm(n));
        EXPECT_GT(n.z, 0);
        triangles += s.EdgCount(0) == 3 ? 1 : 0;
        trapezoids += s.EdgCount(0) == 4 ? 1 : 0;
    }
    EXPECT_EQ(triangles, 2);
    EXPECT_EQ(trapezoids, 2);
    EXPECT_NEAR(area, 40, 1e-9);
}

TEST(AllocFSurf, FaceHandedOverTwiceGivesOneSurface)
{
    RoofGraph g(kSquare, kPi / 4);
    g.Solve();
    g.StorePnts();
    g.faces.GetM(0).AllocFSurf(g.mesh, g.frame.m_k);
    g.faces.GetM(0).AllocFSurf(g.mesh, g.frame.m_k);
    EXPECT_EQ(g.mesh.m_surfs.Count(), 1);
    EXPECT_TRUE(g.faces.Get(0).Done);
}

TEST(AllocFSurf, FaceWithOpenSlopeGivesNoneAndStaysNotDone)
{
    RoofGraph g(kSquare, kPi / 4);
    g.Solve();
    g.StorePnts();
    RoofSlope& s = g.faces.GetM(1).EndSide.GetM(0).ObjM();
    s.m_end = nullptr;
    g.faces.GetM(1).AllocFSurf(g.mesh, g.frame.m_k);
    EXPECT_EQ(g.mesh.m_surfs.Count(), 0);
    EXPECT_FALSE(g.faces.Get(1).Done);
}

TEST(AllocFSurf, CollinearEdgesJoinIntoOneSurfaceWhicheverComesFirst)
{
    for (int first : {0, 1}) {
        RoofGraph g(kNotch, kPi / 4);
        g.Solve();
        EXPECT_EQ(g.OpenSlopes(), 0);
        const RoofPnt* join = FindPnt(g, Vec3<double>(5, 3, 1));
        ASSERT_NE(join, nullptr);
        EXPECT_EQ(join->m_connects.Count(), 1);
        // The faces over y = 4: edges 3 (10,4)-(6,4) and 7 (4,4)-(0,4).
        RoofSurf& right = g.faces.GetM(3);
        RoofSurf& left = g.faces.GetM(7);
        EXPECT_TRUE(IsSurfJoined(&right, &left));
        g.StorePnts();
        (first == 0 ? right : left).AllocFSurf(g.mesh, g.frame.m_k);
        ASSERT_EQ(g.mesh.m_surfs.Count(), 1);
        EXPECT_TRUE(right.Done);
        EXPECT_TRUE(left.Done);
        (first == 0 ? left : right).AllocFSurf(g.mesh, g.frame.m_k);
        EXPECT_EQ(g.mesh.m_surfs.Count(), 1);
        g.AllocFSurfs();
        double area = 0;
        for (int i = 0; i < g.mesh.m_surfs.Count(); i++)
            area += SurfArea2D(g.mesh.m_surfs.Get(i));
        EXPECT_NEAR(area, orbak_testing::OutlineArea(kNotch), 1e-9);
    }
}

TEST(AllocFSurf, JoinedGroupThatFailsLeavesAllItsFacesForLater)
{
    RoofGraph g(kNotch, kPi / 4);
    g.Solve();
    g.StorePnts();
    RoofSurf& right = g.faces.GetM(3);
    RoofSurf& left = g.faces.GetM(7);
    // Open the last slope line of the face the walk meets second.
    SSlave<RoofPnt> end = left.EndSide.GetM(left.EndSide.LastI()).ObjM().m_end;
    left.EndSide.GetM(left.EndSide.LastI()).ObjM().m_end = nullptr;
    right.AllocFSurf(g.mesh, g.frame.m_k);
    EXPECT_EQ(g.mesh.m_surfs.Count(), 0);
    EXPECT_FALSE(right.Done);
    EXPECT_FALSE(left.Done);
    left.EndSide.GetM(left.EndSide.LastI()).ObjM().m_end = end;
    right.AllocFSurf(g.mesh, g.frame.m_k);
    EXPECT_EQ(g.mesh.m_surfs.Count(), 1);
    EXPECT_TRUE(left.Done);
}

TEST(RoofConnect, WalksAlongARingOfJoinsEnd)
{
    RoofGraph g(kSquare, kPi / 4);
    g.Solve();
    g.StorePnts();
    RoofSurf& a = g.faces.GetM(0);
    RoofSurf& b = g.faces.GetM(1);
    RoofPnt holder(Vec3<double>(), V2(), -1);
    Join(holder, a, b);
    Join(holder, b, a);
    EXPECT_EQ(FindOpenStartSideSlope(&a), nullptr);
    EXPECT_EQ(FindOpenEndSideSlope(&b), nullptr);
    EXPECT_TRUE(IsSurfJoined(&a, &b));
    EXPECT_FALSE(IsSurfJoined(&a, &g.faces.Get(2)));
    a.AllocFSurf(g.mesh, g.frame.m_k);
    EXPECT_EQ(g.mesh.m_surfs.Count(), 1);
    EXPECT_TRUE(a.Done && b.Done);
}

TEST(RoofConnect, AWalkIntoARingThatMissesItsStartEnds)
{
    RoofGraph g(kSquare, kPi / 4);
    RoofSurf& a = g.faces.GetM(0);
    RoofSurf& b = g.faces.GetM(1);
    RoofSurf& c = g.faces.GetM(2);
    RoofPnt holder(Vec3<double>(), V2(), -1);
    Join(holder, a, b);
    Join(holder, b, a);
    // c leads into the ring of a and b, which never comes back to c: a's
    // previous join stays the ring's.
    const SSlave<RoofConnect> ring = a.PrevJoin;
    Join(holder, c, a);
    a.PrevJoin = ring;
    EXPECT_TRUE(IsSurfJoined(&c, &b));
    EXPECT_FALSE(IsSurfJoined(&c, &g.faces.Get(3)));
    EXPECT_FALSE(IsSurfJoined(&a, &c));
}

TEST(RoofSlope, GapSlopeWithoutSectorIsLeftUnattached)
{
    RoofGraph g(kSquare, kPi / 4);
    RoofSurf& f3 = g.faces.GetM(3);
    RoofSurf& f2 = g.faces.GetM(2);
    // A point where slopes 0 (faces 0|1) and 1 (faces 1|2) end: face 3 is
    // not on either side, so no sector lies between faces 2 and 3.
    RoofPnt p(Vec3<double>(2, 2, 2), V2(2, 2), -1);
    p.ConnectEndPntSlope(&g.slopes.GetM(0));
    p.ConnectEndPntSlopeAcw(&g.slopes.GetM(0), &g.slopes.GetM(1));
    const int starts = f2.StartSide.Count();
    const int ends = f3.EndSide.Count();
    RoofSlope gap(4, p, g.slopes.Get(1), g.slopes.Get(0), f3, f2, g.frame, g.tol);
    EXPECT_FALSE(gap.IsPlaced());
    EXPECT_EQ(p.m_slopes.Count(), 2);
    EXPECT_EQ(f2.StartSide.Count(), starts);
    EXPECT_EQ(f3.EndSide.Count(), ends);
}

TEST(IsRoofFinite, NamesPointOrDirectionThatIsNotFinite)
{
    RoofGraph g(kSquare, kPi / 4);
    const char* why = "x";
    EXPECT_TRUE(IsRoofFinite(g.slopes, g.points, why));
    EXPECT_EQ(why, nullptr);
    g.points.GetM(2).Pos.z = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(IsRoofFinite(g.slopes, g.points, why));
    ASSERT_NE(why, nullptr);
    g.points.GetM(2).Pos.z = 0;
    g.slopes.GetM(1).Dir2D.x = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(IsRoofFinite(g.slopes, g.points, why));
}

} // namespace RoofSurf_test
