#include "system/WndGx/Draw/Soft_platf/SfRasterizer.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "testing/PlainLine.h"

namespace SfRasterizer_test {

namespace {

struct Pixel {
    int x, y;
    bool operator==(const Pixel&) const = default;
};

std::vector<Pixel> Painted(const std::vector<uint32_t>& buffer, int width, uint32_t background)
{
    std::vector<Pixel> out;
    for (size_t i = 0; i < buffer.size(); i++)
        if (buffer[i] != background)
            out.push_back({int(i % size_t(width)), int(i / size_t(width))});
    return out;
}

// The plain loop on 64 bits, for ends that are finite and below 2^31.
void PlainLine(std::vector<uint32_t>& buffer, int width, int height, const float p0[2], const float p1[2],
               uint32_t colour)
{
    for (float v : {p0[0], p0[1], p1[0], p1[1]})
        if (!std::isfinite(v) || std::fabs(v) >= 2147483648.0f)
            return;
    orbak_testing::PlainLine<int64_t>(buffer.data(), width, height, p0, p1, colour);
}

struct LineCase {
    const char* name;
    float p0[2], p1[2];
    uint32_t colour;
    std::vector<Pixel> painted;
};

}  // namespace

TEST(SfRasterizer, LinesPaintTheirTruncatedPixels)
{
    const LineCase cases[] = {
        {"the pixel at the larger x is left out", {0.9f, 5.2f}, {4.7f, 5.9f}, 0xff00ff00, {{0, 5}, {1, 5}, {2, 5}, {3, 5}}},
        {"ends on one pixel", {3.2f, 3.7f}, {3.9f, 3.1f}, 0xff00ff00, {}},
        {"-0.5 truncates to 0", {-0.5f, 0.0f}, {-0.5f, 3.0f}, 0xff00ff00, {{0, 0}, {0, 1}, {0, 2}}},
        {"alpha 0", {0, 1}, {7, 1}, 0x00ffffff, {}},
        {"steep, from the lower end", {4, 7}, {2, 1}, 0xff0000ff,
         {{2, 1}, {2, 2}, {3, 3}, {3, 4}, {3, 5}, {4, 6}}},
        {"diagonal steps along y", {0, 0}, {3, 3}, 0xff0000ff, {{0, 0}, {1, 1}, {2, 2}}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> buffer(8 * 8, 0);
        SfRasterizer::DrawLine(buffer.data(), 8, 8, c.p0, c.p1, c.colour);
        EXPECT_EQ(Painted(buffer, 8, 0), c.painted);
    }
}

TEST(SfRasterizer, HalfAlphaOverOpaqueWhite)
{
    std::vector<uint32_t> buffer(4 * 4, 0xffffffff);
    const float p0[2] = {0, 0}, p1[2] = {3, 0};
    SfRasterizer::DrawLine(buffer.data(), 4, 4, p0, p1, 0x80104080);
    auto blend = [](uint32_t c) { return (c * 128 + 255 * 128) >> 8; };
    const uint32_t expected = (191u << 24) | (blend(0x10) << 16) | (blend(0x40) << 8) | blend(0x80);
    EXPECT_EQ(buffer[0], expected);
    EXPECT_EQ(buffer[2], expected);
    EXPECT_EQ(buffer[3], 0xffffffffu);
}

// Clipped before stepping, a segment paints exactly what the plain loop
// paints inside the buffer, whatever part of it lies outside.
TEST(SfRasterizer, ClippedSegmentsPaintWhatThePlainLoopPaints)
{
    const int width = 120, height = 90;
    std::mt19937 rng(54);
    std::uniform_real_distribution<float> near(-2000.0f, 2000.0f);
    std::uniform_real_distribution<float> far(-1e6f, 1e6f);
    std::uniform_real_distribution<float> inside(-5.0f, 125.0f);
    std::vector<uint32_t> mine(size_t(width) * height), plain(mine.size());
    int painted_segments = 0;
    for (int i = 0; i < 10000; i++) {
        float p0[2], p1[2];
        if (i % 1000 == 0) {
            p0[0] = far(rng), p0[1] = far(rng), p1[0] = far(rng), p1[1] = far(rng);
        } else if (i % 3 == 0) {
            p0[0] = inside(rng), p0[1] = inside(rng), p1[0] = near(rng), p1[1] = near(rng);
        } else {
            p0[0] = near(rng), p0[1] = near(rng), p1[0] = near(rng), p1[1] = near(rng);
        }
        const uint32_t colour = i % 2 == 0 ? 0xff123456 : 0x80654321;
        std::fill(mine.begin(), mine.end(), 0xff808080);
        std::fill(plain.begin(), plain.end(), 0xff808080);
        SfRasterizer::DrawLine(mine.data(), width, height, p0, p1, colour);
        PlainLine(plain, width, height, p0, p1, colour);
        if (mine != plain) {
            ADD_FAILURE() << "segment " << i << " (" << p0[0] << ", " << p0[1] << ") - (" << p1[0] << ", " << p1[1]
                          << ")";
            break;
        }
        painted_segments += Painted(mine, width, 0xff808080).empty() ? 0 : 1;
    }
    // Enough of them cross the buffer for the comparison to mean something.
    EXPECT_GT(painted_segments, 1000);
}

TEST(SfRasterizer, EndsOutOfRangePaintNothing)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float bad[] = {nan, inf, -inf, 3e9f, -3e9f, 2147483648.0f};
    for (float v : bad) {
        for (int coordinate = 0; coordinate < 4; coordinate++) {
            SCOPED_TRACE(testing::Message() << v << " as coordinate " << coordinate);
            float ends[4] = {5, 5, 60, 40};
            ends[coordinate] = v;
            std::vector<uint32_t> buffer(120 * 120, 0);
            SfRasterizer::DrawLine(buffer.data(), 120, 120, ends, ends + 2, 0xffffffff);
            EXPECT_TRUE(Painted(buffer, 120, 0).empty());
        }
    }
    // Just inside the range the segment still draws its in-buffer part.
    std::vector<uint32_t> buffer(120 * 120, 0);
    const float p0[2] = {-2147483520.0f, 10}, p1[2] = {100, 10};
    SfRasterizer::DrawLine(buffer.data(), 120, 120, p0, p1, 0xffffffff);
    EXPECT_EQ(Painted(buffer, 120, 0).size(), 100u);
}

}  // namespace SfRasterizer_test
