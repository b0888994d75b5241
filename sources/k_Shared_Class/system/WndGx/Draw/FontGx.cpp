#include "system/WndGx/Draw/FontGx.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "_KTL_/Lang/Asrt.h"
#include "system/WndGx/Draw/Font/FontGxBold12.h"
#include "system/WndGx/Draw/Font/FontGxRegular10.h"
#include "system/WndGx/Draw/TextureGx.h"

// What a font image decodes to; shared by the fonts of a built-in image.
struct FontGxImage {
    FontGxImage() = default;
    FontGxImage(const FontGxImage&) = delete;
    FontGxImage& operator=(const FontGxImage&) = delete;
    ~FontGxImage()
    {
        std::free(pixels);
        std::free(glyphs);
    }

    uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int line_height = 1;
    int char_spacing = 1;
    int line_spacing = 1;
    int extra = 0;
    FontGx::glyph* glyphs = nullptr;  // 65,536
    SObject<TextureGx> texture;
};

namespace {

constexpr int kGlyphCount = 65536;

// Reads little-endian fields, never past the end; a short read fails and
// stays failed.
class ImageReader {
public:
    ImageReader(const uint8_t* data, int size) : m_data(data), m_size(size) {}

    bool Skip(int64_t n)
    {
        if (n < 0 || n > int64_t(m_size) - m_at)
            return m_ok = false;
        m_at += n;
        return m_ok;
    }
    const uint8_t* Take(int64_t n)
    {
        const uint8_t* at = m_data + m_at;
        return Skip(n) ? at : nullptr;
    }
    template <class T>
    bool Read(T& value)
    {
        const uint8_t* at = Take(sizeof(T));
        if (at == nullptr)
            return false;
        std::memcpy(&value, at, sizeof(T));
        return true;
    }
    void Seek(int64_t at) { m_at = at; }

private:
    const uint8_t* m_data;
    int64_t m_size;
    int64_t m_at = 0;
    bool m_ok = true;
};

// The eight words of each byte of a one-bit image: set bits opaque white,
// clear bits transparent white.
struct BitTable {
    uint32_t words[256][8];
    BitTable()
    {
        for (int b = 0; b < 256; b++)
            for (int i = 0; i < 8; i++)
                words[b][i] = (b >> i) & 1 ? 0xffffffffu : 0x00ffffffu;
    }
};

// The pixels of versions 5 and 6: n stored pixels of the format, whole bytes
// decoding into consecutive pixels up to the end of the image.
bool DecodePacked(ImageReader& in, int format, int64_t n, uint32_t* pixels, int64_t total)
{
    if (n <= 0 || format > 3)
        return true;
    if (format == 0) {
        const uint8_t* words = in.Take(n * 4);
        if (words == nullptr)
            return false;
        std::memcpy(pixels, words, size_t(n) * 4);
        return true;
    }
    const int bits = format == 1 ? 1 : format == 2 ? 2 : 4;
    const int per_byte = 8 / bits;
    const int64_t bytes = (n + per_byte - 1) / per_byte;
    const uint8_t* data = in.Take(bytes);
    if (data == nullptr)
        return false;
    if (format == 1) {
        static const BitTable table;
        const int64_t whole = total / 8 < bytes ? total / 8 : bytes;
        for (int64_t i = 0; i < whole; i++)
            std::memcpy(pixels + i * 8, table.words[data[i]], 32);
        for (int64_t p = whole * 8; p < bytes * 8 && p < total; p++)
            pixels[p] = table.words[data[p / 8]][p % 8];
        return true;
    }
    const uint32_t scale = format == 2 ? 0x55 : 0x11;
    const int mask = (1 << bits) - 1;
    for (int64_t p = 0; p < bytes * per_byte && p < total; p++) {
        const uint32_t value = (data[p / per_byte] >> ((p % per_byte) * bits)) & mask;
        pixels[p] = (value * scale) << 24 | 0x00ffffffu;
    }
    return true;
}

// The image's records into glyphs, or false for a record out of range.
bool ReadRecords(ImageReader& in, int version, FontGxImage& out)
{
    const float w = float(out.width), h = float(out.height);
    if (version <= 4) {
        uint32_t count;
        if (!in.Read(count) || count > uint32_t(kGlyphCount))
            return false;
        for (uint32_t r = 0; r < count; r++) {
            uint32_t code;
            float u0, v0, u1, v1;
            int32_t y_offset, width, height;
            if (!in.Read(code) || !in.Read(u0) || !in.Read(v0) || !in.Read(u1) || !in.Read(v1) || !in.Read(y_offset) ||
                !in.Read(width) || !in.Read(height))
                return false;
            if (version == 4 && !in.Skip(16))
                return false;
            if (code > 65535 || width < 0 || height < 0)
                return false;
            out.glyphs[code] = {u0, v0, u1, v1, width, height, y_offset, true};
        }
        return true;
    }
    uint16_t count;
    if (!in.Read(count))
        return false;
    for (int r = 0; r < count; r++) {
        uint16_t f[6];
        if (!in.Read(f))
            return false;
        const int x0 = f[1], y0 = f[2], x1 = f[3], y1 = f[4];
        // An inverted rectangle or one outside the image would draw from
        // outside the texture.
        if (x1 < x0 || y1 < y0 || x1 >= out.width || y1 >= out.height)
            return false;
        out.glyphs[f[0]] = {(x0 + 0.5f) / w, (y0 + 0.5f) / h, (x1 + 0.5f) / w, (y1 + 0.5f) / h,
                            x1 - x0 + 1, y1 - y0 + 1, f[5], true};
    }
    return true;
}

// The whole image into out; false for a malformed one.
bool Decode(const uint8_t* image, int size, FontGxImage& out)
{
    if (image == nullptr || size < 8 || std::memcmp(image, "ASFO", 4) != 0)
        return false;
    ImageReader in(image, size);
    in.Skip(4);
    int32_t version, width, height;
    if (!in.Read(version) || version < 3 || version > 6)
        return false;
    if (!in.Read(width) || !in.Read(height) || width < 1 || width > 4096 || height < 1 || height > 4096)
        return false;
    const int64_t total = int64_t(width) * height;
    out.width = width;
    out.height = height;
    out.pixels = static_cast<uint32_t*>(std::calloc(size_t(total), 4));
    out.glyphs = static_cast<FontGx::glyph*>(std::calloc(kGlyphCount, sizeof(FontGx::glyph)));
    ASRT(out.pixels!=nullptr && out.glyphs!=nullptr);
    if (version <= 4) {
        int32_t flags;
        if (!in.Read(flags) || !in.Read(out.line_height) || !in.Read(out.char_spacing) || !in.Read(out.line_spacing))
            return false;
        if (flags & 1) {
            const uint8_t* words = in.Take(total * 4);
            if (words == nullptr)
                return false;
            std::memcpy(out.pixels, words, size_t(total) * 4);
        } else {
            const uint8_t* alpha = in.Take(total);
            if (alpha == nullptr)
                return false;
            for (int64_t p = 0; p < total; p++)
                out.pixels[p] = uint32_t(alpha[p]) << 24 | 0x00ffffffu;
        }
    } else {
        uint8_t format;
        int32_t n;
        if (!in.Read(format) || !in.Read(out.line_height) || !in.Read(out.char_spacing) ||
            !in.Read(out.line_spacing))
            return false;
        if (version == 6 && !in.Read(out.extra))
            return false;
        if (!in.Read(n) || n > total)
            return false;
        if (!DecodePacked(in, format, n, out.pixels, total))
            return false;
    }
    if (!ReadRecords(in, version, out))
        return false;
    int fallback = out.glyphs[63].defined ? 63 : -1;  // "?"
    for (int code = 0; code < kGlyphCount && fallback < 0; code++)
        if (out.glyphs[code].defined)
            fallback = code;
    if (fallback < 0)
        return false;
    FontGx::glyph stand_in = out.glyphs[fallback];
    stand_in.defined = false;
    for (int code = 0; code < kGlyphCount; code++)
        if (!out.glyphs[code].defined)
            out.glyphs[code] = stand_in;
    out.texture.MoveObj(TextureGx::New());
    out.texture->Create(width, height, out.pixels);
    return true;
}

// The built-in images, decoded on first use and kept for the process.
const FontGxImage* SharedBuiltIn(const uint8_t* image, int size)
{
    static SObject<FontGxImage> s_regular;
    static SObject<FontGxImage> s_bold;
    SObject<FontGxImage>* slot = nullptr;
    if (image == FontGxRegular10 && size == FontGxRegular10Size)
        slot = &s_regular;
    else if (image == FontGxBold12 && size == FontGxBold12Size)
        slot = &s_bold;
    if (slot == nullptr)
        return nullptr;
    if (slot->IsEmpty()) {
        FontGxImage* decoded = new FontGxImage;
        if (!Decode(image, size, *decoded)) {
            delete decoded;
            return nullptr;
        }
        slot->MoveObj(decoded);
    }
    return &slot->Obj();
}

}  // namespace

FontGx::FontGx()
{
    material.MoveObj(MaterialGx::New());
}

FontGx::~FontGx() {}

FontGx* FontGx::New()
{
    return new FontGx;
}

bool FontGx::Load(const uint8_t* image, int size)
{
    const void* m_obj = m_image;
    ASRT(m_obj==NULL);
    const FontGxImage* shared = SharedBuiltIn(image, size);
    if (shared == nullptr) {
        FontGxImage* own = new FontGxImage;
        if (!Decode(image, size, *own)) {
            delete own;
            return false;
        }
        m_own.MoveObj(own);
        shared = own;
    }
    m_image = shared;
    material->texture = const_cast<TextureGx*>(&shared->texture.Obj());
    return true;
}

int FontGx::Width() const
{
    return m_image != nullptr ? m_image->width : 0;
}
int FontGx::Height() const
{
    return m_image != nullptr ? m_image->height : 0;
}
int FontGx::LineHeight() const
{
    return m_image != nullptr ? m_image->line_height : 1;
}
int FontGx::CharSpacing() const
{
    return m_image != nullptr ? m_image->char_spacing : 1;
}
int FontGx::LineSpacing() const
{
    return m_image != nullptr ? m_image->line_spacing : 1;
}
int FontGx::ExtraMetric() const
{
    return m_image != nullptr ? m_image->extra : 0;
}
const uint32_t* FontGx::ImagePixels() const
{
    return m_image != nullptr ? m_image->pixels : nullptr;
}
const TextureGx* FontGx::Texture() const
{
    return m_image != nullptr ? &m_image->texture.Obj() : nullptr;
}

const FontGx::glyph& FontGx::Glyph(uint16_t code) const
{
    static const glyph none{};
    return m_image != nullptr ? m_image->glyphs[code] : none;
}

const FontGx::glyph& FontGx::GlyphOf(char c) const
{
    return Glyph(uint16_t(int16_t(static_cast<signed char>(c))));
}

namespace {

bool IsLineBreak(char c)
{
    return c == 1 || c == 10 || c == 13;
}

int Saturated(int64_t v)
{
    return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : int(v);
}

}  // namespace

// The size of a text measured character by character: a line break adds the
// line spacing, any other character its glyph's width and, after the first
// of its line, the character spacing.
// On 64 bits: the metrics of an image from outside can be as large as an
// int holds, and a text long.
void FontGx::TextMeter::Add(char c)
{
    if (IsLineBreak(c)) {
        height += font.LineSpacing();
        line = 0;
        return;
    }
    if (line > 0)
        line += font.CharSpacing();
    line += font.GlyphOf(c).width;
    if (line > width)
        width = line;
}

void FontGx::TextMeter::Reset()
{
    width = line = 0;
    height = font.LineHeight();
}

void FontGx::CalcTextSize(const char* text, int& width, int& height, int count) const
{
    width = height = 0;
    if (text == nullptr || text[0] == 0)
        return;
    TextMeter meter(*this);
    for (int i = 0; count >= -1 && count != 0 && text[i] != 0 && (count == -1 || i < count); i++)
        meter.Add(text[i]);
    width = Saturated(meter.width);
    height = Saturated(meter.height);
}

int FontGx::CalcFitCount(const char* text, int max_width, int max_height, int count) const
{
    if (text == nullptr || text[0] == 0 || LineHeight() > max_height || count == 0 || count < -1)
        return 0;
    TextMeter meter(*this);
    int i = 0;
    for (; text[i] != 0 && (count == -1 || i < count); i++) {
        meter.Add(text[i]);
        if (meter.height > max_height || meter.width > max_width)
            return i;
    }
    return i;
}

namespace {

// The six vertices of a glyph's quad: two triangles sharing the diagonal.
inline void WriteQuad(s_GxVert_PosColUV* v, int x0, int y0, int x1, int y1, const FontGx::glyph& g, float z,
                      uint32_t colour)
{
    const float fx0 = float(x0), fy0 = float(y0), fx1 = float(x1), fy1 = float(y1);
    v[0] = {fx0, fy0, z, colour, g.u_min, g.v_min};
    v[1] = {fx1, fy0, z, colour, g.u_max, g.v_min};
    v[2] = {fx1, fy1, z, colour, g.u_max, g.v_max};
    v[3] = {fx0, fy0, z, colour, g.u_min, g.v_min};
    v[4] = {fx1, fy1, z, colour, g.u_max, g.v_max};
    v[5] = {fx0, fy1, z, colour, g.u_min, g.v_max};
}

}  // namespace

bool FontGx::DrawText(int x0, int y0, int x1, int y1, uint32_t colour, float z, const char* text,
                      const ec_LRC& align_x, const ec_DUC& align_y)
{
    if (text == nullptr || m_image == nullptr)
        return true;
    const int xmin = x0 < x1 ? x0 : x1, xmax = x0 < x1 ? x1 : x0;
    const int ymin = y0 < y1 ? y0 : y1, ymax = y0 < y1 ? y1 : y0;
    const int ax = align_x.Get(), ay = align_y.Get();
    int text_width = 0, text_height = 0;
    if (ax == 1 || ax == 2 || ay == 1 || ay == 2)
        CalcTextSize(text, text_width, text_height, -1);
    // The pen on 64 bits, as the text's measures: only quads inside the box,
    // and so inside an int, are emitted.
    const int64_t start_x = ax == 2   ? (int64_t(xmin) + xmax - text_width) / 2
                            : ax == 1 ? int64_t(xmax) - text_width
                                      : xmin;
    int64_t y = ay == 2 ? (int64_t(ymin) + ymax - text_height) / 2 : ay == 1 ? int64_t(ymax) - text_height : ymin;
    int64_t x = start_x;
    const int spacing = m_image->char_spacing;
    const int line_spacing = m_image->line_spacing;
    const glyph* table = m_image->glyphs;
    // Room for every character's quad at once, so that the walk only writes.
    const int64_t room = int64_t(std::strlen(text)) * 6;
    if (vertices.EmptyMem() < room)
        vertices.ReAllocArrayMem(int(vertices.Count() + room));
    s_GxVert_PosColUV* v = vertices.m_array + vertices.Count();
    s_GxVert_PosColUV* const first = v;
    for (const char* c = text; *c != 0; c++) {
        if (IsLineBreak(*c)) {
            y += line_spacing;
            x = start_x;
            continue;
        }
        const glyph& g = table[uint16_t(int16_t(static_cast<signed char>(*c)))];
        const int64_t top = y + g.y_offset;
        if (top + g.height <= ymax && x + g.width <= xmax && x >= xmin && top >= ymin) {
            WriteQuad(v, int(x), int(top), int(x + g.width), int(top + g.height), g, z, colour);
            v += 6;
        }
        x += int64_t(g.width) + spacing;
    }
    vertices.AddFastEmpty(int(v - first));
    return true;
}

void FontGx::AddGlyphQuad(int x0, int y0, int x1, int y1, const glyph& g, float z, uint32_t colour)
{
    if (vertices.EmptyMem() < 6)
        vertices.ReAllocArrayMem(vertices.CountMem() + 6);
    WriteQuad(vertices.m_array + vertices.Count(), x0, y0, x1, y1, g, z, colour);
    vertices.AddFastEmpty(6);
}
