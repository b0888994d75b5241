#include "system/WndGx/Draw/FontGx.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "system/WndGx/Draw/Font/FontGxBold12.h"
#include "system/WndGx/Draw/Font/FontGxRegular10.h"
#include "system/WndGx/Draw/TextureGx.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/FontImageBuilder.h"
#include "testing/SeedWriters.h"
#include "testing/TestPictures.h"

namespace FontGx_test {

using orbak_testing::FontImageBuilder;
using orbak_testing::SmallFontImage;

namespace {

const int kRanges[59][2] = {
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

bool InRanges(int code)
{
    for (const auto& r : kRanges)
        if (code >= r[0] && code <= r[1])
            return true;
    return false;
}

template <class T>
T At(const uint8_t* image, size_t offset)
{
    T v;
    std::memcpy(&v, image + offset, sizeof(T));
    return v;
}

struct BuiltIn {
    const char* name;
    const uint8_t* image;
    int size;
    int side, line_height, line_spacing, stored, min_width, max_width;
    struct Telling {
        int code, width, height, y_offset;
    } telling[6];
};

const BuiltIn kBuiltIns[] = {
    {"FontGxRegular10", FontGxRegular10, FontGxRegular10Size, 2048, 18, 19, 3041316, 1, 16,
     {{' ', 4, 18, 0}, {'A', 9, 9, 5}, {'a', 5, 7, 7}, {'g', 5, 10, 7}, {'?', 5, 9, 5}, {65533, 11, 11, 3}}},
    {"FontGxBold12", FontGxBold12, FontGxBold12Size, 4096, 21, 22, 4784402, 2, 21,
     {{' ', 5, 21, 0}, {'A', 12, 11, 6}, {'a', 8, 8, 9}, {'g', 8, 11, 9}, {'?', 8, 11, 6}, {65533, 14, 13, 4}}},
};

std::unique_ptr<FontGx> Loaded(const std::vector<uint8_t>& image)
{
    std::unique_ptr<FontGx> font(FontGx::New());
    EXPECT_TRUE(font->Load(image.data(), int(image.size())));
    return font;
}

}  // namespace

// The images as the build made them, read field by field.
TEST(FontGxBuiltIn, ImagesHaveTheirLayout)
{
    for (const BuiltIn& f : kBuiltIns) {
        SCOPED_TRACE(f.name);
        const uint8_t* im = f.image;
        EXPECT_EQ(std::memcmp(im, "ASFO", 4), 0);
        EXPECT_EQ(At<int32_t>(im, 4), 6);
        EXPECT_EQ(At<int32_t>(im, 8), f.side);
        EXPECT_EQ(At<int32_t>(im, 12), f.side);
        EXPECT_EQ(im[16], 1);
        EXPECT_EQ(At<int32_t>(im, 17), f.line_height);
        EXPECT_EQ(At<int32_t>(im, 21), 1);
        EXPECT_EQ(At<int32_t>(im, 25), f.line_spacing);
        EXPECT_EQ(At<int32_t>(im, 29), 0);
        ASSERT_EQ(At<int32_t>(im, 33), f.stored);
        const size_t records = 37 + (size_t(f.stored) + 7) / 8;
        ASSERT_EQ(At<uint16_t>(im, records), 23150);
        ASSERT_EQ(size_t(f.size), records + 2 + 23150 * 12);

        // Every code of the ranges once, in code order; every glyph inside
        // the stored pixels, its width within the bounds.
        size_t at = records + 2;
        for (const auto& r : kRanges)
            for (int code = r[0]; code <= r[1]; code++, at += 12) {
                const uint16_t* rec = reinterpret_cast<const uint16_t*>(im + at);
                uint16_t g[6];
                std::memcpy(g, rec, 12);
                ASSERT_EQ(g[0], code);
                ASSERT_LE(g[1], g[3]);
                ASSERT_LE(g[2], g[4]);
                ASSERT_LT(int64_t(g[4]) * f.side + g[3], f.stored) << code;
                const int width = g[3] - g[1] + 1;
                ASSERT_GE(width, f.min_width) << code;
                ASSERT_LE(width, f.max_width) << code;
                ASSERT_LE(g[5] + g[4] - g[2] + 1, f.line_height) << code;
            }

        const std::unique_ptr<FontGx> font(FontGx::New());
        ASSERT_TRUE(font->Load(f.image, f.size));
        EXPECT_EQ(font->LineHeight(), f.line_height);
        EXPECT_EQ(font->CharSpacing(), 1);
        EXPECT_EQ(font->LineSpacing(), f.line_spacing);
        for (const auto& t : f.telling) {
            SCOPED_TRACE(t.code);
            const FontGx::glyph& g = font->Glyph(uint16_t(t.code));
            EXPECT_TRUE(g.defined);
            EXPECT_EQ(g.width, t.width);
            EXPECT_EQ(g.height, t.height);
            EXPECT_EQ(g.y_offset, t.y_offset);
        }
    }
}

// Every code an 8-bit text can reach is defined, but 127, which draws as "?".
TEST(FontGxBuiltIn, ReachableCodesAreDefined)
{
    for (const BuiltIn& f : kBuiltIns) {
        SCOPED_TRACE(f.name);
        const std::unique_ptr<FontGx> font(FontGx::New());
        ASSERT_TRUE(font->Load(f.image, f.size));
        int defined = 0;
        for (int byte = 1; byte < 256; byte++) {
            const uint16_t code = uint16_t(int16_t(static_cast<signed char>(byte)));
            EXPECT_EQ(font->Glyph(code).defined, InRanges(code)) << byte;
            defined += font->Glyph(code).defined ? 1 : 0;
        }
        EXPECT_EQ(defined, 195);
        int w, h, q, qh;
        font->CalcTextSize("\x7f", w, h, -1);
        font->CalcTextSize("?", q, qh, -1);
        EXPECT_EQ(w, q);
        font->CalcTextSize("\xe9", w, h, -1);
        EXPECT_EQ(w, font->Glyph(0xFFE9).width);
    }
}

TEST(FontGxBuiltIn, DecodedOncePerProcessAndShared)
{
    std::unique_ptr<FontGx> a(FontGx::New()), b(FontGx::New()), copy(FontGx::New());
    ASSERT_TRUE(a->Load(FontGxRegular10, FontGxRegular10Size));
    ASSERT_TRUE(b->Load(FontGxRegular10, FontGxRegular10Size));
    const std::vector<uint8_t> bytes(FontGxRegular10, FontGxRegular10 + FontGxRegular10Size);
    ASSERT_TRUE(copy->Load(bytes.data(), int(bytes.size())));
    EXPECT_EQ(a->Texture(), b->Texture());
    EXPECT_EQ(a->ImagePixels(), b->ImagePixels());
    EXPECT_NE(copy->Texture(), a->Texture());
    EXPECT_EQ(a->material->texture, a->Texture());
    EXPECT_NE(&a->material.Obj(), &b->material.Obj());
    EXPECT_EQ(std::memcmp(copy->ImagePixels(), a->ImagePixels(), 2048 * 2048 * 4), 0);
    // A picture of the glyph image's first rows, the glyphs white on black.
    std::vector<uint32_t> top(2048 * 160);
    for (int row = 0; row < 160; row++)
        for (int x = 0; x < 2048; x++) {
            const uint32_t p = a->ImagePixels()[size_t(row) * 2048 + size_t(x)];
            top[size_t(159 - row) * 2048 + size_t(x)] = p >> 24 ? 0xffffffff : 0xff000000;
        }
    orbak_testing::SavePicture("FontGxRegular10-glyphs", top.data(), 2048, 160);
}

TEST(FontGx, LoadsEveryVersionAndDecodesItsPixels)
{
    for (int version = 3; version <= 6; version++) {
        SCOPED_TRACE(version);
        const std::unique_ptr<FontGx> font = Loaded(SmallFontImage(version));
        EXPECT_EQ(font->Width(), 4);
        EXPECT_EQ(font->LineHeight(), 6);
        EXPECT_EQ(font->LineSpacing(), 7);
        EXPECT_EQ(font->ExtraMetric(), version == 6 ? 3 : 0);
        const FontGx::glyph& q = font->Glyph('?');
        EXPECT_EQ(q.width, 4);
        EXPECT_EQ(q.height, 2);
        EXPECT_EQ(q.y_offset, 1);
        EXPECT_FLOAT_EQ(q.u_min, 0.5f / 4);
        EXPECT_FLOAT_EQ(q.v_max, 1.5f / 4);
        // An undefined code draws as the fallback "?", still not defined.
        EXPECT_EQ(font->Glyph('x').width, 4);
        EXPECT_FALSE(font->Glyph('x').defined);
        ASSERT_NE(font->Texture(), nullptr);
        EXPECT_EQ(font->Texture()->Width(), 4);
    }
    const std::unique_ptr<FontGx> v3 = Loaded(SmallFontImage(3));
    EXPECT_EQ(v3->ImagePixels()[5], 0x50ffffffu);
    const std::unique_ptr<FontGx> v4 = Loaded(SmallFontImage(4));
    EXPECT_EQ(v4->ImagePixels()[5], 0xff201005u);
    // Twelve stored pixels from 0xa5, 0x0f: the last byte gives pixels 8 to
    // 15, the image's end; the image would give nothing after them.
    const std::unique_ptr<FontGx> v6 = Loaded(SmallFontImage(6));
    const uint32_t on = 0xffffffff, off = 0x00ffffff;
    const uint32_t expected[16] = {on, off, on, off, off, on, off, on, on, on, on, on, off, off, off, off};
    for (int i = 0; i < 16; i++)
        EXPECT_EQ(v6->ImagePixels()[i], expected[i]) << i;
}

TEST(FontGx, PixelsTheImageDoesNotGiveAreZero)
{
    FontImageBuilder b(5);
    b.Size(16, 2).Packed(2, 5, {0xe4, 0x03}).Add('?', 0, 0, 1, 1, 0);
    const std::unique_ptr<FontGx> font = Loaded(b.Bytes());
    const uint32_t expected[] = {0x00ffffff, 0x55ffffff, 0xaaffffff, 0xffffffff, 0xffffffff, 0x00ffffff,
                                 0x00ffffff, 0x00ffffff, 0, 0};
    for (int i = 0; i < 10; i++)
        EXPECT_EQ(font->ImagePixels()[i], expected[i]) << i;
    EXPECT_EQ(font->ImagePixels()[31], 0u);
}

// A version 5 image has no extra metric: its pixel count is at offset 29.
TEST(FontGx, Version5ReadsItsPixelCountAt29)
{
    const std::vector<uint8_t> image = SmallFontImage(5);
    EXPECT_EQ(At<int32_t>(image.data(), 29), 12);
    Loaded(image);
}

TEST(FontGx, LoadRefusesMalformedImagesAndStaysEmpty)
{
    auto with = [](int version, auto&& change) {
        FontImageBuilder b(version);
        b.Size(4, 4).Metrics(6, 1, 7);
        if (version <= 4)
            b.Plain(0, std::vector<uint8_t>(16, 0x80));
        else
            b.Packed(1, 16, {0xff, 0xff});
        b.Add('?', 0, 0, 3, 1, 0);
        change(b);
        return b.Bytes();
    };
    auto raw = [](int version, FontImageBuilder::Glyph g) {
        FontImageBuilder b(version);
        b.Size(4, 4).Plain(0, std::vector<uint8_t>(16, 0)).AddRaw(g);
        return b.Bytes();
    };
    std::vector<uint8_t> bad_magic = SmallFontImage(6);
    bad_magic[3] = 'X';
    const struct {
        const char* name;
        std::vector<uint8_t> image;
    } cases[] = {
        {"below 8 bytes", {'A', 'S', 'F', 'O', 6, 0, 0}},
        {"bad magic", bad_magic},
        {"version 2", with(2, [](FontImageBuilder&) {})},
        {"version 7", with(7, [](FontImageBuilder&) {})},
        {"width 0", with(6, [](FontImageBuilder& b) { b.Size(0, 4); })},
        {"width 4097", with(6, [](FontImageBuilder& b) { b.Size(4097, 4); })},
        {"height 4097", with(3, [](FontImageBuilder& b) { b.Size(4, 4097); })},
        {"pixel count above w x h", with(6, [](FontImageBuilder& b) { b.Packed(1, 17, {0xff, 0xff, 0xff}); })},
        {"no defined glyph", with(5, [](FontImageBuilder& b) { b.GlyphCount(0); })},
        {"glyph count above 65,536", with(3, [](FontImageBuilder& b) { b.GlyphCount(65537); })},
        {"code 65,536", raw(3, {65536, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1})},
        {"negative width", raw(4, {63, 0, 0, 0, 0, 0, 0, 0, 1, 1, -1, 1})},
        {"negative height", raw(3, {63, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, -2})},
        {"inverted rectangle", with(6, [](FontImageBuilder& b) { b.Add('A', 2, 0, 1, 1, 0); })},
        {"rectangle past the image", with(5, [](FontImageBuilder& b) { b.Add('A', 2, 0, 4, 1, 0); })},
        {"rectangle below the image", with(6, [](FontImageBuilder& b) { b.Add('A', 0, 3, 1, 4, 0); })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<FontGx> font(FontGx::New());
        EXPECT_FALSE(font->Load(c.image.data(), int(c.image.size())));
        EXPECT_FALSE(font->IsLoaded());
        EXPECT_EQ(font->Texture(), nullptr);
        EXPECT_EQ(font->material->texture, nullptr);
    }
    // A cut at every offset ends inside a field.
    for (int version = 3; version <= 6; version++) {
        const std::vector<uint8_t> image = SmallFontImage(version);
        for (size_t cut = 0; cut < image.size(); cut++) {
            const std::vector<uint8_t> head(image.begin(), image.begin() + long(cut));
            const std::unique_ptr<FontGx> font(FontGx::New());
            ASSERT_FALSE(font->Load(head.data(), int(head.size()))) << "version " << version << " cut at " << cut;
        }
    }
}

// Metrics of an image from outside may be as large as an int holds: the
// measures saturate and the layout emits nothing outside its box, with no
// overflow on the way.
TEST(FontGx, HugeMetricsMeasureWithoutOverflow)
{
    FontImageBuilder b(3);
    b.Size(4, 4).Metrics(1 << 30, 1 << 30, 0x7fffffff).Plain(0, std::vector<uint8_t>(16, 0));
    b.AddRaw({'?', 0, 0, 0, 0, 0, 0, 0, 1, 1, 1 << 30, 3});
    const std::unique_ptr<FontGx> font = Loaded(b.Bytes());
    int w, h;
    font->CalcTextSize("????\n\n", w, h, -1);
    EXPECT_EQ(w, INT32_MAX);
    EXPECT_EQ(h, INT32_MAX);
    EXPECT_EQ(font->CalcFitCount("??", INT32_MAX, INT32_MAX, -1), 1);
    font->vertices.SetCount(0);
    const ec_LRC centre(2);
    const ec_DUC middle(2);
    font->DrawText(-2000000000, -2000000000, 2000000000, 2000000000, 0xffffffff, 0, "????\n??", centre, middle);
    // The first glyph of each line fits; the pen passes the box after it.
    ASSERT_EQ(font->vertices.Count(), 12);
    EXPECT_EQ(font->vertices.Get(0).x, float(-1073741823));
    EXPECT_EQ(font->vertices.Get(6).y, float(int64_t(-1073741823) + 0x7fffffff));
}

TEST(FontGxDeathTest, SecondLoadStops)
{
    const std::unique_ptr<FontGx> font = Loaded(SmallFontImage(6));
    const std::vector<uint8_t> image = SmallFontImage(6);
    EXPECT_ASRT(font->Load(image.data(), int(image.size())), "Load", "m_obj==__null");
}

// A font of three glyphs: "?" 4 wide, "A" 2 wide and "W" 7 wide; line
// height 6, character spacing 1, line spacing 7.
class SmallFont : public testing::Test {
protected:
    SmallFont()
    {
        FontImageBuilder b(6);
        b.Size(16, 8).Metrics(6, 1, 7).Packed(1, 128, std::vector<uint8_t>(16, 0x5a));
        b.Add('?', 0, 0, 3, 1, 1).Add('A', 4, 0, 5, 3, 2).Add('W', 6, 0, 12, 4, 0);
        font = Loaded(b.Bytes());
    }
    std::unique_ptr<FontGx> font;
};

TEST_F(SmallFont, MeasuresLinesAndCharacters)
{
    const struct {
        const char* text;
        int count, width, height;
    } cases[] = {
        {"", -1, 0, 0},
        {"A", -1, 2, 6},
        {"AW", -1, 10, 6},
        {"\n\r\x01", -1, 0, 6 + 3 * 7},
        {"AW\nA", -1, 10, 13},
        {"AWA", 2, 10, 6},
        {"AWA", 0, 0, 6},
        {"AWA", -2, 0, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        int w = -5, h = -5;
        font->CalcTextSize(c.text, w, h, c.count);
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
    }
}

TEST_F(SmallFont, CountsWhatFits)
{
    const struct {
        const char* text;
        int max_width, max_height, count, fit;
    } cases[] = {
        {"AWA", 100, 5, -1, 0}, {"AWA", 100, 6, -1, 3}, {"AWA", 10, 6, -1, 2}, {"AWA", 1, 6, -1, 0},
        {"A\nA", 100, 12, -1, 1}, {"A\nA", 100, 13, -1, 3}, {"AWA", 100, 6, 2, 2}, {"", 100, 100, -1, 0},
        {"AWA", 100, 6, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " " << c.max_width << " x " << c.max_height);
        EXPECT_EQ(font->CalcFitCount(c.text, c.max_width, c.max_height, c.count), c.fit);
    }
}

TEST_F(SmallFont, DrawTextAlignsAndDropsGlyphsOutsideTheBox)
{
    ec_LRC left(0), right(1), centre(2);
    ec_DUC down(0), up(1), middle(2);
    // "W" is 7 wide: centred in 0..10 it starts at 1.
    font->vertices.SetCount(0);
    EXPECT_TRUE(font->DrawText(0, 0, 10, 20, 0xffffffff, 0.5f, "W", centre, down));
    ASSERT_EQ(font->vertices.Count(), 6);
    EXPECT_EQ(font->vertices.Get(0).x, 1.0f);
    EXPECT_EQ(font->vertices.Get(0).y, 0.0f);
    EXPECT_EQ(font->vertices.Get(2).x, 8.0f);
    EXPECT_EQ(font->vertices.Get(2).y, 5.0f);
    EXPECT_EQ(font->vertices.Get(0).z, 0.5f);
    EXPECT_FLOAT_EQ(font->vertices.Get(5).u, 6.5f / 16);
    EXPECT_FLOAT_EQ(font->vertices.Get(5).v, 4.5f / 8);

    // The box runs out within the second glyph: it is dropped, yet the pen
    // passes it, so the third lands after it and is dropped as well; the
    // text's second line starts at the left again.
    font->vertices.SetCount(0);
    font->DrawText(9, 30, 0, 0, 0xffffffff, 0, "AWA\nA", left, down);
    ASSERT_EQ(font->vertices.Count(), 12);
    EXPECT_EQ(font->vertices.Get(6).x, 0.0f);
    EXPECT_EQ(font->vertices.Get(6).y, 9.0f);

    // Right and up: the text's size from the box's high edges.
    font->vertices.SetCount(0);
    font->DrawText(0, 0, 20, 20, 0xffffffff, 0, "AW", right, up);
    ASSERT_EQ(font->vertices.Count(), 12);
    EXPECT_EQ(font->vertices.Get(0).x, 10.0f);
    EXPECT_EQ(font->vertices.Get(0).y, 16.0f);

    // A box narrower than the first glyph gets nothing; centred vertically
    // in 0..9, a line of 6 starts at 1.
    font->vertices.SetCount(0);
    font->DrawText(0, 0, 6, 9, 0xffffffff, 0, "W", left, middle);
    EXPECT_EQ(font->vertices.Count(), 0);
    font->DrawText(0, 0, 6, 9, 0xffffffff, 0, "A", left, middle);
    ASSERT_EQ(font->vertices.Count(), 6);
    EXPECT_EQ(font->vertices.Get(0).y, 3.0f);
}

// The font image fuzz target's seeds; fuzz/make-seeds writes them.
ORBAK_SEED_WRITER(FontImages)
{
    FontImageBuilder two_bit(6);
    two_bit.Size(8, 2).Metrics(3, 1, 4).Packed(2, 16, {0xe4, 0x1b, 0xff, 0x00}).Add('?', 0, 0, 3, 1, 0).Add('a', 4, 0, 7, 1, 1);
    FontImageBuilder nibbles(5);
    nibbles.Size(4, 2).Metrics(3, 1, 4).Packed(3, 7, {0x10, 0x32, 0x54, 0x06}).Add('b', 1, 0, 2, 1, 0);
    FontImageBuilder words(6);
    words.Size(2, 1).Metrics(3, 1, 4).Packed(0, 2, std::vector<uint8_t>(8, 0x7f)).Add('?', 0, 0, 1, 0, 0);
    orbak_testing::WriteSeeds(orbak_testing::SeedFolder("FontImage").c_str(), {{"version3", SmallFontImage(3)},
                                       {"version4", SmallFontImage(4)},
                                       {"version5", SmallFontImage(5)},
                                       {"version6", SmallFontImage(6)},
                                       {"two-bit", two_bit.Bytes()},
                                       {"four-bit", nibbles.Bytes()},
                                       {"argb-words", words.Bytes()}});
}

}  // namespace FontGx_test
