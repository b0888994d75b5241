// The volume cut against CGAL's corefinement: a random box as the volume and
// a random box or n-gon prism crossing it (no shared planes), combined by
// union, difference and intersection; the enclosed volumes agree. Concave
// cutters too: prisms over L shapes and stars, each loop started at any
// corner (reflex ones too), through turned boxes, their results closed
// wherever CGAL's are.
#include <cmath>
#include <map>
#include <numbers>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_mesh_processing/corefinement.h>
#include <CGAL/Polygon_mesh_processing/measure.h>
#include <CGAL/Surface_mesh.h>
#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Legacy/CVolumes.h"
#include "SolidsCgal.h"
#include "testing/SolidsTesting.h"

namespace CVolumesCgal_test {

namespace {

using Mesh = orbak_testing::SolidMesh;
namespace PMP = CGAL::Polygon_mesh_processing;
using namespace orbak_testing;

Mesh ToMesh(const Solid& s)
{
    return ToSolidMesh({s});
}

constexpr double kDeg = std::numbers::pi / 180;

struct Oracle {
    double volume;
    bool closed;
};

Oracle Corefine(const Solid& vol, const Solid& cut, int mode)
{
    Mesh a = ToMesh(vol);
    Mesh b = ToMesh(cut);
    Mesh r;
    const bool ok = mode == 1   ? PMP::corefine_and_compute_union(a, b, r)
                    : mode == 2 ? PMP::corefine_and_compute_difference(a, b, r)
                                : PMP::corefine_and_compute_intersection(a, b, r);
    EXPECT_TRUE(ok);
    return Oracle{CGAL::to_double(PMP::volume(r)), CGAL::is_closed(r)};
}

// The volume (one) combined with the cutter by mode.
void Cut(Polys& result, const Solid& vol, const Solid& cut, int mode, double tol)
{
    Polys vmesh(nullptr);
    AddSolid(vol, vmesh);
    Polys cmesh(nullptr);
    AddSolid(cut, cmesh);
    CVolumes vols;
    vols.AddCutEdg(vmesh, 0, 1, nullptr);
    vols.CutPolysByEdges(result, nullptr, cmesh, nullptr, mode, tol);
}

// Closed: every edge, its ends taken by position (the pieces of the two
// meshes need not share points), runs once each way.
bool IsClosed(const Polys& mesh)
{
    using Key = std::tuple<double, double, double>;
    std::map<std::pair<Key, Key>, int> runs;
    for (int p = 0; p < mesh.m_pols.Count(); p++) {
        const Pol* pol = mesh.m_pols.GetP(p);
        if (pol == nullptr)
            continue;
        for (int k = 0; k < pol->Count(); k++) {
            const Vec3<double>& a = pol->PntPos(k);
            const Vec3<double>& b = pol->PntPos((k + 1) % pol->Count());
            runs[{Key(a.x, a.y, a.z), Key(b.x, b.y, b.z)}]++;
        }
    }
    for (const auto& [edge, n] : runs) {
        const auto back = runs.find({edge.second, edge.first});
        if (n != 1 || back == runs.end() || back->second != 1)
            return false;
    }
    return true;
}

// The loop started at corner first.
std::vector<Vec2<double>> StartAt(const std::vector<Vec2<double>>& loop, int first)
{
    std::vector<Vec2<double>> out;
    for (std::size_t k = 0; k < loop.size(); k++)
        out.push_back(loop[(k + static_cast<std::size_t>(first)) % loop.size()]);
    return out;
}

}  // namespace

TEST(CVolumesCgal, EnclosedVolumesMatchCorefinement)
{
    std::mt19937 rng(5050);
    std::uniform_real_distribution<double> u(0, 1);
    for (int run = 0; run < 24; run++) {
        SCOPED_TRACE(run);
        // The volume: a box (a prism of 4 sides), the mesh: a prism of 3 to
        // 8 sides or a box, centred inside the volume's footprint and
        // reaching out of it.
        const Solid vol = Prism(4, u(rng), u(rng), 1 + u(rng), u(rng), -0.3 - u(rng), 0.4 + u(rng));
        const int n = 3 + run % 6;
        const Solid cut = Prism(n, 0.2 * u(rng), 0.2 * u(rng), 0.5 + u(rng), u(rng), -0.1 + 0.2 * u(rng),
                                1.5 + u(rng));
        const double tol = 1e-9;
        for (int mode = 1; mode <= 3; mode++) {
            SCOPED_TRACE(mode);
            Polys result(nullptr);
            Cut(result, vol, cut, mode, tol);
            const double expect = Corefine(vol, cut, mode).volume;
            EXPECT_NEAR(Enclosed(result), expect, 1e-9 * std::fabs(expect));
        }
    }
}

TEST(CVolumesCgal, LPrismTurnedThroughBoxInEveryMode)
{
    // The box's edges pierce the L's end and a face of its notch; the end is
    // cut, and its loop starts at each corner in turn (the fourth reflex).
    const Solid box = OutlinePrism({{-1, -0.8}, {1, -0.8}, {1, 0.8}, {-1, 0.8}}, -0.6, 0.6);
    const std::vector<Vec2<double>> ell = {{0, 0}, {1, 0}, {1, 0.4}, {0.4, 0.4}, {0.4, 1}, {0, 1}};
    const double expect[3] = {4.599549, 3.255549, 0.584451};
    for (int first = 0; first < 6; first++) {
        SCOPED_TRACE(first);
        const Solid cut = Placed(OutlinePrism(StartAt(ell, first), -0.7, 1.4), 150 * kDeg, 30 * kDeg,
                                 Vec3<double>(-0.3, 0.8, -0.4));
        for (int mode = 1; mode <= 3; mode++) {
            SCOPED_TRACE(mode);
            Polys result(nullptr);
            Cut(result, box, cut, mode, 1e-7);
            EXPECT_NEAR(Enclosed(result), expect[mode - 1], 1e-6 * expect[mode - 1]);
            EXPECT_TRUE(IsClosed(result));
            if (first == 0) {
                EXPECT_NEAR(Corefine(box, cut, mode).volume, expect[mode - 1], 1e-6 * expect[mode - 1]);
            }
        }
    }
}

TEST(CVolumesCgal, RandomConcavePrismsThroughTurnedBoxes)
{
    std::mt19937 rng(6262);
    std::uniform_real_distribution<double> u(0, 1);
    for (int run = 0; run < 240; run++) {
        SCOPED_TRACE(run);
        // The box: half sizes 0.8 to 1.3, turned and moved a little.
        const double hx = 0.8 + 0.5 * u(rng), hy = 0.8 + 0.5 * u(rng), hz = 0.8 + 0.5 * u(rng);
        const Solid box = Placed(OutlinePrism({{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}}, -hz, hz),
                                 2 * std::numbers::pi * u(rng), std::numbers::pi * u(rng),
                                 Vec3<double>(u(rng) - 0.5, u(rng) - 0.5, u(rng) - 0.5));
        // The cutter: an L (even runs) or an 8-corner star (odd runs), within
        // 0.7 of its axis, started at a random corner, long enough to leave
        // the box at both ends, turned and moved to near the box's middle.
        std::vector<Vec2<double>> loop;
        if (run % 2 == 0) {
            const double a = 0.4 + 0.3 * u(rng), d = 0.4 + 0.3 * u(rng);
            const double c = a * (0.2 + 0.6 * u(rng)), b = d * (0.2 + 0.6 * u(rng));
            loop = {{0, 0}, {a, 0}, {a, b}, {c, b}, {c, d}, {0, d}};
            for (Vec2<double>& q : loop)
                q = Vec2<double>(q.x - a / 2, q.y - d / 2);
        } else {
            const double r0 = 0.4 + 0.3 * u(rng), r1 = r0 * (0.3 + 0.5 * u(rng)), phase = u(rng);
            for (int k = 0; k < 8; k++) {
                const double t = phase + 2 * std::numbers::pi * k / 8;
                const double r = k % 2 == 0 ? r0 : r1;
                loop.push_back({r * std::cos(t), r * std::sin(t)});
            }
        }
        const int n = static_cast<int>(loop.size());
        loop = StartAt(loop, static_cast<int>(u(rng) * n) % n);
        const Solid cut = Placed(OutlinePrism(loop, -3 - u(rng), 3 + u(rng)), 2 * std::numbers::pi * u(rng),
                                 std::numbers::pi * u(rng), Vec3<double>(0.4 * u(rng) - 0.2, 0.4 * u(rng) - 0.2, 0));
        for (int mode = 1; mode <= 3; mode++) {
            SCOPED_TRACE(mode);
            Polys result(nullptr);
            Cut(result, box, cut, mode, 1e-9);
            const Oracle o = Corefine(box, cut, mode);
            const double got = Enclosed(result);
            EXPECT_NEAR(got, o.volume, 1e-9 * std::fabs(o.volume));
            if (o.closed) {
                EXPECT_TRUE(IsClosed(result));
            }
        }
    }
}

// Shallow wedges (1 to 10 degrees at the tip) whose upper part a box takes
// away but for the tip, the box's face crossing the wedge 1e-6 to 1e-3 from
// its tip, cut at tolerances of 1e-6 to 1e-3: the thin triangle on the
// wedge's top is crossed on both its long edges at points that may lie
// closer than the tolerance. Each result closed, its volume and area
// CGAL's; where the crossing lies within the tolerance of the tip the cut
// may take the tip's corner: the faces meeting there (the wedge's sides and
// the box's) move by up to the tolerance.
TEST(CVolumesCgal, ShallowWedgesCrossedNearTheirTipStayClosed)
{
    std::mt19937 rng(4404);
    std::uniform_real_distribution<double> u(0, 1);
    for (int row = 0; row < 600; row++) {
        const double angle = (1 + 9 * u(rng)) * kDeg;
        const double d = std::pow(10.0, -6 + 3 * u(rng));
        const double tol = std::pow(10.0, -6 + 3 * u(rng));
        const double half = std::tan(angle / 2);
        const double z = 0.3 + 0.4 * u(rng);
        const double az = 2 * std::numbers::pi * u(rng), ax = std::numbers::pi * u(rng);
        const Vec3<double> at(u(rng) - 0.5, u(rng) - 0.5, u(rng) - 0.5);
        const Solid wedge = Placed(OutlinePrism({{0, 0}, {-1, half}, {-1, -half}}, 0, 1), az, ax, at);
        const Solid box = Placed(OutlinePrism({{-2, -1}, {-d, -1}, {-d, 1}, {-2, 1}}, z, 2), az, ax, at);
        SCOPED_TRACE("row " + std::to_string(row) + ": angle " + std::to_string(angle / kDeg) + " deg, tip " +
                     std::to_string(d) + ", tol " + std::to_string(tol));
        Mesh a = ToMesh(wedge);
        Mesh b = ToMesh(box);
        Mesh r;
        ASSERT_TRUE(PMP::corefine_and_compute_difference(a, b, r));
        const double volume = CGAL::to_double(PMP::volume(r));
        const double area = CGAL::to_double(PMP::area(r));
        Polys result(nullptr);
        Cut(result, wedge, box, 2, tol);
        double got = 0;
        for (int p = 0; p < result.m_pols.Count(); p++)
            got += result.PolArea(p);
        const double moved = d <= tol ? tol : 0;
        EXPECT_TRUE(IsClosed(result));
        EXPECT_NEAR(Enclosed(result), volume, 1e-6 + moved * half);
        EXPECT_NEAR(got, area, 1e-6 + 4 * moved);
    }
}

// A box and a diamond prism beside it whose vertical edge lies in the box's
// face (off by 0 to 1e-9), the two in one volume and touching along that
// edge; a third box whose lower or upper face crosses the edge takes them
// away or keeps them. The result closed, its volume and area the sums of
// CGAL's for each solid alone (they meet along a line only).
TEST(CVolumesCgal, CutThroughAnEdgeLyingInAFaceStaysClosed)
{
    std::mt19937 rng(1417);
    std::uniform_real_distribution<double> u(0, 1);
    for (int row = 0; row < 300; row++) {
        const double off = row % 4 == 0 ? 0 : 1e-9 * u(rng);
        const double ly = 0.5 + u(rng), lz = 0.5 + u(rng);
        const double ye = ly * (0.2 + 0.6 * u(rng));
        const double z0 = lz * 0.2 * u(rng), z1 = lz * (1 - 0.2 * u(rng));
        const double w = 0.1 + 0.4 * u(rng), h = 0.05 + 0.15 * u(rng);
        const double zc = z0 + (z1 - z0) * (0.2 + 0.6 * u(rng));
        const bool below = u(rng) < 0.5;
        const int mode = u(rng) < 0.5 ? 2 : 3;
        const double tol = std::pow(10.0, -6 + 2 * u(rng));
        const double az = 2 * std::numbers::pi * u(rng), ax = std::numbers::pi * u(rng);
        const Vec3<double> at(u(rng) - 0.5, u(rng) - 0.5, u(rng) - 0.5);
        const Solid box = Placed(OutlinePrism({{0, 0}, {1, 0}, {1, ly}, {0, ly}}, 0, lz), az, ax, at);
        const Solid diamond =
            Placed(OutlinePrism({{1 + off, ye}, {1 + w, ye - h}, {1 + 2 * w, ye}, {1 + w, ye + h}}, z0, z1), az, ax, at);
        const double cx0 = 0.3 * u(rng) + 0.2, cx1 = 1 + 2 * w + 0.1 + u(rng);
        const double cy0 = -0.1 - u(rng), cy1 = ly + 0.1 + u(rng);
        const Solid slab = Placed(OutlinePrism({{cx0, cy0}, {cx1, cy0}, {cx1, cy1}, {cx0, cy1}}, below ? -1 : zc,
                                               below ? zc : lz + 1),
                                  az, ax, at);
        SCOPED_TRACE("row " + std::to_string(row) + ": off " + std::to_string(off * 1e9) + "e-9, tol " +
                     std::to_string(tol) + ", mode " + std::to_string(mode));
        double volume = 0, area = 0;
        for (const Solid* s : {&box, &diamond}) {
            Mesh a = ToMesh(*s);
            Mesh b = ToMesh(slab);
            Mesh r;
            ASSERT_TRUE(mode == 2 ? PMP::corefine_and_compute_difference(a, b, r)
                                  : PMP::corefine_and_compute_intersection(a, b, r));
            volume += CGAL::to_double(PMP::volume(r));
            area += CGAL::to_double(PMP::area(r));
        }
        Polys vmesh(nullptr);
        AddSolid(box, vmesh);
        AddSolid(diamond, vmesh);
        Polys cmesh(nullptr);
        AddSolid(slab, cmesh);
        CVolumes vols;
        vols.AddCutEdg(vmesh, 0, 1, nullptr);
        Polys result(nullptr);
        vols.CutPolysByEdges(result, nullptr, cmesh, nullptr, mode, tol);
        double got = 0;
        for (int p = 0; p < result.m_pols.Count(); p++)
            got += result.PolArea(p);
        EXPECT_TRUE(IsClosed(result));
        EXPECT_NEAR(Enclosed(result), volume, 1e-6);
        EXPECT_NEAR(got, area, 1e-6);
    }
}

}  // namespace CVolumesCgal_test
