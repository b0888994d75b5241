// The derivative-free nearest-place searches on a Bezier or NURBS segment:
// the place where a distance-like value to a target is smallest, by the
// distance in space to a point (SegPntDistF), in the plane of an orthographic
// view axis to a point (SegPntDistAxisF), or to the line of a ray
// (SegRayDistF).
//
// A search samples a parameter interval at five points, keeps the
// neighbours of the best sample and repeats (Iterate5PntRange, one interval;
// IterateClass::Iterate5PntMin, every range of the segment's span division
// at once). The chord bubble of an interval's end samples bounds what the
// interval can reach: its farthest value lowers the search's distance bound,
// which all samples of one search share, and an interval whose nearest value
// lies beyond the bound (plus a slack, IsBubbleInSearchBound) is dropped. The
// bound starts at what the caller accepts. No derivative and no starting
// guess is needed.
//
// The interval drivers keep their five samples on the stack and allocate
// only the found point; the all-ranges drivers take the range list from the
// thread's SegScratchT. Found: the record's t, distance and a new position
// are set, its link untouched. Not found: the interval drivers leave the
// record, the all-ranges drivers set its distance to the largest finite T.
// An empty or reversed interval finds nothing. Instances: double and float,
// over BezierSegment and NurbsSegment, and the point search over a segment's
// SpanPntEval (the intersection's projections), which runs SegPntDistSqF.
#pragma once

#include <cmath>
#include <limits>

#include "_KTL_/Geometry/BRay.h"
#include "_KTL_/Geometry/IterPosDistFunctor.h"
#include "_KTL_/Geometry/IterateClass.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/SegCut.h"
#include "_KTL_/Geometry/Vec.h"
#include "_KTL_/Lang/EnumFlag/PAxis.h"

template <class T>
class BezierSegment;
template <class T>
class NurbsSegment;
template <class T>
class SpanPntEval;

// The bound rule of every chord-bubble test, with min and max the least and
// the greatest value the bubble allows: a bubble wholly inside the bound
// lowers it to max and stays; otherwise it stays while it reaches the bound
// within a slack of 1e-10, taken in double. Where the values compared carry
// more rounding than that (float, or coordinates of about 1e4 and more in
// double), the slack is that rounding, about 8 units in the last place of
// scale, the magnitude of the coordinates and distances that went into min:
// else a converged interval, its ends a rounding apart, would drop itself.
template <class T>
inline bool IsBubbleInSearchBound(T& bound, T min, T max, T scale)
{
    if (bound > max) {
        bound = max;
        return true;
    }
    const double rounding = 8.0 * std::numeric_limits<T>::epsilon() * static_cast<double>(scale);
    const double slack = rounding > 1e-10 ? rounding : 1e-10;
    return static_cast<double>(bound) + slack >= static_cast<double>(min);
}

// The sum of the magnitudes of a point's coordinates.
template <class T>
inline T AbsSum(const Vec3<T>& v)
{
    return std::abs(v.x) + std::abs(v.y) + std::abs(v.z);
}

// The distance in space from the segment point to a target point.
template <class T, class Seg>
class SegPntDistF final : public IterPosDistFunctor<T> {
public:
    const Seg* m_seg;
    const Vec3<T>* m_pnt;
    T* m_bound;

    SegPntDistF(const Seg& seg, const Vec3<T>& pnt, T& bound) : m_seg(&seg), m_pnt(&pnt), m_bound(&bound) {}

    // Forced inline into the searches' loops, where most of their time goes.
    [[gnu::always_inline]] inline void Calc(T t) override;
    [[gnu::always_inline]] inline bool IsBubbleInBound(const IterPosDistFunctor<T>& other) const override;
    bool IsBetter(const IterPosDistFunctor<T>& other) const override { return other.m_dist > this->m_dist; }
};

// SegPntDistF as the interval search over span polynomials runs it: a
// sample holds its squared distance, and samples compare by the order of
// the distances' roots, bit for bit (Greater), so the search takes the
// path SegPntDistF takes and no root is drawn for most samples. Dist gives
// a sample's distance. Its chord-bubble test is SegPntDistF's.
template <class T, class Seg>
class SegPntDistSqF final : public IterPosDistFunctor<T> {
public:
    const Seg* m_seg;
    const Vec3<T>* m_pnt;
    T* m_bound;

    SegPntDistSqF(const Seg& seg, const Vec3<T>& pnt, T& bound) : m_seg(&seg), m_pnt(&pnt), m_bound(&bound) {}

    [[gnu::always_inline]] inline void Calc(T t) override;
    [[gnu::always_inline]] inline bool IsBubbleInBound(const IterPosDistFunctor<T>& other) const override;
    bool IsBetter(const IterPosDistFunctor<T>& other) const override { return Greater(other.m_dist, this->m_dist); }

    // Whether the root of a is greater than the root of b, as the rounded
    // roots compare.
    static bool Greater(T a, T b)
    {
        if (!(a > b))
            return false;
        // Squares this far apart have roots that round apart.
        if (b >= std::numeric_limits<T>::min() && a > b * (T(1) + T(16) * std::numeric_limits<T>::epsilon()))
            return true;
        return b == T(0) || T(std::sqrt(a)) > T(std::sqrt(b));
    }
    static T Dist(const IterPosDistFunctor<T>& f) { return T(std::sqrt(f.m_dist)); }
};

// SegPntDistSqF for a segment whose points all have a zero z (SpanPntEval's
// IsFlatZ) and a target with a zero z: every z term of the distance and of
// the chord bubble is then a zero that adds nothing, so the samples leave z
// out and take the path SegPntDistSqF takes, bit for bit. A sample's z is
// left 0. A point the segment answers itself with another z sets *m_off,
// after which the search means nothing.
template <class T, class Seg>
class SegPntDistSqXYF final : public IterPosDistFunctor<T> {
public:
    const Seg* m_seg;
    const Vec3<T>* m_pnt;
    bool* m_off;
    T* m_bound;

    SegPntDistSqXYF(const Seg& seg, const Vec3<T>& pnt, bool* off, T& bound)
        : m_seg(&seg), m_pnt(&pnt), m_off(off), m_bound(&bound)
    {
    }

    [[gnu::always_inline]] inline void Calc(T t) override;
    [[gnu::always_inline]] inline bool IsBubbleInBound(const IterPosDistFunctor<T>& other) const override;
    bool IsBetter(const IterPosDistFunctor<T>& other) const override { return Greater(other.m_dist, this->m_dist); }

    static bool Greater(T a, T b) { return SegPntDistSqF<T, Seg>::Greater(a, b); }
    static T Dist(const IterPosDistFunctor<T>& f) { return T(std::sqrt(f.m_dist)); }
};

// The distance to a target point over the two coordinates that span an
// orthographic view's plane. The bubble test stops for any other view (an
// unset axis with "e!=err", 6 and 7 with "axis.IsOrtho()").
template <class T, class Seg>
class SegPntDistAxisF final : public IterPosDistFunctor<T> {
public:
    const Seg* m_seg;
    const Vec3<T>* m_pnt;
    e_PAxis m_axis;
    int m_i;
    int m_j;
    T* m_bound;

    // An unset axis takes no coordinates: its first bubble test reports it.
    SegPntDistAxisF(const Seg& seg, const Vec3<T>& pnt, e_PAxis axis, T& bound)
        : m_seg(&seg), m_pnt(&pnt), m_axis(axis), m_i(axis.Is() ? axis.IndexX() : 0),
          m_j(axis.Is() ? axis.IndexY() : 0), m_bound(&bound)
    {
    }

    void Calc(T t) override;
    bool IsBubbleInBound(const IterPosDistFunctor<T>& other) const override;
    bool IsBetter(const IterPosDistFunctor<T>& other) const override { return other.m_dist > this->m_dist; }
};

// The distance from the segment point to the whole line of a ray, behind its
// origin too; the direction need not be a unit vector. Of two samples the one
// nearer the ray's origin (the viewer) is better, whatever their distances.
template <class T, class Seg>
class SegRayDistF final : public IterPosDistFunctor<T> {
public:
    const Seg* m_seg;
    const BRay<T>* m_ray;
    T* m_bound;

    SegRayDistF(const Seg& seg, const BRay<T>& ray, T& bound) : m_seg(&seg), m_ray(&ray), m_bound(&bound) {}

    void Calc(T t) override;
    bool IsBubbleInBound(const IterPosDistFunctor<T>& other) const override;
    bool IsBetter(const IterPosDistFunctor<T>& other) const override;
};

// The five-point search on [lo, hi], the answer in F2: true when the interval
// kept a candidate within the bound to the end (64 passes, or until the
// quarter points meet), false as soon as its chord bubble leaves the bound.
// The quarter points are accumulated from the lower end.
template <class F, class T>
bool Iterate5PntRange(F& F0, F& F1, F& F2, F& F3, F& F4, T lo, T hi)
{
    F* const p[5] = {&F0, &F1, &F2, &F3, &F4};
    T h = (hi - lo) * T(0.25);
    T q1 = lo + h;
    T q2 = q1 + h;
    T q3 = q2 + h;
    F0.Calc(lo);
    F1.Calc(q1);
    F2.Calc(q2);
    F3.Calc(q3);
    F4.Calc(hi);
    if (!F0.IsBubbleInBound(F4))
        return false;
    for (int k = 1;; k++) {
        T a;
        const int m = IterateClass::Narrow5Pnt(p, a, h);
        q1 = a + h;
        q2 = q1 + h;
        q3 = q2 + h;
        F1.Calc(q1);
        if (m == 0 || m == 4)
            F2.Calc(q2);
        F3.Calc(q3);
        if (!F0.IsBubbleInBound(F4))
            return false;
        if (k >= 64)
            return true;
        // Also the end when a value is not a number.
        if (!(q3 - q1 > T(0)))
            return true;
    }
}

// The interval drivers: [t0, t1] clamped to the segment's parameter range.
template <class T, class Seg>
bool IterateSegPntFnc(SegCut<T>& r, const Vec3<T>& pnt, const Seg& seg, T t0, T t1, T bound);
template <class T, class Seg>
bool IterateSegPntAxisFnc(SegCut<T>& r, const Vec3<T>& pnt, const Seg& seg, e_PAxis axis, T t0, T t1, T bound);

// The all-ranges drivers: every range of the segment's span division (each
// knot span in Degree() equal steps) searched at once; tol ends the search
// once one range is left whose quarter samples differ by at most tol. The
// point and view-axis drivers then check a found answer against a finer
// sampling of every range (IterSegFnc.cpp), so that it is the least
// distance over all ranges within tol.
template <class T, class Seg>
bool CalcNearestT(SegCut<T>& r, const Vec3<T>& pnt, const Seg& seg, T bound, T tol);
template <class T, class Seg>
bool CalcNearestAxisT(SegCut<T>& r, const Vec3<T>& pnt, const Seg& seg, e_PAxis axis, T bound, T tol);
template <class T, class Seg>
bool CalcNearestRayT(SegCut<T>& r, const BRay<T>& ray, const Seg& seg, T bound, T tol);

// The Bezier segment's own searches (its CalcNearPnt, CalcNearPntAxis and
// CalcNearRay): the all-ranges drivers on BezierSegment<T>, nothing else.
template <class T>
inline bool CalcNearPntIterBezier(SegCut<T>& r, const Vec3<T>& pnt, const BezierSegment<T>& seg, T max_dist, T tol)
{
    return CalcNearestT(r, pnt, seg, max_dist, tol);
}
template <class T>
inline bool CalcNearPntAxisIterBezier(SegCut<T>& r, const Vec3<T>& pnt, const BezierSegment<T>& seg, e_PAxis axis,
                                      T max_dist, T tol)
{
    return CalcNearestAxisT(r, pnt, seg, axis, max_dist, tol);
}
template <class T>
inline bool CalcNearRayIterBezier(SegCut<T>& r, const BRay<T>& ray, const BezierSegment<T>& seg, T max_dist, T tol)
{
    return CalcNearestRayT(r, ray, seg, max_dist, tol);
}

// The instances live in IterSegFnc.cpp.
#define ITER_SEG_FNC_INSTANCES_(EXTERN, T, Seg)                                                                  \
    EXTERN template class SegPntDistF<T, Seg<T>>;                                                               \
    EXTERN template class SegPntDistAxisF<T, Seg<T>>;                                                           \
    EXTERN template class SegRayDistF<T, Seg<T>>;                                                               \
    EXTERN template bool IterateSegPntFnc<T, Seg<T>>(SegCut<T>&, const Vec3<T>&, const Seg<T>&, T, T, T);       \
    EXTERN template bool IterateSegPntAxisFnc<T, Seg<T>>(SegCut<T>&, const Vec3<T>&, const Seg<T>&, e_PAxis, T, \
                                                         T, T);                                                 \
    EXTERN template bool CalcNearestT<T, Seg<T>>(SegCut<T>&, const Vec3<T>&, const Seg<T>&, T, T);              \
    EXTERN template bool CalcNearestAxisT<T, Seg<T>>(SegCut<T>&, const Vec3<T>&, const Seg<T>&, e_PAxis, T, T); \
    EXTERN template bool CalcNearestRayT<T, Seg<T>>(SegCut<T>&, const BRay<T>&, const Seg<T>&, T, T);
ITER_SEG_FNC_INSTANCES_(extern, double, BezierSegment)
ITER_SEG_FNC_INSTANCES_(extern, float, BezierSegment)
ITER_SEG_FNC_INSTANCES_(extern, double, NurbsSegment)
ITER_SEG_FNC_INSTANCES_(extern, float, NurbsSegment)
// The interval search over the span polynomials of a segment (SpanPntEval.h).
#define ITER_SEG_FNC_SPAN_INSTANCES_(EXTERN, T)                                                                   \
    EXTERN template class SegPntDistSqF<T, SpanPntEval<T>>;                                                      \
    EXTERN template class SegPntDistSqXYF<T, SpanPntEval<T>>;                                                    \
    EXTERN template bool IterateSegPntFnc<T, SpanPntEval<T>>(SegCut<T>&, const Vec3<T>&, const SpanPntEval<T>&, T, \
                                                             T, T);
ITER_SEG_FNC_SPAN_INSTANCES_(extern, double)
ITER_SEG_FNC_SPAN_INSTANCES_(extern, float)
