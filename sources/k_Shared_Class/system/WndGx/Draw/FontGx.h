// FontGx: a bitmap font, one glyph image (a texture) and a table of 65,536
// glyph rectangles and metrics indexed by a 16-bit code. It measures texts,
// counts what fits a box, and lays texts out as glyph quads (two triangles
// each) in its vertex list, which controls copy into their meshes.
//
// A text is 8-bit characters up to a zero byte. Bytes 1, 10 and 13 break the
// line; any other byte is a code as a signed 8-bit number widened to 16 bits
// (0x80-0xFF select 0xFF80-0xFFFF). Lines advance towards larger y; a glyph's
// y offset is measured towards larger y from its line's y.
//
// Load reads a font image ("ASFO", versions 3 to 6), never past its size,
// and refuses a malformed one, leaving the font empty. Every code the image
// does not define draws and measures like the fallback ("?", else the
// lowest defined code). The two built-in images are decoded once per process
// and shared by every font loaded from them (a window's fonts would cost
// about 160 MiB otherwise); a font loaded from other bytes keeps its own.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Cell/Cell.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"
#include "system/WndGx/Draw/MaterialGx.h"
#include "system/WndGx/Draw/VertexGx.h"

class TextureGx;
struct FontGxImage;

class FontGx : public Cell {
public:
    struct glyph {
        float u_min, v_min, u_max, v_max;
        int width;     // pixels; also the advance
        int height;
        int y_offset;  // from the top of the line to the top of the glyph
        bool defined;
    };

    static FontGx* New();
    FontGx(const FontGx&) = delete;
    FontGx& operator=(const FontGx&) = delete;
    ~FontGx() override;

    bool Load(const uint8_t* image, int size);
    bool DrawText(int x0, int y0, int x1, int y1, uint32_t colour, float z, const char* text, const ec_LRC& align_x,
                  const ec_DUC& align_y);
    // The measure of a text as it grows by one character at a time: the
    // widest line and the height, in pixels (CalcTextSize's measure).
    struct TextMeter {
        explicit TextMeter(const FontGx& f) : font(f), height(f.LineHeight()) {}
        void Add(char c);
        // The measure of no text.
        void Reset();

        const FontGx& font;
        int64_t width = 0;
        int64_t height;
        int64_t line = 0;
    };

    // count -1: the whole text.
    void CalcTextSize(const char* text, int& width, int& height, int count) const;
    int CalcFitCount(const char* text, int max_width, int max_height, int count) const;
    void AddGlyphQuad(int x0, int y0, int x1, int y1, const glyph& g, float z, uint32_t colour);

    bool IsLoaded() const { return m_image != nullptr; }
    int Width() const;
    int Height() const;
    int LineHeight() const;
    int CharSpacing() const;
    int LineSpacing() const;
    int ExtraMetric() const;
    // The decoded image, width x height words 0xAARRGGBB.
    const uint32_t* ImagePixels() const;
    const glyph& Glyph(uint16_t code) const;
    const TextureGx* Texture() const;

    // The quads of the last laid-out texts; callers empty it first.
    DynamicArray<s_GxVert_PosColUV> vertices;
    SObject<MaterialGx> material;

private:
    FontGx();

    const glyph& GlyphOf(char c) const;

    // Either the font's own image or a shared built-in one.
    SObject<FontGxImage> m_own;
    const FontGxImage* m_image = nullptr;
};
