// The curve's drawing: its segments, one edge with its label, its control
// polygon and the marks and values at its knots.
#include <cmath>

#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/NurbsCurve.h"

template <class T>
void NurbsCurve<T>::Draw(Viewport& vp, int colour) const
{
    for (int i = 0; i < m_seg.Count(); i++)
        m_seg.Get(i).Draw(vp, nullptr, colour);
}

template <class T>
void NurbsCurve<T>::DrawEdg(Viewport& vp, const EdgTopo& etp, const char* text, int colour) const
{
    m_seg.Get(etp.EdgI).Draw(vp, text, colour);
}

template <class T>
void NurbsCurve<T>::DrawEdgCP(Viewport& vp, const EdgTopo& etp, int size, int colour) const
{
    const BaseSegment<T>& seg = m_seg.Get(etp.EdgI);
    Vec3<double> prev;
    for (int i = 0; i < seg.Count(); i++) {
        const Vec3<double> p = ToViewPnt(seg.CalcCP(i));
        vp.DrawPnt(p, size, colour);
        if (i > 0)
            vp.DrawLine(p, prev, colour);
        prev = p;
    }
}

template <class T>
void NurbsCurve<T>::DrawEdgKnots(Viewport& vp, const EdgTopo& etp, int size, int colour) const
{
    const BaseSegment<T>& seg = m_seg.Get(etp.EdgI);
    const BKnot<T>& U = seg.Knot();
    const int first = U.SpanFirstI();
    const int p = U.Degree();
    const double f = vp.PixSize() * size;
    for (int k = first; k <= U.Count() - p - 1; k++) {
        const Vec3<double> P = ToViewPnt(seg.CalcPnt(U.Get(k)));
        for (int a = 0; a < 3; a++) {
            Vec3<double> d;
            d[a] = f;
            vp.DrawLine(P - d, P + d, colour);
        }
    }
}

template <class T>
void NurbsCurve<T>::DrawEdgKnotsVal(Viewport& vp, const EdgTopo& etp, int offset, int colour) const
{
    const BaseSegment<T>& seg = m_seg.Get(etp.EdgI);
    const BKnot<T>& U = seg.Knot();
    const int p = U.Degree();
    // A closed segment's last valid knot is its first one again.
    const int last = U.Count() - p - 1 - (seg.IsClosedXXX() ? 1 : 0);
    const int digits = vp.ValPrecision();
    DynamicString<char>& text = vp.TextM();
    for (int k = p; k <= last; k++) {
        const T t = U.Get(k);
        const BRay<T> ray = seg.CalcRay(t);
        Vec3<T> pos;
        CalcScreenOffsetPnt(vp, pos, ray, offset);
        const double v = std::fabs(double(t));
        // The whole text, however long: the largest values need over 300 digits.
        const int n = text.Printf(128, "%.*f", digits, v);
        if (n > 128)
            text.Printf(n, "%.*f", digits, v);
        vp.DrawText(ToViewPnt(pos), text.String(), colour);
    }
}

#define NURBS_CURVE_DRAW_(T)                                                                   \
    template void NurbsCurve<T>::Draw(Viewport&, int) const;                                   \
    template void NurbsCurve<T>::DrawEdg(Viewport&, const EdgTopo&, const char*, int) const;  \
    template void NurbsCurve<T>::DrawEdgCP(Viewport&, const EdgTopo&, int, int) const;        \
    template void NurbsCurve<T>::DrawEdgKnots(Viewport&, const EdgTopo&, int, int) const;     \
    template void NurbsCurve<T>::DrawEdgKnotsVal(Viewport&, const EdgTopo&, int, int) const;
NURBS_CURVE_DRAW_(double)
NURBS_CURVE_DRAW_(float)
#undef NURBS_CURVE_DRAW_
