// The searches of grid surfaces: a derivative-free zoom over 5 x 5 samples
// per parameter cell, for a point and for a ray, and what is built on it.
#include <algorithm>
#include <limits>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/GridSurface.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"

namespace {

template <class T>
struct Sample {
    Vec3<T> pnt;
    T dist = 0;
    T u = 0;
    T v = 0;
};

template <class T>
void CornerBox(Vec3<T>& centre, T& radius, const Sample<T>* s)
{
    Vec3<T> lo = s[0].pnt;
    Vec3<T> hi = s[0].pnt;
    for (int k : {4, 20, 24}) {
        const Vec3<T>& p = s[k].pnt;
        lo = Vec3<T>(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
        hi = Vec3<T>(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
    }
    centre = (lo + hi) * T(0.5);
    radius = (centre - lo).Length();
}

// The distance of a point within a band [low, high].
template <class T>
struct NSurfPntDistF {
    const GridSurface<T>& surface;
    const Vec3<T>& target;
    T low;
    T high;

    void Eval(Sample<T>& s, T u, T v) const
    {
        surface.CalcPnt(s.pnt, u, v);
        s.u = u;
        s.v = v;
        s.dist = (target - s.pnt).Length();
    }
    T ChordDist(const Sample<T>& a, const Sample<T>& b) const
    {
        const Vec3<T> e = b.pnt - a.pnt;
        const T ee = e.Dot(e);
        T t = ee > 0 ? (target - a.pnt).Dot(e) / ee : T(0);
        t = t < 0 ? T(0) : (t > 1 ? T(1) : t);
        return (target - (a.pnt + e * t)).Length();
    }
    // The band meets the distances that points of the corners' box can have.
    bool IsCornersInRange(const Sample<T>* s) const
    {
        Vec3<T> c;
        T r;
        CornerBox(c, r, s);
        const T d = (c - target).Length();
        return low <= d + r && high >= d - r;
    }
};

// The distance of the ray's whole line, within limit.
template <class T>
struct NSurfRayDistF {
    const GridSurface<T>& surface;
    const BRay<T>& ray;
    T limit;

    void Eval(Sample<T>& s, T u, T v) const
    {
        surface.CalcPnt(s.pnt, u, v);
        s.u = u;
        s.v = v;
        const T len = ray.m_norm.Length();
        s.dist = len > 0 ? (ray.m_pnt - s.pnt).Cross(ray.m_norm).Length() / len : (ray.m_pnt - s.pnt).Length();
    }
    T ChordDist(const Sample<T>& a, const Sample<T>& b) const { return ray.CalcSegDist(a.pnt, b.pnt); }
    bool IsCornersInRange(const Sample<T>* s) const
    {
        Vec3<T> c;
        T r;
        CornerBox(c, r, s);
        const T len = ray.m_norm.Length();
        const T d = len > 0 ? (ray.m_pnt - c).Cross(ray.m_norm).Length() / len : (ray.m_pnt - c).Length();
        return d - r <= limit;
    }
};

template <class T>
void Nodes(T* x, T a, T b)
{
    const T d = (b - a) * T(0.25);
    x[0] = a;
    x[1] = a + d;
    x[2] = x[1] + d;
    x[3] = x[2] + d;
    x[4] = b;
}

// Up to 64 passes: the chord between neighbouring samples nearest the
// target (u pairs before v pairs, the first of equal values), its better end
// (the second of equal ones), the rectangle shrunk around it. The foot is
// the centre sample s[12].
template <class T, class F>
bool IterateUV5x5(const F& f, Sample<T>* s, T u0, T v0, T u4, T v4)
{
    T u[5];
    T v[5];
    Nodes(u, u0, u4);
    Nodes(v, v0, v4);
    const auto pair = [](int k, int& a, int& b) {
        if (k < 20) {
            a = (k % 5) * 5 + k / 5;
            b = a + 1;
        } else {
            const int kk = k - 20;
            a = (kk / 5) * 5 + kk % 5;
            b = a + 5;
        }
    };
    constexpr T big = std::numeric_limits<T>::max();
    for (int k = 0; k < 25; k++)
        f.Eval(s[k], u[k % 5], v[k / 5]);
    for (int pass = 1;; pass++) {
        int a = 0;
        int b = 0;
        pair(0, a, b);
        T first = f.ChordDist(s[a], s[b]);
        int found = first < big ? 0 : -1;
        T best = first < big ? first : big;
        for (int k = 1; k < 40; k++) {
            pair(k, a, b);
            const T d = f.ChordDist(s[a], s[b]);
            if (d < best) {
                best = d;
                found = k;
            }
        }
        if (found < 0)
            return false;
        pair(found, a, b);
        const int node = s[a].dist < s[b].dist ? a : b;
        const auto shrink = [](T* x, int i) {
            const T lo = i == 0 ? x[0] : (i == 4 ? x[3] : x[i - 1]);
            const T hi = i == 0 ? x[1] : (i == 4 ? x[4] : x[i + 1]);
            Nodes(x, lo, hi);
        };
        T ou[5];
        T ov[5];
        std::copy(u, u + 5, ou);
        std::copy(v, v + 5, ov);
        shrink(u, node % 5);
        shrink(v, node / 5);
        // A new node equal to an old one bit for bit keeps its sample: the
        // same parameters give the same point, so the result is unchanged.
        int mu[5];
        int mv[5];
        for (int c = 0; c < 5; c++) {
            mu[c] = mv[c] = -1;
            for (int o = 0; o < 5 && mu[c] < 0; o++)
                if (ou[o] == u[c])
                    mu[c] = o;
            for (int o = 0; o < 5 && mv[c] < 0; o++)
                if (ov[o] == v[c])
                    mv[c] = o;
        }
        Sample<T> prev[25];
        std::copy(s, s + 25, prev);
        const auto fill = [&](int k) {
            const int a = mu[k % 5];
            const int b = mv[k / 5];
            if (a >= 0 && b >= 0)
                s[k] = prev[b * 5 + a];
            else
                f.Eval(s[k], u[k % 5], v[k / 5]);
        };
        // The corners decide whether the cell goes on: a cell that stops
        // needs only its centre, the foot it writes.
        for (int k : {0, 4, 20, 24})
            fill(k);
        if (!f.IsCornersInRange(s)) {
            fill(12);
            return false;
        }
        for (int k = 1; k < 24; k++)
            if (k != 4 && k != 20)
                fill(k);
        if (pass == 64 || (u[3] - u[1] <= 0 && v[3] - v[1] <= 0))
            return true;
    }
}

template <class T, class F>
bool CalcFootInCell(SurFoot<T>& out, const F& f, const Vec2<T>& lo, const Vec2<T>& hi)
{
    Sample<T> s[25];
    const bool found = IterateUV5x5(f, s, lo.x, lo.y, hi.x, hi.y);
    out.m_u = s[12].u;
    out.m_v = s[12].v;
    out.m_dist = s[12].dist;
    out.m_pnt = s[12].pnt;
    return found;
}

// The span-cell lists, one pair per thread, refilled by every call.
template <class T>
struct SpanLists {
    DynamicArray<T> u;
    DynamicArray<T> v;
};

template <class T>
SpanLists<T>& ThreadSpanLists(const GridSurface<T>& surface)
{
    thread_local SpanLists<T> lists;
    surface.KnotU().CalcSpanDivT(lists.u, surface.KnotU().Degree(), false);
    surface.KnotV().CalcSpanDivT(lists.v, surface.KnotV().Degree(), false);
    return lists;
}

// The iso interval of t, the last one for a t at the far end of an open list.
template <class T>
int IsoSpanAt(const BKnot<T>& knot, const DynamicArray<T>& iso, T t)
{
    const int n = iso.Count();
    if (n >= 2 && iso.Get(n - 2) <= iso.Get(n - 1) && t >= iso.Get(n - 1))
        return n - 2;
    return CalcIsoSpan(knot, iso, t);
}

} // namespace

template <class T>
bool CalcPntFootInCell(SurFoot<T>& out, const Vec3<T>& pnt, const GridSurface<T>& surface, const Vec2<T>& lo,
                       const Vec2<T>& hi, T low, T high)
{
    return CalcFootInCell(out, NSurfPntDistF<T>{surface, pnt, low, high}, lo, hi);
}

template <class T>
bool CalcRayFootInCell(SurFoot<T>& out, const BRay<T>& ray, const GridSurface<T>& surface, const Vec2<T>& lo,
                       const Vec2<T>& hi, T limit)
{
    return CalcFootInCell(out, NSurfRayDistF<T>{surface, ray, limit}, lo, hi);
}

template <class T>
bool GridSurface<T>::CalcPntDist(SurFoot<T>& out, const Vec3<T>& pnt, T low, T high) const
{
    ASRT(m_isoU.IsCount());
    ASRT(m_isoV.IsCount());
    out.m_dist = SurFoot<T>::NoT;
    if (m_isoU.Count() < 2)
        return false;
    for (int i = 1; i < m_isoU.Count(); i++) {
        for (int j = 1; j < m_isoV.Count(); j++) {
            SurFoot<T> foot;
            const Vec2<T> lo(m_isoU.Get(i - 1), m_isoV.Get(j - 1));
            const Vec2<T> hi(m_isoU.Get(i), m_isoV.Get(j));
            if (CalcPntFootInCell(foot, pnt, *this, lo, hi, low, high) && foot.m_dist < out.m_dist)
                out = foot;
        }
    }
    return out.m_dist != SurFoot<T>::NoT;
}

template <class T>
bool GridSurface<T>::CalcRayDist(SurFoot<T>& out, const BRay<T>& ray, T tol) const
{
    const SpanLists<T>& lists = ThreadSpanLists(*this);
    out.m_dist = SurFoot<T>::NoT;
    const T dd = ray.m_norm.Dot(ray.m_norm);
    for (int i = 0; i + 1 < lists.u.Count(); i++) {
        for (int j = 1; j < lists.v.Count(); j++) {
            SurFoot<T> foot;
            const Vec2<T> lo(lists.u.Get(i), lists.v.Get(j - 1));
            const Vec2<T> hi(lists.u.Get(i + 1), lists.v.Get(j));
            if (!CalcRayFootInCell(foot, ray, *this, lo, hi, tol))
                continue;
            const T e = dd == 0 ? T(0) : (foot.m_pnt - ray.m_pnt).Dot(ray.m_norm) / dd;
            if (e < out.m_dist) {
                out = foot;
                out.m_dist = e;
            }
        }
    }
    return out.m_dist != SurFoot<T>::NoT;
}

template <class T>
bool GridSurface<T>::CalcRayHits(DynamicArray<SurFoot<T>>& out, const BRay<T>& ray, T tol) const
{
    const SpanLists<T>& lists = ThreadSpanLists(*this);
    for (int i = 0; i + 1 < lists.u.Count(); i++) {
        for (int j = 1; j < lists.v.Count(); j++) {
            SurFoot<T> foot;
            const Vec2<T> lo(lists.u.Get(i), lists.v.Get(j - 1));
            const Vec2<T> hi(lists.u.Get(i + 1), lists.v.Get(j));
            if (CalcRayFootInCell(foot, ray, *this, lo, hi, tol))
                out.AddItemToArray(foot, 4);
        }
    }
    return out.IsCount();
}

template <class T>
Vec2<T> GridSurface<T>::CalcNewPntUv(const Vec3<T>& pos, int uvset) const
{
    thread_local SurFoot<T> F;
    constexpr T big = std::numeric_limits<T>::max();
    if (!CalcPntDist(F, pos, -big, big))
        return Vec2<T>(0, 0);
    const int i = IsoSpanAt(m_U, m_isoU, F.m_u);
    const int j = IsoSpanAt(m_V, m_isoV, F.m_v);
    const Points<T>& store = this->Pnts();
    const auto uv = [&](int a, int b) { return PRef<T>::FindUv(store, NetRefC(a, b), uvset); };
    const PntUv<T> A = uv(i, j);
    const PntUv<T> B = uv(i, j + 1);
    const PntUv<T> C = uv(i + 1, j);
    const PntUv<T> D = uv(i + 1, j + 1);
    if (A.m_uvset == -1 || B.m_uvset == -1 || C.m_uvset == -1 || D.m_uvset == -1)
        return Vec2<T>(0, 0);
    T uA = m_isoU.Get(i);
    const T uB = m_isoU.Get(i + 1);
    if (uA > uB)
        uA -= U1() - U0();
    T vA = m_isoV.Get(j);
    const T vB = m_isoV.Get(j + 1);
    if (vA > vB)
        vA -= V1() - V0();
    Vec3<T> P1, P2, P3, P4;
    CalcPnt(P1, uA, F.m_v);
    CalcPnt(P2, uB, F.m_v);
    CalcPnt(P3, F.m_u, vA);
    CalcPnt(P4, F.m_u, vB);
    const T d1 = (P1 - pos).Length();
    const T d2 = (P2 - pos).Length();
    const T d3 = (P3 - pos).Length();
    const T d4 = (P4 - pos).Length();
    // A collapsed edge makes both distances 0: take the middle, not 0 / 0.
    const T s = d1 + d2 < T(1e-10) ? T(0.5) : d1 / (d1 + d2);
    const T t = d3 + d4 < T(1e-10) ? T(0.5) : d3 / (d3 + d4);
    const T wA = (1 - s) * (1 - t);
    const T wB = (1 - s) * t;
    const T wC = s * (1 - t);
    const T wD = s * t;
    return Vec2<T>(wA * A.m_u + wB * B.m_u + wC * C.m_u + wD * D.m_u, wA * A.m_v + wB * B.m_v + wC * C.m_v + wD * D.m_v);
}

// Iso curves

namespace {

// The curve at a fixed parameter of one direction over the iso intervals of
// the other; along is the other direction's knot vector and iso list.
template <class T, class Eval>
void DrawIsoFnc(Viewport& vp, const BKnot<T>& along, const DynamicArray<T>& iso, int colour, Eval eval)
{
    const T a0 = along.Get(along.Degree());
    const T a1 = along.Get(along.Count() - along.Degree() - 1);
    const int n = vp.SpanDiv();
    for (int i = 0; i + 1 < iso.Count(); i++) {
        const T va = iso.Get(i);
        T vb = iso.Get(i + 1);
        if (va > vb)
            vb += a1 - a0;
        if (n <= 0)
            continue;
        const T step = (vb - va) / T(n);
        Vec3<T> prev;
        eval(prev, va);
        for (int k = 1; k <= n; k++) {
            const T t = along.CalcValidT(va + T(k) * step);
            Vec3<T> p;
            eval(p, t);
            vp.DrawLine(ToViewPnt(prev), ToViewPnt(p), colour);
            prev = p;
        }
    }
}

} // namespace

template <class T>
void GridSurface<T>::DrawIsoU(Viewport& vp, int isoI, const char* text, int colour) const
{
    ASRT(m_isoU.IsCount());
    ASRT(m_isoV.IsCount());
    const T u = m_isoU.Get(isoI);
    DrawIsoFnc(vp, m_V, m_isoV, colour, [&](Vec3<T>& out, T v) { CalcPnt(out, u, v); });
    if (text == nullptr)
        return;
    BRay<T> ru;
    BRay<T> rv;
    if (!CalcDer1(ru, rv, u, (V0() + V1()) / T(2)))
        return;
    if (rv.m_norm.Length() > 0)
        rv.m_norm.Normalize();
    Vec3<T> at;
    CalcScreenOffsetPnt(vp, at, rv, 20);
    vp.DrawText(ToViewPnt(at), text, colour);
}

template <class T>
void GridSurface<T>::DrawIsoV(Viewport& vp, int isoI, const char* text, int colour) const
{
    ASRT(m_isoU.IsCount());
    ASRT(m_isoV.IsCount());
    const T v = m_isoV.Get(isoI);
    DrawIsoFnc(vp, m_U, m_isoU, colour, [&](Vec3<T>& out, T u) { CalcPnt(out, u, v); });
    if (text == nullptr)
        return;
    BRay<T> ru;
    BRay<T> rv;
    if (!CalcDer1(ru, rv, (U0() + U1()) / T(2), v))
        return;
    if (ru.m_norm.Length() > 0)
        ru.m_norm.Normalize();
    Vec3<T> at;
    CalcScreenOffsetPnt(vp, at, ru, 20);
    vp.DrawText(ToViewPnt(at), text, colour);
}


#define ORBAK_GRID_SEARCH(T)                                                                                      \
    template bool CalcPntFootInCell(SurFoot<T>&, const Vec3<T>&, const GridSurface<T>&, const Vec2<T>&,          \
                                    const Vec2<T>&, T, T);                                                       \
    template bool CalcRayFootInCell(SurFoot<T>&, const BRay<T>&, const GridSurface<T>&, const Vec2<T>&,          \
                                    const Vec2<T>&, T);                                                          \
    template bool GridSurface<T>::CalcPntDist(SurFoot<T>&, const Vec3<T>&, T, T) const;                          \
    template bool GridSurface<T>::CalcRayDist(SurFoot<T>&, const BRay<T>&, T) const;                             \
    template bool GridSurface<T>::CalcRayHits(DynamicArray<SurFoot<T>>&, const BRay<T>&, T) const;               \
    template Vec2<T> GridSurface<T>::CalcNewPntUv(const Vec3<T>&, int) const;                                    \
    template void GridSurface<T>::DrawIsoU(Viewport&, int, const char*, int) const;                              \
    template void GridSurface<T>::DrawIsoV(Viewport&, int, const char*, int) const;
ORBAK_GRID_SEARCH(double)
ORBAK_GRID_SEARCH(float)
#undef ORBAK_GRID_SEARCH
