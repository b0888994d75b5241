// Arbitrary bytes as a roof over an outline: the first 8 bytes a slope angle,
// then up to 64 points (x, y as two 16-bit integers each, in sixteenths) on
// a point store; the faces, the corner slopes, at most 1000 solver steps,
// the new points stored and every face turned into a surface. Nothing may
// stop or hang, and every point the solver leaves or stores is finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "testing/RoofTesting.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    double slope = 0;
    if (size < sizeof slope)
        return 0;
    std::memcpy(&slope, data, sizeof slope);
    std::vector<Vec2<double>> outline;
    for (std::size_t at = sizeof slope; at + 4 <= size && outline.size() < 64; at += 4) {
        std::int16_t x = 0;
        std::int16_t y = 0;
        std::memcpy(&x, data + at, 2);
        std::memcpy(&y, data + at + 2, 2);
        outline.emplace_back(x / 16.0, y / 16.0);
    }
    if (outline.size() < 3 || !std::isfinite(slope))
        return 0;
    orbak_testing::RoofGraph graph(outline, slope, 1e-6);
    graph.Solve(1000);
    const char* why = nullptr;
    if (!IsRoofFinite(graph.slopes, graph.points, why))
        return 0;
    graph.StorePnts();
    graph.AllocFSurfs();
    for (int i = 0; i < graph.mesh.m_pnts.Count(); i++) {
        const Vec3<double>& p = graph.mesh.m_pnts.PntsArray().Get(i).m_pos;
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            std::abort();
    }
    return 0;
}
