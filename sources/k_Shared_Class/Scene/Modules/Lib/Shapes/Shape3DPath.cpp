// Elements with two pivots laid along a path: the pivot line is stretched
// to the path's length, its fixed ranges keeping their natural size, and
// turned about the frame's up axis onto the path.
#include <cmath>

#include "Scene/Modules/Lib/Shapes/Shape3D.h"
#include "Scene/Modules/Lib/Shapes/Shape3DPlacing.h"

namespace {

double ClampedAcos(double c)
{
    return std::acos(c < -1 ? -1 : (c > 1 ? 1 : c));
}

} // namespace

void Shape3D::CalcPathSize(Vec3<double>& size, const Vec3<double>& p0, const Vec3<double>& p1) const
{
    if (m_pivots.Count() != 2)
        return;
    const Vec3<double>& a0 = m_pivots.Get(0);
    const Vec3<double>& a1 = m_pivots.Get(1);
    const double h = (p0 - p1).Length();
    const double g = (a0 - a1).Length();
    for (int k = 0; k < 2; k++) {
        const double u = m_dims[k];
        const double e = a0[k] - a1[k];
        if (std::fabs(e) < 1e-10) {
            size[k] = u;
            continue;
        }
        const double m = std::fabs(e) * h / g;
        const DynamicArray<Range<double>>& ranges = m_axis_ranges[k];
        if (ranges.Count() == 0) {
            size[k] = m;
            continue;
        }
        const double lo = a0[k] < a1[k] ? a0[k] : a1[k];
        const double hi = a0[k] < a1[k] ? a1[k] : a0[k];
        const double span = hi - lo;
        double Fin = 0, Fout = 0, Sin = 0, Sout = 0;
        for (int i = 0; i < ranges.Count(); i++) {
            const double a = ranges.Get(i).m_start;
            const double b = ranges.Get(i).m_end;
            double in = 0, out = 0;
            if (!(lo < b && a < hi)) {
                out = b - a;
            } else if (a <= lo) {
                if (b <= hi) {
                    out = lo - a;
                    in = b - lo;
                } else {
                    out = (lo - a) + (b - hi);
                    in = span;
                }
            } else if (b <= hi) {
                in = b - a;
            } else {
                in = hi - a;
                out = b - hi;
            }
            if (m_axis_fixed[k].Get(i)) {
                Fin += in;
                Fout += out;
            } else {
                Sin += in;
                Sout += out;
            }
        }
        const double rest = m - Fin * u;
        const double beyond = Sin != 0 ? Sout / Sin * rest : 0;
        size[k] = Fin * u + Fout * u + rest + beyond;
    }
    size.z = m_dims.z;
}

void Shape3D::AddShapeAlongPathToPolys(Polys& target, const Vec3<double>& p0, const Vec3<double>& p1,
                                       const CSys<double>& cs, int mode)
{
    AllocRanges();
    Vec3<double> s = m_dims;
    CalcPathSize(s, p0, p1);
    AxisRanges dst;
    RemapByRanges(dst, s, nullptr);

    DynamicArray<Vec3<double>> b;
    b.AddItemToArray(m_pivots.Get(0), 2);
    b.AddItemToArray(m_pivots.Get(1), 2);
    RemapPointsByRanges(m_axis_ranges, dst, b);
    const Vec3<double> b0 = b.Get(0);

    // The pivot line's angle in the shape's XY plane, from +X anticlockwise.
    const Vec3<double> d = b.Get(1) - b0;
    const double dl = std::sqrt(d.x * d.x + d.y * d.y);
    double phi = -1;
    if (dl > 1e-10) {
        phi = ClampedAcos(d.x / dl);
        if (d.y / dl < 0)
            phi = 6.283185307179586 - phi;
    }

    const Vec3<double> nZ = UnitOrZero(cs.m_k);
    const Vec3<double> D = UnitOrZero(p1 - p0);
    const Vec3<double> xy = cs.m_i.Cross(cs.m_j);
    const double lens = xy.Length() * cs.m_k.Length();
    const bool right = lens == 0 || ClampedAcos(xy.Dot(cs.m_k) / lens) < 1.5707963267948966;
    const Vec3<double> W = UnitOrZero(right ? nZ.Cross(D) : D.Cross(nZ));

    const double c = std::cos(phi);
    const double sn = std::sin(phi);
    const double DD = D.Dot(D);
    const double DW = D.Dot(W);
    const double WW = W.Dot(W);
    CSys<double> f;
    f.m_i = D * (c * DD + sn * DW) + W * (c * DW - sn * DD) + nZ * D.Dot(nZ);
    f.m_j = D * (c * DW + sn * WW) + W * (c * WW - sn * DW) + nZ * W.Dot(nZ);
    f.m_k = nZ;
    f = ScaleFrameAxes(f, s);
    f.m_o = p0 - (f.m_i * b0.x + f.m_j * b0.y + f.m_k * b0.z);

    if (mode == 1 || mode == 3) {
        const CSys<double> unit(UnitOrZero(f.m_i), UnitOrZero(f.m_j), UnitOrZero(f.m_k), f.m_o);
        DynamicArray<Vec3<double>> pnts;
        pnts.AddItemToArray(p0, 2);
        pnts.AddItemToArray(p1, 2);
        AddShapeRecord(target, *this, unit, s, &pnts, nullptr);
    }
    const int geom = PlacementGeomMode(mode);
    if (geom < 0)
        return;
    AddPolysByRanges(target, f, m_axis_ranges, dst, geom, nullptr, nullptr);
}
