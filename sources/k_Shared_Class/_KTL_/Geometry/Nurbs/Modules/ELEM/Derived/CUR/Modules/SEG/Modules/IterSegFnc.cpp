#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/IterSegFnc.h"

#include <cmath>
#include <limits>
#include <type_traits>

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/Modules/AllocFunc.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"
#include "_KTL_/Geometry/BBubble.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/BSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/SegScratch.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/SpanPntEval.h"

// The functors evaluate through the segment's own CalcPnt, so that a kind
// derived from a segment class is searched on its own curve. Calc is the
// hot loop of every search: points are handled by components (no checked
// vector copies), and the bound's slack is worked out only when the bound
// is not lowered.

namespace {

// The chord bubble of a and b against the bound, measured from q.
template <class T>
[[gnu::always_inline]] inline bool IsPntBubbleInBound(const Vec3<T>& a, const Vec3<T>& b, const Vec3<T>& q, T& bound)
{
    const T cx = (a.x + b.x) * T(0.5);
    const T cy = (a.y + b.y) * T(0.5);
    const T cz = (a.z + b.z) * T(0.5);
    const T rx = cx - a.x, ry = cy - a.y, rz = cz - a.z;
    const T r = T(std::sqrt(rx * rx + ry * ry + rz * rz));
    const T ex = cx - q.x, ey = cy - q.y, ez = cz - q.z;
    const T dc = T(std::sqrt(ex * ex + ey * ey + ez * ez));
    if (bound > dc + r) {
        bound = dc + r;
        return true;
    }
    const T scale = (std::abs(cx) + std::abs(cy) + std::abs(cz)) + AbsSum(q) + dc + r;
    return IsBubbleInSearchBound(bound, dc - r, dc + r, scale);
}

// The squared distance of p from q.
template <class T>
[[gnu::always_inline]] inline T Dist2(const Vec3<T>& p, const Vec3<T>& q)
{
    const T dx = p.x - q.x;
    const T dy = p.y - q.y;
    const T dz = p.z - q.z;
    return dx * dx + dy * dy + dz * dz;
}

} // namespace

template <class T, class Seg>
void SegPntDistF<T, Seg>::Calc(T t)
{
    this->m_t = t;
    this->SetPos(m_seg->CalcPnt(t));
    this->m_dist = T(std::sqrt(Dist2(this->m_pos, *m_pnt)));
}

template <class T, class Seg>
bool SegPntDistF<T, Seg>::IsBubbleInBound(const IterPosDistFunctor<T>& other) const
{
    return IsPntBubbleInBound(this->m_pos, other.m_pos, *m_pnt, *m_bound);
}

template <class T, class Seg>
void SegPntDistSqF<T, Seg>::Calc(T t)
{
    this->m_t = t;
    this->SetPos(m_seg->CalcPnt(t));
    this->m_dist = Dist2(this->m_pos, *m_pnt);
}

template <class T, class Seg>
bool SegPntDistSqF<T, Seg>::IsBubbleInBound(const IterPosDistFunctor<T>& other) const
{
    return IsPntBubbleInBound(this->m_pos, other.m_pos, *m_pnt, *m_bound);
}

template <class T, class Seg>
void SegPntDistSqXYF<T, Seg>::Calc(T t)
{
    this->m_t = t;
    T x, y;
    if (!m_seg->CalcPntXY(t, x, y)) {
        const Vec3<T> p = m_seg->CalcPnt(t);
        if (!(p.z == T(0)))
            *m_off = true;
        x = p.x;
        y = p.y;
    }
    this->m_pos.x = x;
    this->m_pos.y = y;
    this->m_pos.z = T(0);
    const T dx = x - m_pnt->x;
    const T dy = y - m_pnt->y;
    this->m_dist = dx * dx + dy * dy;
}

// IsPntBubbleInBound without its z terms.
template <class T, class Seg>
bool SegPntDistSqXYF<T, Seg>::IsBubbleInBound(const IterPosDistFunctor<T>& other) const
{
    const Vec3<T>& a = this->m_pos;
    const Vec3<T>& b = other.m_pos;
    const Vec3<T>& q = *m_pnt;
    T& bound = *m_bound;
    const T cx = (a.x + b.x) * T(0.5);
    const T cy = (a.y + b.y) * T(0.5);
    const T rx = cx - a.x, ry = cy - a.y;
    const T r = T(std::sqrt(rx * rx + ry * ry));
    const T ex = cx - q.x, ey = cy - q.y;
    const T dc = T(std::sqrt(ex * ex + ey * ey));
    if (bound > dc + r) {
        bound = dc + r;
        return true;
    }
    const T scale = (std::abs(cx) + std::abs(cy)) + AbsSum(q) + dc + r;
    return IsBubbleInSearchBound(bound, dc - r, dc + r, scale);
}

template <class T, class Seg>
void SegPntDistAxisF<T, Seg>::Calc(T t)
{
    this->m_t = t;
    this->SetPos(m_seg->CalcPnt(t));
    const Vec3<T>& q = *m_pnt;
    const T e1 = this->m_pos[m_i] - q[m_i];
    const T e2 = this->m_pos[m_j] - q[m_j];
    this->m_dist = T(std::sqrt(e1 * e1 + e2 * e2));
}

template <class T, class Seg>
bool SegPntDistAxisF<T, Seg>::IsBubbleInBound(const IterPosDistFunctor<T>& other) const
{
    Bubble2Pnt<T> b;
    b.Set2PntAxis(this->m_pos, other.m_pos, m_axis);
    const Vec3<T>& q = *m_pnt;
    const T e1 = b.m_center[m_i] - q[m_i];
    const T e2 = b.m_center[m_j] - q[m_j];
    const T d2 = T(std::sqrt(e1 * e1 + e2 * e2));
    return IsBubbleInSearchBound(*m_bound, d2 - b.m_radius, d2 + b.m_radius, AbsSum(b.m_center) + AbsSum(q) + d2 + b.m_radius);
}

template <class T, class Seg>
void SegRayDistF<T, Seg>::Calc(T t)
{
    this->m_t = t;
    this->SetPos(m_seg->CalcPnt(t));
    const Vec3<T>& D = m_ray->m_norm;
    this->m_dist = (m_ray->m_pnt - this->m_pos).Cross(D).Length() / D.Length();
}

template <class T, class Seg>
bool SegRayDistF<T, Seg>::IsBubbleInBound(const IterPosDistFunctor<T>& other) const
{
    BBubble<T> b;
    b.m_axis = e_PAxis(6);
    b.m_center = (this->m_pos + other.m_pos) * T(0.5);
    b.m_radius = (b.m_center - this->m_pos).Length();
    b.m_radius2 = b.m_radius * b.m_radius;
    T min, max;
    b.CalcDistMinMax(*m_ray, min, max);
    return IsBubbleInSearchBound(*m_bound, min, max, AbsSum(b.m_center) + AbsSum(m_ray->m_pnt) + max);
}

template <class T, class Seg>
bool SegRayDistF<T, Seg>::IsBetter(const IterPosDistFunctor<T>& other) const
{
    const Vec3<T>& O = m_ray->m_pnt;
    return (O - other.m_pos).Length() > (O - this->m_pos).Length();
}

namespace {

template <class T>
void TakeFound(SegCut<T>& r, const IterPosDistFunctor<T>& f)
{
    r.m_t = f.m_t;
    r.m_dist = f.m_dist;
    r.ChangePos(f.m_pos);
}

// [t0, t1] within the segment's range; false when nothing of it is left,
// also for a reversed interval and for ends that are not numbers.
template <class T, class Seg>
bool ClampRange(const Seg& seg, T t0, T t1, T& lo, T& hi)
{
    const T start = seg.StartT();
    const T end = seg.EndT();
    lo = start > t0 ? start : t0;
    hi = end < t1 ? end : t1;
    return lo < hi;
}

// Five samples on the stack, all on the driver's copy of the bound; args
// are what F measures against, in its constructor's order.
template <class F, class T, class Seg, class... A>
bool IterateRange(SegCut<T>& r, const Seg& seg, T t0, T t1, T bound, const A&... args)
{
    T lo, hi;
    if (!ClampRange(seg, t0, t1, lo, hi))
        return false;
    T b = bound;
    F F0(seg, args..., b), F1(seg, args..., b), F2(seg, args..., b), F3(seg, args..., b), F4(seg, args..., b);
    if (!Iterate5PntRange(F0, F1, F2, F3, F4, lo, hi))
        return false;
    TakeFound(r, F2);
    if constexpr (requires { F::Dist(F2); })
        r.m_dist = F::Dist(F2);
    return true;
}

// The five-point search keeps the neighbours of each range's best sample
// and drops a range by the chord bubble of its ends, so a curve that bends
// back within a range can hide a nearer place from it. So a found answer is
// checked. A knot span lies in the hull of its control points (weights
// above 0): a span whose points' box stays beyond the answer, less the
// margin, is passed over. The others are sampled at kMendSteps equal steps
// per range (each span in Degree() ranges). Within a span the curve is
// smooth, so between two samples it strays from their chord by about an
// eighth of the samples' second difference there: a step whose chord comes
// nearer than the answer, less twice the larger second difference beside it
// and less the margin, may hold a nearer place. The interval search runs on
// it, and a place nearer by more than the margin becomes the answer. The
// margin is tol, at least 1e-10 and 256 units in the last place of the
// coordinates' scale, above what a converged search rounds: where the
// search found the least distance, the answer stays. The step of the
// search's own answer is left, as its range's search narrowed around it.
constexpr int kMendSteps = 4;

template <class T>
double MendMargin(T tol, T scale)
{
    const double rounding = 256.0 * std::numeric_limits<T>::epsilon() * static_cast<double>(scale);
    const double slack = rounding > 1e-10 ? rounding : 1e-10;
    return static_cast<double>(tol) > slack ? static_cast<double>(tol) : slack;
}

// The distance F measures from its target to the segment from p0 to p1 (a
// point when they are one): in space, or in the view's plane.
template <class F, class T>
T TargetDist(const F& f, const Vec3<T>& p0, const Vec3<T>& p1)
{
    const Vec3<T>& q = *f.m_pnt;
    T e[3], u[3];
    int n = 3;
    if constexpr (requires { f.m_i; }) {
        n = 2;
        e[0] = q[f.m_i] - p0[f.m_i];
        e[1] = q[f.m_j] - p0[f.m_j];
        u[0] = p1[f.m_i] - p0[f.m_i];
        u[1] = p1[f.m_j] - p0[f.m_j];
    } else {
        for (int c = 0; c < 3; c++) {
            e[c] = q[c] - p0[c];
            u[c] = p1[c] - p0[c];
        }
    }
    T eu = 0, uu = 0;
    for (int c = 0; c < n; c++) {
        eu += e[c] * u[c];
        uu += u[c] * u[c];
    }
    T t = uu > T(0) ? eu / uu : T(0);
    t = t < T(0) ? T(0) : (t > T(1) ? T(1) : t);
    T d2 = 0;
    for (int c = 0; c < n; c++) {
        const T x = e[c] - t * u[c];
        d2 += x * x;
    }
    return T(std::sqrt(d2));
}

// Whether the box of the control points of the knot span from first on
// stays beyond best less the margin, as F measures (in the view's plane
// over its two coordinates).
template <class F, class T, class Seg>
bool IsSpanHullBeyond(const F& f, const Seg& seg, int first, T best, T tol)
{
    const int p = seg.Degree();
    if (first < 0 || first + p >= seg.Count())
        return false;
    Vec3<T> lo = seg.CalcCP(first), hi = lo;
    for (int k = 0; k <= p; k++) {
        if (!(seg.Weight(first + k) > T(0)))
            return false;
        const Vec3<T> c = seg.CalcCP(first + k);
        for (int i = 0; i < 3; i++) {
            lo[i] = c[i] < lo[i] ? c[i] : lo[i];
            hi[i] = c[i] > hi[i] ? c[i] : hi[i];
        }
    }
    const Vec3<T>& q = *f.m_pnt;
    int axes[3] = {0, 1, 2};
    int n = 3;
    if constexpr (requires { f.m_i; }) {
        axes[0] = f.m_i;
        axes[1] = f.m_j;
        n = 2;
    }
    T d2 = 0;
    for (int k = 0; k < n; k++) {
        const int i = axes[k];
        const T out = q[i] < lo[i] ? lo[i] - q[i] : (q[i] > hi[i] ? q[i] - hi[i] : T(0));
        d2 += out * out;
    }
    const double margin = MendMargin(tol, AbsSum(lo) + AbsSum(hi) + best);
    return std::sqrt(static_cast<double>(d2)) >= static_cast<double>(best) - margin;
}

template <class F, class T, class Seg, class... A>
void MendNearest(SegCut<T>& r, const Seg& seg, T best, T tol, const A&... args)
{
    static_assert(kMendSteps == 4);
    T unused = std::numeric_limits<T>::max();
    F f[kMendSteps + 1] = {F(seg, args..., unused), F(seg, args..., unused), F(seg, args..., unused),
                           F(seg, args..., unused), F(seg, args..., unused)};
    T bend[kMendSteps + 1];
    const T found_t = r.m_t;
    const BKnot<T>& U = seg.Knot();
    const int p = seg.Degree() > 0 ? seg.Degree() : 1;
    for (int j = seg.Degree(); j + seg.Degree() + 1 < U.Count(); j++) {
        const T u0 = U.Get(j);
        const T u1 = U.Get(j + 1);
        if (!(u0 < u1) || IsSpanHullBeyond(f[0], seg, j - seg.Degree(), best, tol))
            continue;
        for (int m = 0; m < p; m++) {
            const T a = m == 0 ? u0 : u0 + (u1 - u0) * T(m) / T(p);
            const T b = m + 1 == p ? u1 : u0 + (u1 - u0) * T(m + 1) / T(p);
            if (!(a < b))
                continue;
            const T h = (b - a) / T(kMendSteps);
            // A range starts where the one before it in the span ended.
            if (m > 0 && f[kMendSteps].m_t == a)
                static_cast<IterPosDistFunctor<T>&>(f[0]) = f[kMendSteps];
            else
                f[0].Calc(a);
            for (int k = 1; k <= kMendSteps; k++)
                f[k].Calc(k == kMendSteps ? b : a + h * T(k));
            for (int k = 1; k < kMendSteps; k++)
                bend[k] = (f[k - 1].m_pos - f[k].m_pos * T(2) + f[k + 1].m_pos).Length();
            bend[0] = bend[1];
            bend[kMendSteps] = bend[kMendSteps - 1];
            for (int k = 0; k < kMendSteps; k++) {
                const F& s0 = f[k];
                const F& s1 = f[k + 1];
                if (s0.m_t <= found_t && found_t <= s1.m_t)
                    continue;
                const T stray = T(2) * (bend[k] > bend[k + 1] ? bend[k] : bend[k + 1]);
                const T chord = TargetDist<F, T>(s0, s0.m_pos, s1.m_pos);
                const double margin = MendMargin(tol, AbsSum(s0.m_pos) + s0.m_dist + stray);
                if (!(static_cast<double>(chord) - static_cast<double>(stray) < static_cast<double>(best) - margin))
                    continue;
                // Bounded below the answer, a step without a nearer place drops early.
                T fine_bound = T(static_cast<double>(best) - margin);
                F F0(seg, args..., fine_bound), F1(seg, args..., fine_bound), F2(seg, args..., fine_bound),
                    F3(seg, args..., fine_bound), F4(seg, args..., fine_bound);
                const F* take = nullptr;
                if (Iterate5PntRange(F0, F1, F2, F3, F4, s0.m_t, s1.m_t))
                    take = &F2;
                // The ends were measured already; the search keeps only its inside.
                for (const F* e : {&s0, &s1})
                    if (take == nullptr || e->m_dist < take->m_dist)
                        take = e;
                if (!(static_cast<double>(take->m_dist) < static_cast<double>(best) - margin))
                    continue;
                TakeFound(r, *take);
                best = take->m_dist;
            }
        }
    }
}

// One bracket of five new samples per range of the span division.
template <class F, class T, class Seg, class... A>
bool IterateRanges(SegCut<T>& r, const Seg& seg, T bound, T tol, const A&... args)
{
    SegScratchT<T> scratch;
    DynamicArray<T>& rangesT = scratch.List();
    seg.Knot().CalcSpanDivT(rangesT, seg.Degree(), false);
    T b = bound;
    Container<Container<IterPosDistFunctor<T>>> F5;
    AllocContNew(F5.m_array, F5.m_count, F5.m_count_mem, rangesT.Count() - 1);
    for (int i = 0; i < F5.Count(); i++) {
        Container<IterPosDistFunctor<T>>& row = F5.GetM(i);
        for (int k = 0; k < 5; k++)
            row.m_array = MoveItemToCont(row.m_array, row.m_count, row.m_count_mem,
                                         static_cast<IterPosDistFunctor<T>*>(new F(seg, args..., b)), 5);
    }
    bool ok = IterateClass::Iterate5PntMin(F5, rangesT, tol);
    if (ok)
        TakeFound(r, F5.Single().Get(2));
    else
        r.m_dist = std::numeric_limits<T>::max();
    // The ray's order is not its distance: only the distance searches mend,
    // and only an answer found (a range dropped by the bound stays dropped).
    if constexpr (!std::is_same_v<F, SegRayDistF<T, Seg>>)
        if (ok)
            MendNearest<F>(r, seg, r.m_dist, tol, args...);
    return ok;
}

} // namespace

// A plane curve in z = 0 and a target there are searched without z; should
// the segment answer a point off the plane, the search runs again with z.
template <class T>
bool IterateFlatRange(SegCut<T>& r, const Vec3<T>& pnt, const SpanPntEval<T>& seg, T t0, T t1, T bound)
{
    using F = SegPntDistSqXYF<T, SpanPntEval<T>>;
    T lo, hi;
    if (seg.IsFlatZ() && pnt.z == T(0) && ClampRange(seg, t0, t1, lo, hi)) {
        bool off = false;
        T b = bound;
        F F0(seg, pnt, &off, b), F1(seg, pnt, &off, b), F2(seg, pnt, &off, b), F3(seg, pnt, &off, b),
            F4(seg, pnt, &off, b);
        const bool found = Iterate5PntRange(F0, F1, F2, F3, F4, lo, hi);
        if (!off) {
            if (!found)
                return false;
            r.m_t = F2.m_t;
            r.m_dist = F::Dist(F2);
            // With the zero z of the point, sign and all.
            r.ChangePos(seg.CalcPnt(F2.m_t));
            return true;
        }
    }
    return IterateRange<SegPntDistSqF<T, SpanPntEval<T>>>(r, seg, t0, t1, bound, pnt);
}

template <class T, class Seg>
bool IterateSegPntFnc(SegCut<T>& r, const Vec3<T>& pnt, const Seg& seg, T t0, T t1, T bound)
{
    if constexpr (std::is_same_v<Seg, SpanPntEval<T>>)
        return IterateFlatRange(r, pnt, seg, t0, t1, bound);
    else
        return IterateRange<SegPntDistF<T, Seg>>(r, seg, t0, t1, bound, pnt);
}

template <class T, class Seg>
bool IterateSegPntAxisFnc(SegCut<T>& r, const Vec3<T>& pnt, const Seg& seg, e_PAxis axis, T t0, T t1, T bound)
{
    return IterateRange<SegPntDistAxisF<T, Seg>>(r, seg, t0, t1, bound, pnt, axis);
}

template <class T, class Seg>
bool CalcNearestT(SegCut<T>& r, const Vec3<T>& pnt, const Seg& seg, T bound, T tol)
{
    return IterateRanges<SegPntDistF<T, Seg>>(r, seg, bound, tol, pnt);
}

template <class T, class Seg>
bool CalcNearestAxisT(SegCut<T>& r, const Vec3<T>& pnt, const Seg& seg, e_PAxis axis, T bound, T tol)
{
    return IterateRanges<SegPntDistAxisF<T, Seg>>(r, seg, bound, tol, pnt, axis);
}

template <class T, class Seg>
bool CalcNearestRayT(SegCut<T>& r, const BRay<T>& ray, const Seg& seg, T bound, T tol)
{
    return IterateRanges<SegRayDistF<T, Seg>>(r, seg, bound, tol, ray);
}

ITER_SEG_FNC_INSTANCES_(, double, BezierSegment)
ITER_SEG_FNC_INSTANCES_(, float, BezierSegment)
ITER_SEG_FNC_INSTANCES_(, double, NurbsSegment)
ITER_SEG_FNC_INSTANCES_(, float, NurbsSegment)
ITER_SEG_FNC_SPAN_INSTANCES_(, double)
ITER_SEG_FNC_SPAN_INSTANCES_(, float)
