// The software rasteriser against its references on the same 120 x 120
// buffer: 10,000 seeded segments drawn by the clipped line against the plain
// loop that tests every pixel against the buffer (opaque, half alpha, and a
// tenth of the segments reaching 10,000 pixels out), and against AGG's
// aliased renderer_primitives::line on a 32-bit buffer of the same byte
// order; the render target's Clear against memset and std::fill, and
// ReadPixels against memcpy of the 43,200 bytes it writes.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include <agg_pixfmt_rgba.h>
#include <agg_renderer_base.h>
#include <agg_renderer_primitives.h>
#include <agg_rendering_buffer.h>

#include "_KTL_/Data_Structures/Smart/SObject.h"
#include "bench/SideBySide.h"
#include "system/WndGx/Draw/DrawGx.h"
#include "system/WndGx/Draw/RenderTargetGx.h"
#include "system/WndGx/Draw/Soft_platf/SfRasterizer.h"
#include "testing/PlainLine.h"

namespace {

constexpr int kSide = 120;
constexpr int kSegments = 10000;

struct Segment {
    float p0[2], p1[2];
};

std::vector<Segment> Segments(bool far_tenth)
{
    std::mt19937 rng(121);
    std::uniform_real_distribution<float> inside(0.0f, float(kSide));
    std::uniform_real_distribution<float> far(-10000.0f, 10000.0f);
    std::vector<Segment> out(kSegments);
    for (int i = 0; i < kSegments; i++) {
        Segment& s = out[size_t(i)];
        s.p0[0] = inside(rng), s.p0[1] = inside(rng);
        if (far_tenth && i % 10 == 0)
            s.p1[0] = far(rng), s.p1[1] = far(rng);
        else
            s.p1[0] = inside(rng), s.p1[1] = inside(rng);
    }
    return out;
}

void LinesAgainstPlainLoop(benchmark::State& state, double goal, uint32_t colour, bool far_tenth)
{
    const std::vector<Segment> segments = Segments(far_tenth);
    std::vector<uint32_t> buffer(kSide * kSide, 0xff808080);
    orbak_bench::SideBySide(
        state, goal,
        [&] {
            for (const Segment& s : segments)
                SfRasterizer::DrawLine(buffer.data(), kSide, kSide, s.p0, s.p1, colour);
            benchmark::ClobberMemory();
        },
        [&] {
            for (const Segment& s : segments)
                orbak_testing::PlainLine<int>(buffer.data(), kSide, kSide, s.p0, s.p1, colour);
            benchmark::ClobberMemory();
        });
}

void BM_DrawLineOpaque_vs_PlainLoop(benchmark::State& state)
{
    LinesAgainstPlainLoop(state, 0.8, 0xff20c040, false);
}
BENCHMARK(BM_DrawLineOpaque_vs_PlainLoop)->Name("DrawLineOpaque_vs_PlainLoop");

void BM_DrawLineHalfAlpha_vs_PlainLoop(benchmark::State& state)
{
    LinesAgainstPlainLoop(state, 0.9, 0x8020c040, false);
}
BENCHMARK(BM_DrawLineHalfAlpha_vs_PlainLoop)->Name("DrawLineHalfAlpha_vs_PlainLoop");

void BM_DrawLineFarTenth_vs_PlainLoop(benchmark::State& state)
{
    LinesAgainstPlainLoop(state, 0.1, 0xff20c040, true);
}
BENCHMARK(BM_DrawLineFarTenth_vs_PlainLoop)->Name("DrawLineFarTenth_vs_PlainLoop");

// AGG on a buffer of the same words: bgra32 is the byte order of 0xAARRGGBB
// on this machine. Its coordinates are in 1/256 pixels; the ends truncated
// as ours are, the last pixel left out as ours is.
void BM_DrawLineOpaque_vs_AggPrimitives(benchmark::State& state)
{
    const std::vector<Segment> segments = Segments(false);
    std::vector<uint32_t> mine(kSide * kSide, 0), theirs(kSide * kSide, 0);
    agg::rendering_buffer rbuf(reinterpret_cast<agg::int8u*>(theirs.data()), kSide, kSide, kSide * 4);
    agg::pixfmt_bgra32 pixf(rbuf);
    agg::renderer_base<agg::pixfmt_bgra32> base(pixf);
    agg::renderer_primitives<agg::renderer_base<agg::pixfmt_bgra32>> prim(base);
    prim.line_color(agg::rgba8(0x20, 0xc0, 0x40, 0xff));
    orbak_bench::SideBySide(
        state, 1.0,
        [&] {
            for (const Segment& s : segments)
                SfRasterizer::DrawLine(mine.data(), kSide, kSide, s.p0, s.p1, 0xff20c040);
            benchmark::ClobberMemory();
        },
        [&] {
            for (const Segment& s : segments)
                prim.line(int(s.p0[0]) << 8, int(s.p0[1]) << 8, int(s.p1[0]) << 8, int(s.p1[1]) << 8, false);
            benchmark::ClobberMemory();
        });
    // A sanity check only: both painted about the same pixels.
    state.counters["painted"] = double(std::count(mine.begin(), mine.end(), 0xff20c040u));
    state.counters["agg_painted"] = double(std::count(theirs.begin(), theirs.end(), 0xff20c040u));
}
BENCHMARK(BM_DrawLineOpaque_vs_AggPrimitives)->Name("DrawLineOpaque_vs_AggPrimitives");

void BM_TargetClear_vs_MemsetFill(benchmark::State& state)
{
    SObject<RenderTargetGx> target;
    target.MoveObj(RenderTargetGx::New());
    target->Create(kSide, kSide, true);
    std::vector<uint32_t> colour(kSide * kSide);
    std::vector<float> depth(kSide * kSide);
    orbak_bench::SideBySide(
        state, 1.1,
        [&] {
            target->Clear(true, true, 0);
            benchmark::ClobberMemory();
        },
        [&] {
            std::memset(colour.data(), 0, colour.size() * 4);
            std::fill(depth.begin(), depth.end(), 1.0f);
            benchmark::ClobberMemory();
        });
}
BENCHMARK(BM_TargetClear_vs_MemsetFill)->Name("TargetClear_vs_MemsetFill");

void BM_ReadPixels_vs_Memcpy(benchmark::State& state)
{
    SObject<DrawGx> draw;
    draw.MoveObj(DrawGx::New());
    SObject<RenderTargetGx> target;
    target.MoveObj(RenderTargetGx::New());
    target->Create(kSide, kSide, true);
    draw->BeginTarget(SSlave<RenderTargetGx>(target));
    std::vector<uint8_t> out(kSide * kSide * 3), source(kSide * kSide * 3, 7), copy(kSide * kSide * 3);
    orbak_bench::SideBySide(
        state, 3.0,
        [&] {
            draw->ReadPixels(0, 0, kSide, kSide, out.data(), 0);
            benchmark::ClobberMemory();
        },
        [&] {
            std::memcpy(copy.data(), source.data(), copy.size());
            benchmark::ClobberMemory();
        });
}
BENCHMARK(BM_ReadPixels_vs_Memcpy)->Name("ReadPixels_vs_Memcpy");

}  // namespace
