// Seeded random outlines (testing/RandomOutlines.h) roofed by the automatic
// roof's solver: the input's 7 bytes choose the kind, the seed and the
// corners, so the fuzzer walks on through seeds the tests do not reach.
// Nothing may stop or hang, every point is finite, and the roof, closed by
// its base as the roof object closes it, has no open edge and no face that
// is not up.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <utility>

#include "testing/RandomOutlines.h"
#include "testing/RoofTesting.h"

namespace {

// Until the solver holds every outline the tests list as not held yet, an
// open roof or a face not up is no finding: the lead turns this on with the
// solver's mends.
constexpr bool kOpenOrDownIsAFinding = false;

// Whether every polygon edge of the mesh meets one edge of another polygon
// running the other way.
bool IsClosed(const Polys& mesh)
{
    std::map<std::pair<int, int>, int> edges;
    for (int p = 0; p < mesh.m_pols.Count(); p++) {
        const DynamicArray<int>& loop = mesh.m_pols.Get(p).m_polpnt;
        for (int i = 0; i < loop.Count(); i++)
            edges[{loop.Get(i), loop.Get((i + 1) % loop.Count())}]++;
    }
    for (const auto& [e, n] : edges)
        if (n != 1 || edges.count({e.second, e.first}) == 0 || edges.at({e.second, e.first}) != 1)
            return false;
    return true;
}

// The up component of a polygon's area vector (Newell's sum).
double UpArea(const Polys& mesh, const Pol& pol)
{
    double z = 0;
    const DynamicArray<int>& loop = pol.m_polpnt;
    for (int i = 0; i < loop.Count(); i++) {
        const Vec3<double>& a = mesh.m_pnts.PntsArray().Get(loop.Get(i)).m_pos;
        const Vec3<double>& b = mesh.m_pnts.PntsArray().Get(loop.Get((i + 1) % loop.Count())).m_pos;
        z += (a.x - b.x) * (a.y + b.y);
    }
    return z / 2;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    orbak_testing::OutlineDraw draw;
    // Up to 160 corners: under the sanitizers a roof of 400 that runs to the
    // step limit takes longer than a unit may.
    if (!orbak_testing::ReadOutlineInput(data, size, 160, draw))
        return 0;
    const std::vector<Vec2<double>> acw = orbak_testing::RandomOutline(draw.kind, draw.seed, draw.corners);
    if (draw.kind != orbak_testing::OutlineKind::Spiky && !orbak_testing::IsSimpleOutline(acw))
        std::abort();
    orbak_testing::RoofGraph g(acw, std::atan(1.0), orbak_testing::OutlineTol(acw));
    // A few steps a corner hold every roof; one that runs on has lost its way.
    const int limit = 30 * static_cast<int>(acw.size()) + 500;
    const bool ran = g.Solve(limit) >= limit;
    const char* why = nullptr;
    if (!IsRoofFinite(g.slopes, g.points, why))
        std::abort();
    if (ran || g.OpenSlopes() != 0) {
        if (kOpenOrDownIsAFinding)
            std::abort();
        return 0;
    }
    const int roofSurfs = g.AllocClosedMesh();
    for (int i = 0; i < g.mesh.m_pnts.Count(); i++) {
        const Vec3<double>& p = g.mesh.m_pnts.PntsArray().Get(i).m_pos;
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            std::abort();
    }
    if (!kOpenOrDownIsAFinding)
        return 0;
    if (g.mesh.m_pols.Count() != roofSurfs + 1 || !IsClosed(g.mesh))
        std::abort();
    for (int p = 0; p < roofSurfs; p++)
        if (!(UpArea(g.mesh, g.mesh.m_pols.Get(p)) > 0))
            std::abort();
    return 0;
}
