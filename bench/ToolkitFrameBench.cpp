// One redraw of a preview-like toolkit window (Frame, WndGx::Draw, ReadPixels
// of 120 x 120 pixels) whose root holds a framed viewport with 5,000 content
// edges: beside its bare pixel work (clearing the buffer by memset, the same
// projected segments by the plain line loop, memcpy of the 43,200 bytes read
// back), and against a frame budget of 0.5 ms.
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "bench/SideBySide.h"
#include "system/WndGx/Ui/Controls/UiViewport.h"
#include "testing/PlainLine.h"
#include "testing/ToolkitWindow.h"

namespace {

constexpr int kSide = 120;
constexpr int kEdges = 5000;
constexpr std::uint32_t kColour = 0xFFFF8000;

// 5,000 seeded edges inside the camera's unit view.
std::vector<s_GxVert_PosCol> Edges()
{
    std::mt19937 rng(55);
    std::uniform_real_distribution<float> d(-0.35f, 0.35f);
    std::vector<s_GxVert_PosCol> out;
    for (int i = 0; i < 2 * kEdges; i++)
        out.push_back({d(rng), d(rng), d(rng), kColour});
    return out;
}

// The cell table, set up before the first window.
struct CellsReady {
    CellsReady()
    {
        if (s_cell_table.m_array.Count() == 0) {
            s_cell_table.Alloc(64);
            RegisterCells();
        }
    }
};

// A preview window: its root holds one framed viewport showing the edges.
struct Preview {
    Preview()
    {
        viewport = new UiViewport();
        viewport->m_frame = true;
        const std::vector<s_GxVert_PosCol> edges = Edges();
        viewport->m_content->SetEdges(edges.data(), int(edges.size()));
        window.Root().ConnectAdd(viewport);
        window.Redraw();
    }
    void Redraw()
    {
        // A settled preview: the frame finds nothing changed and the owner's
        // WndGx::Draw paints (a changed frame would draw once more itself).
        window.Window().Frame();
        window.Window().Draw();
        window.Root().DrawList->ReadPixels(0, 0, kSide, kSide, pixels.data(), 0);
        benchmark::ClobberMemory();
    }
    CellsReady cells;
    orbak_testing::ToolkitWindow window;
    UiViewport* viewport = nullptr;
    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(kSide * kSide * 3);
};

void BM_ToolkitRedraw_vs_BarePixelWork(benchmark::State& state)
{
    Preview preview;
    // The bare work: the segments projected once, as the camera puts them.
    const Mat4<float>& viewproj = preview.viewport->m_camera->m_viewproj;
    const std::vector<s_GxVert_PosCol> edges = Edges();
    std::vector<float> ends(edges.size() * 2);
    const float e = (kSide - 1) / 2.0f;
    for (size_t i = 0; i < edges.size(); i++) {
        float r[4];
        viewproj.Transform(edges[i].x, edges[i].y, edges[i].z, 1, r);
        ends[2 * i] = r[0] * e + e;
        ends[2 * i + 1] = r[1] * e + e;
    }
    std::vector<std::uint32_t> buffer(kSide * kSide);
    std::vector<std::uint8_t> source(kSide * kSide * 3, 7), copy(kSide * kSide * 3);
    orbak_bench::SideBySide(
        state, 1.5, [&] { preview.Redraw(); },
        [&] {
            std::memset(buffer.data(), 0, buffer.size() * 4);
            for (size_t i = 0; i + 1 < edges.size(); i += 2)
                orbak_testing::PlainLine<int>(buffer.data(), kSide, kSide, &ends[2 * i], &ends[2 * i + 2], kColour);
            std::memcpy(copy.data(), source.data(), copy.size());
            benchmark::ClobberMemory();
        });
}
BENCHMARK(BM_ToolkitRedraw_vs_BarePixelWork)->Name("ToolkitRedraw_vs_BarePixelWork");

// The redraw's time over 0.5 ms: a preview must keep up with the host's
// redraws.
void BM_ToolkitRedraw_vs_FrameBudget(benchmark::State& state)
{
    Preview preview;
    orbak_bench::AgainstBudget(state, 500000, [&] { preview.Redraw(); });
}
BENCHMARK(BM_ToolkitRedraw_vs_FrameBudget)->Name("ToolkitRedraw_vs_FrameBudget");

}  // namespace
