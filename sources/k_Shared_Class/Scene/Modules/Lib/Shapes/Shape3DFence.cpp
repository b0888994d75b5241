// Fence shapes: one bay drawn in the unit box, x along the fence, split by
// the repeat span into a start piece, a middle piece repeated a whole number
// of times and an end piece, all scaled along x by one factor so that they
// fill the length; what crosses the span's limits is one whole-length piece.
#include <cmath>

#include "Scene/Modules/Lib/Shapes/Shape3D.h"
#include "Scene/Modules/Lib/Shapes/Shape3DPlacing.h"

namespace {

// More middle pieces than this come only from a degenerate span in a file.
constexpr int c_max_repeats = 1 << 16;

} // namespace

int Shape3D::FenceRepeatCount(double L) const
{
    const double u = m_dims.x;
    const double Ls = m_repeat_lo * u;
    const double Le = (1 - m_repeat_hi) * u;
    const double Lm = (m_repeat_hi - m_repeat_lo) * u;
    int E = 0;
    // A span without length (or turned round) has no middle piece to repeat.
    if (Lm > 0) {
        const double n = (L - Ls - Le) / Lm;
        if (n >= 0)
            E = n + 0.5 >= c_max_repeats ? c_max_repeats : int(std::floor(n + 0.5));
        // Without start and end pieces at least one middle piece fills L.
        if (E == 0 && Ls == 0 && Le == 0)
            E = 1;
    }
    return E;
}

Interval Shape3D::AddFenceShapeToPolys(Polys& target, const CSys<double>& cs, const Vec3<double>& size, int mode)
{
    const int start = target.m_pols.Count();
    const CSys<double> F0 = ScaleFrameAxes(cs, size);
    if (mode == 1 || mode == 3)
        AddShapeRecord(target, *this, cs, size, nullptr, nullptr);
    const int geom = PlacementGeomMode(mode);
    if (geom < 0)
        return Interval(start, 0);

    const double tol = double(0.00001f);
    AllocRanges();
    {
        AxisRanges dst;
        RemapByRanges(dst, size, nullptr);
        AllocBands(tol);
        AddPolysByRanges(target, F0, m_axis_ranges, dst, geom, &m_whole_pols, &m_whole_insts);
    }

    const double u = m_dims.x;
    const double a = m_repeat_lo;
    const double b = m_repeat_hi;
    const double Ls = a * u;
    const double Le = (1 - b) * u;
    const double Lm = (b - a) * u;
    const double L = size.x;
    const int E = FenceRepeatCount(L);
    const double natural = Lm * E + Ls + Le;
    if (natural == 0)
        return Interval(start, target.m_pols.Count() - start);
    const double H = L / natural;
    const double ls = Ls * H;
    const double le = Le * H;
    const double lm = E > 0 ? Lm * H : 0;

    const auto piece = [&](double length, double offset, double w0, double w1, const DynamicArray<int>& pols,
                           const DynamicArray<int>& insts) {
        CSys<double> f = F0;
        f.m_i = cs.m_i * length;
        f.m_o = cs.m_o + cs.m_i * offset;
        DynamicArray<Range<double>> windows;
        windows.AddItemToArray({w0 < w1 ? w0 : w1, w0 < w1 ? w1 : w0}, 3);
        windows.AddItemToArray({0, 1}, 3);
        windows.AddItemToArray({0, 1}, 3);
        AxisRanges dst;
        RemapByRanges(dst, Vec3<double>(length, size.y, size.z), &windows);
        AddPolysByRanges(target, f, m_axis_ranges, dst, geom, &pols, &insts);
    };
    if (ls != 0)
        piece(ls, 0, 0, a, m_start_pols, m_start_insts);
    if (le != 0)
        piece(le, ls + E * lm, b, 1, m_end_pols, m_end_insts);
    for (int i = 0; i < E; i++)
        piece(lm, ls + i * lm, a, b, m_mid_pols, m_mid_insts);
    return Interval(start, target.m_pols.Count() - start);
}
