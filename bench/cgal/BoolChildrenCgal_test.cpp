// A boolean child's cut of its parent's mesh against CGAL's corefinement:
// the parent's output of one to four parts apart (boxes, in each order in
// the sink), the child's mesh a box or a prism crossing them, holding them
// (their faces on its own, as a slab under them), nested in one part, lying
// against one from outside, or a diamond prism whose edges lie in a box's
// faces (and the reverse), by union, difference and intersection, with the
// "Reduce" merge on and off. What the sink keeps of the parent and what the
// cut writes close a solid with CGAL's volume and area.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <tuple>
#include <utility>
#include <vector>

#include <CGAL/Polygon_mesh_processing/corefinement.h>
#include <CGAL/Polygon_mesh_processing/measure.h>
#include <gtest/gtest.h>

#include "SolidsCgal.h"
#include "testing/CutSinkTesting.h"

namespace BoolChildrenCgal_test {

namespace {

using Mesh = orbak_testing::SolidMesh;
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

// False where CGAL has no manifold result.
bool Corefine(const std::vector<Solid>& target, const Solid& cutter, int mode, Measure& out)
{
    Mesh a = ToSolidMesh(target);
    Mesh b = ToSolidMesh({cutter});
    Mesh r;
    const bool ok = mode == 1   ? PMP::corefine_and_compute_union(a, b, r)
                    : mode == 2 ? PMP::corefine_and_compute_difference(a, b, r)
                                : PMP::corefine_and_compute_intersection(a, b, r);
    if (!ok || (r.number_of_faces() > 0 && !CGAL::is_closed(r)))
        return false;
    out.volume = r.number_of_faces() > 0 ? CGAL::to_double(PMP::volume(r)) : 0;
    out.area = CGAL::to_double(PMP::area(r));
    return true;
}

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

// The parent's output: the parts' faces as sink elements; after the cut,
// those the cut left and those it wrote.
std::vector<Face> Cut(const std::vector<Solid>& parts, const Solid& cutter, int mode, int reduce)
{
    CutSink sink;
    std::vector<Face> input;
    for (const Solid& s : parts) {
        sink.AddMesh(s.pts, s.faces);
        for (const std::vector<int>& f : s.faces) {
            input.emplace_back();
            for (int i : f)
                input.back().push_back(s.pts[std::size_t(i)]);
        }
    }
    std::unique_ptr<GObj> target(GObj::GObjComplete(&sink));
    target->AllocVolumes(false, false);
    std::unique_ptr<GObj> tool(GObj::GObjComplete(&sink));
    orbak_testing::AddMeshPols(tool->m_polys, cutter.pts, cutter.faces);
    CSys<double> world;
    world.SetIdentity();
    // The tolerance of a modifier under a parent of this size.
    GObj::ApplyBoolean(*tool, mode, false, reduce, *target, world, 0, 1e-3, false, nullptr);
    std::vector<Face> out;
    for (std::size_t e = 0; e < input.size(); e++)
        if (std::find(sink.m_deleted.begin(), sink.m_deleted.end(), int(e)) == sink.m_deleted.end())
            out.push_back(input[e]);
    for (const CutSink::Written& w : sink.m_written)
        out.push_back(w.pos);
    return out;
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

}  // namespace BoolChildrenCgal_test
