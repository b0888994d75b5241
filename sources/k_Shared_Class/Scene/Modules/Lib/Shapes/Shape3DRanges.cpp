// The stretch partition of a 3D shape: per axis, the fixed ranges of the
// file and the gaps between them cover the shape's extent; a placement maps
// them onto a target size so that the fixed ranges keep their natural length
// (dims times their unit length) while it fits, the gaps sharing the rest.
#include "Scene/Modules/Lib/Shapes/Shape3D.h"

#include "Scene/Modules/Lib/e_LibType.h"

namespace {

bool IsUnitBoxType(int lib_type)
{
    return lib_type >= e_LibType::window && lib_type <= e_LibType::column;
}

// The first range of axis holding v (bounds included); -1 for none.
int FindRange(const DynamicArray<Range<double>>& axis, double v)
{
    for (int i = 0; i < axis.Count(); i++)
        if (axis.Get(i).m_start <= v && v <= axis.Get(i).m_end)
            return i;
    return -1;
}

double MapInto(const Range<double>& from, const Range<double>& to, double v)
{
    return to.m_start + (to.m_end - to.m_start) * (v - from.m_start) / (from.m_end - from.m_start);
}

} // namespace

void Shape3D::AllocRanges()
{
    if (m_axis_ranges[0].Count() > 0 || m_axis_ranges[1].Count() > 0 || m_axis_ranges[2].Count() > 0)
        return;
    BBox<double> box;
    m_polys.CalcBox(box);
    for (int k = 0; k < 3; k++) {
        double lo = box.m_min[k] < box.m_max[k] ? box.m_min[k] : box.m_max[k];
        double hi = box.m_min[k] < box.m_max[k] ? box.m_max[k] : box.m_min[k];
        if (IsUnitBoxType(m_lib_type)) {
            lo = lo < 0 ? lo : 0;
            hi = hi > 1 ? hi : 1;
        }
        DynamicArray<Range<double>>& ranges = m_axis_ranges[k];
        DynamicArray<bool>& fixed = m_axis_fixed[k];
        const DynamicArray<Range<double>>& fix = m_fix_ranges[k];
        const int grow = 2 * fix.Count() + 1;
        double prev = lo;
        for (int i = 0; i < fix.Count(); i++) {
            double a = fix.Get(i).m_start;
            double b = fix.Get(i).m_end;
            if (b < lo || a > hi)
                continue;
            a = a > lo ? a : lo;
            b = b < hi ? b : hi;
            if (a == b)
                continue;
            if (a > prev) {
                ranges.AddItemToArray({prev, a}, grow);
                fixed.AddItemToArray(false, grow);
            }
            ranges.AddItemToArray({a, b}, grow);
            fixed.AddItemToArray(true, grow);
            prev = b;
        }
        if (hi > prev) {
            ranges.AddItemToArray({prev, hi}, grow);
            fixed.AddItemToArray(false, grow);
        }
    }
}

void Shape3D::RemapByRanges(AxisRanges& target, const Vec3<double>& size,
                            const DynamicArray<Range<double>>* windows) const
{
    for (int k = 0; k < 3; k++) {
        const DynamicArray<Range<double>>& src = m_axis_ranges[k];
        const DynamicArray<bool>& fixed = m_axis_fixed[k];
        const double u = m_dims[k];
        const double s = size[k];
        double w0 = 0, w1 = 1, c = 0;
        if (windows != nullptr) {
            const Range<double>& w = windows->Get(k);
            w0 = w.m_start < w.m_end ? w.m_start : w.m_end;
            w1 = w.m_start < w.m_end ? w.m_end : w.m_start;
            c = w.m_start;
        } else if (k == 2 && (m_lib_type == e_LibType::window || m_lib_type == e_LibType::door)) {
            w0 = -1;
            w1 = 0;
        }
        double S = 0;
        for (int i = 0; i < src.Count(); i++) {
            const Range<double>& r = src.Get(i);
            if (fixed.Get(i) && r.m_end > w0 && r.m_start < w1)
                S += (r.m_end < w1 ? r.m_end : w1) - (r.m_start > w0 ? r.m_start : w0);
        }
        double F = 0;
        if (s != 0) {
            F = u * S / s;
            F = F < 1 ? F : 1;
        }
        const double g_fix = S != 0 ? F / S : (s != 0 ? u / s : 0);
        const double N = (w1 - w0) - S;
        const double g_str = N != 0 ? (1 - F) / N : 0;

        DynamicArray<Range<double>>& dst = target[k];
        dst.AllocArray(src.Count());
        double at = 0;
        for (int i = 0; i < src.Count(); i++) {
            const Range<double>& r = src.Get(i);
            const double len = (r.m_end - r.m_start) * (fixed.Get(i) ? g_fix : g_str);
            dst.GetM(i) = {at, at + len};
            at += len;
        }
        const int anchor = FindRange(src, c);
        if (anchor < 0)
            continue;
        const double m = MapInto(src.Get(anchor), dst.Get(anchor), c);
        if (m != 0)
            for (int i = 0; i < dst.Count(); i++) {
                dst.GetM(i).m_start -= m;
                dst.GetM(i).m_end -= m;
            }
    }
}

namespace {

// pos(i) is the position of point i of count.
template <class Pos>
void RemapEachPoint(const Shape3D::AxisRanges& src, const Shape3D::AxisRanges& dst, int count, Pos pos)
{
    for (int k = 0; k < 3; k++) {
        if (src[k].Count() == 0)
            continue;
        for (int i = 0; i < count; i++) {
            double& v = pos(i)[k];
            const int r = FindRange(src[k], v);
            if (r >= 0)
                v = MapInto(src[k].Get(r), dst[k].Get(r), v);
        }
    }
}

}  // namespace

void Shape3D::RemapPointsByRanges(const AxisRanges& src, const AxisRanges& dst, DynamicArray<Vec3<double>>& pnts)
{
    RemapEachPoint(src, dst, pnts.Count(), [&](int i) -> Vec3<double>& { return pnts.GetM(i); });
}

void Shape3D::RemapPointsByRanges(const AxisRanges& src, const AxisRanges& dst, Points<double>& pnts, int first)
{
    DynamicArray<Pnt<double>>& recs = pnts.PntsArrayM();
    RemapEachPoint(src, dst, recs.Count() - first, [&](int i) -> Vec3<double>& { return recs.GetM(first + i).m_pos; });
}

void Shape3D::RemapPointByRanges(const AxisRanges& src, const AxisRanges& dst, Vec3<double>& p)
{
    for (int k = 0; k < 3; k++) {
        if (src[k].Count() < 2)
            continue;
        const int r = FindRange(src[k], p[k]);
        if (r >= 0)
            p[k] = MapInto(src[k].Get(r), dst[k].Get(r), p[k]);
    }
}
