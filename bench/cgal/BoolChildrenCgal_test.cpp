// A boolean child's cut of its parent's mesh against CGAL's corefinement:
// the parent's output of one to four parts apart (boxes, in each order in
// the sink), the child's mesh a box or a prism crossing them, holding them
// (their faces on its own, as a slab under them), nested in one part, lying
// against one from outside, or a diamond prism whose edges lie in a box's
// faces (and the reverse), by union, difference and intersection, with the
// "Reduce" merge on and off; parts side by side, face to face; chains of
// children, each step as a user sees it. What the sink keeps of the parent
// and what the cut writes close a solid with CGAL's volume and area.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

#include <CGAL/Exact_predicates_exact_constructions_kernel.h>
#include <CGAL/Nef_polyhedron_3.h>
#include <CGAL/boost/graph/convert_nef_polyhedron_to_polygon_mesh.h>
#include <CGAL/Polygon_mesh_processing/corefinement.h>
#include <CGAL/Polygon_mesh_processing/measure.h>
#include <gtest/gtest.h>

#include "SolidsCgal.h"
#include "testing/CutSinkTesting.h"

namespace BoolChildrenCgal_test {

namespace {

using orbak_testing::ToSolidMesh;
namespace PMP = CGAL::Polygon_mesh_processing;
using orbak_testing::CutSink;
using orbak_testing::OutlinePrism;
using orbak_testing::Solid;

using Face = std::vector<Vec3<double>>;

struct Measure {
    double volume = 0;
    double area = 0;
};

// Every edge, its ends by position (rounded to 1e-9), run once each way.
bool IsClosed(const std::vector<Face>& faces)
{
    using Key = std::tuple<long long, long long, long long>;
    const auto key = [](const Vec3<double>& p) {
        return Key(std::llround(p.x * 1e9), std::llround(p.y * 1e9), std::llround(p.z * 1e9));
    };
    std::map<std::pair<Key, Key>, int> runs;
    for (const Face& f : faces)
        for (std::size_t c = 0; c < f.size(); c++) {
            const Key a = key(f[c]);
            const Key b = key(f[(c + 1) % f.size()]);
            if (a != b)
                runs[{a, b}]++;
        }
    for (const auto& [edge, n] : runs) {
        const auto back = runs.find({edge.second, edge.first});
        if (n != 1 || back == runs.end() || back->second != 1)
            return false;
    }
    return true;
}

// The divergence sum and the faces' vector areas, which hold for planar
// faces of any shape, bridged holes too.
Measure Measured(const std::vector<Face>& faces)
{
    Measure m;
    for (const Face& f : faces) {
        Vec3<double> n(0, 0, 0);
        for (std::size_t c = 0; c < f.size(); c++) {
            n = n + f[c].Cross(f[(c + 1) % f.size()]);
            if (c >= 1 && c + 1 < f.size())
                m.volume += f[0].Dot(f[c].Cross(f[c + 1])) / 6;
        }
        m.area += n.Length() / 2;
    }
    return m;
}

// The sink's elements, read as a target is, cut by cutter.
void CutSinkBy(CutSink& sink, const Solid& cutter, int mode, int reduce)
{
    std::unique_ptr<GObj> host(GObj::GObjComplete(&sink));
    host->AllocVolumes(false, false);
    std::unique_ptr<GObj> tool(GObj::GObjComplete(&sink));
    orbak_testing::AddMeshPols(tool->m_polys, cutter.pts, cutter.faces);
    CSys<double> world;
    world.SetIdentity();
    GObj::ApplyBoolean(*tool, mode, false, reduce, *host, world, 0, 1e-3, false, nullptr);
}

// The faces on a sink of their own, each corner one sink point per
// position, as the parent's output reaches its next child; with turn each
// loop starts at another corner, as a sink may hand it back (a reflex one
// too). What the cut leaves of them and what it writes.
std::vector<Face> CutFaces(const std::vector<Face>& target, const Solid& cutter, int mode, int reduce, bool turn)
{
    CutSink sink;
    std::map<std::tuple<long long, long long, long long>, int> ids;
    for (std::size_t e = 0; e < target.size(); e++) {
        const Face& f = target[e];
        std::vector<int> loop;
        for (std::size_t c = 0; c < f.size(); c++) {
            const Vec3<double>& p = f[(c + (turn ? e : 0)) % f.size()];
            const auto key = std::make_tuple(std::llround(p.x * 1e9), std::llround(p.y * 1e9), std::llround(p.z * 1e9));
            const auto at = ids.find(key);
            loop.push_back(at != ids.end() ? at->second : ids[key] = sink.AddPnt(p));
        }
        sink.AddElem(loop);
    }
    CutSinkBy(sink, cutter, mode, reduce);
    std::vector<Face> out;
    for (std::size_t e = 0; e < target.size(); e++)
        if (std::find(sink.m_deleted.begin(), sink.m_deleted.end(), int(e)) == sink.m_deleted.end())
            out.push_back(target[e]);
    for (const CutSink::Written& w : sink.m_written)
        out.push_back(w.pos);
    return out;
}

// The cut of target's faces over its own points, each a sink point, as a
// parent's output reaches its next child: the result over the target's
// points the cut kept and those it wrote, these told apart by their place
// in the written mesh, so that two sheets at one position stay two.
Solid CutSheets(const Solid& target, const Solid& cutter, int mode, int reduce, bool turn)
{
    CutSink sink;
    for (const Vec3<double>& p : target.pts)
        sink.AddPnt(p);
    for (std::size_t e = 0; e < target.faces.size(); e++) {
        const std::vector<int>& f = target.faces[e];
        std::vector<int> loop;
        for (std::size_t c = 0; c < f.size(); c++)
            loop.push_back(f[(c + (turn ? e : 0)) % f.size()]);
        sink.AddElem(loop);
    }
    CutSinkBy(sink, cutter, mode, reduce);
    Solid out;
    out.pts = target.pts;
    for (std::size_t e = 0; e < target.faces.size(); e++)
        if (std::find(sink.m_deleted.begin(), sink.m_deleted.end(), int(e)) == sink.m_deleted.end())
            out.faces.push_back(target.faces[e]);
    std::map<int, int> made;
    for (const CutSink::Written& w : sink.m_written) {
        out.faces.emplace_back();
        for (std::size_t c = 0; c < w.pos.size(); c++) {
            int id = w.id[c];
            if (id < 0) {
                const auto at = made.find(w.pnt[c]);
                id = at != made.end() ? at->second : made[w.pnt[c]] = int(out.pts.size());
                if (id == int(out.pts.size()))
                    out.pts.push_back(w.pos[c]);
            }
            out.faces.back().push_back(id);
        }
    }
    return out;
}

// The mesh's pieces through shared points.
int PartsByPoints(const Solid& s)
{
    std::vector<int> root(s.pts.size());
    for (std::size_t p = 0; p < root.size(); p++)
        root[p] = int(p);
    const auto find = [&root](int p) {
        while (root[std::size_t(p)] != p)
            p = root[std::size_t(p)] = root[std::size_t(root[std::size_t(p)])];
        return p;
    };
    std::set<int> used;
    for (const std::vector<int>& f : s.faces)
        for (const int p : f) {
            root[std::size_t(find(p))] = find(f[0]);
            used.insert(p);
        }
    std::set<int> parts;
    for (const int p : used)
        parts.insert(find(p));
    return int(parts.size());
}

// Every edge over the mesh's points (not positions) run once each way.
bool IsClosedByPoints(const Solid& s)
{
    std::map<std::pair<int, int>, int> runs;
    for (const std::vector<int>& f : s.faces)
        for (std::size_t c = 0; c < f.size(); c++)
            if (f[c] != f[(c + 1) % f.size()])
                runs[{f[c], f[(c + 1) % f.size()]}]++;
    for (const auto& [edge, n] : runs) {
        const auto back = runs.find({edge.second, edge.first});
        if (n != 1 || back == runs.end() || back->second != 1)
            return false;
    }
    return true;
}

// Over exact constructions: a result fed to the next boolean keeps its
// points where they are, which the rounded kernel's need not.
using ExactKernel = CGAL::Exact_predicates_exact_constructions_kernel;
using ExactMesh = CGAL::Surface_mesh<ExactKernel::Point_3>;
using ExactNef = CGAL::Nef_polyhedron_3<ExactKernel>;

std::vector<Face> FacesOf(const std::vector<Solid>& parts)
{
    std::vector<Face> out;
    for (const Solid& s : parts)
        for (const std::vector<int>& f : s.faces) {
            out.emplace_back();
            for (int i : f)
                out.back().push_back(s.pts[std::size_t(i)]);
        }
    return out;
}

// The faces over one point per position.
Solid Welded(const std::vector<Face>& faces)
{
    Solid out;
    std::map<std::tuple<long long, long long, long long>, int> ids;
    for (const Face& f : faces) {
        out.faces.emplace_back();
        for (const Vec3<double>& p : f) {
            const auto key = std::make_tuple(std::llround(p.x * 1e9), std::llround(p.y * 1e9), std::llround(p.z * 1e9));
            const auto at = ids.find(key);
            if (at == ids.end()) {
                ids[key] = int(out.pts.size());
                out.pts.push_back(p);
            }
            out.faces.back().push_back(ids[key]);
        }
    }
    return out;
}

// The parent's output: the parts' faces as sink elements; after the cut,
// those the cut left and those it wrote.
std::vector<Face> Cut(const std::vector<Solid>& parts, const Solid& cutter, int mode, int reduce)
{
    return CutFaces(FacesOf(parts), cutter, mode, reduce, false);
}

// One child after another, each by its mode, as Nef polyhedra: their faces
// stay whole from one step to the next, where a chain of corefinements
// carries every step's triangulation and its crossings on (past a few steps
// it ran for minutes). Each step regularised, as a solid's boolean is. The
// measure after each child, up to the first step that has no manifold result
// (edges of the two meet on a line that four of its faces share, or corners
// touch); none where the parts together have none.
std::vector<Measure> ExactChain(const std::vector<Solid>& target, const std::vector<std::pair<Solid, int>>& children)
{
    std::vector<Measure> steps;
    ExactNef acc;
    for (const Solid& s : target)
        acc = (acc + ExactNef(ToSolidMesh<ExactMesh>({s}))).regularization();
    if (!acc.is_simple())
        return steps;
    for (const auto& [solid, mode] : children) {
        const ExactNef b(ToSolidMesh<ExactMesh>({solid}));
        acc = (mode == 1 ? acc + b : mode == 2 ? acc - b : acc * b).regularization();
        if (!acc.is_simple())
            break;
        ExactMesh r;
        CGAL::convert_nef_polyhedron_to_polygon_mesh(acc, r, true);
        Measure m;
        m.volume = r.number_of_faces() > 0 ? CGAL::to_double(PMP::volume(r)) : 0;
        m.area = CGAL::to_double(PMP::area(r));
        steps.push_back(m);
    }
    return steps;
}

// False where CGAL has no manifold result.
bool Corefine(const std::vector<Solid>& target, const Solid& cutter, int mode, Measure& out)
try {
    ExactMesh a = ToSolidMesh<ExactMesh>(target);
    ExactMesh b = ToSolidMesh<ExactMesh>({cutter});
    ExactMesh r;
    const bool ok = mode == 1   ? PMP::corefine_and_compute_union(a, b, r)
                    : mode == 2 ? PMP::corefine_and_compute_difference(a, b, r)
                                : PMP::corefine_and_compute_intersection(a, b, r);
    if (!ok || (r.number_of_faces() > 0 && !CGAL::is_closed(r)))
        return false;
    out.volume = r.number_of_faces() > 0 ? CGAL::to_double(PMP::volume(r)) : 0;
    out.area = CGAL::to_double(PMP::area(r));
    return true;
} catch (const std::exception&) {
    // Its constrained triangulation refuses such a result's faces.
    return false;
}

Solid Box(double x0, double y0, double z0, double x1, double y1, double z1)
{
    return OutlinePrism({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, z0, z1);
}

// The diamond over the box x0..x1, y0..y1: its corners at the middles of the
// box's sides (inner) or its sides through the box's corners (outer).
Solid Diamond(double x0, double y0, double x1, double y1, bool outer, double z0, double z1)
{
    const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    const double rx = outer ? x1 - x0 : (x1 - x0) / 2, ry = outer ? y1 - y0 : (y1 - y0) / 2;
    return OutlinePrism({{cx, cy - ry}, {cx + rx, cy}, {cx, cy + ry}, {cx - rx, cy}}, z0, z1);
}

}  // namespace

TEST(BoolChildrenCgal, CutsOfPartedParentsMatchCorefinement)
{
    std::mt19937 rng(12404);
    // Sizes on a quarter grid, so that planes meet exactly where they touch.
    const auto grid = [&](int lo, int hi) { return 0.25 * std::uniform_int_distribution<int>(lo, hi)(rng); };
    const int runs = 300;
    int compared = 0;
    for (int run = 0; run < runs; run++) {
        SCOPED_TRACE(run);
        const int count = 1 + run % 4;
        const int kind = (run / 4) % 6;
        std::vector<Solid> parts;
        std::vector<std::array<double, 6>> boxes;
        for (int i = 0; i < count; i++) {
            const double x0 = 4 * i + grid(0, 2), y0 = grid(0, 2), z0 = grid(0, 2);
            const std::array<double, 6> b = {x0, y0, z0, x0 + grid(4, 10), y0 + grid(4, 10), z0 + grid(4, 10)};
            boxes.push_back(b);
            parts.push_back(Box(b[0], b[1], b[2], b[3], b[4], b[5]));
        }
        const std::array<double, 6>& one = boxes[std::size_t(run) % boxes.size()];
        Solid cutter;
        switch (kind) {
        case 0:  // across the parts, ends on the grid
        {
            const double x0 = grid(-2, 6), y0 = grid(-2, 6), z0 = grid(-2, 6);
            cutter = Box(x0, y0, z0, 4 * (count - 1) + x0 + grid(2, 12), y0 + grid(2, 12), z0 + grid(2, 12));
        }
            break;
        case 1:  // holding them all, their lowest faces on its bottom or within
            cutter = Box(-1, -1, run % 8 < 4 ? 0 : -0.5, 4 * count + 1, 4, grid(12, 16));
            break;
        case 2:  // a slab under them all, its top through them
            cutter = Box(-1, -1, -1, 4 * count + 1, 4, grid(1, 5));
            break;
        case 3:  // nested in one part, or against a face of it from inside
            cutter = Box(one[0] + 0.25, one[1] + 0.25, run % 8 < 4 ? one[2] : one[2] + 0.25, one[3] - 0.25,
                         one[4] - 0.25, one[5] - 0.25);
            break;
        case 4:  // against one part from outside, face on face
            cutter = Box(one[3], one[1] + 0.25, one[2] - 0.5, one[3] + 1, one[4] + 0.5, one[5] - 0.25);
            break;
        default:  // a diamond round one part, its edges in the diamond's faces, or within it
            cutter = run % 8 < 4 ? Diamond(one[0], one[1], one[3], one[4], true, one[2] - 0.5, one[5] + 0.5)
                                 : Diamond(one[0], one[1], one[3], one[4], false, one[2] + 0.25, one[5] - 0.25);
            break;
        }
        // Every order of the parts in the sink comes round.
        std::rotate(parts.begin(), parts.begin() + (run / 24) % count, parts.end());
        for (int mode = 1; mode <= 3; mode++) {
            SCOPED_TRACE(mode);
            Measure expect;
            if (!Corefine(parts, cutter, mode, expect))
                continue;
            compared++;
            for (const int reduce : {1, 0}) {
                SCOPED_TRACE(reduce);
                const std::vector<Face> faces = Cut(parts, cutter, mode, reduce);
                const Measure got = Measured(faces);
                if (expect.area > 0) {
                    EXPECT_TRUE(IsClosed(faces));
                }
                EXPECT_NEAR(got.volume, expect.volume, 1e-6 * std::max(1.0, expect.volume));
                EXPECT_NEAR(got.area, expect.area, 1e-6 * std::max(1.0, expect.area));
            }
        }
    }
    // Only where a result has an edge of four faces is CGAL's missing.
    EXPECT_GT(compared, runs * 3 * 9 / 10);
}

// Parts of the parent side by side, face to face: a whole face shared
// (corners and all), part of one, an L of two sharing corners, with a third
// in its corner sharing none, a row of three; each cut by a box across a shared face, one holding
// them all, a slab through them, one against a shared face from inside, one
// standing on their top, one far off. Against the exact booleans of the
// parts' union: the faces between the parts are inside it.
TEST(BoolChildrenCgal, CutsOfPartsFaceToFaceMatchExactBooleans)
{
    using B = std::array<double, 6>;
    const std::vector<std::pair<const char*, std::vector<B>>> layouts = {
        {"sharing a face", {{0, 0, 0, 2, 2, 2}, {2, 0, 0, 4, 2, 2}}},
        {"sharing part of a face", {{0, 0, 0, 2, 2, 2}, {2, 0.5, 0.25, 3.5, 2.5, 1.75}}},
        {"an L of two", {{0, 0, 0, 3, 1, 1}, {0, 1, 0, 1, 3, 1}}},
        {"an L of three", {{0, 0, 0, 3, 1, 1}, {0, 1, 0, 1, 3, 1}, {1, 1, 0.25, 2.5, 2, 0.75}}},
        {"a row of three", {{0, 0, 0, 1, 2, 2}, {1, 0.5, 0.5, 2, 1.5, 1.5}, {2, 0, 0, 3, 2, 2}}},
    };
    const std::vector<std::pair<const char*, B>> cutters = {
        {"across", {0.5, 0.25, 0.5, 2.5, 1.75, 3}},
        {"holding", {-1, -1, -1, 5, 4, 3}},
        {"slab", {-1, -1, -1, 5, 4, 0.5}},
        {"inside against", {1.25, 0.75, 0.75, 2, 1.25, 1.25}},
        {"on top", {0.5, 0.25, 1, 2.5, 0.75, 1.5}},
        {"far", {10, 0, 0, 11, 1, 1}},
    };
    for (const auto& [layout, boxes] : layouts) {
        SCOPED_TRACE(layout);
        std::vector<Solid> parts;
        for (const B& b : boxes)
            parts.push_back(Box(b[0], b[1], b[2], b[3], b[4], b[5]));
        for (const auto& [name, c] : cutters) {
            SCOPED_TRACE(name);
            const Solid cutter = Box(c[0], c[1], c[2], c[3], c[4], c[5]);
            for (int mode = 1; mode <= 3; mode++) {
                SCOPED_TRACE(mode);
                const std::vector<Measure> expect = ExactChain(parts, {{cutter, mode}});
                ASSERT_EQ(expect.size(), 1u);
                for (const int reduce : {1, 0}) {
                    SCOPED_TRACE(reduce);
                    const std::vector<Face> faces = Cut(parts, cutter, mode, reduce);
                    const Measure got = Measured(faces);
                    if (expect[0].area > 0) {
                        EXPECT_TRUE(IsClosed(faces));
                    } else {
                        EXPECT_TRUE(faces.empty());
                    }
                    EXPECT_NEAR(got.volume, expect[0].volume, 1e-6 * std::max(1.0, expect[0].volume));
                    EXPECT_NEAR(got.area, expect[0].area, 1e-6 * std::max(1.0, expect[0].area));
                }
            }
        }
    }
}

// Boxes on a quarter grid cut one after another: faces of the children lie
// on faces of what the cuts before them left, facing the same way or the
// other, over pockets, rings and cavities.
struct ChainRow {
    const char* name;
    std::vector<std::array<double, 6>> parts;
    std::vector<std::pair<std::array<double, 6>, int>> children;
    // The children's faces in the order a box object hands them over.
    bool boxObjFaces = false;
    // The generator's draw a row comes from.
    int draw = -1;
};

// The box lo..hi with its faces in the order a box object hands them to
// the cut (bottom, top, then the sides), not the prism's.
Solid BoxObjFaces(const std::array<double, 6>& b)
{
    return Solid{orbak_testing::BoxPts({b[0], b[1], b[2]}, {b[3], b[4], b[5]}),
                 {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {1, 3, 7, 5}, {3, 2, 6, 7}, {2, 0, 4, 6}}};
}

// Every step against the exact chain's, as a user sees each child added in
// turn; compared counts the rows whose every step has a manifold result.
void CheckChain(const ChainRow& row, int& compared, bool turn)
{
    SCOPED_TRACE(row.name);
    std::vector<Solid> parts;
    for (const auto& b : row.parts)
        parts.push_back(Box(b[0], b[1], b[2], b[3], b[4], b[5]));
    std::vector<std::pair<Solid, int>> children;
    for (const auto& [b, mode] : row.children)
        children.emplace_back(row.boxObjFaces ? BoxObjFaces(b) : Box(b[0], b[1], b[2], b[3], b[4], b[5]), mode);
    const std::vector<Measure> expect = ExactChain(parts, children);
    if (expect.size() == children.size())
        compared++;
    for (const int reduce : {1, 0}) {
        SCOPED_TRACE(reduce);
        std::vector<Face> faces = FacesOf(parts);
        for (std::size_t step = 0; step < expect.size(); step++) {
            SCOPED_TRACE(step);
            faces = CutFaces(faces, children[step].first, children[step].second, reduce, turn);
            const Measure got = Measured(faces);
            if (expect[step].area > 0) {
                EXPECT_TRUE(IsClosed(faces));
            } else {
                EXPECT_TRUE(faces.empty());
            }
            EXPECT_NEAR(got.volume, expect[step].volume, 1e-6 * std::max(1.0, expect[step].volume));
            EXPECT_NEAR(got.area, expect[step].area, 1e-6 * std::max(1.0, expect[step].area));
        }
    }
}

TEST(BoolChildrenCgal, ChainedCutsOnCoincidentFacesMatchCorefinement)
{
    const std::array<double, 6> p = {-2, -1.5, 0, 2, 1.5, 1};
    const std::vector<ChainRow> rows = {
        {"swallowed", {p}, {{{-1, -2, 0, 1, 2, 1}, 1}, {{-1.2, -0.6, 0, 1.2, 0.6, 2}, 2}, {{-2.5, -2, 0, 2.5, 2, 1}, 2}}},
        {"slab over a pocket",
         {p},
         {{{-0.4, -1.2, 0, 0.4, 1.2, 0.75}, 2}, {{-2.5, -1.2, 0, 2.5, 1.2, 0.25}, 1}, {{-1.2, -1, 0, 1.2, 1, 0.25}, 2}}},
        {"across a cavity", {p}, {{{-1.3, -0.6, 0.2, 1.3, 0.6, 0.7}, 2}, {{-0.4, -0.6, 0, 0.4, 0.6, 0.5}, 1}}},
        {"touching below",
         {p},
         {{{-0.4, -0.8, 0.15, 0.8, 0.8, 0.45}, 2}, {{-0.6, -0.6, 0, 0.6, 0.6, 0.25}, 2}, {{-0.8, -1, -0.5, 0.8, 1, 0}, 3}}},
    };
    int compared = 0;
    for (const ChainRow& row : rows)
        CheckChain(row, compared, false);
    EXPECT_EQ(compared, int(rows.size()));
}

// A union's result as the sink groups it for the next child: its face at
// y = 1.25 one loop bridged round three holes, each bridge from the corner
// (1.1, 1.25, 0), which the loop passes four times. A slab whose bottom lies
// in the solid's bottom cuts the bridged face along that face's bottom edge
// between two of the corner's passes: the cut's points there lie on the edge
// that the bottom shares, where the bottom's own cut meets them.
TEST(BoolChildrenCgal, CutsOfAFaceBridgedFromOneCornerMatchExactBooleans)
{
    const std::vector<Face> target = {
        {{0.47, 1.25, 1.2}, {0.47, 1.3, 1.2}, {0.47, 1.3, 0.5}, {0.47, 1.25, 0.5}},
        {{0.47, 1.3, 0.5}, {0.615, 1.3, 0.5}, {0.615, 1.25, 0.5}, {0.47, 1.25, 0.5}},
        {{0.615, 1.3, 0.5}, {0.615, 1.3, 1.2}, {0.615, 1.25, 1.2}, {0.615, 1.25, 0.5}},
        {{0.615, 1.25, 1.2}, {0.615, 1.3, 1.2}, {0.47, 1.3, 1.2}, {0.47, 1.25, 1.2}},
        {{0.41, 1.25, 0.5}, {0.41, 1.3, 0.5}, {0.41, 1.3, 1.2}, {0.41, 1.25, 1.2}},
        {{0.41, 1.25, 1.2}, {0.41, 1.3, 1.2}, {-0.95, 1.3, 1.2}, {-0.95, 1.25, 1.2}},
        {{-0.95, 1.3, 0.5}, {-0.95, 1.25, 0.5}, {-0.95, 1.25, 1.2}, {-0.95, 1.3, 1.2}},
        {{-0.95, 1.25, 0.5}, {-0.95, 1.3, 0.5}, {0.41, 1.3, 0.5}, {0.41, 1.25, 0.5}},
        {{0.95, 1.3, 0.5}, {0.95, 1.25, 0.5}, {0.705, 1.25, 0.5}, {0.705, 1.3, 0.5}},
        {{0.705, 1.3, 1.2}, {0.705, 1.3, 0.5}, {0.705, 1.25, 0.5}, {0.705, 1.25, 1.2}},
        {{0.95, 1.25, 1.2}, {0.95, 1.3, 1.2}, {0.705, 1.3, 1.2}, {0.705, 1.25, 1.2}},
        {{0.95, 1.25, 0.5}, {0.95, 1.3, 0.5}, {0.95, 1.3, 1.2}, {0.95, 1.25, 1.2}},
        {{-1.5, -1.25, 0}, {-1.5, 1.25, 0}, {1.1, 1.25, 0}, {1.1, -1.25, 0}},
        {{-1.5, -1.25, 2}, {1.1, -1.25, 2}, {1.1, 1.25, 2}, {-1.5, 1.25, 2}},
        {{-1.5, -1.25, 0}, {1.1, -1.25, 0}, {1.1, -1.25, 2}, {-1.5, -1.25, 2}},
        {{1.1, -1.25, 0}, {1.1, 1.25, 0}, {1.1, 1.25, 2}, {1.1, -1.25, 2}},
        {{-1.5, 1.25, 0}, {-1.5, -1.25, 0}, {-1.5, -1.25, 2}, {-1.5, 1.25, 2}},
        {{-1.5, 1.25, 0}, {-1.5, 1.25, 2}, {1.1, 1.25, 2}, {1.1, 1.25, 0}, {0.705, 1.25, 0.5}, {0.95, 1.25, 0.5},
         {0.95, 1.25, 1.2}, {0.705, 1.25, 1.2}, {0.705, 1.25, 0.5}, {1.1, 1.25, 0}, {0.47, 1.25, 0.5},
         {0.615, 1.25, 0.5}, {0.615, 1.25, 1.2}, {0.47, 1.25, 1.2}, {0.47, 1.25, 0.5}, {1.1, 1.25, 0},
         {-0.95, 1.25, 0.5}, {0.41, 1.25, 0.5}, {0.41, 1.25, 1.2}, {-0.95, 1.25, 1.2}, {-0.95, 1.25, 0.5}, {1.1, 1.25, 0}},
        {{0.41, 1.3, 0.5}, {-0.95, 1.3, 0.5}, {-0.95, 1.3, 1.2}, {0.41, 1.3, 1.2}},
        {{0.615, 1.3, 1.2}, {0.615, 1.3, 0.5}, {0.47, 1.3, 0.5}, {0.47, 1.3, 1.2}},
        {{0.705, 1.3, 0.5}, {0.705, 1.3, 1.2}, {0.95, 1.3, 1.2}, {0.95, 1.3, 0.5}},
    };
    // The same solid by the boxes that made it.
    const std::vector<std::pair<Solid, int>> made = {
        {Box(0.615, -1.8, 0, 0.705, 1.8, 2.5), 2}, {Box(-0.95, -0.4, 0.5, 0.95, 2.6, 1.2), 3},
        {Box(0.41, -1.8, 0, 0.47, 1.8, 2.5), 2}, {Box(-1.5, -1.25, 0, 1.1, 1.25, 2), 1}};
    const std::array<double, 6> slabs[] = {{-0.7, -1.8, 0, -0.62, 1.8, 2.5}, {-0.3, -1.8, 0, -0.2, 1.8, 2.5}};
    for (const auto& c : slabs) {
        for (const bool box_obj : {false, true}) {
            SCOPED_TRACE(box_obj);
            const Solid cutter = box_obj ? BoxObjFaces(c) : Box(c[0], c[1], c[2], c[3], c[4], c[5]);
            for (int mode = 1; mode <= 3; mode++) {
                SCOPED_TRACE(mode);
                std::vector<std::pair<Solid, int>> chain = made;
                chain.emplace_back(cutter, mode);
                const std::vector<Measure> expect = ExactChain({Box(-1.1, -1.3, 0, 1.1, 1.3, 2)}, chain);
                ASSERT_EQ(expect.size(), chain.size());
                for (const int reduce : {1, 0}) {
                    SCOPED_TRACE(reduce);
                    const std::vector<Face> faces = CutFaces(target, cutter, mode, reduce, false);
                    const Measure got = Measured(faces);
                    EXPECT_TRUE(IsClosed(faces));
                    EXPECT_NEAR(got.volume, expect.back().volume, 1e-6 * std::max(1.0, expect.back().volume));
                    EXPECT_NEAR(got.area, expect.back().area, 1e-6 * std::max(1.0, expect.back().area));
                }
            }
        }
    }
}

// Boxes on a quarter grid, their children's sides most often on planes
// already used, so that faces lie on faces.
std::vector<ChainRow> GridChains()
{
    std::vector<ChainRow> rows;
    std::mt19937 rng(12405);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int run = 0; run < 240; run++) {
        ChainRow row{"grid", {}, {}};
        const int count = 1 + run % 4;
        // The planes so far on each axis: a child's side takes one of them
        // most often, so that faces lie on faces.
        std::array<std::vector<double>, 3> planes;
        for (int i = 0; i < count; i++) {
            std::array<double, 6> b;
            for (int a = 0; a < 3; a++) {
                b[std::size_t(a)] = (a == 0 ? 3 * i : 0) + 0.25 * pick(0, 2);
                b[std::size_t(a) + 3] = b[std::size_t(a)] + 0.5 * pick(2, 5);
                planes[std::size_t(a)].push_back(b[std::size_t(a)]);
                planes[std::size_t(a)].push_back(b[std::size_t(a) + 3]);
            }
            row.parts.push_back(b);
        }
        const int children = 2 + run % 3;
        for (int c = 0; c < children; c++) {
            std::array<double, 6> b;
            for (int a = 0; a < 3; a++) {
                const std::vector<double>& on = planes[std::size_t(a)];
                const auto side = [&]() {
                    const double at = on[std::size_t(pick(0, int(on.size()) - 1))];
                    return pick(0, 2) > 0 ? at : at + 0.25 * pick(-2, 2);
                };
                double lo = side(), hi = side();
                if (lo > hi)
                    std::swap(lo, hi);
                if (hi - lo < 0.25)
                    hi = lo + 0.25 * pick(1, 4);
                b[std::size_t(a)] = lo;
                b[std::size_t(a) + 3] = hi;
            }
            for (int a = 0; a < 3; a++) {
                planes[std::size_t(a)].push_back(b[std::size_t(a)]);
                planes[std::size_t(a)].push_back(b[std::size_t(a) + 3]);
            }
            row.children.push_back({b, 1 + (run / 3 + c * (1 + run % 2)) % 3});
        }
        rows.push_back(row);
    }
    return rows;
}

// The loops start at other corners than the sink handed them, as a later
// cut may, a straight-through one too where the merge is off. A row's
// comparison ends at a step that has no manifold result (see ExactChain).
TEST(BoolChildrenCgal, ChainedCutsOnAQuarterGridMatchExactBooleans)
{
    const std::vector<ChainRow> rows = GridChains();
    int compared = 0;
    for (std::size_t run = 0; run < rows.size(); run++) {
        SCOPED_TRACE(run);
        CheckChain(rows[run], compared, true);
    }
    EXPECT_GT(compared, int(rows.size()) / 2);
}

// A box on a 0.1 grid split into three or four parts by slabs, then two to
// five children, each a slab through it all in "Sub" or a box whose sides
// lie most often on planes used before, in every mode, put in every order
// (a sample of six beyond). A later slab splits what an earlier union
// joined, faces lie in faces where an earlier cut took the target away, and
// caps meet faces bridged round holes.
std::vector<ChainRow> ManyPartChains()
{
    std::vector<ChainRow> rows;
    std::mt19937 rng(12406);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const auto tenth = [](int k) { return 0.1 * k; };
    for (int run = 0; run < 48; run++) {
        const int w = pick(18, 26), h = pick(20, 30), d = pick(15, 22);
        const std::array<double, 6> whole = {tenth(-w / 2), tenth(-h / 2), 0, tenth(w - w / 2), tenth(h - h / 2), tenth(d)};
        std::array<std::vector<double>, 3> planes;
        for (int a = 0; a < 3; a++)
            planes[std::size_t(a)] = {whole[std::size_t(a)], whole[std::size_t(a) + 3]};
        // The gaps, apart and inside the box, cut x into 3..4 parts.
        const int gaps = 2 + run % 2;
        std::vector<int> at;
        while (int(at.size()) < gaps) {
            const int x = pick(-w / 2 + 2, w - w / 2 - 3);
            if (std::all_of(at.begin(), at.end(), [&](int y) { return std::abs(x - y) >= 3; }))
                at.push_back(x);
        }
        std::sort(at.begin(), at.end());
        ChainRow base{"many parts", {}, {}, run % 3 != 0, run};
        double from = whole[0];
        for (const int x : at) {
            base.parts.push_back({from, whole[1], whole[2], tenth(x), whole[4], whole[5]});
            from = tenth(x + 1);
            planes[0].push_back(tenth(x));
            planes[0].push_back(from);
        }
        base.parts.push_back({from, whole[1], whole[2], whole[3], whole[4], whole[5]});
        const int children = 2 + run % 4;
        for (int c = 0; c < children; c++) {
            std::array<double, 6> b;
            int mode = 1 + (run / 4 + c) % 3;
            if (pick(0, 3) == 0) {
                // A slab through it all, across x.
                const int x = pick(-w / 2 + 1, w - w / 2 - 2);
                b = {tenth(x), whole[1] - 0.5, whole[2], tenth(x + 1), whole[4] + 0.5, whole[5] + 0.5};
                mode = 2;
            } else {
                for (int a = 0; a < 3; a++) {
                    const std::vector<double>& on = planes[std::size_t(a)];
                    const auto side = [&]() {
                        const double v = on[std::size_t(pick(0, int(on.size()) - 1))];
                        return pick(0, 2) > 0 ? v : v + tenth(pick(-3, 3));
                    };
                    double lo = side(), hi = side();
                    if (lo > hi)
                        std::swap(lo, hi);
                    if (hi - lo < 0.15)
                        hi = lo + tenth(pick(2, 8));
                    b[std::size_t(a)] = lo;
                    b[std::size_t(a) + 3] = hi;
                }
            }
            for (int a = 0; a < 3; a++) {
                planes[std::size_t(a)].push_back(b[std::size_t(a)]);
                planes[std::size_t(a)].push_back(b[std::size_t(a) + 3]);
            }
            base.children.push_back({b, mode});
        }
        std::vector<int> order(base.children.size());
        for (std::size_t k = 0; k < order.size(); k++)
            order[k] = int(k);
        std::vector<std::vector<int>> orders;
        do
            orders.push_back(order);
        while (std::next_permutation(order.begin(), order.end()));
        if (orders.size() > 6) {
            std::shuffle(orders.begin() + 1, orders.end(), rng);
            orders.resize(6);
        }
        for (const std::vector<int>& o : orders) {
            ChainRow row = base;
            for (std::size_t k = 0; k < o.size(); k++)
                row.children[k] = base.children[std::size_t(o[k])];
            rows.push_back(row);
        }
    }
    return rows;
}

// The draws whose exact result has no manifold form the guard of ExactChain
// sees: four parts in a row, a box added against the faces at y = -1.2 of
// three of them from outside, its end at x = -0.6 in the first part's end
// face, and two children in "Sub". The box and the first part touch along
// the line x = -0.6, y = -1.2 alone, which four faces pass; Nef's result
// holds two shells with an edge each there, the cut one solid whose edge is
// run twice each way, of the right volume and area, which IsClosed refuses:
// they are judged by the cells between the boxes' planes further on.
const std::vector<int> kManyPartsOpen = {17};

TEST(BoolChildrenCgal, ChainedCutsOfManyPartTargetsInEveryOrderMatchExactBooleans)
{
    const std::vector<ChainRow> rows = ManyPartChains();
    int compared = 0;
    int checked = 0;
    for (std::size_t run = 0; run < rows.size(); run++) {
        if (std::count(kManyPartsOpen.begin(), kManyPartsOpen.end(), rows[run].draw) > 0)
            continue;
        SCOPED_TRACE(run);
        CheckChain(rows[run], compared, run % 2 == 1);
        checked++;
    }
    EXPECT_GT(compared, checked / 2);
}

// The regularised result of a chain of boxes by the cells between all their
// planes: a formula of its own, for the steps whose result has no manifold
// form and CGAL none. Its volume, its area (the cell faces between material
// and none), and the grid segments along which material meets only across
// the diagonal: edges of four faces, where two shells (or one shell with
// itself) touch along a line.
struct CellResult {
    double volume = 0;
    double area = 0;
    // Axis, the index of the segment on it, and the other two coordinates on
    // the 1e-9 grid.
    std::set<std::tuple<int, int, long long, long long>> diagonal;
    std::array<std::vector<double>, 3> planes;
    // Its solids: the cells joined face to face, not across an edge or a
    // corner alone.
    int parts = 0;
};

using BoxRow = std::array<double, 6>;

long long Nano(double v)
{
    return std::llround(v * 1e9);
}

std::vector<CellResult> CellChain(const std::vector<BoxRow>& parts, const std::vector<std::pair<BoxRow, int>>& children)
{
    std::array<std::vector<double>, 3> at;
    const auto planes_of = [&](const BoxRow& b) {
        for (int a = 0; a < 3; a++) {
            at[std::size_t(a)].push_back(b[std::size_t(a)]);
            at[std::size_t(a)].push_back(b[std::size_t(a) + 3]);
        }
    };
    for (const BoxRow& b : parts)
        planes_of(b);
    for (const auto& c : children)
        planes_of(c.first);
    for (std::vector<double>& v : at) {
        std::sort(v.begin(), v.end());
        v.erase(std::unique(v.begin(), v.end(), [](double x, double y) { return Nano(x) == Nano(y); }), v.end());
    }
    const int n[3] = {int(at[0].size()) - 1, int(at[1].size()) - 1, int(at[2].size()) - 1};
    const auto mid = [&](int a, int i) { return (at[std::size_t(a)][std::size_t(i)] + at[std::size_t(a)][std::size_t(i) + 1]) / 2; };
    const auto in = [&](const BoxRow& b, int i, int j, int k) {
        const double c[3] = {mid(0, i), mid(1, j), mid(2, k)};
        for (int a = 0; a < 3; a++)
            if (!(b[std::size_t(a)] < c[a] && c[a] < b[std::size_t(a) + 3]))
                return false;
        return true;
    };
    std::vector<char> solid(std::size_t(n[0] * n[1] * n[2]), 0);
    const auto idx = [&](int i, int j, int k) { return std::size_t(i + n[0] * (j + n[1] * k)); };
    for (int i = 0; i < n[0]; i++)
        for (int j = 0; j < n[1]; j++)
            for (int k = 0; k < n[2]; k++)
                for (const BoxRow& b : parts)
                    solid[idx(i, j, k)] |= in(b, i, j, k);
    std::vector<CellResult> steps;
    for (const auto& [box, mode] : children) {
        for (int i = 0; i < n[0]; i++)
            for (int j = 0; j < n[1]; j++)
                for (int k = 0; k < n[2]; k++) {
                    const bool x = in(box, i, j, k);
                    char& s = solid[idx(i, j, k)];
                    s = mode == 1 ? (s || x) : mode == 2 ? (s && !x) : (s && x);
                }
        CellResult r;
        r.planes = at;
        std::vector<int> seen(solid.size(), 0);
        for (std::size_t c = 0; c < solid.size(); c++) {
            if (solid[c] == 0 || seen[c] != 0)
                continue;
            r.parts++;
            std::vector<std::size_t> stack{c};
            seen[c] = 1;
            while (!stack.empty()) {
                const std::size_t q = stack.back();
                stack.pop_back();
                const int ijk[3] = {int(q) % n[0], int(q) / n[0] % n[1], int(q) / (n[0] * n[1])};
                for (int a = 0; a < 3; a++)
                    for (const int d : {-1, 1}) {
                        int m[3] = {ijk[0], ijk[1], ijk[2]};
                        m[a] += d;
                        if (m[a] < 0 || m[a] >= n[a])
                            continue;
                        const std::size_t w = idx(m[0], m[1], m[2]);
                        if (solid[w] != 0 && seen[w] == 0) {
                            seen[w] = 1;
                            stack.push_back(w);
                        }
                    }
            }
        }
        const auto get = [&](int i, int j, int k) {
            return i >= 0 && j >= 0 && k >= 0 && i < n[0] && j < n[1] && k < n[2] && solid[idx(i, j, k)] != 0;
        };
        const auto size = [&](int a, int i) { return at[std::size_t(a)][std::size_t(i) + 1] - at[std::size_t(a)][std::size_t(i)]; };
        for (int i = -1; i < n[0]; i++)
            for (int j = -1; j < n[1]; j++)
                for (int k = -1; k < n[2]; k++) {
                    if (get(i, j, k))
                        r.volume += size(0, i) * size(1, j) * size(2, k);
                    // The faces towards the cell beyond on each axis.
                    if (j >= 0 && k >= 0 && get(i, j, k) != get(i + 1, j, k))
                        r.area += size(1, j) * size(2, k);
                    if (i >= 0 && k >= 0 && get(i, j, k) != get(i, j + 1, k))
                        r.area += size(0, i) * size(2, k);
                    if (i >= 0 && j >= 0 && get(i, j, k) != get(i, j, k + 1))
                        r.area += size(0, i) * size(1, j);
                }
        for (int a = 0; a < 3; a++) {
            const int b = (a + 1) % 3, c = (a + 2) % 3;
            for (int s = 0; s < n[a]; s++)
                for (int u = 1; u < n[b]; u++)
                    for (int v = 1; v < n[c]; v++) {
                        const auto cell = [&](int du, int dv) {
                            int ijk[3];
                            ijk[a] = s;
                            ijk[b] = u + du;
                            ijk[c] = v + dv;
                            return get(ijk[0], ijk[1], ijk[2]);
                        };
                        const bool q0 = cell(-1, -1), q1 = cell(0, -1), q2 = cell(0, 0), q3 = cell(-1, 0);
                        if (q0 == q2 && q1 == q3 && q0 != q1)
                            r.diagonal.insert({a, s, Nano(at[std::size_t(b)][std::size_t(u)]), Nano(at[std::size_t(c)][std::size_t(v)])});
                    }
        }
        steps.push_back(std::move(r));
    }
    return steps;
}

// Whether the faces close once the shells that meet along an edge are told
// apart: every edge runs as often one way as the other, and round an edge of
// more than two faces (sorted by the side each leaves the edge to) material
// and none alternate, each face a wall between the two; the grid segments of
// such edges into shared.
bool ClosedOnceToldApart(const std::vector<Face>& faces, const CellResult& cells,
                         std::set<std::tuple<int, int, long long, long long>>& shared)
{
    using Key = std::tuple<long long, long long, long long>;
    const auto key = [](const Vec3<double>& p) { return Key(Nano(p.x), Nano(p.y), Nano(p.z)); };
    // Per edge (ends ordered), each face's unit normal and whether it runs the edge from the lower end.
    std::map<std::pair<Key, Key>, std::vector<std::pair<Vec3<double>, bool>>> around;
    std::map<Key, Vec3<double>> at;
    for (const Face& f : faces) {
        Vec3<double> nrm(0, 0, 0);
        for (std::size_t c = 0; c < f.size(); c++)
            nrm = nrm + f[c].Cross(f[(c + 1) % f.size()]);
        if (nrm.Length() == 0)
            return false;
        nrm = nrm * (1 / nrm.Length());
        for (std::size_t c = 0; c < f.size(); c++) {
            const Key a = key(f[c]);
            const Key b = key(f[(c + 1) % f.size()]);
            if (a == b)
                continue;
            at[a] = f[c];
            at[b] = f[(c + 1) % f.size()];
            around[{std::min(a, b), std::max(a, b)}].push_back({nrm, a < b});
        }
    }
    bool closed = true;
    for (const auto& [edge, list] : around) {
        const auto forth = std::count_if(list.begin(), list.end(), [](const auto& e) { return e.second; });
        if (2 * forth != std::ptrdiff_t(list.size())) {
            closed = false;
            continue;
        }
        if (list.size() == 2)
            continue;
        const Vec3<double> p = at[edge.first], q = at[edge.second];
        Vec3<double> d = q - p;
        d = d * (1 / d.Length());
        // Each face leaves the edge to its left as it runs it: n x (its run).
        std::vector<std::pair<double, bool>> sides;
        Vec3<double> ref, ref2;
        for (std::size_t k = 0; k < list.size(); k++) {
            const Vec3<double> run = list[k].second ? d : d * -1.0;
            const Vec3<double> w = list[k].first.Cross(run);
            if (k == 0) {
                ref = w;
                ref2 = d.Cross(w);
            }
            // Material lies behind the face: on the side of increasing angle
            // when the normal points the other way.
            const Vec3<double> turn = d.Cross(w);
            sides.push_back({std::atan2(ref2.Dot(w), ref.Dot(w)), list[k].first.Dot(turn) < 0});
        }
        std::sort(sides.begin(), sides.end());
        for (std::size_t k = 0; k < sides.size(); k++)
            if (sides[k].second == sides[(k + 1) % sides.size()].second)
                closed = false;
        // Along an axis, as every edge of boxes runs: its grid segments.
        int axis = -1;
        for (int a = 0; a < 3; a++)
            if (std::fabs(d[a]) > 1 - 1e-9)
                axis = a;
        if (axis == -1) {
            closed = false;
            continue;
        }
        const std::vector<double>& on = cells.planes[std::size_t(axis)];
        const int b = (axis + 1) % 3, c = (axis + 2) % 3;
        const double lo = std::min(p[axis], q[axis]), hi = std::max(p[axis], q[axis]);
        for (std::size_t s = 0; s + 1 < on.size(); s++)
            if (on[s] >= lo - 1e-9 && on[s + 1] <= hi + 1e-9)
                shared.insert({axis, int(s), Nano(p[b]), Nano(p[c])});
    }
    return closed;
}

// Boxes on a quarter grid, each child placed against an edge of the target
// or of a child before it, across the diagonal (the two touching along that
// edge only), or across the grid from the planes so far, by every mode: the
// child's corner region fills a notch, bridges two parts or leaves them
// touching; a difference's hole rim meets a later box along a line.
std::vector<ChainRow> EdgeTouchChains()
{
    std::vector<ChainRow> rows;
    std::mt19937 rng(13013);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const auto quarter = [](int k) { return 0.25 * k; };
    for (int run = 0; run < 160; run++) {
        ChainRow row{"edge touch", {}, {}, run % 3 == 0, run};
        std::vector<BoxRow> placed;
        BoxRow t = {0, 0, 0, quarter(pick(6, 12)), quarter(pick(4, 10)), quarter(pick(3, 8))};
        row.parts.push_back(t);
        placed.push_back(t);
        if (run % 4 == 3) {
            // A second part beyond the first, across x.
            const BoxRow u = {t[3] + quarter(pick(0, 2)), 0, 0, t[3] + quarter(pick(4, 8)), t[4], t[5]};
            row.parts.push_back(u);
            placed.push_back(u);
        }
        const int children = 2 + run % 3;
        for (int c = 0; c < children; c++) {
            BoxRow b;
            const BoxRow& ref = placed[std::size_t(pick(0, int(placed.size()) - 1))];
            if (pick(0, 3) > 0) {
                // Across the diagonal of one of ref's edges, along axis e.
                const int e = pick(0, 2);
                for (int a = 0; a < 3; a++) {
                    const double lo = ref[std::size_t(a)], hi = ref[std::size_t(a) + 3];
                    if (a == e) {
                        const double from = pick(0, 1) ? lo : lo + quarter(pick(-2, 2));
                        b[std::size_t(a)] = from;
                        b[std::size_t(a) + 3] = std::max(from + 0.25, pick(0, 1) ? hi : hi + quarter(pick(-2, 2)));
                    } else if (pick(0, 1)) {
                        b[std::size_t(a)] = hi;
                        b[std::size_t(a) + 3] = hi + quarter(pick(1, 6));
                    } else {
                        b[std::size_t(a)] = lo - quarter(pick(1, 6));
                        b[std::size_t(a) + 3] = lo;
                    }
                }
            } else {
                // Between planes so far, or a quarter off them.
                for (int a = 0; a < 3; a++) {
                    const auto side = [&]() {
                        const BoxRow& on = placed[std::size_t(pick(0, int(placed.size()) - 1))];
                        const double v = on[std::size_t(a + 3 * pick(0, 1))];
                        return pick(0, 2) > 0 ? v : v + quarter(pick(-2, 2));
                    };
                    double lo = side(), hi = side();
                    if (lo > hi)
                        std::swap(lo, hi);
                    if (hi - lo < 0.25)
                        hi = lo + quarter(pick(1, 4));
                    b[std::size_t(a)] = lo;
                    b[std::size_t(a) + 3] = hi;
                }
            }
            placed.push_back(b);
            row.children.push_back({b, 1 + pick(0, 5) % 3});
        }
        rows.push_back(row);
    }
    return rows;
}

// Counts of the steps a row compares (with the merge on): results with a
// manifold form, results whose shells touch along edges; rows whose every
// step CGAL's Nef polyhedra also give.
struct CellCounts {
    int manifold = 0;
    int touching = 0;
    int exact = 0;
};

// Each step against the cells: where the result has a manifold form it is
// closed, where shells touch along edges they close once told apart, those
// edges the cells' own; the cells' measure against CGAL's exact chain up to
// its first step without a manifold result.
void CheckChainByCells(const ChainRow& row, bool turn, CellCounts& counts, bool keyed = false, bool pieces = true)
{
    SCOPED_TRACE(row.name);
    SCOPED_TRACE(keyed ? "by points" : "by positions");
    std::vector<Solid> parts;
    for (const BoxRow& b : row.parts)
        parts.push_back(Box(b[0], b[1], b[2], b[3], b[4], b[5]));
    std::vector<std::pair<Solid, int>> children;
    for (const auto& [b, mode] : row.children)
        children.emplace_back(row.boxObjFaces ? BoxObjFaces(b) : Box(b[0], b[1], b[2], b[3], b[4], b[5]), mode);
    const std::vector<CellResult> cells = CellChain(row.parts, row.children);
    const std::vector<Measure> nef = ExactChain(parts, children);
    for (std::size_t step = 0; step < nef.size(); step++) {
        EXPECT_NEAR(cells[step].volume, nef[step].volume, 1e-9 * std::max(1.0, nef[step].volume));
        EXPECT_NEAR(cells[step].area, nef[step].area, 1e-9 * std::max(1.0, nef[step].area));
    }
    counts.exact += nef.size() == children.size() ? 1 : 0;
    for (const int reduce : {1, 0}) {
        SCOPED_TRACE(reduce);
        std::vector<Face> faces = FacesOf(parts);
        Solid sheets = Welded(faces);
        for (std::size_t step = 0; step < children.size(); step++) {
            SCOPED_TRACE(step);
            if (keyed) {
                sheets = CutSheets(sheets, children[step].first, children[step].second, reduce, turn);
                faces = FacesOf({sheets});
                EXPECT_TRUE(faces.empty() || IsClosedByPoints(sheets));
                // Solids that meet at a corner alone keep that point theirs
                // both where the cut left a face about it as it came.
                if (pieces) {
                    EXPECT_EQ(PartsByPoints(sheets), cells[step].parts);
                }
            } else {
                faces = CutFaces(faces, children[step].first, children[step].second, reduce, turn);
            }
            const CellResult& want = cells[step];
            const Measure got = Measured(faces);
            EXPECT_NEAR(got.volume, want.volume, 1e-6 * std::max(1.0, want.volume));
            EXPECT_NEAR(got.area, want.area, 1e-6 * std::max(1.0, want.area));
            if (want.area == 0) {
                EXPECT_TRUE(faces.empty());
            } else if (want.diagonal.empty()) {
                EXPECT_TRUE(IsClosed(faces));
            } else {
                // The cut tells the shells apart itself: where it meets an
                // edge of four faces it writes each shell with its own run
                // of it. Where the shells came apart already (each end its
                // own point, or read apart at a point where they part) the
                // edge a later cut writes between them is theirs both by
                // position, two sheets by point; no edge off the cells'
                // diagonals is.
                std::set<std::tuple<int, int, long long, long long>> shared;
                EXPECT_TRUE(ClosedOnceToldApart(faces, want, shared));
                EXPECT_TRUE(std::includes(want.diagonal.begin(), want.diagonal.end(), shared.begin(), shared.end()));
            }
            if (reduce == 1)
                (want.diagonal.empty() ? counts.manifold : counts.touching)++;
        }
    }
}

// Where two solids of the result meet along an edge only, the result has no
// manifold form: the cut gives each closed on its own, as two sheets along
// that edge, each with its own run of it. Both kinds come round.
TEST(BoolChildrenCgal, ChainedCutsTouchingAlongEdgesMatchCells)
{
    const std::vector<ChainRow> rows = EdgeTouchChains();
    // Read by position, as one point where the sheets meet, and by point,
    // as a parent hands its output on.
    for (const bool keyed : {false, true}) {
        CellCounts counts;
        for (std::size_t run = 0; run < rows.size(); run++) {
            SCOPED_TRACE(run);
            CheckChainByCells(rows[run], run % 2 == 1, counts, keyed);
        }
        EXPECT_GT(counts.touching, 40);
        EXPECT_GT(counts.manifold, 200);
        EXPECT_GT(counts.exact, int(rows.size()) / 4);
    }
}

// A box on a quarter grid and three to five children in "Add" and "Sub",
// each a box with a corner at one point (a corner of the target or a point
// on its surface or inside it) and reaching into an octant of its own or one
// used before: the results touch themselves at that point and along the
// lines through it, and a later child reads a target the cut split there.
std::vector<ChainRow> PointTouchChains()
{
    std::vector<ChainRow> rows;
    std::mt19937 rng(13014);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const auto quarter = [](int k) { return 0.25 * k; };
    for (int run = 0; run < 120; run++) {
        ChainRow row{"point touch", {}, {}, run % 3 == 0, run};
        const BoxRow t = {0, 0, 0, quarter(pick(4, 10)), quarter(pick(4, 10)), quarter(pick(4, 8))};
        row.parts.push_back(t);
        // The point: a corner of the target, or on a grid point within its box.
        std::array<double, 3> at;
        for (int a = 0; a < 3; a++)
            at[std::size_t(a)] = run % 4 == 0 ? t[std::size_t(a + 3 * pick(0, 1))]
                                              : quarter(pick(1, int(std::lround(t[std::size_t(a) + 3] / 0.25)) - 1));
        const int children = 3 + run % 3;
        std::vector<int> octants;
        for (int c = 0; c < children; c++) {
            const int o = !octants.empty() && pick(0, 3) == 0 ? octants[std::size_t(pick(0, int(octants.size()) - 1))]
                                                               : pick(0, 7);
            octants.push_back(o);
            BoxRow b;
            for (int a = 0; a < 3; a++) {
                const double reach = quarter(pick(1, 6));
                b[std::size_t(a)] = (o >> a & 1) != 0 ? at[std::size_t(a)] : at[std::size_t(a)] - reach;
                b[std::size_t(a) + 3] = (o >> a & 1) != 0 ? at[std::size_t(a)] + reach : at[std::size_t(a)];
            }
            row.children.push_back({b, 1 + pick(0, 1)});
        }
        rows.push_back(row);
    }
    return rows;
}

// Results that touch themselves at a point and along the lines through it,
// cut again by the next child: read by position and as a parent hands its
// output on, each step closes once its sheets are told apart.
TEST(BoolChildrenCgal, ChainedCutsTouchingAtAPointMatchCells)
{
    const std::vector<ChainRow> rows = PointTouchChains();
    for (const bool keyed : {false, true}) {
        CellCounts counts;
        for (std::size_t run = 0; run < rows.size(); run++) {
            SCOPED_TRACE(run);
            CheckChainByCells(rows[run], run % 2 == 1, counts, keyed, false);
        }
        EXPECT_GT(counts.touching, 40);
        EXPECT_GT(counts.manifold, 100);
    }
}

TEST(BoolChildrenCgal, ChainedCutsOfManyPartTargetsTouchingAlongALineMatchCells)
{
    const std::vector<ChainRow> rows = ManyPartChains();
    CellCounts counts;
    for (std::size_t run = 0; run < rows.size(); run++) {
        if (std::count(kManyPartsOpen.begin(), kManyPartsOpen.end(), rows[run].draw) == 0)
            continue;
        SCOPED_TRACE(run);
        CheckChainByCells(rows[run], run % 2 == 1, counts);
    }
    EXPECT_GT(counts.touching, 0);
}

}  // namespace BoolChildrenCgal_test
