// Clip maps: RGBA images with text in Liberation Sans at 12 pixels through
// FreeType, the host's interface font here. Text is drawn over what the
// image holds, each glyph's coverage blended by the colour's alpha.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>

#include "platform/host/sim/BitmapRec.h"
#include "platform/host/sim/Views.h"

#ifndef ORBAK_SIM_FONT
#error "ORBAK_SIM_FONT names the font file"
#endif

namespace orbak_host {

namespace {

constexpr int kFontPixels = 12;

struct ClipRec {
    BitmapRec image;
    bool initialised = false;
    Int32 colour[4] = {0, 0, 0, 255};
};

ClipRec* C(GeClipMap* map) { return reinterpret_cast<ClipRec*>(map); }

// The font, loaded at the first text; null when it cannot be.
FT_Face Face()
{
    static FT_Library s_library = nullptr;
    static FT_Face s_face = nullptr;
    static bool s_tried = false;
    if (!s_tried) {
        s_tried = true;
        if (FT_Init_FreeType(&s_library) == 0 && FT_New_Face(s_library, ORBAK_SIM_FONT, 0, &s_face) == 0)
            FT_Set_Pixel_Sizes(s_face, 0, kFontPixels);
        else
            s_face = nullptr;
    }
    return s_face;
}

// The code points of UTF-8 text; a byte that starts no character stands for
// itself.
std::vector<unsigned> CodePoints(const std::string& text)
{
    std::vector<unsigned> out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        unsigned cp = more ? c & (0x3F >> more) : c;
        std::size_t k = 1;
        for (; k <= std::size_t(more) && i + k < text.size() && (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80; k++)
            cp = cp << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(k == std::size_t(more) + 1 ? cp : c);
        i += k == std::size_t(more) + 1 ? k : 1;
    }
    return out;
}

void Blend(BitmapRec& image, int x, int y, const Int32 colour[4], int coverage)
{
    if (x < 0 || y < 0 || x >= image.w || y >= image.h || coverage <= 0)
        return;
    const std::size_t at = std::size_t(y) * std::size_t(image.w) + std::size_t(x);
    const int a = colour[3] * coverage / 255, da = image.alpha[at];
    const int out_a = a + da * (255 - a) / 255;
    if (out_a == 0)
        return;
    const UInt32 px = image.px[at];
    auto mix = [&](int src, int dst) { return std::clamp((src * a + dst * da * (255 - a) / 255) / out_a, 0, 255); };
    image.px[at] = UInt32(mix(colour[0], int(px >> 16 & 255))) << 16 | UInt32(mix(colour[1], int(px >> 8 & 255))) << 8 |
                   UInt32(mix(colour[2], int(px & 255)));
    image.alpha[at] = static_cast<std::uint8_t>(out_a);
}

} // namespace

namespace clip_fn {

GeClipMap* ClipMapAlloc()
{
    Host& h = TheHost();
    const bool ok = !h.Fail("allocation");
    h.Log("GeClipMap::Alloc", "", ok ? "" : "null");
    return ok ? reinterpret_cast<GeClipMap*>(new ClipRec) : nullptr;
}
void ClipMapFree(GeClipMap* map)
{
    TheHost().Log("GeClipMap::Free", "");
    delete C(map);
}
Bool ClipMapInit(GeClipMap* map, Int32 w, Int32 h, Int32 bits)
{
    ClipRec* c = C(map);
    // A 0 × 0 image is the one to measure text with.
    const bool ok = w >= 0 && h >= 0 && std::int64_t(w) * h <= (1 << 24) && (bits == 32 || bits == 24) && !TheHost().Fail("clipmap");
    TheHost().Log("GeClipMap::Init", std::to_string(w) + ", " + std::to_string(h) + ", " + std::to_string(bits), ok ? "true" : "false");
    if (!ok)
        return false;
    c->image.w = w;
    c->image.h = h;
    c->image.px.assign(std::size_t(w) * std::size_t(h), 0);
    c->image.alpha.assign(std::size_t(w) * std::size_t(h), 0);
    c->initialised = true;
    return true;
}
void ClipMapDestroy(GeClipMap* map)
{
    *C(map) = ClipRec();
}
void ClipMapBeginDraw(GeClipMap*) {}
void ClipMapEndDraw(GeClipMap*) {}
Int32 ClipMapGetTextWidth(GeClipMap*, const String* text)
{
    FT_Face face = Face();
    if (!face)
        return 0;
    long width = 0;
    for (unsigned cp : CodePoints(text->Text()))
        if (FT_Load_Char(face, cp, FT_LOAD_DEFAULT) == 0)
            width += face->glyph->advance.x;
    return static_cast<Int32>((width + 63) >> 6);
}
Int32 ClipMapGetTextHeight(GeClipMap*)
{
    FT_Face face = Face();
    return face ? static_cast<Int32>((face->size->metrics.height + 63) >> 6) : 0;
}
void ClipMapSetColor(GeClipMap* map, Int32 r, Int32 g, Int32 b, Int32 a)
{
    ClipRec* c = C(map);
    c->colour[0] = std::clamp(r, 0, 255);
    c->colour[1] = std::clamp(g, 0, 255);
    c->colour[2] = std::clamp(b, 0, 255);
    c->colour[3] = std::clamp(a, 0, 255);
}
void ClipMapFillRect(GeClipMap* map, Int32 x1, Int32 y1, Int32 x2, Int32 y2)
{
    ClipRec* c = C(map);
    BitmapRec& im = c->image;
    for (Int32 y = std::max(0, std::min(y1, y2)); y <= std::min(im.h - 1, std::max(y1, y2)); y++)
        for (Int32 x = std::max(0, std::min(x1, x2)); x <= std::min(im.w - 1, std::max(x1, x2)); x++) {
            const std::size_t at = std::size_t(y) * std::size_t(im.w) + std::size_t(x);
            im.px[at] = UInt32(c->colour[0]) << 16 | UInt32(c->colour[1]) << 8 | UInt32(c->colour[2]);
            im.alpha[at] = static_cast<std::uint8_t>(c->colour[3]);
        }
}
void ClipMapTextAt(GeClipMap* map, Int32 x, Int32 y, const String* text)
{
    ClipRec* c = C(map);
    TheHost().Log("GeClipMap::TextAt", std::to_string(x) + ", " + std::to_string(y) + ", \"" + text->Text() + "\"");
    FT_Face face = Face();
    if (!face || !c->initialised)
        return;
    long pen = long(x) << 6;
    const int baseline = y + static_cast<int>((face->size->metrics.ascender + 63) >> 6);
    for (unsigned cp : CodePoints(text->Text())) {
        if (FT_Load_Char(face, cp, FT_LOAD_RENDER) != 0)
            continue;
        const FT_GlyphSlot g = face->glyph;
        const int left = static_cast<int>(pen >> 6) + g->bitmap_left, top = baseline - g->bitmap_top;
        for (unsigned row = 0; row < g->bitmap.rows; row++)
            for (unsigned col = 0; col < g->bitmap.width; col++)
                Blend(c->image, left + int(col), top + int(row), c->colour, g->bitmap.buffer[row * unsigned(g->bitmap.pitch) + col]);
        pen += g->advance.x;
    }
}
BaseBitmap* ClipMapGetBitmap(GeClipMap* map)
{
    ClipRec* c = C(map);
    return c->initialised && c->image.w > 0 && c->image.h > 0 ? reinterpret_cast<BaseBitmap*>(&c->image) : nullptr;
}

} // namespace clip_fn

void FillClipMapFunctions(OrbakHostTable& t)
{
    t.ClipMapAlloc = clip_fn::ClipMapAlloc;
    t.ClipMapFree = clip_fn::ClipMapFree;
    t.ClipMapInit = clip_fn::ClipMapInit;
    t.ClipMapDestroy = clip_fn::ClipMapDestroy;
    t.ClipMapBeginDraw = clip_fn::ClipMapBeginDraw;
    t.ClipMapEndDraw = clip_fn::ClipMapEndDraw;
    t.ClipMapGetTextWidth = clip_fn::ClipMapGetTextWidth;
    t.ClipMapGetTextHeight = clip_fn::ClipMapGetTextHeight;
    t.ClipMapSetColor = clip_fn::ClipMapSetColor;
    t.ClipMapFillRect = clip_fn::ClipMapFillRect;
    t.ClipMapTextAt = clip_fn::ClipMapTextAt;
    t.ClipMapGetBitmap = clip_fn::ClipMapGetBitmap;
}

} // namespace orbak_host
