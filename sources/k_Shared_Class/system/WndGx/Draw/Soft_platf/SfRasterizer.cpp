#include "system/WndGx/Draw/Soft_platf/SfRasterizer.h"

#include <cmath>
#include <cstdint>
#include <utility>

namespace {

// Finite and of magnitude below 2^31: NaN fails the comparison.
bool IsDrawable(float v)
{
    return std::fabs(v) < 2147483648.0f;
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

// The row q and error of step i of a span: q = (err0 + i d) / n, on 64
// bits while the product fits.
inline void StepState(int64_t err0, int64_t i, int64_t d, int64_t n, int64_t& q, int64_t& err)
{
    if (i == 0) {
        q = 0, err = err0;
    } else if (i < (int64_t(1) << 31) && d < (int64_t(1) << 31)) {
        const int64_t t = err0 + i * d;
        q = t / n, err = t % n;
    } else {
        const __int128 t = __int128(err0) + __int128(i) * d;
        q = int64_t(t / n), err = int64_t(t % n);
    }
}

// One step of a span: the error e (less n) grows by d and, on reaching 0,
// falls by n and the step is diagonal. Branch-free: the minor step comes at
// no rhythm the processor could predict, and the compiler turns conditional
// moves on one condition back into branches; by hand the error's chain is
// two instructions long. The pointer's steps are in bytes: an unscaled lea
// is the quicker one.
inline void Advance(uint32_t*& p, int64_t& e, int64_t d, int64_t d_less_n, int64_t straight, int64_t diagonal)
{
#if defined(__x86_64__)
    int64_t e_over;
    uint32_t* p_diagonal;
    asm("lea (%[e],%[d_less_n]), %[e_over]\n\t"
        "add %[d], %[e]\n\t"
        "cmovns %[e_over], %[e]\n\t"
        "lea (%[p],%[diagonal]), %[p_diagonal]\n\t"
        "lea (%[p],%[straight]), %[p]\n\t"
        "cmovns %[p_diagonal], %[p]"
        : [e] "+r"(e), [p] "+r"(p), [e_over] "=&r"(e_over), [p_diagonal] "=&r"(p_diagonal)
        : [d] "r"(d), [d_less_n] "r"(d_less_n), [straight] "r"(straight), [diagonal] "r"(diagonal)
        : "cc");
#else
    const bool over = e + d >= 0;
    e += over ? d_less_n : d;
    p = reinterpret_cast<uint32_t*>(reinterpret_cast<char*>(p) + (over ? diagonal : straight));
#endif
}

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
    // v runs from vs to vs + s d: when both lie inside, so does every
    // pixel's v, and no division is needed.
    const int64_t ve = vs + s * d;
    const bool v_inside = qmin <= 0 && ve >= 0 && ve < V;
    if (!v_inside && d == 0) {
        if (qmin > 0)
            return;
    } else if (!v_inside) {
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
    // Two walkers, from the first pixel and from the middle one, step side by
    // side: each pixel's error depends on the one before, so a single walker
    // waits on that chain at every pixel.
    const int64_t count = hi - lo;
    // The first walker takes the odd pixel.
    const int64_t first_half = count >= 16 ? count - count / 2 : count;
    int64_t q_a, err_a, q_b, err_b;
    StepState(err0, lo, d, n, q_a, err_a);
    StepState(err0, lo + first_half, d, n, q_b, err_b);
    uint32_t* a = pixels + (us + lo) * ustride + (vs + s * q_a) * vstride;
    uint32_t* b = pixels + (us + lo + first_half) * ustride + (vs + s * q_b) * vstride;
    const int64_t straight = ustride * int64_t(sizeof(uint32_t));
    const int64_t diagonal = (ustride + s * vstride) * int64_t(sizeof(uint32_t));
    const int64_t d_less_n = d - n;
    const Plot paint = plot;  // a copy the pixel stores cannot alias
    // The errors less n: the sign after adding d tells the step.
    err_a -= n, err_b -= n;
    auto step = [&](uint32_t*& p, int64_t& e) {
        paint(*p);
        Advance(p, e, d, d_less_n, straight, diagonal);
    };
    const int64_t second_half = count - first_half;
    for (int64_t c = 0; c < second_half; c++) {
        step(a, err_a);
        step(b, err_b);
    }
    for (int64_t c = second_half; c < first_half; c++)
        step(a, err_a);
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
