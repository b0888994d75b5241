#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/LenArc.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "_KTL_/Data_Structures/Arrays/Modules/BlockCache.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"

namespace {

constexpr int kMaxCachedPieces = 16384;

} // namespace

// Named, not anonymous: the search's lambda (of an exported template) holds one.
namespace len_arc {

// The points of seg, bit for bit as seg.CalcPnt gives them. Tables and
// searches read many points of one knot span after another: on a NURBS
// segment of degree 1 to 3 a parameter strictly inside the valid range takes
// the span search of CalcPnt only when it leaves the span last found, and
// then the recurrence and the weighted sum of CalcPnt directly.
template <class T>
class SpanPnt {
public:
    explicit SpanPnt(const BaseSegment<T>& seg) : m_seg(seg)
    {
        if (!seg.IsNSEG())
            return;
        m_nseg = static_cast<const NurbsSegment<T>*>(&seg);
        const BKnot<T>& U = m_nseg->m_U;
        const int p = U.Degree();
        if (p < 1 || p > 3)
            return;
        m_p = p;
        m_K = U.m_array;
        m_start = U.Get(p);
        m_end = U.Get(U.Count() - p - 1);
    }

    Vec3<T> operator()(T t)
    {
        if (m_p == 0 || !(t > m_start && t < m_end))
            return m_seg.CalcPnt(t);
        // Within the range the span search answers the one span holding t.
        if (m_Q == nullptr || !(t >= m_lo && t < m_hi))
            Locate(t);
        T N[4];
        N[0] = T(1);
        Vec3<T> A;
        T W;
        if (m_p == 3) {
            BKnot<T>::template BasisRecurrence<3>(N, m_span, m_K, t);
            SumBasisPwOf<3>(N, m_Q, A, W);
        } else if (m_p == 2) {
            BKnot<T>::template BasisRecurrence<2>(N, m_span, m_K, t);
            SumBasisPwOf<2>(N, m_Q, A, W);
        } else {
            BKnot<T>::template BasisRecurrence<1>(N, m_span, m_K, t);
            SumBasisPwOf<1>(N, m_Q, A, W);
        }
        return A / W;
    }

private:
    void Locate(T t)
    {
        const BKnot<T>& U = m_nseg->m_U;
        m_span = U.FindSpan(t);
        m_lo = U.Get(m_span);
        m_hi = U.Get(m_span + 1);
        // The first and the last point the span weighs.
        m_nseg->m_pw.Get(m_span - m_p);
        m_Q = &m_nseg->m_pw.Get(m_span) - m_p;
    }

    const BaseSegment<T>& m_seg;
    const NurbsSegment<T>* m_nseg = nullptr;
    // 0: every point from the segment's own CalcPnt.
    int m_p = 0;
    int m_span = 0;
    const T* m_K = nullptr;
    // Null until a span is found.
    const PntPw<T>* m_Q = nullptr;
    T m_start = T(0), m_end = T(0), m_lo = T(0), m_hi = T(0);
};

} // namespace len_arc

template <class T>
void* LenArc<T>::operator new(std::size_t size)
{
    return BlockCache<sizeof(LenArc), kMaxCachedPieces>::Take(size);
}

template <class T>
void LenArc<T>::operator delete(void* p, std::size_t size) noexcept
{
    BlockCache<sizeof(LenArc), kMaxCachedPieces>::Give(p, size);
}

template <class T>
T LenArc<T>::CalcArcLen3P(const Vec3<T>& A, const Vec3<T>& M, const Vec3<T>& B)
{
    const Vec3<T> AB = B - A;
    const T chord = AB.Length();
    const T h = chord * T(0.5);
    if (static_cast<double>(h) < 1e-10)
        return T(2) * h;
    const T d = AB.Cross(A - M).Length() / chord;
    if (static_cast<double>(d) < 1e-10)
        return T(2) * h;
    const T u = d * d + h * h;
    return T(std::asin(T(2) * h * d / u)) * (u / d);
}

template <class T>
template <class Pnt>
void LenArc<T>::Set(LenArc& a, Pnt& pnt, const Vec3<T>& p0, T t0, const Vec3<T>& p1, T t1)
{
    a.m_t0 = t0;
    a.m_t1 = t1;
    a.m_tm = (t0 + t1) * T(0.5);
    a.m_p0 = p0;
    a.m_p1 = p1;
    a.m_pm = pnt(a.m_tm);
    a.m_length = CalcArcLen3P(a.m_p0, a.m_pm, a.m_p1);
    a.m_length_before = T(0);
    a.m_done = false;
}

template <class T>
void LenArc<T>::AllocLen(Container<LenArc>& len, const BaseSegment<T>& seg, const BKnot<T>& U, T tol)
{
    ASRT(len.Count()==0);
    ASRT(U.SpanCount());
    if (seg.Count() == 2)
        return;
    const int p = U.Degree();
    const int C = U.Count();
    const int cap = 16 * p * U.SpanCount();
    Container<LenArc> next;
    len_arc::SpanPnt<T> pnt(seg);
    len.Reserve(cap);
    next.Reserve(cap);
    for (int i = p; i <= C - p - 2; i++) {
        const T t0 = U.Get(i);
        const T t1 = U.Get(i + 1);
        LenArc& a = len.AddNew(cap);
        Set(a, pnt, pnt(t0), t0, pnt(t1), t1);
    }
    while (len.Count() < cap) {
        bool split = false;
        for (int i = 0; i < len.Count(); i++) {
            LenArc* a = len.m_array[i];
            if (a->m_done) {
                next.m_array = MoveItemToCont(next.m_array, next.m_count, next.m_count_mem, a, cap);
                continue;
            }
            split = true;
            // The piece becomes its own left half; only the right one is new.
            const LenArc whole = *a;
            LenArc& left = *a;
            Set(left, pnt, whole.m_p0, whole.m_t0, whole.m_pm, whole.m_tm);
            next.m_array = MoveItemToCont(next.m_array, next.m_count, next.m_count_mem, a, cap);
            LenArc& right = next.AddNew(cap);
            Set(right, pnt, whole.m_pm, whole.m_tm, whole.m_p1, whole.m_t1);
            if (tol > std::fabs(whole.m_length - (left.m_length + right.m_length))) {
                left.m_done = true;
                right.m_done = true;
            }
        }
        // Every piece now lives in next, moved or halved.
        len.m_count = 0;
        std::swap(len.m_array, next.m_array);
        std::swap(len.m_count, next.m_count);
        std::swap(len.m_count_mem, next.m_count_mem);
        if (!split)
            break;
    }
    ASRT(len.Count());
    T before = T(0);
    for (int i = 0; i < len.Count(); i++) {
        LenArc& a = len.GetM(i);
        a.m_length_before = before;
        a.m_tol = tol;
        before = before + a.m_length;
    }
}

template <class T>
bool LenArc<T>::CopyLen(Container<LenArc>& len, const Container<LenArc>& src, T tol)
{
    ASRT(len.Count()==0);
    if (src.Count() == 0 || !(src.Get(0).m_tol == tol))
        return false;
    len.Reserve(src.Count());
    for (int i = 0; i < src.Count(); i++)
        len.AddNew(src.Count()) = src.Get(i);
    return true;
}

template <class T>
int LenArc<T>::FindAtT(const Container<LenArc>& len, T t)
{
    const int n = len.Count();
    if (n == 0)
        return -1;
    if (t >= len.Get(n - 1).m_t0)
        return n - 1;
    if (t < len.Get(0).m_t0)
        return 0;
    // m_t0 of lo <= t < m_t0 of hi.
    int lo = 0, hi = n - 1;
    while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        if (t < len.Get(mid).m_t0)
            hi = mid;
        else
            lo = mid;
    }
    return lo;
}

template <class T>
int LenArc<T>::FindAtLength(const Container<LenArc>& len, T l)
{
    const int n = len.Count();
    if (n == 0)
        return -1;
    if (l >= len.Get(n - 1).m_length_before)
        return n - 1;
    if (l < len.Get(0).m_length_before)
        return 0;
    int lo = 0, hi = n - 1;
    while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        if (l < len.Get(mid).m_length_before)
            hi = mid;
        else
            lo = mid;
    }
    return lo;
}

template <class T>
T LenArc<T>::CalcLength(const Container<LenArc>& len, const BaseSegment<T>& seg)
{
    if (seg.Count() == 2)
        return (seg.CalcPnt(seg.EndT()) - seg.CalcPnt(seg.StartT())).Length();
    ASRT(len.Count());
    const LenArc& last = len.Get(len.Count() - 1);
    return last.m_length_before + last.m_length;
}

template <class T>
T LenArc<T>::CalcLength(const Container<LenArc>& len, const BaseSegment<T>& seg, T t)
{
    if (seg.Count() == 2)
        return (seg.CalcPnt(t) - seg.CalcPnt(seg.StartT())).Length();
    ASRT(len.Count());
    int i = FindAtT(len, t);
    if (i < 0)
        i = 0;
    const LenArc& a = len.Get(i);
    return a.m_length_before +
           CalcArcLen3P(seg.CalcPnt(a.m_t0), seg.CalcPnt((a.m_t0 + t) * T(0.5)), seg.CalcPnt(t));
}

template <class T>
T LenArc<T>::CalcLengthT(const Container<LenArc>& len, const BaseSegment<T>& seg, T l)
{
    if (l <= T(0))
        return seg.StartT();
    if (seg.Count() == 2) {
        // A chord of length 0 has every length at its start.
        const T L = seg.CalcLength();
        if (!(L > T(0)))
            return seg.StartT();
        return seg.StartT() + (seg.EndT() - seg.StartT()) * l / L;
    }
    ASRT(len.Count());
    const LenArc& a = len.Get(FindAtLength(len, l));
    const T rest = l - a.m_length_before;
    const T t0 = a.m_t0;
    len_arc::SpanPnt<T> pnt(seg);
    // The error of a sample: the rest against the arc from the piece's start.
    auto error = [&](T s) { return std::fabs(rest - CalcArcLen3P(a.m_p0, pnt((s + t0) * T(0.5)), pnt(s))); };
    // Whether two samples are the very same parameter.
    auto same = [](T x, T y) { return std::memcmp(&x, &y, sizeof(T)) == 0; };
    // e[j] is the error of s[j] where measured[j]; the first bracket's ends
    // have the errors of the piece's ends instead.
    T s[5], e[5];
    bool measured[5] = {false, true, true, true, false};
    s[0] = a.m_t0;
    s[4] = a.m_t1;
    T q = (s[4] - s[0]) * T(0.25);
    s[1] = s[0] + q;
    s[2] = s[1] + q;
    s[3] = s[2] + q;
    e[0] = std::fabs(l - a.m_length_before);
    e[4] = std::fabs(l - (a.m_length_before + a.m_length));
    for (int j = 1; j <= 3; j++)
        e[j] = error(s[j]);
    auto best = [&]() {
        int k = e[1] < e[0] ? 1 : 0;
        for (int j = 2; j <= 4; j++)
            if (e[j] < e[k])
                k = j;
        return k;
    };
    int k = best();
    // The bracket around sample k: the indices of its two ends.
    static constexpr int Lo[5] = {0, 0, 1, 2, 3};
    static constexpr int Hi[5] = {1, 2, 3, 4, 4};
    for (int iter = 0; iter < 65; iter++) {
        if (s[k] - s[0] <= T(0) && s[4] - s[k] <= T(0))
            return s[k];
        const T mid_s = s[k], mid_e = e[k];
        const bool mid_measured = measured[k];
        const int lo = Lo[k], hi = Hi[k];
        s[0] = s[lo];
        e[0] = e[lo];
        measured[0] = measured[lo];
        s[4] = s[hi];
        e[4] = e[hi];
        measured[4] = measured[hi];
        q = (s[4] - s[0]) * T(0.25);
        s[1] = s[0] + q;
        s[2] = s[1] + q;
        s[3] = s[2] + q;
        // The samples are in order within the bracket, which holds no
        // earlier sample but its ends and the sample it was narrowed
        // around: only those, or the sample just before where the bracket
        // has collapsed, can be met again.
        for (int j = 1; j <= 3; j++) {
            if (mid_measured && same(s[j], mid_s))
                e[j] = mid_e;
            else if (measured[j - 1] && same(s[j], s[j - 1]))
                e[j] = e[j - 1];
            else if (measured[4] && same(s[j], s[4]))
                e[j] = e[4];
            else
                e[j] = error(s[j]);
            measured[j] = true;
        }
        k = best();
    }
    return s[k];
}

template class LenArc<double>;
template class LenArc<float>;
