// The pictures of the script library-preview.orbs, read back: the preview of
// the box and then of the pyramid, each 120 x 120 with edges drawn inside
// the view, and not the same picture.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/host/sim/io/PngFile.h"

namespace LibraryPreviewOutputs_test {

namespace {

std::string g_out;

// Pixels brighter than the dark background, inside the picture's border.
int LitInside(const orbak_host::PngImage& image)
{
    int lit = 0;
    for (int y = 2; y < image.height - 2; y++)
        for (int x = 2; x < image.width - 2; x++) {
            const std::uint8_t* p = &image.rgba[(std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4];
            lit += p[0] + p[1] + p[2] > 3 * 96 ? 1 : 0;
        }
    return lit;
}

} // namespace

TEST(LibraryPreviewOutputs, TwoDifferentPreviewsWithTheirEdges)
{
    // The first draw's picture sorts before the second's ("-2").
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(g_out))
        if (e.path().filename().string().rfind("preview-Probe-", 0) == 0)
            names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return a.size() < b.size() || (a.size() == b.size() && a < b); });
    ASSERT_EQ(names.size(), 2u);
    std::optional<orbak_host::PngImage> images[2];
    for (int i = 0; i < 2; i++) {
        images[i] = orbak_host::PngFile::Read(g_out + "/" + names[i]);
        ASSERT_TRUE(images[i].has_value()) << names[i];
        EXPECT_EQ(images[i]->width, 120) << names[i];
        EXPECT_EQ(images[i]->height, 120) << names[i];
        EXPECT_GT(LitInside(*images[i]), 100) << names[i];
    }
    EXPECT_NE(images[0]->rgba, images[1]->rgba);
}

} // namespace LibraryPreviewOutputs_test

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT\n", argv[0]);
        return 2;
    }
    LibraryPreviewOutputs_test::g_out = argv[1];
    return RUN_ALL_TESTS();
}
