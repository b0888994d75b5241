// Arbitrary bytes as a font image: the load answers false or true, never
// stops and never reads past the input. A refused image leaves the font
// empty; an accepted one leaves every glyph inside its image.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "system/WndGx/Draw/FontGx.h"
#include "system/WndGx/Draw/TextureGx.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (std::size_t(1) << 26))
        return 0;
    // An exact copy, so that a read past the input is a read past a block.
    std::unique_ptr<std::uint8_t[]> bytes(new std::uint8_t[size]);
    if (size > 0)
        std::memcpy(bytes.get(), data, size);
    std::unique_ptr<FontGx> font(FontGx::New());
    if (!font->Load(bytes.get(), int(size))) {
        if (font->IsLoaded() || font->Texture() != nullptr || font->material->texture != nullptr)
            std::abort();
        return 0;
    }
    std::int32_t version;
    std::memcpy(&version, data + 4, 4);
    const int w = font->Width(), h = font->Height();
    if (w < 1 || w > 4096 || h < 1 || h > 4096 || font->Texture() == nullptr || font->Texture()->Width() != w)
        std::abort();
    for (int code = 0; code < 65536; code++) {
        const FontGx::glyph& g = font->Glyph(std::uint16_t(code));
        if (g.width < 0 || g.height < 0)
            std::abort();
        if (version >= 5) {
            // The rectangle back from its pixel centres.
            const long x0 = std::lround(g.u_min * w - 0.5f), y0 = std::lround(g.v_min * h - 0.5f);
            if (x0 < 0 || y0 < 0 || x0 + g.width > w || y0 + g.height > h)
                std::abort();
        }
    }
    // Measuring and laying out a text of every byte stays inside the font.
    char text[256];
    for (int i = 0; i < 255; i++)
        text[i] = char(i + 1);
    text[255] = 0;
    int tw, th;
    font->CalcTextSize(text, tw, th, -1);
    font->CalcFitCount(text, 100, 100, -1);
    font->DrawText(0, 0, 200, 200, 0xffffffff, 0, text, ec_LRC(2), ec_DUC(2));
    return 0;
}
