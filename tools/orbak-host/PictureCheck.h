// The view pictures of a run, read back for the outputs' tests: pixels by
// (x, y) from the top left of the 640 × 480 picture.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/sim/io/PngFile.h"

namespace orbak_picturecheck {

using Rgb = std::array<int, 3>;

class Picture {
public:
    explicit Picture(const std::string& path)
    {
        const auto image = orbak_host::PngFile::Read(path);
        if (image && image->width == 640 && image->height == 480)
            m_rgba = image->rgba;
    }
    bool Ok() const { return !m_rgba.empty(); }
    Rgb At(int x, int y) const
    {
        const std::size_t at = (std::size_t(y) * 640 + std::size_t(x)) * 4;
        return {m_rgba[at], m_rgba[at + 1], m_rgba[at + 2]};
    }
    // Whether the pixel nearest (x, y), or one beside it, has the colour.
    bool Near(const std::array<double, 2>& p, const Rgb& colour) const
    {
        const int x = static_cast<int>(std::lround(p[0])), y = static_cast<int>(std::lround(p[1]));
        for (int dy = -1; dy <= 1; dy++)
            for (int dx = -1; dx <= 1; dx++)
                if (At(x + dx, y + dy) == colour)
                    return true;
        return false;
    }

private:
    std::vector<std::uint8_t> m_rgba;
};

} // namespace orbak_picturecheck
