// Font images ("ASFO") built by hand, little-endian, in any of the versions
// 3 to 6, for the font loader's tests and its fuzz target's seeds.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace orbak_testing {

class FontImageBuilder {
public:
    struct Glyph {
        uint32_t code;
        int x0, y0, x1, y1;  // inclusive pixel rectangle (versions 5, 6)
        int y_offset;
        // Versions 3 and 4 store texture coordinates and sizes instead.
        float u0, v0, u1, v1;
        int width, height;
    };

    explicit FontImageBuilder(int version) : m_version(version) {}

    FontImageBuilder& Size(int32_t width, int32_t height)
    {
        m_width = width, m_height = height;
        return *this;
    }
    FontImageBuilder& Metrics(int32_t line_height, int32_t char_spacing, int32_t line_spacing, int32_t extra = 0)
    {
        m_line_height = line_height, m_char_spacing = char_spacing, m_line_spacing = line_spacing, m_extra = extra;
        return *this;
    }
    // Versions 5, 6: the pixel format and the stored pixel count with its data bytes.
    FontImageBuilder& Packed(uint8_t format, int32_t count, std::vector<uint8_t> data)
    {
        m_format = format, m_count = count, m_data = std::move(data);
        return *this;
    }
    // Versions 3, 4: flags bit 0 (32-bit words) and the pixel bytes.
    FontImageBuilder& Plain(int32_t flags, std::vector<uint8_t> data)
    {
        m_flags = flags, m_data = std::move(data);
        return *this;
    }
    // A glyph at a rectangle; versions 3, 4 get its coordinates and sizes.
    FontImageBuilder& Add(uint32_t code, int x0, int y0, int x1, int y1, int y_offset)
    {
        const float w = float(m_width), h = float(m_height);
        m_glyphs.push_back({code, x0, y0, x1, y1, y_offset, (x0 + 0.5f) / w, (y0 + 0.5f) / h, (x1 + 0.5f) / w,
                            (y1 + 0.5f) / h, x1 - x0 + 1, y1 - y0 + 1});
        return *this;
    }
    FontImageBuilder& AddRaw(const Glyph& g)
    {
        m_glyphs.push_back(g);
        return *this;
    }
    // Overrides the stored glyph count (versions 3, 4: u32; 5, 6: u16).
    FontImageBuilder& GlyphCount(uint32_t count)
    {
        m_glyph_count = count, m_own_count = true;
        return *this;
    }

    std::vector<uint8_t> Bytes() const
    {
        std::vector<uint8_t> out = {'A', 'S', 'F', 'O'};
        Put(out, int32_t(m_version));
        Put(out, m_width);
        Put(out, m_height);
        const uint32_t count = m_own_count ? m_glyph_count : uint32_t(m_glyphs.size());
        if (m_version <= 4) {
            Put(out, m_flags);
            Put(out, m_line_height);
            Put(out, m_char_spacing);
            Put(out, m_line_spacing);
            out.insert(out.end(), m_data.begin(), m_data.end());
            Put(out, count);
            for (const Glyph& g : m_glyphs) {
                Put(out, g.code);
                Put(out, g.u0), Put(out, g.v0), Put(out, g.u1), Put(out, g.v1);
                Put(out, int32_t(g.y_offset)), Put(out, int32_t(g.width)), Put(out, int32_t(g.height));
                if (m_version == 4)
                    out.insert(out.end(), 16, 0xab);
            }
        } else {
            out.push_back(m_format);
            Put(out, m_line_height);
            Put(out, m_char_spacing);
            Put(out, m_line_spacing);
            if (m_version >= 6)
                Put(out, m_extra);
            Put(out, m_count);
            out.insert(out.end(), m_data.begin(), m_data.end());
            Put(out, uint16_t(count));
            for (const Glyph& g : m_glyphs)
                for (int v : {int(g.code), g.x0, g.y0, g.x1, g.y1, g.y_offset})
                    Put(out, uint16_t(v));
        }
        return out;
    }

private:
    template <class T>
    static void Put(std::vector<uint8_t>& out, T value)
    {
        uint8_t bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        out.insert(out.end(), bytes, bytes + sizeof(T));
    }

    int m_version;
    int32_t m_width = 4, m_height = 4;
    int32_t m_line_height = 6, m_char_spacing = 1, m_line_spacing = 7, m_extra = 0;
    uint8_t m_format = 1;
    int32_t m_count = 0;
    int32_t m_flags = 0;
    std::vector<uint8_t> m_data;
    std::vector<Glyph> m_glyphs;
    uint32_t m_glyph_count = 0;
    bool m_own_count = false;
};

// A small valid image of each version: a 4 x 4 picture, "?" over the top two
// rows and "A" below it.
inline std::vector<uint8_t> SmallFontImage(int version)
{
    FontImageBuilder b(version);
    b.Size(4, 4).Metrics(6, 1, 7, 3);
    if (version <= 4) {
        std::vector<uint8_t> pixels;
        if (version == 4) {
            for (int i = 0; i < 16; i++)
                for (uint8_t v : {uint8_t(i), uint8_t(0x10), uint8_t(0x20), uint8_t(0xff)})
                    pixels.push_back(v);
            b.Plain(1, pixels);
        } else {
            for (int i = 0; i < 16; i++)
                pixels.push_back(uint8_t(i * 16));
            b.Plain(0, pixels);
        }
    } else {
        // 12 stored pixels of one bit: two bytes.
        b.Packed(1, 12, {0xa5, 0x0f});
    }
    b.Add('?', 0, 0, 3, 1, 1).Add('A', 1, 2, 2, 3, 2);
    return b.Bytes();
}

}  // namespace orbak_testing
