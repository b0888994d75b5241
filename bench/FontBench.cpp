// The bitmap fonts against plain references: laying out a text of 1,000
// characters against a loop that appends six vertices a character from the
// glyph table, and loading unshared copies of both built-in images against a
// memset of the 160 MiB such a load writes (the decoded images and their
// texture copies).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/SideBySide.h"
#include "system/WndGx/Draw/Font/FontGxBold12.h"
#include "system/WndGx/Draw/Font/FontGxRegular10.h"
#include "system/WndGx/Draw/FontGx.h"

namespace {

void BM_DrawText_vs_PlainQuads(benchmark::State& state)
{
    std::unique_ptr<FontGx> font(FontGx::New());
    font->Load(FontGxRegular10, FontGxRegular10Size);
    std::vector<FontGx::glyph> table(65536);
    for (int code = 0; code < 65536; code++)
        table[size_t(code)] = font->Glyph(uint16_t(code));
    std::vector<char> text(1001, 0);
    for (int i = 0; i < 1000; i++)
        text[size_t(i)] = char(i % 40 == 39 ? '\n' : 'a' + i % 26);
    std::vector<s_GxVert_PosColUV> plain(6000);
    const ec_LRC left(0);
    const ec_DUC down(0);
    orbak_bench::SideBySide(
        state, 1.5,
        [&] {
            font->vertices.SetCount(0);
            font->DrawText(0, 0, 100000, 100000, 0xffffffff, 0.5f, text.data(), left, down);
            benchmark::DoNotOptimize(font->vertices.m_array);
            benchmark::ClobberMemory();
        },
        [&] {
            s_GxVert_PosColUV* v = plain.data();
            int x = 0, y = 0;
            for (const char* c = text.data(); *c != 0; c++) {
                if (*c == '\n') {
                    y += 19, x = 0;
                    continue;
                }
                const FontGx::glyph& g = table[uint16_t(int16_t(static_cast<signed char>(*c)))];
                const float x0 = float(x), y0 = float(y + g.y_offset), x1 = float(x + g.width),
                            y1 = float(y + g.y_offset + g.height);
                v[0] = {x0, y0, 0.5f, 0xffffffff, g.u_min, g.v_min};
                v[1] = {x1, y0, 0.5f, 0xffffffff, g.u_max, g.v_min};
                v[2] = {x1, y1, 0.5f, 0xffffffff, g.u_max, g.v_max};
                v[3] = {x0, y0, 0.5f, 0xffffffff, g.u_min, g.v_min};
                v[4] = {x1, y1, 0.5f, 0xffffffff, g.u_max, g.v_max};
                v[5] = {x0, y1, 0.5f, 0xffffffff, g.u_min, g.v_max};
                v += 6;
                x += g.width + 1;
            }
            benchmark::DoNotOptimize(plain.data());
            benchmark::ClobberMemory();
        });
}
BENCHMARK(BM_DrawText_vs_PlainQuads)->Name("DrawText_vs_PlainQuads");

// Fresh memory on both sides: a load allocates its buffers, so the
// reference writes into a fresh block too.
void BM_LoadBuiltInCopies_vs_Memset(benchmark::State& state)
{
    const std::vector<uint8_t> regular(FontGxRegular10, FontGxRegular10 + FontGxRegular10Size);
    const std::vector<uint8_t> bold(FontGxBold12, FontGxBold12 + FontGxBold12Size);
    constexpr size_t kBytes = size_t(160) << 20;
    std::unique_ptr<FontGx> a, b;
    void* block = nullptr;
    orbak_bench::SideBySide(
        state, 1.5,
        [&] {
            a.reset(FontGx::New());
            b.reset(FontGx::New());
            a->Load(regular.data(), int(regular.size()));
            b->Load(bold.data(), int(bold.size()));
            benchmark::DoNotOptimize(a->ImagePixels());
        },
        [&] {
            block = std::malloc(kBytes);
            std::memset(block, 0x5a, kBytes);
            benchmark::DoNotOptimize(block);
            benchmark::ClobberMemory();
        },
        [&] {
            a.reset();
            b.reset();
            std::free(block);
            block = nullptr;
        });
}
BENCHMARK(BM_LoadBuiltInCopies_vs_Memset)->Name("LoadBuiltInCopies_vs_Memset")->Unit(benchmark::kMillisecond);

}  // namespace
