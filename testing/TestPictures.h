// Pictures that tests paint, saved as PNG files under the build folder for a
// person to look at: beside the test executable, in "test-pictures". The
// checks themselves compare pixels in code; a picture that cannot be saved
// fails nothing.
#pragma once

#include <unistd.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/host/sim/io/PngFile.h"

namespace orbak_testing {

// width x height packed red, green, blue bytes, the top row first, as a
// host bitmap holds them.
inline void SavePictureRgb(const std::string& name, const std::uint8_t* rgb, int width, int height)
{
    char exe[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof(exe) - 1);
    if (n <= 0 || width <= 0 || height <= 0)
        return;
    exe[n] = 0;
    const std::filesystem::path folder = std::filesystem::path(exe).parent_path() / "test-pictures";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    orbak_host::PngFile::WriteRgb((folder / (name + ".png")).string(), width, height, rgb, size_t(width) * 3);
}

// width x height words 0xAARRGGBB, row 0 the bottom row, as the draw layer
// keeps them; the file shows row 0 at the bottom and, as the host's bitmap
// does, drops alpha.
inline void SavePicture(const std::string& name, const uint32_t* pixels, int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    std::vector<std::uint8_t> rgb(size_t(width) * size_t(height) * 3);
    for (int row = 0; row < height; row++)
        for (int x = 0; x < width; x++) {
            const uint32_t c = pixels[size_t(height - 1 - row) * size_t(width) + size_t(x)];
            std::uint8_t* p = &rgb[(size_t(row) * size_t(width) + size_t(x)) * 3];
            p[0] = std::uint8_t(c >> 16), p[1] = std::uint8_t(c >> 8), p[2] = std::uint8_t(c);
        }
    SavePictureRgb(name, rgb.data(), width, height);
}

}  // namespace orbak_testing
