// PNG files of 8-bit RGBA or RGB pictures, through libpng. A picture is
// written beside its target and renamed over it; a read gives RGBA whatever
// the file holds (grey, palette, 16-bit samples are converted), or nothing
// when the file is missing, is no PNG, is damaged or is larger than
// PngImage::kMaxPixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orbak_host {

// Rows top first, 4 bytes a pixel (R, G, B, A), no gap between rows.
struct PngImage {
    static constexpr std::int64_t kMaxPixels = std::int64_t(1) << 26;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

class PngFile {
public:
    // width × height pixels of 4 bytes each, rows stride bytes apart; false
    // when the sizes are not positive or the file cannot be written.
    static bool Write(const std::string& path, int width, int height, const std::uint8_t* rgba, std::size_t stride);
    // The same, of pixels of 3 bytes each (R, G, B), written without alpha.
    static bool WriteRgb(const std::string& path, int width, int height, const std::uint8_t* rgb, std::size_t stride);
    static std::optional<PngImage> Read(const std::string& path);
    // The same, of a PNG file's bytes in memory.
    static std::optional<PngImage> Decode(std::span<const std::uint8_t> file);
};

} // namespace orbak_host
