// The automatic roof's mesh over one base face against CGAL's interior
// straight skeleton: the solver's faces turned into flat surfaces facing up,
// the base face turned down, every surface a polygon, as the roof object
// does it. Over concave outlines (L, T, U, H, a plus, seeded stars and
// combs, the octagon), started at every corner (reflex ones among them) in
// both orientations and at two slopes, the polygons close a solid whose roof
// faces all face up and whose volume is the skeleton's lifted by
// time x tan(slope).
#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_2.h>
#include <CGAL/create_straight_skeleton_2.h>
#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/FSurf.h"
#include "SkeletonCgal.h"
#include "testing/PolysTesting.h"
#include "testing/RoofTesting.h"

namespace RoofMeshCgal_test {

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Polygon = CGAL::Polygon_2<Kernel>;
using V2 = Vec2<double>;
using Outline = std::vector<V2>;

struct Named {
    std::string name;
    Outline pnts;  // anticlockwise
};

// Stars of 5 to 9 points with radii drawn from a fixed seed: every other
// corner reflex.
std::vector<Named> Stars()
{
    std::mt19937 gen(20261229);
    std::uniform_real_distribution<double> outer(4, 6);
    std::uniform_real_distribution<double> inner(1.5, 3);
    std::vector<Named> out;
    for (int n : {5, 6, 7, 9}) {
        Outline star;
        for (int k = 0; k < 2 * n; k++) {
            const double a = std::numbers::pi * k / n;
            const double r = k % 2 == 0 ? outer(gen) : inner(gen);
            star.push_back(V2(r * std::cos(a), r * std::sin(a)));
        }
        out.push_back({std::to_string(n) + "-star", star});
    }
    return out;
}

// Combs along a bar, from a fixed seed: teeth of whole widths, gaps and
// heights, so that many events fall at one height (as in the T and the U).
std::vector<Named> Combs()
{
    std::mt19937 gen(20261230);
    std::uniform_int_distribution<int> size(1, 3);
    std::vector<Named> out;
    for (int teeth : {2, 3, 4}) {
        const int bar = size(gen);
        Outline top;  // the teeth's corners left to right, above the bar
        int x = 0;
        for (int k = 0; k < teeth; k++) {
            const int w = size(gen);
            const int h = bar + size(gen);
            top.push_back(V2(x, h));
            top.push_back(V2(x + w, h));
            x += w;
            if (k + 1 < teeth) {
                top.push_back(V2(x, bar));
                x += size(gen);
                top.push_back(V2(x, bar));
            }
        }
        Outline comb = {V2(0, 0), V2(x, 0)};
        comb.insert(comb.end(), top.rbegin(), top.rend());
        out.push_back({std::to_string(teeth) + "-comb", comb});
    }
    return out;
}

std::vector<Named> Outlines()
{
    std::vector<Named> out = {
        {"L", {V2(0, 0), V2(6, 0), V2(6, 2), V2(2, 2), V2(2, 6), V2(0, 6)}},
        {"T", {V2(3, 0), V2(5, 0), V2(5, 4), V2(8, 4), V2(8, 6), V2(0, 6), V2(0, 4), V2(3, 4)}},
        {"U", {V2(0, 0), V2(10, 0), V2(10, 5), V2(8, 5), V2(6, 3), V2(4, 3), V2(2, 5), V2(0, 5)}},
        {"octagon", {V2(0, 0), V2(6, -1), V2(7, 2), V2(10, 3), V2(8, 6), V2(4, 5), V2(1, 8), V2(-1, 3)}},
        {"H", {V2(0, 0), V2(2, 0), V2(2, 2), V2(4, 2), V2(4, 0), V2(6, 0), V2(6, 6), V2(4, 6), V2(4, 4), V2(2, 4),
               V2(2, 6), V2(0, 6)}},
        {"plus", {V2(2, 0), V2(4, 0), V2(4, 2), V2(6, 2), V2(6, 4), V2(4, 4), V2(4, 6), V2(2, 6), V2(2, 4), V2(0, 4),
                  V2(0, 2), V2(2, 2)}},
    };
    for (Named& s : Stars())
        out.push_back(s);
    for (Named& c : Combs())
        out.push_back(c);
    return out;
}

// The volume under the skeleton's faces lifted by time x rise.
double SkeletonVolume(const Outline& acw, double rise)
{
    Polygon poly;
    for (const V2& p : acw)
        poly.push_back(Kernel::Point_2(p.x, p.y));
    const auto skel = CGAL::create_interior_straight_skeleton_2(poly.vertices_begin(), poly.vertices_end(), Kernel());
    EXPECT_TRUE(skel != nullptr);
    if (skel == nullptr)
        return 0;
    return orbak_cgal::LiftedSkeletonVolume(*skel, rise);
}

} // namespace

TEST(RoofMeshCgal, RoofsFaceUpAndCloseTheSkeletonsVolume)
{
    int cases = 0;
    for (const Named& o : Outlines()) {
        // The outline started at each corner: the solver meets the events
        // of one height in the order of its faces.
        std::vector<std::size_t> starts(o.pnts.size());
        std::iota(starts.begin(), starts.end(), 0);
        for (const double slope : {std::numbers::pi / 4, 35 * std::numbers::pi / 180}) {
            const double oracle = SkeletonVolume(o.pnts, std::tan(slope));
            for (const std::size_t start : starts)
                for (const bool cw : {false, true}) {
                    SCOPED_TRACE(o.name + " from " + std::to_string(start) + (cw ? " cw" : " acw") + " slope " +
                                 std::to_string(slope));
                    Outline given(o.pnts.begin() + long(start), o.pnts.end());
                    given.insert(given.end(), o.pnts.begin(), o.pnts.begin() + long(start));
                    if (cw)
                        std::reverse(given.begin(), given.end());
                    double diam = 0;
                    for (const V2& a : given)
                        for (const V2& b : given)
                            diam = std::max(diam, (a - b).Length());
                    orbak_testing::RoofGraph g(given, slope, std::max(1e-10, diam / 10000));
                    g.Solve(10000);
                    EXPECT_EQ(g.OpenSlopes(), 0);
                    if (g.OpenSlopes() != 0)
                        continue;
                    const int roof_surfs = g.AllocClosedMesh();

                    ASSERT_EQ(g.mesh.m_pols.Count(), roof_surfs + 1);
                    for (int p = 0; p < roof_surfs; p++)
                        EXPECT_GT(orbak_testing::AreaVector(g.mesh.m_pols.Get(p)).z, 0) << "roof face " << p;
                    EXPECT_LT(orbak_testing::AreaVector(g.mesh.m_pols.Get(roof_surfs)).z, 0);
                    EXPECT_TRUE(orbak_testing::MeshTopology(g.mesh).closed);
                    EXPECT_NEAR(orbak_testing::SignedVolume(g.mesh), oracle, 1e-9 * oracle);
                    cases++;
                }
        }
    }
    EXPECT_EQ(cases, 576);
}

} // namespace RoofMeshCgal_test
