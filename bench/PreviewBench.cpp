// The library preview's host draw: a user area's DrawMsg on a viewport of
// 5,000 edges (a frame of the window, its draw, the read-back, the bitmap
// set pixel by pixel and the blit) against AGG drawing the same segments,
// projected by the viewport's camera, into a 120 x 120 buffer and a
// row-flipping memcpy of it; and the same draw against a budget of 2 ms.
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include <agg_pixfmt_rgba.h>
#include <agg_renderer_base.h>
#include <agg_renderer_primitives.h>
#include <agg_rendering_buffer.h>

#include "C4D/PlatfC4d/C4dGxCustomGui.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Derived/GCell/GCellTable.h"
#include "bench/BenchHost.h"
#include "bench/SideBySide.h"
#include "platform/host/sim/Host.h"
#include "system/WndGx/Soft_platf/SfWndGx.h"
#include "system/WndGx/Ui/Controls/UiRoot.h"
#include "system/WndGx/Ui/Controls/UiViewport.h"

namespace {

constexpr int kSide = 120;
constexpr int kEdges = 5000;

orbak_host::Host& PreviewHost()
{
    return orbak_bench::BenchHost();
}

// A user area whose window shows one viewport of kEdges seeded edges in the
// unit cube, seen as the preview sees a 3D shape.
struct Preview {
    Preview()
    {
        PreviewHost();
        area = std::make_unique<C4dGxUserArea>();
        UiRoot& root = area->WindowP()->UiRootM();
        viewport = new UiViewport();
        root.ConnectAdd(viewport);
        std::mt19937 rng(143);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        for (int i = 0; i < 2 * kEdges; i++)
            edges.push_back({unit(rng), unit(rng), unit(rng), 0xffd0d0d0});
        viewport->m_content->SetEdges(edges.data(), int(edges.size()));
        viewport->m_camera->SetOrtho(Vec3<float>(1.5f, 1.25f, 1.5f), Vec3<float>(0.5f, 0.5f, 0.5f), Vec3<float>(0, 0, 1), 0.1f,
                                     50.0f, 0.8660254f, 0.8660254f);
        area->DrawMsg(0, 0, kSide - 1, kSide - 1, BaseContainer());
        // The same segments in the viewport's pixels, in AGG's 1/256 units.
        const FltBox2& b = viewport->Box();
        for (const s_GxVert_PosCol& v : edges) {
            Vec3<float> n;
            viewport->m_camera->Project(n, Vec3<float>(v.x, v.y, v.z));
            pixels.push_back(int((b.min.x + (n.x + 1) * 0.5f * (b.max.x - b.min.x)) * 256));
            pixels.push_back(int((b.min.y + (n.y + 1) * 0.5f * (b.max.y - b.min.y)) * 256));
        }
    }

    std::unique_ptr<C4dGxUserArea> area;
    UiViewport* viewport = nullptr;
    std::vector<s_GxVert_PosCol> edges;
    std::vector<int> pixels;
};

void BM_PreviewDrawMsg_vs_AggLines(benchmark::State& state)
{
    Preview p;
    std::vector<std::uint32_t> target(kSide * kSide), flipped(kSide * kSide);
    agg::rendering_buffer rbuf(reinterpret_cast<agg::int8u*>(target.data()), kSide, kSide, kSide * 4);
    agg::pixfmt_bgra32 pixf(rbuf);
    agg::renderer_base<agg::pixfmt_bgra32> base(pixf);
    agg::renderer_primitives<agg::renderer_base<agg::pixfmt_bgra32>> prim(base);
    prim.line_color(agg::rgba8(0xd0, 0xd0, 0xd0, 0xff));
    orbak_bench::SideBySide(
        state, 2.0,
        [&] {
            p.viewport->SetDirt();
            p.area->DrawMsg(0, 0, kSide - 1, kSide - 1, BaseContainer());
            benchmark::ClobberMemory();
        },
        [&] {
            base.clear(agg::rgba8(0, 0, 0, 0xff));
            for (std::size_t i = 0; i + 3 < p.pixels.size(); i += 4)
                prim.line(p.pixels[i], p.pixels[i + 1], p.pixels[i + 2], p.pixels[i + 3], false);
            for (int r = 0; r < kSide; r++)
                std::memcpy(&flipped[std::size_t(kSide - 1 - r) * kSide], &target[std::size_t(r) * kSide], kSide * 4);
            benchmark::DoNotOptimize(flipped.data());
            benchmark::ClobberMemory();
        });
}
BENCHMARK(BM_PreviewDrawMsg_vs_AggLines)->Name("PreviewDrawMsg_vs_AggLines");

void BM_PreviewDrawMsg_vs_Budget(benchmark::State& state)
{
    Preview p;
    orbak_bench::AgainstBudget(state, 2e6, [&] {
        p.viewport->SetDirt();
        p.area->DrawMsg(0, 0, kSide - 1, kSide - 1, BaseContainer());
        benchmark::ClobberMemory();
    });
}
BENCHMARK(BM_PreviewDrawMsg_vs_Budget)->Name("PreviewDrawMsg_vs_Budget2ms");

} // namespace
