#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/SegTanPerp.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The angle between v = P - Q and the tangent D; -1 when either has no
// length. Only the coordinates i and j count when planar.
template <class T>
T CalcAngle(const Vec3<T>& v, const Vec3<T>& D, bool planar, int i, int j)
{
    T dot, len;
    if (planar) {
        dot = v[i] * D[i] + v[j] * D[j];
        len = std::sqrt(v[i] * v[i] + v[j] * v[j]) * std::sqrt(D[i] * D[i] + D[j] * D[j]);
    } else {
        dot = v.Dot(D);
        len = v.Length() * D.Length();
    }
    if (len == T(0))
        return T(-1);
    return std::acos(std::clamp(dot / len, T(-1), T(1)));
}

struct TanPerpMode {
    bool tangent;
    bool planar;
    int i, j;
};

template <class T>
T Measure(const NurbsSegment<T>& seg, const Vec3<T>& Q, const TanPerpMode& mode, T s)
{
    const Vec3<T> D = seg.CalcTan(s);
    const Vec3<T> v = seg.CalcPnt(s) - Q;
    const T a = CalcAngle(v, D, mode.planar, mode.i, mode.j);
    return mode.tangent ? std::abs(std::tan(a)) : std::abs(std::cos(a));
}

template <class T>
bool SearchInterval(const NurbsSegment<T>& seg, SegCut<T>& near, const Vec3<T>& Q, const TanPerpMode& mode, T t0,
                    T t1)
{
    T lo = t0;
    if (seg.StartT() > lo)
        lo = seg.StartT();
    T hi = t1;
    if (seg.EndT() < hi)
        hi = seg.EndT();
    if (!std::isfinite(lo) || !std::isfinite(hi) || lo >= hi)
        return false;
    const T thresh = SegTanPerpThresh<T>;
    T prev = std::numeric_limits<T>::max();
    T best_s = lo;
    T best_v = std::numeric_limits<T>::max();
    bool hit = false;
    for (int pass = 0; pass < SegTanPerpMaxPasses; pass++) {
        const T h = (hi - lo) * T(0.25);
        const T q1 = lo + h;
        const T q2 = q1 + h;
        const T q3 = q2 + h;
        const T s[5] = {lo, q1, q2, q3, hi};
        T v[5];
        for (int k = 0; k < 5; k++)
            v[k] = Measure(seg, Q, mode, s[k]);
        int m = v[0] > v[1] ? 1 : 0;
        for (int k = 2; k < 5; k++)
            if (v[k] < v[m])
                m = k;
        switch (m) {
        case 0: hi = q1; break;
        case 1: hi = q2; break;
        case 2: lo = q1; hi = q3; break;
        case 3: lo = q2; break;
        default: lo = q3; break;
        }
        best_s = s[m];
        best_v = v[m];
        if (mode.tangent && best_v < thresh) {
            hit = true;
            break;
        }
        if (h == prev)
            break;
        prev = h;
    }
    if (!mode.tangent)
        hit = best_v < thresh;
    if (!hit)
        return false;
    near.m_t = best_s;
    near.ChangePos(seg.CalcPnt(best_s));
    return true;
}

template <class T>
void SearchIntoList(const NurbsSegment<T>& seg, Container<SegCut<T>>& out, const Vec3<T>& Q,
                    const TanPerpMode& mode, T t0, T t1, int growth)
{
    SegCut<T> found;
    if (!SearchInterval(seg, found, Q, mode, t0, t1))
        return;
    SegCut<T>& cut = out.AddNew(growth);
    cut.m_t = found.m_t;
    cut.ChangePos(found.Pos());
    cut.m_pnt = found.m_pnt;
}

template <class T>
bool SearchList(const NurbsSegment<T>& seg, Container<SegCut<T>>& out, const Vec3<T>& Q, e_PAxis axis,
                bool tangent)
{
    const TanPerpMode mode{tangent, axis.IsOrtho(), axis.IndexX(), axis.IndexY()};
    const BKnot<T>& U = seg.Knot();
    const int p = U.Degree();
    const bool closed = seg.m_closed;
    const int f = closed ? U.Count() - 2 * p - 1 : U.Count() - p - 2;
    for (int i = 0; i < f; i++) {
        const T t0 = U.IsoT(i, closed);
        const T t1 = U.IsoT(i + 1, closed);
        // The first iso point of a closed segment lies before its end, the
        // second after its start: the interval runs across the seam.
        if (closed && i == 0 && t0 > t1) {
            SearchIntoList(seg, out, Q, mode, t0, seg.EndT(), f);
            SearchIntoList(seg, out, Q, mode, seg.StartT(), t1, f);
        } else {
            SearchIntoList(seg, out, Q, mode, t0, t1, f);
        }
    }
    return out.Count() > 0;
}

} // namespace

template <class T>
bool CalcNearTanPnt(const NurbsSegment<T>& seg, SegCut<T>& near, const Vec3<T>& Q, T t0, T t1)
{
    return SearchInterval(seg, near, Q, TanPerpMode{true, false, 0, 0}, t0, t1);
}

template <class T>
bool CalcNearTanAxis(const NurbsSegment<T>& seg, SegCut<T>& near, const Vec3<T>& Q, e_PAxis axis, T t0, T t1)
{
    return SearchInterval(seg, near, Q, TanPerpMode{true, true, axis.IndexX(), axis.IndexY()}, t0, t1);
}

template <class T>
bool CalcNearPerpPnt(const NurbsSegment<T>& seg, SegCut<T>& near, const Vec3<T>& Q, T t0, T t1)
{
    return SearchInterval(seg, near, Q, TanPerpMode{false, false, 0, 0}, t0, t1);
}

template <class T>
bool CalcNearPerpAxis(const NurbsSegment<T>& seg, SegCut<T>& near, const Vec3<T>& Q, e_PAxis axis, T t0, T t1)
{
    return SearchInterval(seg, near, Q, TanPerpMode{false, true, axis.IndexX(), axis.IndexY()}, t0, t1);
}

template <class T>
bool CalcNearTanList(const NurbsSegment<T>& seg, Container<SegCut<T>>& out, const Vec3<T>& Q, e_PAxis axis)
{
    return SearchList(seg, out, Q, axis, true);
}

template <class T>
bool CalcNearPerpList(const NurbsSegment<T>& seg, Container<SegCut<T>>& out, const Vec3<T>& Q, e_PAxis axis)
{
    return SearchList(seg, out, Q, axis, false);
}

#define ORBAK_SEG_TAN_PERP(T)                                                                                \
    template bool CalcNearTanPnt(const NurbsSegment<T>&, SegCut<T>&, const Vec3<T>&, T, T);                  \
    template bool CalcNearTanAxis(const NurbsSegment<T>&, SegCut<T>&, const Vec3<T>&, e_PAxis, T, T);        \
    template bool CalcNearPerpPnt(const NurbsSegment<T>&, SegCut<T>&, const Vec3<T>&, T, T);                 \
    template bool CalcNearPerpAxis(const NurbsSegment<T>&, SegCut<T>&, const Vec3<T>&, e_PAxis, T, T);       \
    template bool CalcNearTanList(const NurbsSegment<T>&, Container<SegCut<T>>&, const Vec3<T>&, e_PAxis);   \
    template bool CalcNearPerpList(const NurbsSegment<T>&, Container<SegCut<T>>&, const Vec3<T>&, e_PAxis);
ORBAK_SEG_TAN_PERP(double)
ORBAK_SEG_TAN_PERP(float)
#undef ORBAK_SEG_TAN_PERP
