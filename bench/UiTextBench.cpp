// A label's refresh with word wrap of a 2,000-character paragraph in a box
// 200 pixels wide (undoing the last wrap, wrapping again, laying out the
// glyphs and taking them into its mesh) against DrawText of the same text
// already wrapped, in the same box; goal: at most 4 times as long.
#include <cstdint>
#include <random>
#include <string>

#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "bench/SideBySide.h"
#include "system/WndGx/Draw/FontGx.h"
#include "system/WndGx/Ui/Controls/UiText.h"
#include "testing/ToolkitWindow.h"

namespace {

// Seeded words of 1 to 10 letters between single spaces, 2,000 characters.
std::string Paragraph()
{
    std::mt19937 rng(140);
    std::uniform_int_distribution<int> length(1, 10), letter(0, 25);
    std::string s;
    while (s.size() < 2000) {
        if (!s.empty())
            s += ' ';
        for (int n = length(rng); n > 0; n--)
            s += char('a' + letter(rng));
    }
    s.resize(2000);
    return s;
}

struct CellsReady {
    CellsReady()
    {
        if (s_cell_table.m_array.Count() == 0) {
            s_cell_table.Alloc(64);
            RegisterCells();
        }
    }
};

void BM_UiTextWrapRefresh_vs_DrawTextWrapped(benchmark::State& state)
{
    static CellsReady cells;
    orbak_testing::ToolkitWindow window(200, 1400);
    UiText* label = new UiText(Paragraph().c_str(), UiBox::SizeOfKind(UiBoxSize::stretch), ec_LRC(0), ec_DUC(1),
                               false);
    label->WordWrapEnabledM().m_value = true;
    window.Root().ConnectAdd(label);
    window.Redraw();
    const std::string wrapped = label->Text().m_value.String();
    if (wrapped.find('\r') == std::string::npos) {
        state.SkipWithError("the paragraph was not wrapped");
        return;
    }
    const FltBox2 b = label->Box();
    FontGx& font = window.Root().Font10.ObjM();
    orbak_bench::SideBySide(
        state, 4.0,
        [&] {
            label->TextTagM().SetDirt();
            label->Refresh();
            benchmark::DoNotOptimize(&label->m_mesh.Obj());
            benchmark::ClobberMemory();
        },
        [&] {
            font.vertices.SetCount(0);
            font.DrawText(int(b.min.x) + 2, int(b.min.y), int(b.max.x) - 2, int(b.max.y), 0xFFFFFFFF, 0.5f,
                          wrapped.c_str(), ec_LRC(0), ec_DUC(1));
            benchmark::DoNotOptimize(font.vertices.m_array);
            benchmark::ClobberMemory();
        });
}
BENCHMARK(BM_UiTextWrapRefresh_vs_DrawTextWrapped)->Name("UiTextWrapRefresh_vs_DrawTextWrapped");

} // namespace
