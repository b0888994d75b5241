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

// An axis-aligned box (x, y, z) from lo to hi.
struct Box {
    std::array<double, 3> lo, hi;
};

const Box kCube = {{-0.5, -0.5, -0.5}, {0.5, 0.5, 0.5}};

// The box as six quads facing out over its corners (bit 0 x, bit 1 y, bit 2
// z).
WorldShape BoxShape(const Box& b)
{
    WorldShape s;
    for (int i = 0; i < 8; i++)
        s.pnts.push_back({(i & 1) ? b.hi[0] : b.lo[0], (i & 2) ? b.hi[1] : b.lo[1], (i & 4) ? b.hi[2] : b.lo[2]});
    s.faces = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    return s;
}

// The upright hexagonal prism from y -0.5 to 0.5 about c of corner radius r,
// each cap two quads, facing out.
WorldShape Hexagon(XZ c, double r)
{
    WorldShape s;
    for (double y : {-0.5, 0.5})
        for (int k = 0; k < 6; k++)
            s.pnts.push_back({c[0] + r * std::cos(kPi / 3 * k), y, c[1] + r * std::sin(kPi / 3 * k)});
    s.faces = {{0, 1, 2, 3}, {3, 4, 5, 0}, {9, 8, 7, 6}, {6, 11, 10, 9}};
    for (int k = 0; k < 6; k++)
        s.faces.push_back({(k + 1) % 6, k, 6 + k, 6 + (k + 1) % 6});
    if (orbak_testing::ShapeVolume(s) < 0)
        for (std::vector<int>& f : s.faces)
            std::reverse(f.begin(), f.end());
    return s;
}

// The shapes as one of as many parts.
WorldShape Joined(const std::vector<WorldShape>& parts)
{
    WorldShape s;
    for (const WorldShape& part : parts) {
        const int base = int(s.pnts.size());
        s.pnts.insert(s.pnts.end(), part.pnts.begin(), part.pnts.end());
        for (std::vector<int> f : part.faces) {
            for (int& k : f)
                k += base;
            s.faces.push_back(f);
        }
    }
    return s;
}

Mesh MeshOf(const WorldShape& s)
{
    Mesh m;
    std::vector<Mesh::Vertex_index> v;
    for (const auto& p : s.pnts)
        v.push_back(m.add_vertex(Kernel::Point_3(p[0], p[1], p[2])));
    for (const std::vector<int>& f : s.faces) {
        std::vector<Mesh::Vertex_index> loop;
        for (int k : f)
            loop.push_back(v[std::size_t(k)]);
        m.add_face(loop);
    }
    PMP::triangulate_faces(m);
    return m;
}

Mesh Cube()
{
    return MeshOf(BoxShape(kCube));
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

// The rectangle cut dragged from corner (x0, z0) to (x1, z1), on whole
// pixels.
Cutter Rectangle(const char* name, double x0, double z0, double x1, double z1)
{
    const Float dx = Float(std::lround((x1 - x0) / kScale)), dz = Float(std::lround((z1 - z0) / kScale));
    return {name, 1039592, [=](UtilityHostDoc& d) { d.Press(d.Pixel(x0, z0), {{dx, 0}, {0, -dz}}); },
            {{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}}, true};
}

// The circle cut about c dragged out to radius r, on whole pixels.
Cutter Circle(const char* name, XZ c, double r)
{
    std::vector<XZ> circle;
    for (int q = 0; q < 4; q++) {
        const std::vector<XZ> quarter = DividedArc(c, r, kPi / 2 * (q - 1), kPi / 2, 1);
        circle.insert(circle.end(), quarter.begin(), quarter.end() - 1);
    }
    const Float dr = Float(std::lround(r / kScale));
    return {name, 1039591, [=](UtilityHostDoc& d) { d.Press(d.Pixel(c[0], c[1]), {{dr, 0}}); }, circle, true};
}

// The rectangle from (-0.25, -0.3) to (0.2, 0.35); the circle about (0.05,
// 0) of radius 0.27; the arc from (0.6, -0.8) through (0.3, 0) to (0.6,
// 0.8), whose chord and ends lie clear of the cube.
std::vector<Cutter> Cutters()
{
    std::vector<Cutter> out;
    out.push_back(Rectangle("rectangle", -0.25, -0.3, 0.2, 0.35));
    out.push_back(Circle("circle", {0.05, 0}, 0.27));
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

// The host polygon cube of the document made the shape (quads and
// triangles), without its UVW tag.
void SetShape(UtilityHostDoc& d, const WorldShape& s)
{
    orbak_host::Host& host = orbak_testing::H();
    ASSERT_TRUE(host.Resize(d.op, Int32(s.pnts.size()), Int32(s.faces.size())));
    Vector* p = host.Points(d.op);
    CPolygon* q = host.Polygons(d.op);
    for (std::size_t i = 0; i < s.pnts.size(); i++)
        p[i] = Vector(s.pnts[i][0], s.pnts[i][1], s.pnts[i][2]);
    for (std::size_t i = 0; i < s.faces.size(); i++) {
        const std::vector<int>& f = s.faces[i];
        q[i] = CPolygon(f[0], f[1], f[2], f.size() == 4 ? f[3] : f[2]);
    }
    if (orbak_host::Node* uvw = host.GetTag(d.op, Tuvw, 0)) {
        host.Unlink(uvw);
        host.FreeNode(uvw);
    }
    host.SetDirty(d.op);
}

// The cut against CGAL's reference: both empty, or both closed with the same
// pieces on either side of the cutter's wall, each closed where CGAL's is,
// of its volume and area within 1e-9 relative.
void ExpectAsCgal(const WorldShape& cut, const Mesh& reference, const std::vector<XZ>& outline)
{
    const WorldShape whole = ShapeOf(reference);
    if (whole.faces.empty()) {
        EXPECT_TRUE(cut.faces.empty());
        return;
    }
    // Closed once its coincident points are one: the split leaves the
    // pieces apart.
    EXPECT_TRUE(orbak_testing::IsShapeClosed(whole));
    const std::vector<WorldShape> want = Pieces(whole, outline);
    EXPECT_TRUE(orbak_testing::IsShapeClosed(cut));
    const std::vector<WorldShape> got = Pieces(cut, outline);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(orbak_testing::IsShapeClosed(got[i]), orbak_testing::IsShapeClosed(want[i]));
        const double v = orbak_testing::ShapeVolume(want[i]), a = Area(want[i]);
        EXPECT_NEAR(orbak_testing::ShapeVolume(got[i]), v, 1e-9 * std::fabs(v));
        EXPECT_NEAR(Area(got[i]), a, 1e-9 * a);
    }
}

// One run of a cutter in a mode as a user makes it.
WorldShape CutAsUser(UtilityHostDoc& d, const Cutter& c, int mode)
{
    Opt& opt = g_opt.ObjM();
    opt.CutM().CutModeDirt() = mode;
    opt.CutM().CurDivDirt().m_value = kCurDiv;
    // The arc through its three points.
    opt.CutM().ArcModeDirt() = 0;
    d.Start(c.tool);
    c.draw(d);
    d.Finish();
    return d.Shape();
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
            for (bool own : {true, false}) {
                SCOPED_TRACE(std::string(c.name) + (mode == 1 ? " Sub" : " Int") + (own ? " own mesh object" : " host cube"));
                UtilityHostDoc d(own, kScale, c.name);
                ExpectAsCgal(CutAsUser(d, c, mode), reference, c.outline);
            }
        }
    }
}

// Closed cutters that hold the whole cube (one with a wall on a face of it,
// one along its whole outline), one that crosses it with a wall on its face,
// ones that miss it, a rectangle holding a hexagonal prism; then meshes of
// several parts (y -0.5 to 0.5), some within the cutter, one crossed by it,
// some outside it, one of those within the circle's box. "Sub" takes away
// a part within the cutter and leaves one outside it, "Int" the reverse,
// whether the cutter's walls touch the part or not.
TEST(UtilityCutsCgal, CuttersHoldingOrMissingWholePartsAgreeWithCgal)
{
    orbak_testing::UtilityOptions options;
    const auto part = [](double x0, double z0, double x1, double z1) { return BoxShape({{x0, -0.5, z0}, {x1, 0.5, z1}}); };
    const WorldShape by_rectangle = Joined({part(-0.4, -0.3, -0.1, 0.3), part(0.2, -0.3, 0.9, 0.3), part(-0.5, -0.5, 0.6, -0.4),
                                            part(1.1, -0.3, 1.5, 0.3), Hexagon({-0.1, 1}, 0.25)});
    const WorldShape by_circle = Joined({Hexagon({0, 0}, 0.4), part(0.6, -0.2, 1.2, 0.3), part(0.7, 0.7, 0.85, 0.85),
                                         part(1.5, -0.2, 1.9, 0.2)});
    struct Case {
        Cutter cutter;
        // The cube of the own mesh object and the host cube when empty.
        WorldShape mesh;
    };
    const Case cases[] = {
        {Rectangle("rectangle holding", -0.6, -0.6, 0.6, 0.6), {}},
        {Rectangle("rectangle holding, a wall on a face", -0.5, -0.6, 0.6, 0.6), {}},
        {Rectangle("rectangle on the outline", -0.5, -0.5, 0.5, 0.5), {}},
        {Rectangle("rectangle crossing, a wall on a face", -0.5, -0.3, 0.2, 0.35), {}},
        {Rectangle("rectangle missing", 0.7, -0.3, 1.2, 0.3), {}},
        {Circle("circle holding", {0, 0}, 0.9), {}},
        {Circle("circle missing", {1.3, 0}, 0.5), {}},
        {Rectangle("rectangle holding a hexagonal prism", -0.6, -0.6, 0.6, 0.6), Hexagon({0, 0}, 0.5)},
        {Rectangle("rectangle over parts", -0.6, -0.6, 0.6, 0.6), by_rectangle},
        {Circle("circle over parts", {0, 0}, 0.9), by_circle},
    };
    for (const Case& c : cases) {
        const bool cube = c.mesh.faces.empty();
        for (int mode : {1, 2}) {
            Mesh reference;
            {
                Mesh mesh = cube ? Cube() : MeshOf(c.mesh), prism = Prism(c.cutter.outline);
                ASSERT_TRUE(mode == 1 ? PMP::corefine_and_compute_difference(mesh, prism, reference)
                                      : PMP::corefine_and_compute_intersection(mesh, prism, reference));
            }
            for (bool own : cube ? std::vector<bool>{true, false} : std::vector<bool>{false}) {
                SCOPED_TRACE(std::string(c.cutter.name) + (mode == 1 ? " Sub" : " Int") + (own ? " own mesh object" : " host mesh"));
                UtilityHostDoc d(own, kScale, c.cutter.name);
                if (!cube)
                    SetShape(d, c.mesh);
                ExpectAsCgal(CutAsUser(d, c.cutter, mode), reference, c.cutter.outline);
            }
        }
    }
}

} // namespace UtilityCutsCgal_test
