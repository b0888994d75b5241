#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/SpanPntEval.h"

#include <cmath>
#include <limits>

#include "_KTL_/Data_Structures/Arrays/StaticArray.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/Basis/DersBasisFuns.h"

template <class T>
SpanPntEval<T>::SpanPntEval(const BaseSegment<T>& seg)
    : m_seg(&seg), m_curved(seg.SegType() != 0), m_flat_z(m_curved), m_start(seg.StartT()), m_end(seg.EndT())
{
    for (int i = 0; m_flat_z && i < seg.Count(); i++)
        m_flat_z = seg.CalcCPw(i).z == T(0);
}

template <class T>
const typename SpanPntEval<T>::Span& SpanPntEval<T>::SpanAt(T t) const
{
    const BKnot<T>& U = m_seg->Knot();
    const int span = U.FindSpan(t);
    if (m_span.Count() == 0) {
        m_span.AllocArray(U.Count() - 1);
        for (int i = 0; i < m_span.Count(); i++)
            m_span.GetM(i).m_made = false;
    }
    Span& sp = m_span.GetM(span);
    if (sp.m_made)
        return sp;
    const int p = U.Degree();
    sp.m_t0 = U.Get(span);
    const T t1 = U.Get(span + 1);
    sp.m_t1_below = t1 < m_end ? t1 : std::nextafter(m_end, std::numeric_limits<T>::infinity());
    sp.m_mid = (sp.m_t0 + t1) * T(0.5);
    StaticArray<StaticArray<T, 4>, 4> ders;
    DersBasisFuns(span, p, U, ders, sp.m_mid);
    sp.m_unit_weight = true;
    for (int i = 0; i <= p; i++)
        if (m_seg->CalcCPw(span - p + i).w != T(1))
            sp.m_unit_weight = false;
    T factorial = T(1);
    for (int k = 0; k < 4; k++) {
        if (k > 0)
            factorial *= T(k);
        T sum[4] = {T(0), T(0), T(0), T(0)};
        for (int i = 0; k <= p && i <= p; i++) {
            const Vec4<T> h = m_seg->CalcCPw(span - p + i);
            const T N = ders.Get(k).Get(i);
            sum[0] += N * h.x;
            sum[1] += N * h.y;
            sum[2] += N * h.z;
            sum[3] += N * h.w;
        }
        for (int c = 0; c < 4; c++)
            sp.m_coef[k][c] = sum[c] / factorial;
    }
    sp.m_made = true;
    return sp;
}

template class SpanPntEval<double>;
template class SpanPntEval<float>;
