#include "platform/host/sim/io/PngFile.h"

#include <cstring>
#include <limits>

#include <png.h>

#include "platform/host/sim/io/MappedFile.h"
#include "platform/host/sim/io/ReplacingFile.h"

namespace orbak_host {

namespace {

// A PNG file holds its picture compressed; no PNG that a picture of the
// largest size compresses to is near this.
constexpr std::size_t kMaxFileBytes = std::size_t(1) << 30;

bool WritePixels(const std::string& path, int width, int height, const std::uint8_t* pixels, std::size_t stride,
                 std::uint32_t format, std::size_t channels)
{
    if (width <= 0 || height <= 0 || pixels == nullptr ||
        std::int64_t(width) * height > PngImage::kMaxPixels || stride < std::size_t(width) * channels)
        return false;
    // libpng takes the stride in samples, which are bytes here.
    if (stride > std::size_t(std::numeric_limits<png_int_32>::max()))
        return false;
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = format;
    std::vector<std::uint8_t> file(PNG_IMAGE_PNG_SIZE_MAX(image));
    png_alloc_size_t size = file.size();
    const bool made = png_image_write_to_memory(&image, file.data(), &size, 0, pixels,
                                                static_cast<png_int_32>(stride), nullptr) != 0;
    png_image_free(&image);
    return made && WriteFileReplacing(path, file.data(), static_cast<std::size_t>(size));
}

} // namespace

bool PngFile::Write(const std::string& path, int width, int height, const std::uint8_t* rgba, std::size_t stride)
{
    return WritePixels(path, width, height, rgba, stride, PNG_FORMAT_RGBA, 4);
}

bool PngFile::WriteRgb(const std::string& path, int width, int height, const std::uint8_t* rgb, std::size_t stride)
{
    return WritePixels(path, width, height, rgb, stride, PNG_FORMAT_RGB, 3);
}

std::optional<PngImage> PngFile::Read(const std::string& path)
{
    MappedFile file;
    if (!file.Open(path, kMaxFileBytes))
        return std::nullopt;
    return Decode(file.Bytes());
}

std::optional<PngImage> PngFile::Decode(std::span<const std::uint8_t> file)
{
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, file.data(), file.size()) == 0)
        return std::nullopt;
    // The size is checked before anything of it is allocated, so that a
    // header claiming a huge picture is refused, not obeyed.
    if (image.width == 0 || image.height == 0 || std::int64_t(image.width) * image.height > PngImage::kMaxPixels) {
        png_image_free(&image);
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGBA;
    PngImage out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    // On failure libpng frees the image's state itself.
    if (png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) == 0)
        return std::nullopt;
    return out;
}

} // namespace orbak_host
