// Renders a sans-serif face in monochrome into a font image of the toolkit
// (version 6, one bit a pixel) and writes it as a C++ source that defines the
// image's bytes. The build runs it; its output is never committed.
//
//   orbak_fontgen regular|bold FACE.ttf OUT.cpp
//
// A record's box is the glyph's ink, cropped to the line: its width the ink
// width (a glyph without ink: its advance, the full line height, offset 0),
// its y offset the first inked row from the top of the line. The telling
// glyphs get exactly the metrics the toolkit's layout was made for, their ink
// centred in that box. Codes the face lacks share its missing-glyph box.
// Equal bitmaps are stored once. Any glyph outside the stored pixels, or an
// image of another size than the one the module expects, fails the run.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

struct Preset {
    const char* name;        // of the array
    int pixel_size;
    int image_size;          // width and height
    int line_height, char_spacing, line_spacing;
    int baseline_row;        // the lowest row of a letter on the baseline
    int stored_pixels;
    int min_width, max_width;
    int bytes;               // of the whole image
    struct Telling {
        int code, width, height, y_offset;
    } telling[6];
};

const Preset kPresets[] = {
    {"FontGxRegular10", 13, 2048, 18, 1, 19, 13, 3041316, 1, 16, 658004,
     {{' ', 4, 18, 0}, {'A', 9, 9, 5}, {'a', 5, 7, 7}, {'g', 5, 10, 7}, {'?', 5, 9, 5}, {65533, 11, 11, 3}}},
    {"FontGxBold12", 15, 4096, 21, 1, 22, 16, 4784402, 2, 21, 875890,
     {{' ', 5, 21, 0}, {'A', 12, 11, 6}, {'a', 8, 8, 9}, {'g', 8, 11, 9}, {'?', 8, 11, 6}, {65533, 14, 13, 4}}},
};

// The codes both fonts cover, in 59 ranges.
const int kRanges[][2] = {
    {32, 126}, {160, 501}, {506, 535}, {1232, 1259}, {1262, 1269}, {1272, 1273}, {7680, 7835}, {7840, 7929},
    {7936, 7957}, {7960, 7965}, {7968, 8005}, {8008, 8013}, {8016, 8023}, {8025, 8025}, {8027, 8027},
    {8029, 8029}, {8031, 8061}, {8064, 8116}, {8118, 8132}, {8134, 8147}, {8150, 8155}, {8157, 8175},
    {8178, 8180}, {8182, 8190}, {12288, 12343}, {12351, 12351}, {12353, 12436}, {12441, 12446},
    {12449, 12542}, {12549, 12588}, {12593, 12686}, {12688, 12703}, {12800, 12828}, {12832, 12867},
    {12896, 12923}, {12927, 12976}, {12992, 13003}, {13008, 13054}, {13056, 13174}, {13179, 13277},
    {13280, 13310}, {19968, 40869}, {65056, 65059}, {65072, 65092}, {65097, 65106}, {65108, 65126},
    {65128, 65131}, {65136, 65138}, {65140, 65140}, {65142, 65276}, {65281, 65374}, {65377, 65470},
    {65474, 65479}, {65482, 65487}, {65490, 65495}, {65498, 65500}, {65504, 65510}, {65512, 65518},
    {65532, 65533},
};

// A glyph's bitmap in its record box, row-major, one byte a pixel.
struct Bitmap {
    int width = 0, height = 0;
    std::vector<uint8_t> ink;
    bool operator<(const Bitmap& b) const
    {
        if (width != b.width)
            return width < b.width;
        if (height != b.height)
            return height < b.height;
        return ink < b.ink;
    }
};

struct Record {
    int code;
    int bitmap;  // index of the unique bitmap
    int y_offset;
};

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "orbak_fontgen: %s\n", what.c_str());
    std::exit(1);
}

// The rendered glyph as ink rows of the line (row 0 its top), cropped to
// the line, with its advance.
struct LineInk {
    std::vector<std::vector<uint8_t>> rows;  // line_height rows of width columns
    int width = 0;
    int advance = 0;
    bool IsInk(int r, int c) const { return rows[size_t(r)][size_t(c)] != 0; }
};

LineInk Render(FT_Face face, FT_UInt index, const Preset& p)
{
    if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_MONO) != 0 ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) != 0)
        Fail("cannot render glyph " + std::to_string(index));
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    LineInk out;
    out.advance = int((slot->advance.x + 32) >> 6);
    out.width = int(bm.width);
    out.rows.assign(size_t(p.line_height), std::vector<uint8_t>(size_t(out.width), 0));
    for (int r = 0; r < int(bm.rows); r++) {
        const int line_row = p.baseline_row + 1 - slot->bitmap_top + r;
        if (line_row < 0 || line_row >= p.line_height)
            continue;
        const uint8_t* src = bm.buffer + r * bm.pitch;
        for (int c = 0; c < int(bm.width); c++)
            out.rows[size_t(line_row)][size_t(c)] = (src[c / 8] >> (7 - c % 8)) & 1;
    }
    return out;
}

// The ink's box within the line: first and last row and column; false
// without ink.
bool InkBox(const LineInk& ink, int& r0, int& r1, int& c0, int& c1)
{
    r0 = c0 = 1 << 30;
    r1 = c1 = -1;
    for (int r = 0; r < int(ink.rows.size()); r++)
        for (int c = 0; c < ink.width; c++)
            if (ink.IsInk(r, c)) {
                r0 = std::min(r0, r), r1 = std::max(r1, r);
                c0 = std::min(c0, c), c1 = std::max(c1, c);
            }
    return r1 >= 0;
}

// The ink's box centred in a box of width x height, cropped or padded.
Bitmap Centred(const LineInk& ink, int r0, int r1, int c0, int c1, int width, int height)
{
    Bitmap b;
    b.width = width;
    b.height = height;
    b.ink.assign(size_t(width) * size_t(height), 0);
    if (r1 < 0)
        return b;
    const int ink_w = c1 - c0 + 1, ink_h = r1 - r0 + 1;
    const int dx = (width - ink_w) / 2, dy = (height - ink_h) / 2;
    for (int r = 0; r < ink_h; r++)
        for (int c = 0; c < ink_w; c++) {
            const int x = c + dx, y = r + dy;
            if (x >= 0 && x < width && y >= 0 && y < height)
                b.ink[size_t(y) * size_t(width) + size_t(x)] = ink.IsInk(r0 + r, c0 + c) ? 1 : 0;
        }
    return b;
}

// The record box and bitmap of one rendered glyph.
Bitmap Boxed(const LineInk& ink, const Preset& p, int& y_offset)
{
    int r0, r1, c0, c1;
    if (!InkBox(ink, r0, r1, c0, c1)) {
        y_offset = 0;
        return Centred(ink, r0, r1, c0, c1, std::clamp(ink.advance, p.min_width, p.max_width), p.line_height);
    }
    const int width = std::clamp(c1 - c0 + 1, p.min_width, p.max_width);
    y_offset = r0;
    return Centred(ink, r0, r1, c0, c1, width, r1 - r0 + 1);
}

void Put16(std::vector<uint8_t>& out, int v)
{
    out.push_back(uint8_t(v & 0xff));
    out.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& out, int32_t v)
{
    for (int i = 0; i < 4; i++)
        out.push_back(uint8_t(uint32_t(v) >> (8 * i)));
}

void WriteSource(const std::string& path, const Preset& p, const std::vector<uint8_t>& image)
{
    std::string text = "// Generated by tools/fontgen from a free face; do not edit.\n";
    text += "#include \"system/WndGx/Draw/Font/" + std::string(p.name) + ".h\"\n\n";
    // One byte more than the image: the literal's terminating zero.
    text += "alignas(16) const uint8_t " + std::string(p.name) + "[" + std::to_string(image.size() + 1) + "] =\n\"";
    int column = 0;
    for (uint8_t b : image) {
        char piece[8];
        if (b >= 0x20 && b < 0x7f && b != '\\' && b != '"' && b != '?')
            piece[0] = char(b), piece[1] = 0;
        else
            std::snprintf(piece, sizeof(piece), "\\%03o", b);
        text += piece;
        column += int(std::strlen(piece));
        if (column >= 100) {
            text += "\"\n\"";
            column = 0;
        }
    }
    text += "\";\n";
    const std::string temp = path + ".tmp";
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (f == nullptr || std::fwrite(text.data(), 1, text.size(), f) != text.size() || std::fclose(f) != 0)
        Fail("cannot write " + path);
    if (std::rename(temp.c_str(), path.c_str()) != 0)
        Fail("cannot rename to " + path);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
        Fail("usage: orbak_fontgen regular|bold FACE.ttf OUT.cpp");
    const Preset& p = std::strcmp(argv[1], "bold") == 0 ? kPresets[1] : kPresets[0];
    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, argv[2], 0, &face) != 0)
        Fail(std::string("cannot open the face ") + argv[2]);
    if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(p.pixel_size)) != 0)
        Fail("cannot set the pixel size");

    std::map<Bitmap, int> unique;
    std::vector<const Bitmap*> bitmaps;
    auto intern = [&](const Bitmap& b) {
        auto [it, fresh] = unique.emplace(b, int(bitmaps.size()));
        if (fresh)
            bitmaps.push_back(&it->first);
        return it->second;
    };
    std::map<FT_UInt, std::pair<int, int>> by_index;  // glyph index: bitmap, y offset
    std::vector<Record> records;
    for (const auto& range : kRanges)
        for (int code = range[0]; code <= range[1]; code++) {
            const FT_UInt index = FT_Get_Char_Index(face, FT_ULong(code));
            const Preset::Telling* telling = nullptr;
            for (const Preset::Telling& t : p.telling)
                if (t.code == code)
                    telling = &t;
            if (telling != nullptr) {
                const LineInk ink = Render(face, index, p);
                int r0, r1, c0, c1;
                InkBox(ink, r0, r1, c0, c1);
                records.push_back({code, intern(Centred(ink, r0, r1, c0, c1, telling->width, telling->height)),
                                   telling->y_offset});
                continue;
            }
            auto known = by_index.find(index);
            if (known == by_index.end()) {
                int y_offset;
                const int bitmap = intern(Boxed(Render(face, index, p), p, y_offset));
                known = by_index.emplace(index, std::make_pair(bitmap, y_offset)).first;
            }
            records.push_back({code, known->second.first, known->second.second});
        }
    if (records.size() != 23150)
        Fail("the ranges give " + std::to_string(records.size()) + " codes");

    // Shelves from the top, tallest bitmaps first.
    std::vector<int> order(bitmaps.size());
    for (size_t i = 0; i < order.size(); i++)
        order[i] = int(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return bitmaps[size_t(a)]->height > bitmaps[size_t(b)]->height; });
    std::vector<int> at_x(bitmaps.size()), at_y(bitmaps.size());
    int x = 0, y = 0, shelf = 0;
    for (int i : order) {
        const Bitmap& b = *bitmaps[size_t(i)];
        if (x + b.width > p.image_size) {
            y += shelf;
            x = 0;
            shelf = 0;
        }
        if (shelf == 0)
            shelf = b.height;
        at_x[size_t(i)] = x;
        at_y[size_t(i)] = y;
        const int64_t last = int64_t(y + b.height - 1) * p.image_size + x + b.width - 1;
        if (y + b.height > p.image_size || last >= p.stored_pixels)
            Fail("the glyphs do not fit the stored pixels");
        x += b.width;
    }

    std::vector<uint8_t> image = {'A', 'S', 'F', 'O'};
    Put32(image, 6);
    Put32(image, p.image_size);
    Put32(image, p.image_size);
    image.push_back(1);
    Put32(image, p.line_height);
    Put32(image, p.char_spacing);
    Put32(image, p.line_spacing);
    Put32(image, 0);
    Put32(image, p.stored_pixels);
    std::vector<uint8_t> bits((size_t(p.stored_pixels) + 7) / 8, 0);
    for (size_t i = 0; i < bitmaps.size(); i++) {
        const Bitmap& b = *bitmaps[i];
        for (int r = 0; r < b.height; r++)
            for (int c = 0; c < b.width; c++)
                if (b.ink[size_t(r) * size_t(b.width) + size_t(c)]) {
                    const int64_t pixel = int64_t(at_y[i] + r) * p.image_size + at_x[i] + c;
                    bits[size_t(pixel / 8)] |= uint8_t(1 << (pixel % 8));
                }
    }
    image.insert(image.end(), bits.begin(), bits.end());
    Put16(image, int(records.size()));
    for (const Record& r : records) {
        const Bitmap& b = *bitmaps[size_t(r.bitmap)];
        Put16(image, r.code);
        Put16(image, at_x[size_t(r.bitmap)]);
        Put16(image, at_y[size_t(r.bitmap)]);
        Put16(image, at_x[size_t(r.bitmap)] + b.width - 1);
        Put16(image, at_y[size_t(r.bitmap)] + b.height - 1);
        Put16(image, r.y_offset);
    }
    if (int(image.size()) != p.bytes)
        Fail("the image has " + std::to_string(image.size()) + " bytes, not " + std::to_string(p.bytes));
    WriteSource(argv[3], p, image);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    std::printf("orbak_fontgen: %s, %zu bitmaps for %zu codes\n", p.name, bitmaps.size(), records.size());
    return 0;
}
