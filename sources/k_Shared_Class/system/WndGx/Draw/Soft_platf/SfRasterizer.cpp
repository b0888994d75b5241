#include "system/WndGx/Draw/Soft_platf/SfRasterizer.h"

#include <cmath>
#include <cstdint>
#include <utility>

namespace {

bool IsDrawable(float v)
{
    return std::isfinite(v) && std::fabs(v) < 2147483648.0f;
}

struct Opaque {
    uint32_t colour;
    void operator()(uint32_t& pixel) const { pixel = colour; }
};

// Red and blue blend together in one word, alpha and green in another: each
// field's sum stays below 2^16, so the fields cannot run into each other.
struct Blended {
    uint32_t src_rb;  // (colour & 0x00ff00ff) * a
    uint32_t src_ag;  // ((colour >> 8) & 0x00ff00ff) * a
    uint32_t b;       // 256 - a
    void operator()(uint32_t& pixel) const
    {
        const uint32_t d = pixel;
        const uint32_t rb = ((src_rb + (d & 0x00ff00ffu) * b) >> 8) & 0x00ff00ffu;
        const uint32_t ag = (src_ag + ((d >> 8) & 0x00ff00ffu) * b) & 0xff00ff00u;
        pixel = ag | rb;
    }
};

// The span of n steps along the major axis u from (us, vs): after each pixel
// the error grows by d and, on reaching n, v takes one step s. Pixel i lies
// at u = us + i, v = vs + s q(i) with q(i) = floor((n / 2 + i d) / n), which
// gives the steps whose pixel is inside [0, U) x [0, V) in closed form;
// __int128 holds every product of coordinates below 2^32.
template <class Plot>
void Span(uint32_t* pixels, int64_t us, int64_t vs, int64_t n, int64_t d, int s, int64_t U, int64_t V,
          int64_t ustride, int64_t vstride, const Plot& plot)
{
    using Wide = __int128;
    const int64_t err0 = n / 2;
    int64_t lo = us < 0 ? -us : 0;
    int64_t hi = U - us < n ? U - us : n;
    if (lo >= hi)
        return;
    // q(i) must lie in [qmin, qmax] for v to be inside.
    const int64_t qmin = s > 0 ? -vs : vs - (V - 1);
    const int64_t qmax = s > 0 ? V - 1 - vs : vs;
    if (qmax < 0 || qmin > qmax)
        return;
    if (d == 0) {
        if (qmin > 0)
            return;
    } else {
        if (qmin > 0) {
            const Wide a = Wide(qmin) * n - err0;
            const Wide first = (a + d - 1) / d;
            if (first > lo)
                lo = first >= Wide(hi) ? hi : int64_t(first);
        }
        const Wide last = (Wide(qmax + 1) * n - err0 - 1) / d;
        if (last + 1 < hi)
            hi = int64_t(last + 1);
        if (lo >= hi)
            return;
    }
    const Wide t = Wide(err0) + Wide(lo) * d;
    const int64_t q = int64_t(t / n);
    int64_t err = int64_t(t % n);
    uint32_t* p = pixels + (us + lo) * ustride + (vs + s * q) * vstride;
    const int64_t vstep = s * vstride;
    for (int64_t c = hi - lo; c > 0; c--) {
        plot(*p);
        err += d;
        p += ustride;
        if (err >= n) {
            p += vstep;
            err -= n;
        }
    }
}

template <class Plot>
void Segment(uint32_t* pixels, int width, int height, int64_t x0, int64_t y0, int64_t x1, int64_t y1,
             const Plot& plot)
{
    const int64_t dx = x1 > x0 ? x1 - x0 : x0 - x1;
    const int64_t dy = y1 > y0 ? y1 - y0 : y0 - y1;
    if (dx > dy) {
        if (x0 > x1) {
            std::swap(x0, x1);
            std::swap(y0, y1);
        }
        Span(pixels, x0, y0, dx, dy, y0 < y1 ? 1 : -1, width, height, 1, width, plot);
    } else {
        if (dy == 0)
            return;
        if (y0 > y1) {
            std::swap(x0, x1);
            std::swap(y0, y1);
        }
        Span(pixels, y0, x0, dy, dx, x0 < x1 ? 1 : -1, height, width, width, 1, plot);
    }
}

}  // namespace

void SfRasterizer::DrawLine(uint32_t* pixels, int width, int height, const float p0[2], const float p1[2],
                            uint32_t colour)
{
    const uint32_t a = colour >> 24;
    if (a == 0 || width <= 0 || height <= 0)
        return;
    if (!IsDrawable(p0[0]) || !IsDrawable(p0[1]) || !IsDrawable(p1[0]) || !IsDrawable(p1[1]))
        return;
    const int64_t x0 = int64_t(p0[0]), y0 = int64_t(p0[1]);
    const int64_t x1 = int64_t(p1[0]), y1 = int64_t(p1[1]);
    if (a == 0xff) {
        Segment(pixels, width, height, x0, y0, x1, y1, Opaque{colour});
    } else {
        const Blended blend{(colour & 0x00ff00ffu) * a, ((colour >> 8) & 0x00ff00ffu) * a, 256 - a};
        Segment(pixels, width, height, x0, y0, x1, y1, blend);
    }
}
