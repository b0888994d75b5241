// SpanPntEval<T>: the points of one segment for work that evaluates it many
// times (the subdivision and the projections of an intersection). A Bezier
// or NURBS segment is evaluated through the polynomial of each knot span (the
// homogeneous x·w, y·w, z·w, w about the span's middle), made the first time
// a point of that span is asked for: three multiply-adds per coordinate and
// one division, no basis recurrence and no virtual call. A span whose weights
// are all 1 skips the division. A straight segment, and a parameter outside
// the segment's range or not a number, go to the segment's own CalcPnt.
//
// It is the segment's curve up to rounding, of the order of the standard
// evaluation's. It answers the segment's StartT and EndT, so the search
// drivers take it in place of the segment. It keeps the span last used as a
// hint, so one object serves one thread. The segment must outlive it and
// stay unchanged. Instances: double and float.
#pragma once

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SEG.h"
#include "_KTL_/Geometry/Vec.h"

template <class T>
class SpanPntEval {
public:
    // Nothing is made until a point of a curved segment is asked for.
    explicit SpanPntEval(const BaseSegment<T>& seg);
    SpanPntEval(const SpanPntEval&) = delete;
    SpanPntEval& operator=(const SpanPntEval&) = delete;

    T StartT() const { return m_start; }
    T EndT() const { return m_end; }

    // Every control point of the curved segment lies in the plane z = 0, so
    // every point of the span polynomials has a zero z.
    bool IsFlatZ() const { return m_flat_z; }

    // x and y of CalcPnt(t), by the same steps, where CalcPnt takes a span
    // polynomial; false, and nothing set, where it would ask the segment.
    [[gnu::always_inline]] bool CalcPntXY(T t, T& x, T& y) const
    {
        const Span* sp = SpanOf(t);
        if (sp == nullptr)
            return false;
        const T s = t - sp->m_mid;
        x = Horner(*sp, 0, s);
        y = Horner(*sp, 1, s);
        if (!sp->m_unit_weight) {
            const T w = Horner(*sp, 3, s);
            x = x / w;
            y = y / w;
        }
        return true;
    }

    [[gnu::always_inline]] Vec3<T> CalcPnt(T t) const
    {
        const Span* sp = SpanOf(t);
        if (sp == nullptr)
            return m_seg->CalcPnt(t);
        const T s = t - sp->m_mid;
        const T x = Horner(*sp, 0, s);
        const T y = Horner(*sp, 1, s);
        const T z = Horner(*sp, 2, s);
        if (sp->m_unit_weight)
            return Vec3<T>(x, y, z);
        const T w = Horner(*sp, 3, s);
        return Vec3<T>(x / w, y / w, z / w);
    }

private:
    struct Span {
        // The span [m_t0, m_t1) and its middle, where the expansion is taken;
        // the last span takes in its end too, as the span search does, so
        // that the span and so the point depend on t alone.
        T m_t0;
        T m_t1_below;
        T m_mid;
        // Row k: the k-th Taylor coefficient of (x·w, y·w, z·w, w).
        T m_coef[4][4];
        bool m_unit_weight;
        bool m_made;
    };

    static T Horner(const Span& sp, int c, T s)
    {
        return ((sp.m_coef[3][c] * s + sp.m_coef[2][c]) * s + sp.m_coef[1][c]) * s + sp.m_coef[0][c];
    }

    // The span of t (within the segment's range), made when first used.
    const Span& SpanAt(T t) const;
    // The span whose polynomial gives the point at t, the hint first; null
    // for a straight segment and a t outside the range or not a number.
    [[gnu::always_inline]] const Span* SpanOf(T t) const
    {
        if (m_hint == nullptr || !(t >= m_hint->m_t0 && t < m_hint->m_t1_below)) {
            if (!m_curved || !(t >= m_start && t <= m_end))
                return nullptr;
            m_hint = &SpanAt(t);
        }
        return m_hint;
    }

    const BaseSegment<T>* m_seg;
    bool m_curved;
    bool m_flat_z;
    T m_start;
    T m_end;
    // One record per knot interval, by span index; made on first use.
    mutable DynamicArray<Span> m_span;
    mutable const Span* m_hint = nullptr;
};

extern template class SpanPntEval<double>;
extern template class SpanPntEval<float>;
