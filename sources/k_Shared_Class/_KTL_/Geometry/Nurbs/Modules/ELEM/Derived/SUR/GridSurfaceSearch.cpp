// The searches of grid surfaces: a derivative-free zoom over 5 x 5 samples
// per parameter cell, for a point and for a ray, and what is built on it.
#include <algorithm>
#include <cmath>
#include <initializer_list>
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

// The starts of the valid ranges and, for a closed direction, its period
// (0 for an open one): what a search needs to take a cell round the seam.
template <class T>
struct Seam {
    T u0;
    T periodU;
    T v0;
    T periodV;

    static Seam Of(const GridSurface<T>& s)
    {
        return Seam{s.U0(), s.IsClosedU() ? s.U1() - s.U0() : T(0), s.V0(), s.IsClosedV() ? s.V1() - s.V0() : T(0)};
    }
};

// The distance of a point within a band [low, high].
template <class T>
struct NSurfPntDistF {
    const GridSurface<T>& surface;
    const Vec3<T>& target;
    T low;
    T high;
    Seam<T> seam = Seam<T>::Of(surface);

    T Dist(const Vec3<T>& p) const { return (target - p).Length(); }
    // The chord's distance is the root of its key, taken only for a key
    // below the best one so far (the root is monotonic, so no key skipped
    // could have won).
    T ChordKey(const Sample<T>& a, const Sample<T>& b) const
    {
        const Vec3<T> e = b.pnt - a.pnt;
        const T ee = e.Dot(e);
        T t = ee > 0 ? (target - a.pnt).Dot(e) / ee : T(0);
        t = t < 0 ? T(0) : (t > 1 ? T(1) : t);
        const Vec3<T> w = target - (a.pnt + e * t);
        return w.x * w.x + w.y * w.y + w.z * w.z;
    }
    static T KeyDist(T key) { return T(std::sqrt(key)); }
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
    Seam<T> seam = Seam<T>::Of(surface);

    T Dist(const Vec3<T>& p) const
    {
        const T len = ray.m_norm.Length();
        return len > 0 ? (ray.m_pnt - p).Cross(ray.m_norm).Length() / len : (ray.m_pnt - p).Length();
    }
    T ChordKey(const Sample<T>& a, const Sample<T>& b) const { return ray.CalcSegDist(a.pnt, b.pnt); }
    static T KeyDist(T key) { return key; }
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

// The nodes x[0 .. n) as the surface is evaluated at them: a node below the
// valid range [start, start + period] of a closed direction (period > 0)
// lies in a cell that wraps round the seam, and the surface is there one
// period on. x itself when no node lies below, else out, which holds n.
template <class T>
const T* SeamNodes(T* out, const T* x, int n, T start, T period)
{
    int i = 0;
    while (i < n && !(period > 0 && x[i] < start))
        i++;
    if (i == n)
        return x;
    for (int k = 0; k < n; k++)
        out[k] = period > 0 && x[k] < start ? x[k] + period : x[k];
    return out;
}

// The samples want marks (all when null) at the nodes u x v, through the
// surface's grid evaluation.
template <class T, class F>
void EvalSamples(const F& f, Sample<T>* s, const T* u, const T* v, const bool* want)
{
    Vec3<T> p[25];
    T su[5];
    T sv[5];
    f.surface.CalcPntGrid(p, SeamNodes(su, u, 5, f.seam.u0, f.seam.periodU), 5,
                          SeamNodes(sv, v, 5, f.seam.v0, f.seam.periodV), 5, want);
    for (int k = 0; k < 25; k++)
        if (want == nullptr || want[k]) {
            s[k].pnt = p[k];
            s[k].u = u[k % 5];
            s[k].v = v[k / 5];
            s[k].dist = f.Dist(p[k]);
        }
}

// Up to 64 passes: the chord between neighbouring samples nearest the
// target (u pairs before v pairs, the first of equal values), its better end
// (the second of equal ones), the rectangle shrunk around it. The foot is
// the centre sample s[12]. s holds the first samples, at the nodes of
// [u0, u4] x [v0, v4].
template <class T, class F>
bool IterateUV5x5(const F& f, Sample<T>* s, T u0, T v0, T u4, T v4)
{
    T u[5];
    T v[5];
    Nodes(u, u0, u4);
    Nodes(v, v0, v4);
    // Chord k joins samples Chord[k] and Chord[k] + 1 (u pairs) for k < 20,
    // Chord[k] and Chord[k] + 5 (v pairs) after.
    static constexpr int Chord[40] = {0,  5,  10, 15, 20, 1,  6,  11, 16, 21, 2,  7,  12, 17,
                                      22, 3,  8,  13, 18, 23, 0,  1,  2,  3,  4,  5,  6,  7,
                                      8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    const auto pair = [](int k, int& a, int& b) {
        a = Chord[k];
        b = a + (k < 20 ? 1 : 5);
    };
    constexpr T big = std::numeric_limits<T>::max();
    constexpr T none = std::numeric_limits<T>::infinity();
    for (int pass = 1;; pass++) {
        int a = 0;
        int b = 0;
        const T key0 = f.ChordKey(s[0], s[1]);
        const T first = F::KeyDist(key0);
        int found = first < big ? 0 : -1;
        T best = first < big ? first : big;
        T bestKey = first < big ? key0 : none;
        for (int k = 1; k < 40; k++) {
            pair(k, a, b);
            const T key = f.ChordKey(s[a], s[b]);
            if (key >= bestKey)
                continue;
            const T d = F::KeyDist(key);
            if (d < best) {
                best = d;
                bestKey = key;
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
        bool want[25] = {};
        const auto fill = [&](std::initializer_list<int> ks) {
            bool any = false;
            for (int k : ks) {
                const int a = mu[k % 5];
                const int b = mv[k / 5];
                if (a >= 0 && b >= 0)
                    s[k] = prev[b * 5 + a];
                else
                    any = want[k] = true;
            }
            if (any)
                EvalSamples(f, s, u, v, want);
            for (int k : ks)
                want[k] = false;
        };
        // The corners decide whether the cell goes on: a cell that stops
        // needs only its centre, the foot it writes.
        fill({0, 4, 20, 24});
        if (!f.IsCornersInRange(s)) {
            fill({12});
            return false;
        }
        fill({1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23});
        if (pass == 64 || (u[3] - u[1] <= 0 && v[3] - v[1] <= 0))
            return true;
    }
}

// The search from first samples s, its foot written from the centre sample.
template <class T, class F>
bool CalcFootFromSamples(SurFoot<T>& out, const F& f, Sample<T>* s, const Vec2<T>& lo, const Vec2<T>& hi)
{
    const bool found = IterateUV5x5(f, s, lo.x, lo.y, hi.x, hi.y);
    out.m_u = s[12].u;
    out.m_v = s[12].v;
    out.m_dist = s[12].dist;
    out.m_pnt = s[12].pnt;
    return found;
}

template <class T, class F>
bool CalcFootInCell(SurFoot<T>& out, const F& f, const Vec2<T>& lo, const Vec2<T>& hi)
{
    Sample<T> s[25];
    T u[5];
    T v[5];
    Nodes(u, lo.x, hi.x);
    Nodes(v, lo.y, hi.y);
    EvalSamples(f, s, u, v, static_cast<const bool*>(nullptr));
    return CalcFootFromSamples(out, f, s, lo, hi);
}

// The first samples of a column of cells, [cu[i], cu[i + 1]] by every
// [cv[j], cv[j + 1]]: the five U nodes by the nodes of all V cells, the
// border nodes of neighbouring cells shared (Nodes keeps the ends exact).
// The points of the previous column's last U node are kept for this one's
// first.
template <class T>
struct CellColumn {
    DynamicArray<T> v;
    DynamicArray<T> seam_v;
    DynamicArray<Vec3<T>> pnts;
    DynamicArray<bool> want;
    T u[5];
};

// The start of cell i of a parameter list: one period lower when the cell
// wraps round the seam of a closed direction (period > 0).
template <class T>
T CellStart(const DynamicArray<T>& list, int i, T period)
{
    const T a = list.Get(i);
    return period > 0 && a > list.Get(i + 1) ? a - period : a;
}

template <class T>
CellColumn<T>& ThreadCellColumn()
{
    thread_local CellColumn<T> column;
    return column;
}

template <class T, class F>
void EvalCellColumn(CellColumn<T>& c, const F& f, const DynamicArray<T>& cu, const DynamicArray<T>& cv, int i)
{
    const Seam<T>& w = f.seam;
    const int m = 4 * (cv.Count() - 1) + 1;
    Nodes(c.u, CellStart(cu, i, w.periodU), cu.Get(i + 1));
    const bool keepFirst = i > 0 && c.v.Count() == m;
    if (!keepFirst) {
        c.v.ReAllocArray(m);
        for (int j = 0; j + 1 < cv.Count(); j++)
            Nodes(&c.v.GetM(4 * j), CellStart(cv, j, w.periodV), cv.Get(j + 1));
        c.seam_v.ReAllocArray(m);
        c.pnts.ReAllocArray(5 * m);
        c.want.ReAllocArray(5 * m);
    }
    for (int k = 0; k < 5 * m; k++)
        c.want.GetM(k) = !keepFirst || k % 5 != 0;
    if (keepFirst)
        for (int k = 0; k < m; k++)
            c.pnts.GetM(5 * k) = c.pnts.Get(5 * k + 4);
    T su[5];
    f.surface.CalcPntGrid(&c.pnts.GetM(0), SeamNodes(su, c.u, 5, w.u0, w.periodU), 5,
                          SeamNodes(c.seam_v.m_array, &c.v.Get(0), m, w.v0, w.periodV), m,
                          keepFirst ? &c.want.Get(0) : nullptr);
}

// Every cell [cu[i], cu[i + 1]] x [cv[j], cv[j + 1]], i outer, j inner,
// searched from shared first samples; visit(foot, found) per cell. A cell of
// a closed direction that wraps round the seam (its start above its end) is
// [start - period, end]; a foot found below the valid range is mapped back
// into it.
template <class T, class F, class Visit>
void SearchCells(const F& f, const DynamicArray<T>& cu, const DynamicArray<T>& cv, Visit visit)
{
    if (cu.Count() < 2 || cv.Count() < 2)
        return;
    const Seam<T>& w = f.seam;
    CellColumn<T>& c = ThreadCellColumn<T>();
    c.v.Reset(0);
    for (int i = 0; i + 1 < cu.Count(); i++) {
        EvalCellColumn(c, f, cu, cv, i);
        for (int j = 0; j + 1 < cv.Count(); j++) {
            Sample<T> s[25];
            for (int k = 0; k < 25; k++) {
                Sample<T>& x = s[k];
                x.pnt = c.pnts.Get(5 * (4 * j + k / 5) + k % 5);
                x.u = c.u[k % 5];
                x.v = c.v.Get(4 * j + k / 5);
                x.dist = f.Dist(x.pnt);
            }
            SurFoot<T> foot;
            const Vec2<T> lo(CellStart(cu, i, w.periodU), CellStart(cv, j, w.periodV));
            const Vec2<T> hi(cu.Get(i + 1), cv.Get(j + 1));
            const bool found = CalcFootFromSamples(foot, f, s, lo, hi);
            if (w.periodU > 0 && foot.m_u < w.u0)
                foot.m_u += w.periodU;
            if (w.periodV > 0 && foot.m_v < w.v0)
                foot.m_v += w.periodV;
            visit(foot, found);
        }
    }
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
// A closed list has no far end: a t beyond its last iso parameter lies in
// the interval round the seam.
template <class T>
int IsoSpanAt(const BKnot<T>& knot, const DynamicArray<T>& iso, T t)
{
    const int n = iso.Count();
    if (n >= 2 && iso.Get(n - 2) <= iso.Get(n - 1) && t >= iso.Get(n - 1) && !knot.IsClosed())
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
    SearchCells(NSurfPntDistF<T>{*this, pnt, low, high}, m_isoU, m_isoV, [&](const SurFoot<T>& foot, bool found) {
        if (found && foot.m_dist < out.m_dist)
            out = foot;
    });
    return out.m_dist != SurFoot<T>::NoT;
}

template <class T>
bool GridSurface<T>::CalcRayDist(SurFoot<T>& out, const BRay<T>& ray, T tol) const
{
    const SpanLists<T>& lists = ThreadSpanLists(*this);
    out.m_dist = SurFoot<T>::NoT;
    const T dd = ray.m_norm.Dot(ray.m_norm);
    SearchCells(NSurfRayDistF<T>{*this, ray, tol}, lists.u, lists.v, [&](const SurFoot<T>& foot, bool found) {
        if (!found)
            return;
        const T e = dd == 0 ? T(0) : (foot.m_pnt - ray.m_pnt).Dot(ray.m_norm) / dd;
        if (e < out.m_dist) {
            out = foot;
            out.m_dist = e;
        }
    });
    return out.m_dist != SurFoot<T>::NoT;
}

template <class T>
bool GridSurface<T>::CalcRayHits(DynamicArray<SurFoot<T>>& out, const BRay<T>& ray, T tol) const
{
    const SpanLists<T>& lists = ThreadSpanLists(*this);
    SearchCells(NSurfRayDistF<T>{*this, ray, tol}, lists.u, lists.v, [&](const SurFoot<T>& foot, bool found) {
        if (found)
            out.AddItemToArray(foot, 4);
    });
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
    // A lowered start lies below the valid range, where the surface is one
    // period on (the spans there would only extrapolate).
    const T uAt = uA < U0() ? uA + (U1() - U0()) : uA;
    const T vAt = vA < V0() ? vA + (V1() - V0()) : vA;
    Vec3<T> P1, P2, P3, P4;
    CalcPnt(P1, uAt, F.m_v);
    CalcPnt(P2, uB, F.m_v);
    CalcPnt(P3, F.m_u, vAt);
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
    const int n = vp.CurveSegCount(nullptr);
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
