// The rectangle, circle and arc cuts as a user makes them on the stand-in
// host, through the own mesh object made from a cube and through a host
// polygon cube, with "Cut Mode" "Sub" and "Int", against CGAL on the same
// cube: the closed cutters against its corefinement with the cutter's prism
// through the whole height (the cube less the prism, the cube within it),
// the arc, which encloses nothing and so slices in either mode, against its
// split of the cube along the arc's wall. The cube and its pieces on either
// side of the wall are closed where CGAL's are, their volumes (the
// divergence sums of their faces) and areas within 1e-9 relative of CGAL's.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_mesh_processing/clip.h>
#include <CGAL/Polygon_mesh_processing/corefinement.h>
#include <CGAL/Polygon_mesh_processing/triangulate_faces.h>
#include <CGAL/Surface_mesh.h>

#include <gtest/gtest.h>

#include "testing/UtilityHostDoc.h"

namespace UtilityCutsCgal_test {

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Mesh = CGAL::Surface_mesh<Kernel::Point_3>;
using orbak_testing::UtilityHostDoc;
using orbak_testing::WorldShape;
using XZ = std::array<double, 2>;
namespace PMP = CGAL::Polygon_mesh_processing;

// A pixel a hundredth of a unit, as the cuts script's view.
constexpr double kScale = 0.01;
constexpr double kPi = 3.14159265358979323846;
constexpr int kCurDiv = 3;

// The upright prism from y -1 to 1 over the outline (x, z) as a closed CGAL
// mesh facing out.
Mesh Prism(std::vector<XZ> outline)
{
    double two = 0;
    for (std::size_t i = 0; i < outline.size(); i++)
        two += outline[i][0] * outline[(i + 1) % outline.size()][1] - outline[(i + 1) % outline.size()][0] * outline[i][1];
    // Anticlockwise in (x, z): the bottom faces -y.
    if (two < 0)
        std::reverse(outline.begin(), outline.end());
    Mesh m;
    std::vector<Mesh::Vertex_index> lo, hi;
    for (const XZ& p : outline) {
        lo.push_back(m.add_vertex(Kernel::Point_3(p[0], -1, p[1])));
        hi.push_back(m.add_vertex(Kernel::Point_3(p[0], 1, p[1])));
    }
    const std::size_t n = outline.size();
    std::vector<Mesh::Vertex_index> top(hi.rbegin(), hi.rend());
    m.add_face(lo);
    m.add_face(top);
    for (std::size_t i = 0; i < n; i++)
        m.add_face(lo[(i + 1) % n], lo[i], hi[i], hi[(i + 1) % n]);
    PMP::triangulate_faces(m);
    return m;
}

Mesh Cube()
{
    Mesh m;
    std::vector<Mesh::Vertex_index> v;
    for (int i = 0; i < 8; i++)
        v.push_back(m.add_vertex(Kernel::Point_3((i & 1) ? 0.5 : -0.5, (i & 2) ? 0.5 : -0.5, (i & 4) ? 0.5 : -0.5)));
    const int quads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& q : quads)
        m.add_face(v[std::size_t(q[0])], v[std::size_t(q[1])], v[std::size_t(q[2])], v[std::size_t(q[3])]);
    PMP::triangulate_faces(m);
    return m;
}

// The divided rational quadratic arc about c of radius r from angle a0
// through sweep: as many equal pieces as whole half turns in it plus one,
// each cut into 2 * kCurDiv pieces of equal parameter; the points from the
// start to the end.
std::vector<XZ> DividedArc(XZ c, double r, double a0, double sweep, int pieces)
{
    std::vector<XZ> out;
    const double phi = sweep / pieces;
    const double w = std::cos(phi / 2);
    for (int k = 0; k < pieces; k++) {
        const double a = a0 + k * phi;
        const XZ p0 = {c[0] + r * std::cos(a), c[1] + r * std::sin(a)};
        const XZ p1 = {c[0] + r / w * std::cos(a + phi / 2), c[1] + r / w * std::sin(a + phi / 2)};
        const XZ p2 = {c[0] + r * std::cos(a + phi), c[1] + r * std::sin(a + phi)};
        for (int i = k == 0 ? 0 : 1; i <= 2 * kCurDiv; i++) {
            const double t = double(i) / (2 * kCurDiv);
            const double b0 = (1 - t) * (1 - t), b1 = 2 * t * (1 - t) * w, b2 = t * t;
            const double d = b0 + b1 + b2;
            out.push_back({(b0 * p0[0] + b1 * p1[0] + b2 * p2[0]) / d, (b0 * p0[1] + b1 * p1[1] + b2 * p2[1]) / d});
        }
    }
    return out;
}

// Whether the point (x, z) lies within the outline (crossings of the ray
// towards +x).
bool Within(const std::vector<XZ>& outline, double x, double z)
{
    bool in = false;
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const XZ& a = outline[i];
        const XZ& b = outline[j];
        if ((a[1] > z) != (b[1] > z) && x < a[0] + (z - a[1]) / (b[1] - a[1]) * (b[0] - a[0]))
            in = !in;
    }
    return in;
}

// The shape's pieces within the cutter's prism and outside it: a face
// belongs to the piece that lies just behind it, so each of the two faces
// the cut leaves on the cutter's wall goes with its own piece. Empty pieces
// are left out.
std::vector<WorldShape> Pieces(const WorldShape& s, const std::vector<XZ>& outline)
{
    std::vector<WorldShape> sides(2);
    for (WorldShape& side : sides)
        side.pnts = s.pnts;
    for (const std::vector<int>& f : s.faces) {
        std::array<double, 3> c = {0, 0, 0}, n = {0, 0, 0};
        for (std::size_t k = 0; k < f.size(); k++) {
            const auto& p = s.pnts[std::size_t(f[k])];
            const auto& q = s.pnts[std::size_t(f[(k + 1) % f.size()])];
            for (std::size_t i = 0; i < 3; i++)
                c[i] += p[i] / double(f.size());
            n[0] += (p[1] - q[1]) * (p[2] + q[2]);
            n[1] += (p[2] - q[2]) * (p[0] + q[0]);
            n[2] += (p[0] - q[0]) * (p[1] + q[1]);
        }
        const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        const double e = len > 0 ? 1e-6 / len : 0;
        sides[Within(outline, c[0] - e * n[0], c[2] - e * n[2]) ? 0 : 1].faces.push_back(f);
    }
    std::vector<WorldShape> out;
    for (WorldShape& side : sides)
        if (!side.faces.empty())
            out.push_back(std::move(side));
    return out;
}

struct Cutter {
    const char* name;
    Int32 tool;
    // The presses in the document's view.
    std::function<void(UtilityHostDoc&)> draw;
    // The outline (x, z) of the prism CGAL cuts with.
    std::vector<XZ> outline;
    bool closed;
};

// The rectangle from (-0.25, -0.3) to (0.2, 0.35); the circle about (0.05,
// 0) of radius 0.27; the arc from (0.6, -0.8) through (0.3, 0) to (0.6,
// 0.8), whose chord and ends lie clear of the cube.
std::vector<Cutter> Cutters()
{
    std::vector<Cutter> out;
    out.push_back({"rectangle", 1039592,
                   [](UtilityHostDoc& d) {
                       d.Press(d.Pixel(-0.25, -0.3), {{45, 0}, {0, -65}});
                   },
                   {{-0.25, -0.3}, {0.2, -0.3}, {0.2, 0.35}, {-0.25, 0.35}}, true});
    std::vector<XZ> circle;
    for (int q = 0; q < 4; q++) {
        const std::vector<XZ> quarter = DividedArc({0.05, 0}, 0.27, kPi / 2 * (q - 1), kPi / 2, 1);
        circle.insert(circle.end(), quarter.begin(), quarter.end() - 1);
    }
    out.push_back({"circle", 1039591, [](UtilityHostDoc& d) { d.Press(d.Pixel(0.05, 0), {{27, 0}}); }, circle, true});
    // The circle through the three points: its centre on z = 0.
    const double cx = (0.6 * 0.6 + 0.8 * 0.8 - 0.3 * 0.3) / (2 * (0.6 - 0.3));
    const double r = cx - 0.3;
    const double a0 = std::atan2(-0.8, 0.6 - cx);
    double sweep = std::atan2(0.8, 0.6 - cx) - a0;
    // Through (0.3, 0), on the side of angle pi.
    if (sweep > 0)
        sweep -= 2 * kPi;
    std::vector<XZ> arc = DividedArc({cx, 0}, r, a0, sweep, int(std::fabs(sweep) / kPi) + 1);
    out.push_back({"arc", 1039593,
                   [](UtilityHostDoc& d) {
                       d.Press(d.Pixel(0.6, -0.8));
                       d.Press(d.Pixel(0.6, 0.8));
                       d.Press(d.Pixel(0.3, 0));
                   },
                   arc, false});
    return out;
}

// The upright wall from y -1 to 1 along the polyline (x, z), open.
Mesh Wall(const std::vector<XZ>& line)
{
    Mesh m;
    std::vector<Mesh::Vertex_index> lo, hi;
    for (const XZ& p : line) {
        lo.push_back(m.add_vertex(Kernel::Point_3(p[0], -1, p[1])));
        hi.push_back(m.add_vertex(Kernel::Point_3(p[0], 1, p[1])));
    }
    for (std::size_t i = 0; i + 1 < line.size(); i++)
        m.add_face(lo[i], lo[i + 1], hi[i + 1], hi[i]);
    PMP::triangulate_faces(m);
    return m;
}

WorldShape ShapeOf(const Mesh& m)
{
    WorldShape s;
    std::map<Mesh::Vertex_index, int> index;
    for (Mesh::Vertex_index v : m.vertices()) {
        index[v] = int(s.pnts.size());
        const Kernel::Point_3& p = m.point(v);
        s.pnts.push_back({CGAL::to_double(p.x()), CGAL::to_double(p.y()), CGAL::to_double(p.z())});
    }
    for (Mesh::Face_index f : m.faces()) {
        std::vector<int> loop;
        for (Mesh::Vertex_index v : CGAL::vertices_around_face(m.halfedge(f), m))
            loop.push_back(index[v]);
        s.faces.push_back(loop);
    }
    return s;
}

double Area(const WorldShape& s)
{
    double area = 0;
    for (const std::vector<int>& f : s.faces) {
        std::array<double, 3> n = {0, 0, 0};
        for (std::size_t k = 1; k + 1 < f.size(); k++) {
            const auto& a = s.pnts[std::size_t(f[0])];
            const auto& b = s.pnts[std::size_t(f[k])];
            const auto& c = s.pnts[std::size_t(f[k + 1])];
            const std::array<double, 3> u = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, w = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
            n[0] += u[1] * w[2] - u[2] * w[1];
            n[1] += u[2] * w[0] - u[0] * w[2];
            n[2] += u[0] * w[1] - u[1] * w[0];
        }
        area += std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]) / 2;
    }
    return area;
}

} // namespace

TEST(UtilityCutsCgal, CutsOfTheOwnMeshObjectAndAHostCubeAgreeWithCgal)
{
    orbak_testing::UtilityOptions options;
    for (const Cutter& c : Cutters()) {
        // CGAL's pieces: the cube less the cutter's prism and within it; the
        // cube split along the arc's wall.
        Mesh sub, in, split = Cube();
        {
            Mesh cube = Cube(), prism = Prism(c.outline);
            ASSERT_TRUE(PMP::corefine_and_compute_difference(cube, prism, sub));
        }
        {
            Mesh cube = Cube(), prism = Prism(c.outline);
            ASSERT_TRUE(PMP::corefine_and_compute_intersection(cube, prism, in));
        }
        {
            Mesh wall = Wall(c.outline);
            PMP::split(split, wall);
        }
        for (int mode : {1, 2}) {
            const Mesh& reference = !c.closed ? split : mode == 1 ? sub : in;
            // Closed once its coincident points are one: the split leaves
            // the pieces apart.
            const WorldShape whole = ShapeOf(reference);
            EXPECT_TRUE(orbak_testing::IsShapeClosed(whole));
            const std::vector<WorldShape> want = Pieces(whole, c.outline);
            for (bool own : {true, false}) {
                SCOPED_TRACE(std::string(c.name) + (mode == 1 ? " Sub" : " Int") + (own ? " own mesh object" : " host cube"));
                UtilityHostDoc d(own, kScale, c.name);
                Opt& opt = g_opt.ObjM();
                opt.CutM().CutModeDirt() = mode;
                opt.CutM().CurDivDirt().m_value = kCurDiv;
                // The arc through its three points.
                opt.CutM().ArcModeDirt() = 0;
                d.Start(c.tool);
                c.draw(d);
                d.Finish();
                const WorldShape cut = d.Shape();
                EXPECT_TRUE(orbak_testing::IsShapeClosed(cut));
                const std::vector<WorldShape> got = Pieces(cut, c.outline);
                ASSERT_EQ(got.size(), want.size());
                for (std::size_t i = 0; i < got.size(); i++) {
                    SCOPED_TRACE(i);
                    EXPECT_EQ(orbak_testing::IsShapeClosed(got[i]), orbak_testing::IsShapeClosed(want[i]));
                    const double v = orbak_testing::ShapeVolume(want[i]), a = Area(want[i]);
                    EXPECT_NEAR(orbak_testing::ShapeVolume(got[i]), v, 1e-9 * std::fabs(v));
                    EXPECT_NEAR(Area(got[i]), a, 1e-9 * a);
                }
            }
        }
    }
}

} // namespace UtilityCutsCgal_test
