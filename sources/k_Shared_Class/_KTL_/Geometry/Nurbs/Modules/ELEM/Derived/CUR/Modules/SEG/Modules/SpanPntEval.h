// SpanPntEval<T>: the points of a Bezier or NURBS segment on one short
// parameter interval, for searches that evaluate it many times there. The
// knot span that holds the interval's middle is turned once into its
// polynomial (the homogeneous x·w, y·w, z·w, w) about that middle, so that a
// point costs three multiply-adds per coordinate and one division, with no
// span search, no basis recurrence and no virtual call. A span whose weights
// are all 1 skips the division.
//
// It is the same curve up to rounding: about the rounding of the standard
// evaluation near the middle, growing with the distance from it. A
// parameter outside the span (or not a number) goes to the segment's own
// CalcPnt. It answers the segment's StartT and EndT, so the search drivers
// take it in place of the segment. The segment must outlive it and stay
// unchanged. Instances: double and float.
#pragma once

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SEG.h"
#include "_KTL_/Geometry/Vec.h"

template <class T>
class SpanPntEval {
public:
    // Of seg (Bezier or NURBS, degree 1 to 3) for the interval [t0, t1].
    SpanPntEval(const BaseSegment<T>& seg, T t0, T t1);

    T StartT() const { return m_start; }
    T EndT() const { return m_end; }

    Vec3<T> CalcPnt(T t) const
    {
        if (!(t >= m_span0 && t <= m_span1))
            return m_seg->CalcPnt(t);
        const T s = t - m_mid;
        T v[4];
        for (int c = 0; c < 4; c++)
            v[c] = ((m_coef[3][c] * s + m_coef[2][c]) * s + m_coef[1][c]) * s + m_coef[0][c];
        if (m_unit_weight)
            return Vec3<T>(v[0], v[1], v[2]);
        return Vec3<T>(v[0] / v[3], v[1] / v[3], v[2] / v[3]);
    }

private:
    const BaseSegment<T>* m_seg;
    T m_start;
    T m_end;
    // The span [m_span0, m_span1] and the expansion point within it.
    T m_span0;
    T m_span1;
    T m_mid;
    // Row k: the k-th Taylor coefficient of (x·w, y·w, z·w, w) at m_mid.
    T m_coef[4][4];
    bool m_unit_weight;
};

extern template class SpanPntEval<double>;
extern template class SpanPntEval<float>;
