#include "platform/host/sim/io/PngFile.h"

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/host/sim/io/MappedFile.h"
#include "platform/host/sim/io/ReplacingFile.h"
#include "testing/SeedWriters.h"
#include "testing/TempDir.h"

namespace PngFile_test {

using orbak_host::PngFile;
using orbak_host::PngImage;
using orbak_testing::TempDir;

// Every sample different, alpha included, so that a swap, a shift or a
// premultiplication shows.
std::vector<std::uint8_t> Pattern(int width, int height, int channels, std::size_t stride)
{
    std::vector<std::uint8_t> pixels(stride * std::size_t(height), 0xEE);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width * channels; x++)
            pixels[stride * std::size_t(y) + std::size_t(x)] = static_cast<std::uint8_t>(x * 7 + y * 31 + 3);
    return pixels;
}

TEST(PngFile, RgbaAndRgbPicturesReadBackEqualWhateverTheStride)
{
    struct Case {
        int channels;
        std::size_t stride_extra; // bytes after each row
    };
    const Case cases[] = {{4, 0}, {4, 5}, {4, 8}, {3, 0}, {3, 1}, {3, 3}};
    const int width = 7, height = 5;
    TempDir dir;
    for (const Case& c : cases) {
        const std::size_t stride = std::size_t(width * c.channels) + c.stride_extra;
        const std::vector<std::uint8_t> pixels = Pattern(width, height, c.channels, stride);
        const std::string path = dir.File("p.png");
        ASSERT_TRUE(c.channels == 4 ? PngFile::Write(path, width, height, pixels.data(), stride)
                                    : PngFile::WriteRgb(path, width, height, pixels.data(), stride));
        const std::optional<PngImage> image = PngFile::Read(path);
        ASSERT_TRUE(image.has_value());
        ASSERT_EQ(image->width, width);
        ASSERT_EQ(image->height, height);
        ASSERT_EQ(image->rgba.size(), std::size_t(width * height * 4));
        for (int y = 0; y < height; y++)
            for (int x = 0; x < width; x++)
                for (int s = 0; s < 4; s++) {
                    const std::uint8_t expected =
                        s < c.channels ? pixels[stride * std::size_t(y) + std::size_t(x * c.channels + s)] : 255;
                    ASSERT_EQ(image->rgba[std::size_t((y * width + x) * 4 + s)], expected)
                        << c.channels << " channels, stride " << stride << ", pixel " << x << "," << y;
                }
    }
}

// The CRC-32 of PNG chunks (ISO 3309), bit by bit.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; i++) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; bit++)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

TEST(PngFile, ReadGivesNothingForMissingDamagedOrNonPngFiles)
{
    TempDir dir;
    const std::vector<std::uint8_t> pixels = Pattern(16, 16, 4, 64);
    const std::string good = dir.File("good.png");
    ASSERT_TRUE(PngFile::Write(good, 16, 16, pixels.data(), 64));
    orbak_host::MappedFile mapped;
    ASSERT_TRUE(mapped.Open(good, 1 << 20));
    const std::vector<std::uint8_t> bytes(mapped.Bytes().begin(), mapped.Bytes().end());

    auto write = [&](const char* name, const std::vector<std::uint8_t>& content) {
        const std::string path = dir.File(name);
        EXPECT_TRUE(orbak_host::WriteFileReplacing(path, content.data(), content.size()));
        return path;
    };
    std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + std::ptrdiff_t(bytes.size() / 2));
    std::vector<std::uint8_t> damaged = bytes;
    damaged[bytes.size() / 2] ^= 0xFF; // inside the compressed data: its checksum fails
    // A header, with its checksum, that claims 100000 × 100000 pixels.
    ASSERT_EQ(Crc32(bytes.data() + 12, 17), std::uint32_t(bytes[29]) << 24 | bytes[30] << 16 | bytes[31] << 8 | bytes[32]);
    std::vector<std::uint8_t> huge = bytes;
    const std::uint8_t big[4] = {0x00, 0x01, 0x86, 0xA0};
    std::copy(big, big + 4, huge.begin() + 16);
    std::copy(big, big + 4, huge.begin() + 20);
    const std::uint32_t crc = Crc32(huge.data() + 12, 17);
    for (int i = 0; i < 4; i++)
        huge[std::size_t(29 + i)] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));

    EXPECT_FALSE(PngFile::Read(dir.File("missing.png")).has_value());
    EXPECT_FALSE(PngFile::Read(dir.Path()).has_value());
    EXPECT_FALSE(PngFile::Read(write("empty.png", {})).has_value());
    EXPECT_FALSE(PngFile::Read(write("text.png", {'n', 'o', 't', ' ', 'p', 'n', 'g'})).has_value());
    EXPECT_FALSE(PngFile::Read(write("cut.png", cut)).has_value());
    EXPECT_FALSE(PngFile::Read(write("damaged.png", damaged)).has_value());
    EXPECT_FALSE(PngFile::Read(write("huge.png", huge)).has_value());
    EXPECT_TRUE(PngFile::Read(good).has_value());
}

TEST(PngFile, WriteRefusesEmptyOrShortRowsAndAnUnwritablePath)
{
    TempDir dir;
    const std::vector<std::uint8_t> pixels = Pattern(4, 4, 4, 16);
    EXPECT_FALSE(PngFile::Write(dir.File("a.png"), 0, 4, pixels.data(), 16));
    EXPECT_FALSE(PngFile::Write(dir.File("a.png"), 4, -1, pixels.data(), 16));
    EXPECT_FALSE(PngFile::Write(dir.File("a.png"), 4, 4, pixels.data(), 15));
    EXPECT_FALSE(PngFile::Write(dir.File("a.png"), 4, 4, nullptr, 16));
    EXPECT_FALSE(PngFile::Write(dir.File("no/such/folder.png"), 4, 4, pixels.data(), 16));
    EXPECT_FALSE(PngFile::Read(dir.File("a.png")).has_value());
}

// The fuzz target's seed inputs; fuzz/make-seeds writes them.
ORBAK_SEED_WRITER(PngFiles)
{
    const std::string seeds = orbak_testing::SeedFolder("PngFile");
    const std::vector<std::uint8_t> rgba = Pattern(3, 2, 4, 12);
    const std::vector<std::uint8_t> rgb = Pattern(4, 4, 3, 12);
    ASSERT_TRUE(PngFile::Write(seeds + "/rgba", 3, 2, rgba.data(), 12));
    ASSERT_TRUE(PngFile::WriteRgb(seeds + "/rgb", 4, 4, rgb.data(), 12));
    EXPECT_TRUE(PngFile::Read(seeds + "/rgba").has_value());
    EXPECT_TRUE(PngFile::Read(seeds + "/rgb").has_value());
}

} // namespace PngFile_test
