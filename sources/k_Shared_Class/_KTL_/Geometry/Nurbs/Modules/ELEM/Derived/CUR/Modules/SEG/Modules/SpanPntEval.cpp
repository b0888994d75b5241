#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/SpanPntEval.h"

#include "_KTL_/Data_Structures/Arrays/StaticArray.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/Basis/DersBasisFuns.h"

template <class T>
SpanPntEval<T>::SpanPntEval(const BaseSegment<T>& seg, T t0, T t1)
    : m_seg(&seg), m_start(seg.StartT()), m_end(seg.EndT())
{
    const BKnot<T>& U = seg.Knot();
    const int p = U.Degree();
    const T lo = t0 > m_start ? t0 : m_start;
    const T hi = t1 < m_end ? t1 : m_end;
    T mid = (lo + hi) * T(0.5);
    if (!(mid >= m_start && mid <= m_end))
        mid = m_start;
    const int span = U.FindSpan(mid);
    m_span0 = U.Get(span);
    m_span1 = U.Get(span + 1);
    m_mid = mid;
    StaticArray<StaticArray<T, 4>, 4> ders;
    DersBasisFuns(span, p, U, ders, mid);
    m_unit_weight = true;
    T factorial = T(1);
    for (int k = 0; k < 4; k++) {
        if (k > 0)
            factorial *= T(k);
        for (int c = 0; c < 4; c++)
            m_coef[k][c] = T(0);
        if (k > p)
            continue;
        for (int i = 0; i <= p; i++) {
            const Vec4<T> h = seg.CalcCPw(span - p + i);
            const T N = ders.Get(k).Get(i);
            m_coef[k][0] += N * h.x;
            m_coef[k][1] += N * h.y;
            m_coef[k][2] += N * h.z;
            m_coef[k][3] += N * h.w;
            if (k == 0 && h.w != T(1))
                m_unit_weight = false;
        }
        for (int c = 0; c < 4; c++)
            m_coef[k][c] /= factorial;
    }
}

template class SpanPntEval<double>;
template class SpanPntEval<float>;
