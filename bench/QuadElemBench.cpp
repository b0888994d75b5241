// A build that passes a mesh of 10^5 quads through the quad sink untouched
// (a modifier that deletes and writes nothing): QuadElem::BuildEnd copies
// the kept points, faces and their UV entries into the output, mapping every
// corner, against memcpy of the same three arrays into buffers of their
// size. Resetting the tracking and the output between rounds is untimed; it
// keeps the memory, as the reference keeps its buffers.
#include <cstring>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/SideBySide.h"
#include "testing/QuadElemTesting.h"

namespace {

constexpr int kSide = 318;

// A grid of kSide x kSide points (about 10^5) carrying the given number of
// quads, with one UV map.
void FillGrid(QuadElem& sink, int quads)
{
    for (int u = 0; u < kSide; u++)
        for (int v = 0; v < kSide; v++)
            sink.m_pntpos.AddItemToArray(Vec3<double>(u, v, 0.001 * ((u * 7 + v * 3) % 11)), kSide * kSide);
    QuadMap<double>& map = sink.quad_map.AddNew(1);
    map.m_name.SetString("UVW");
    for (int q = 0; q < quads; q++) {
        const int u = q / (kSide - 1);
        const int v = q % (kSide - 1);
        const int a = u * kSide + v;
        PlatfQuad f;
        f.m_pnt[0] = a, f.m_pnt[1] = a + kSide, f.m_pnt[2] = a + kSide + 1, f.m_pnt[3] = a + 1;
        f.m_matI = 0;
        f.m_elem = q;
        sink.quad.AddItemToArray(f, quads);
        UvQuad<double> uv;
        for (int k = 0; k < 4; k++)
            uv.m_uv[k] = Vec2<double>(u + (k == 1 || k == 2), v + (k >= 2));
        map.m_quads.AddItemToArray(uv, quads);
    }
}

// What BeginBuild does to the tracking and the output, without a wrap.
void BeginPassThrough(QuadElem& sink)
{
    sink.track_pnt.Reset(0);
    sink.track_quad.Reset(0);
    sink.track_pnt_outpnt.Reset(0);
    for (int i = 0; i < sink.PntCount(); i++) {
        sink.track_pnt.AddItemToArray(e_MeshElem_Kept, sink.PntCount());
        sink.track_pnt_outpnt.AddItemToArray(-1, sink.PntCount());
    }
    for (int i = 0; i < sink.quad.Count(); i++)
        sink.track_quad.AddItemToArray(e_MeshElem_Kept, sink.quad.Count());
    sink.out_pntpos.Reset(0);
    sink.out_box.SetEmpty();
    sink.out_quad.Reset(0);
    sink.out_quad_map.DeleteItems();
}

void BM_QuadElemBuildEnd_vs_Memcpy(benchmark::State& state)
{
    const int quads = 100000;
    orbak_testing::TestQuadElem sink;
    FillGrid(sink, quads);
    const std::size_t pnt_bytes = static_cast<std::size_t>(sink.PntCount()) * sizeof(Vec3<double>);
    const std::size_t face_bytes = static_cast<std::size_t>(quads) * sizeof(PlatfQuad);
    const std::size_t uv_bytes = static_cast<std::size_t>(quads) * sizeof(UvQuad<double>);
    std::vector<unsigned char> pnts(pnt_bytes), faces(face_bytes), uvs(uv_bytes);
    // Once untimed, so that the output arrays have their memory.
    BeginPassThrough(sink);
    if (!sink.BuildEnd() || sink.out_quad.Count() != quads || sink.out_quad_map.Get(0).QuadCount() != quads) {
        state.SkipWithError("the build did not pass the mesh through");
        return;
    }
    orbak_bench::SideBySide(
        state, 4.0,
        [&] {
            benchmark::DoNotOptimize(sink.BuildEnd());
        },
        [&] {
            std::memcpy(pnts.data(), static_cast<const void*>(sink.m_pntpos.GetP(0)), pnt_bytes);
            std::memcpy(faces.data(), static_cast<const void*>(sink.quad.GetP(0)), face_bytes);
            std::memcpy(uvs.data(), static_cast<const void*>(sink.quad_map.Get(0).m_quads.GetP(0)), uv_bytes);
            benchmark::DoNotOptimize(pnts.data());
            benchmark::DoNotOptimize(faces.data());
            benchmark::DoNotOptimize(uvs.data());
            benchmark::ClobberMemory();
        },
        [&] { BeginPassThrough(sink); });
}
BENCHMARK(BM_QuadElemBuildEnd_vs_Memcpy)->Unit(benchmark::kMicrosecond)->Name("QuadElemBuildEnd_vs_Memcpy");

}  // namespace
