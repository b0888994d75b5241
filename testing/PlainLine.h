// The line as the plain loop draws it, the reference of the clipped
// rasteriser in its tests and benchmarks: ends truncated to Int, a step per
// pixel along the longer axis, every pixel tested against the buffer, each
// field blended on its own. Int is int for the loop the system first had,
// int64_t for one that takes any end below 2^31.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <utility>

namespace orbak_testing {

template <class Int>
void PlainLine(uint32_t* pixels, int width, int height, const float p0[2], const float p1[2], uint32_t colour)
{
    const uint32_t a = colour >> 24;
    if (a == 0)
        return;
    const uint32_t b = 256 - a;
    auto plot = [&](Int x, Int y) {
        if (x < 0 || x >= width || y < 0 || y >= height)
            return;
        uint32_t& d = pixels[size_t(y) * size_t(width) + size_t(x)];
        if (a == 0xff) {
            d = colour;
            return;
        }
        uint32_t out = ((a * a + (d >> 24) * b) >> 8) << 24;
        out |= ((((colour >> 16) & 0xff) * a + ((d >> 16) & 0xff) * b) >> 8 & 0xff) << 16;
        out |= ((((colour >> 8) & 0xff) * a + ((d >> 8) & 0xff) * b) >> 8 & 0xff) << 8;
        out |= (((colour & 0xff) * a + (d & 0xff) * b) >> 8) & 0xff;
        d = out;
    };
    Int x0 = Int(p0[0]), y0 = Int(p0[1]), x1 = Int(p1[0]), y1 = Int(p1[1]);
    const Int dx = x1 > x0 ? x1 - x0 : x0 - x1, dy = y1 > y0 ? y1 - y0 : y0 - y1;
    const bool along_x = dx > dy;
    // Along y the same loop with the axes exchanged.
    if (!along_x) {
        std::swap(x0, y0);
        std::swap(x1, y1);
    }
    const Int major = along_x ? dx : dy, minor = along_x ? dy : dx;
    if (x0 > x1)
        std::swap(x0, x1), std::swap(y0, y1);
    const Int step = y0 < y1 ? 1 : -1;
    auto walk = [&](auto&& plot_uv) {
        Int err = major / 2, y = y0;
        for (Int x = x0; x < x1; x++) {
            plot_uv(x, y);
            err += minor;
            if (err >= major)
                y += step, err -= major;
        }
    };
    if (along_x)
        walk([&](Int u, Int v) { plot(u, v); });
    else
        walk([&](Int u, Int v) { plot(v, u); });
}

}  // namespace orbak_testing
