// Arbitrary bytes as a PNG file (the pictures the stand-in host reads beside
// a module): the decoder gives nothing, or an RGBA picture of the size it
// states, within the size limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/host/sim/io/PngFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::optional<orbak_host::PngImage> image = orbak_host::PngFile::Decode({data, size});
    if (image.has_value()) {
        const std::int64_t pixels = std::int64_t(image->width) * image->height;
        if (image->width <= 0 || image->height <= 0 || pixels > orbak_host::PngImage::kMaxPixels ||
            image->rgba.size() != std::size_t(pixels) * 4)
            std::abort();
    }
    return 0;
}
