#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Modules/KNOT/KNOT.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"
#include "_KTL_/Data_Structures/Arrays/Modules/RepositionFunc.h"
#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"

// Multiplicity and full-multiplicity knots

template <class T>
int BKnot<T>::KnotMultiplicity(int i) const
{
    return ArrayFindNeighbourRedundantCount(*this, i);
}

template <class T>
void BKnot<T>::AddFullMultKnots(DynamicArray<T>& out, const DynamicArray<T>& params) const
{
    out.Reset();
    out.ReAllocArrayMem((m_p + 1) * params.Count());
    for (int k = 0; k < params.Count(); k++) {
        const T t = params.Get(k);
        for (int r = ValueMultiplicity(t); r < m_p + 1; r++)
            out.AddFastToArray(t);
    }
}

template <class T>
int BKnot<T>::ValueMultiplicity(T t) const
{
    const int C = DAr<T>::Count();
    if (C > 0 && t >= DAr<T>::First() && t <= DAr<T>::Last()) {
        const T* U = this->m_array;
        const T* at = std::lower_bound(U, U + C, t);
        if (at != U + C && *at == t)
            return KnotMultiplicity(static_cast<int>(at - U));
    }
    return 0;
}

// Clamping and validity

template <class T>
bool BKnot<T>::IsClampedStart() const
{
    ASRT(DAr<T>::Count()>m_p);
    if (DAr<T>::Get(0) != DAr<T>::Get(m_p))
        return false;
    // The knots between must repeat the first too. They are read in place
    // (the count check holds them): every edge and closure test asks this,
    // and only a mismatch goes to the check, which then reports it.
    const T* k = DAr<T>::m_array;
    for (int i = 1; i < m_p; i++)
        if (!(k[i] == k[0]))
            ASRT(DAr<T>::IsSingular(0,m_p));
    return true;
}

template <class T>
bool BKnot<T>::IsClampedEnd() const
{
    ASRT(DAr<T>::Count()>m_p);
    if (DAr<T>::Get(DAr<T>::LastI() - m_p) != DAr<T>::Last())
        return false;
    // As at the start: in place, the check only on a mismatch.
    const T* k = DAr<T>::m_array;
    const int first = DAr<T>::LastI() - m_p;
    for (int i = first + 1; i < first + m_p; i++)
        if (!(k[i] == k[first]))
            ASRT(DAr<T>::IsSingular(DAr<T>::LastI()-m_p,DAr<T>::LastI()));
    return true;
}

template <class T>
bool BKnot<T>::IsValid() const
{
    const int p = m_p;
    const int C = DAr<T>::Count();
    if (p < 1 || p > 3)
        return false;
    if (C < 2 * p)
        return false;
    const bool clamped = IsClampedStart();
    if (clamped != IsClampedEnd())
        return false;
    if (clamped)
        return DAr<T>::IsSingular(0, p) && DAr<T>::IsSingular(C - 1 - p, C - 1);
    return IsPeriodic();
}

template <class T>
bool BKnot<T>::IsPeriodic() const
{
    const int p = m_p;
    const int C = DAr<T>::Count();
    // The overlap test reads one span on each side of the valid range.
    if (C < 2 * p + 2)
        return false;
    const T* U = this->m_array;
    const T tol = PeriodTol();
    for (int j = 0; j < p; j++) {
        const T after = (U[p + 1 + j] - U[p + j]) - (U[C - p + j] - U[C - p - 1 + j]);
        const T before = (U[p - j] - U[p - 1 - j]) - (U[C - 1 - p - j] - U[C - 2 - p - j]);
        if (std::fabs(after) > tol || std::fabs(before) > tol)
            return false;
    }
    return true;
}

template <class T>
bool BKnot<T>::IsNormalized() const
{
    return DAr<T>::Get(m_p) == T(0) && DAr<T>::Get(DAr<T>::Count() - m_p - 1) == T(1);
}

// Filling

template <class T>
void BKnot<T>::AllocEmpty(int p, int Pcount)
{
    ASRT(p<Pcount);
    ASRT(IsEmptyKnot());
    DAr<T>::AllocArray(Pcount + p + 1);
    m_p = p;
}

template <class T>
void BKnot<T>::AllocDefKnot(int p, bool closed, int Pcount)
{
    AllocEmpty(p, Pcount);
    const int C = DAr<T>::Count();
    T* U = this->m_array;
    if (closed) {
        for (int i = 0; i < C; i++)
            U[i] = T(i - p);
    } else {
        const int L = C - 2 * p - 1;
        int k = 0;
        for (int i = 0; i <= p; i++)
            U[k++] = T(0);
        for (int i = 1; i < L; i++)
            U[k++] = T(i);
        for (int i = 0; i <= p; i++)
            U[k++] = T(L);
    }
    ASRT(IsValid());
}

template <class T>
void BKnot<T>::AllocLineKnot(T startT, T endT)
{
    ASRT(IsEmptyKnot());
    ASRT(startT<endT);
    DAr<T>::AllocArray(4);
    m_p = 1;
    T* U = this->m_array;
    U[0] = startT;
    U[1] = startT;
    U[2] = endT;
    U[3] = endT;
}

template <class T>
void BKnot<T>::AllocKnotEq98(const DynamicArray<T>& params, int n, int p, bool closed, bool startDer, bool endDer)
{
    const int K = n + (startDer ? 1 : 0) + (endDer ? 1 : 0);
    if (p <= 0)
        p = K == 2 ? 1 : K == 3 ? 2 : 3;
    const int C = closed ? K + 2 * p + 1 : K + p + 1;
    DAr<T>::AllocArray(C);
    m_p = p;
    if (!closed) {
        for (int i = 0; i <= p; i++) {
            DAr<T>::GetM(i) = T(0);
            DAr<T>::GetM(C - 1 - i) = T(1);
        }
        const int s = startDer ? 1 : 0;
        for (int j = startDer ? 0 : 1; j <= n - 1 + (endDer ? 1 : 0) - p; j++) {
            T sum = T(0);
            for (int i = j; i < j + p; i++)
                sum += params.Get(i);
            DAr<T>::GetM(j + p + s) = sum / T(p);
        }
    } else if (p % 2 == 1) {
        for (int i = 0; i <= K; i++)
            DAr<T>::GetM(p + i) = params.Get(i);
        for (int j = 0; j < p; j++) {
            DAr<T>::GetM(j) = DAr<T>::Get(K + j) - DAr<T>::Get(K + p);
            DAr<T>::GetM(K + p + 1 + j) = DAr<T>::Get(K + p) + DAr<T>::Get(p + 1 + j);
        }
    } else {
        // Even degree: knots at the parameters leave only p of the p + 1
        // basis functions non-zero at each of them, and the periodic system
        // is singular for an even count of points. Halfway between
        // consecutive parameters instead, the valid range running from half
        // the closing step before the first parameter to the last knot.
        const T period = params.Get(K) - params.Get(0);
        for (int i = 0; i < K; i++)
            DAr<T>::GetM(p + 1 + i) = (params.Get(i) + params.Get(i + 1)) / T(2);
        DAr<T>::GetM(p) = DAr<T>::Get(p + K) - period;
        for (int j = 0; j < p; j++) {
            DAr<T>::GetM(j) = DAr<T>::Get(K + j) - period;
            DAr<T>::GetM(K + p + 1 + j) = DAr<T>::Get(p + 1 + j) + period;
        }
    }
    ASRT(IsValid());
}

template <class T>
void BKnot<T>::AllocKnotEq969(const DynamicArray<T>& params, int n, int p)
{
    m_p = p;
    DAr<T>::ReAllocArray(n + p + 2);
    for (int i = 0; i <= p; i++) {
        DAr<T>::GetM(i) = T(0);
        DAr<T>::GetM(n + 1 + i) = T(1);
    }
    const T d = T(params.Count()) / T(n - p + 1);
    for (int j = 1; j <= n - p; j++) {
        const T x = T(j) * d;
        const int i = static_cast<int>(x);
        const T alpha = x - T(i);
        DAr<T>::GetM(p + j) = alpha * params.Get(i) + (T(1) - alpha) * params.Get(i - 1);
    }
    ASRT(IsValid());
}

template <class T>
void BKnot<T>::RoundNumErr(const DynamicArray<T>& ref, T tol)
{
    int j = 0;
    int i = 0;
    while (j < DAr<T>::Count() && i < ref.Count()) {
        const T k = DAr<T>::Get(j);
        const T r = ref.Get(i);
        if (r - tol < k && k < r + tol) {
            DAr<T>::GetM(j) = r;
            j++;
            i++;
        } else if (k > r) {
            i++;
        } else if (k < r) {
            j++;
        } else {
            ASRT(false);
        }
    }
    ASRT(IsValid());
}

template <class T>
void BKnot<T>::ScaleParamRange(bool closed, T startT, T endT)
{
    ASRT(closed == IsClosed());
    SpanLastI();
    const int p = m_p;
    const int C = DAr<T>::Count();
    T* U = this->m_array;
    const T a = U[p];
    const T b = U[C - p - 1];
    const T scale = (endT - startT) / (b - a);
    for (int i = 0; i < C; i++)
        U[i] = (U[i] - a) * scale + startT;
    if (!closed) {
        for (int i = 0; i <= p; i++) {
            U[i] = startT;
            U[C - 1 - i] = endT;
        }
    } else {
        for (int i = 0; i < p; i++) {
            U[i] = startT - (U[C - p - 1] - U[C - 2 * p - 1 + i]);
            U[C - p + i] = (U[p + 1 + i] - U[p]) + endT;
        }
    }
    ASRT(IsValid());
}

// Periodic continuation

template <class T>
int BKnot<T>::CalcOverlapDivI(int i) const
{
    ASRT(IsClosed());
    return (i - m_p - 1) / (DAr<T>::Count() - 2 * m_p - 1);
}

template <class T>
int BKnot<T>::CalcOverlapModI(int i) const
{
    ASRT(IsClosed());
    return (i - m_p - 1) % (DAr<T>::Count() - 2 * m_p - 1) + m_p + 1;
}

template <class T>
T BKnot<T>::OverlapT(int i) const
{
    const int d = CalcOverlapDivI(i);
    if (d == 0)
        return DAr<T>::Get(i);
    const T period = DAr<T>::Get(DAr<T>::Count() - m_p - 1) - DAr<T>::Get(m_p);
    return DAr<T>::Get(CalcOverlapModI(i)) + T(d) * period;
}

template <class T>
void BKnot<T>::ShiftClosed(int shift)
{
    ASRT(IsClosed());
    ASRT(shift>=0);
    // One per thread: calls on different threads never share it.
    static thread_local DynamicArray<T> scratch;
    const int C = DAr<T>::Count();
    scratch.ReAllocArray(C);
    for (int i = 0; i < C; i++)
        scratch.m_array[i] = OverlapT(i + shift);
    std::memcpy(static_cast<void*>(this->m_array), static_cast<const void*>(scratch.m_array), ArrayBytes<T>(C));
}

// Division lists

template <class T>
void BKnot<T>::CalcSpanDivT(DynamicArray<T>& out, int span_div, bool without_last) const
{
    ASRT(span_div>=1);
    const int first = SpanFirstI();
    const int last = SpanLastI();
    out.Reset();
    out.ReAllocArrayMem(span_div * (last - first + 1) + 1);
    for (int i = first; i <= last; i++) {
        const T a = DAr<T>::Get(i);
        if (span_div == 1) {
            out.AddFastToArray(a);
            continue;
        }
        const T step = (DAr<T>::Get(i + 1) - a) / T(span_div);
        for (int k = 0; k < span_div; k++)
            out.AddFastToArray(a + T(k) * step);
    }
    if (!without_last)
        out.AddFastToArray(DAr<T>::Get(last + 1));
}

template <class T>
int FindDivStep(const DynamicArray<T>& T_, T t)
{
    const int n = T_.Count();
    if (t >= T_.Get(n - 1))
        return n - 1;
    if (t < T_.Get(0))
        return 0;
    int low = 0;
    int high = n - 1;
    int probe = (n - 1) / 2;
    while (!(T_.Get(probe) <= t && t < T_.Get(probe + 1))) {
        if (T_.Get(probe) > t)
            high = probe;
        else
            low = probe;
        probe = (low + high) / 2;
    }
    return probe;
}

template <class T>
void BKnot<T>::CalcSpanDivTRange(DynamicArray<T>& params, int span_div, T t0, T t1) const
{
    CalcSpanDivT(params, span_div, false);
    const int s = FindDivStep(params, t0);
    const int e = FindDivStep(params, t1);
    if (e <= s) {
        // No division value lies between the two: the list is the two ends.
        params.Reset();
        params.AddItemToArray(t0, 2);
        params.AddItemToArray(t1, 2);
        return;
    }
    CropIntervalArray(params, s, e - s);
    params.GetM(0) = t0;
    params.AddItemToArray(t1, 1);
}

// Iso parameters

template <class T>
T BKnot<T>::IsoOpenT(int cpI) const
{
    ASRT(cpI>=0 && cpI<IsoOpenCount());
    T sum = T(0);
    for (int i = cpI + 1; i <= cpI + m_p; i++)
        sum += DAr<T>::Get(i);
    return sum / T(m_p);
}

template <class T>
T BKnot<T>::IsoClosedT(int cpI) const
{
    ASRT(cpI>=0 && cpI<=IsoOpenCount());
    if (cpI == 0)
        cpI = DAr<T>::Count() - 1 - 2 * m_p;
    return IsoOpenT(cpI);
}

template <class T>
void BKnot<T>::CalcIsoItems(IdxItemArray<T>& out, bool closed) const
{
    const int C = DAr<T>::Count();
    if (!closed) {
        const int count = IsoOpenCount();
        ASRT(count>=1);
        out.AllocItems(count);
        out.SetItem(0, 0, DAr<T>::Get(m_p));
        for (int i = 1; i < count - 1; i++)
            out.SetItem(i, i, IsoOpenT(i));
        out.SetItem(count - 1, count - 1, DAr<T>::Get(C - m_p - 1));
        return;
    }
    const int L = C - 2 * m_p - 1;
    out.AllocItems(L > 0 ? L : 0);
    if (L <= 0)
        return;
    for (int i = 1; i < L; i++)
        out.SetItem(i, i, IsoOpenT(i));
    out.SetItem(0, 0, IsoOpenT(C - 1 - 2 * m_p));
}

template <class T>
void BKnot<T>::CalcIsoRanges(DynamicArray<Range<T>>& out) const
{
    const bool clamped = IsClampedStart();
    const int C = DAr<T>::Count();
    const int r = clamped ? C - 1 - m_p : C - 1 - 2 * m_p;
    if (r < 2)
        return;
    if (clamped) {
        out.ReAllocArray(r - 1);
        T prev = IsoOpenT(0);
        for (int k = 0; k < r - 1; k++) {
            const T next = IsoOpenT(k + 1);
            out.GetM(k) = Range<T>{prev, next};
            prev = next;
        }
        return;
    }
    out.ReAllocArray(r);
    const T first = IsoClosedT(1);
    T prev = first;
    for (int k = 0; k < r - 1; k++) {
        const T next = IsoClosedT(k + 2);
        out.GetM(k) = Range<T>{prev, next};
        prev = next;
    }
    // One period after control point 1: on degree 1 the iso parameter there
    // belongs to no control point of the vector.
    const T period = DAr<T>::Get(C - m_p - 1) - DAr<T>::Get(m_p);
    out.GetM(r - 1) = Range<T>{prev, first + period};
}

template <class T>
T BKnot<T>::CalcValidT(T t) const
{
    ASRT(t>=DAr<T>::First() && t<=DAr<T>::Last());
    const T a = DAr<T>::Get(m_p);
    const T b = DAr<T>::Get(DAr<T>::Count() - m_p - 1);
    if (t < a)
        return b - (a - t);
    if (t > b)
        return (t - b) + a;
    return t;
}

template <class T>
void BKnot<T>::CalcCpDivT(DynamicArray<T>& out, int div, bool closed, bool without_last) const
{
    out.Reset();
    const int C = DAr<T>::Count();
    const int n = closed ? C - 2 * m_p - 1 : C - m_p - 2;
    const int d = div > 1 ? div : 1;
    out.ReAllocArrayMem(d * n + 1);
    // A peak is searched once: the end of one step is the start of the next.
    T t = n > 0 ? CalcCpPeakT(0, closed) : T(0);
    bool known = n > 0;
    for (int i = 0; i < n; i++) {
        if (!known)
            t = CalcCpPeakT(i, closed);
        out.AddFastToArray(CalcValidT(t));
        known = false;
        if (div >= 2) {
            const T t2 = CalcCpPeakT(i + 1, closed);
            for (int k = 1; k < d; k++)
                out.AddFastToArray(CalcValidT(T(k) * ((t2 - t) / T(d)) + t));
            t = t2;
            known = true;
        }
    }
    if (!without_last)
        out.AddFastToArray(CalcValidT(known ? t : CalcCpPeakT(n, closed)));
}

// Single basis functions and their peaks

template <class T>
void BKnot<T>::OneBasisFun(int i, const BKnot& U, T& N, T u)
{
    const int p = U.m_p;
    const int m = U.Count() - 1;
    if ((i == 0 && u == U.Get(0)) || (i == m - p - 1 && u == U.Get(m))) {
        N = T(1);
        return;
    }
    if (u < U.Get(i) || u >= U.Get(i + p + 1)) {
        N = T(0);
        return;
    }
    ASRT(p<=3);
    T Nt[4];
    for (int j = 0; j <= p; j++)
        Nt[j] = (U.Get(i + j) <= u && u < U.Get(i + j + 1)) ? T(1) : T(0);
    for (int k = 1; k <= p; k++) {
        T saved = Nt[0] == T(0) ? T(0) : ((u - U.Get(i)) * Nt[0]) / (U.Get(i + k) - U.Get(i));
        for (int j = 0; j < p - k + 1; j++) {
            const T Uleft = U.Get(i + j + 1);
            const T Uright = U.Get(i + j + k + 1);
            if (Nt[j + 1] == T(0)) {
                Nt[j] = saved;
                saved = T(0);
            } else {
                const T temp = Nt[j + 1] / (Uright - Uleft);
                Nt[j] = saved + (Uright - u) * temp;
                saved = (u - Uleft) * temp;
            }
        }
    }
    N = Nt[0];
}

template <class T>
T BKnot<T>::CalcCpPeakT(int i, bool closed) const
{
    const int C = DAr<T>::Count();
    if (!closed) {
        if (i == 0)
            return DAr<T>::Get(m_p);
        if (i == C - m_p - 2)
            return DAr<T>::Get(C - m_p - 1);
    }
    T t[5];
    T y[5];
    t[0] = DAr<T>::Get(i + 1);
    t[4] = DAr<T>::Get(i + m_p);
    T q = (t[4] - t[0]) * T(0.25);
    t[1] = t[0] + q;
    t[2] = t[1] + q;
    t[3] = t[2] + q;
    for (int k = 0; k < 5; k++)
        OneBasisFun(i, *this, y[k], t[k]);
    auto best = [&y]() {
        int b = 0;
        for (int k = 1; k < 5; k++)
            if (y[k] > y[b])
                b = k;
        return b;
    };
    int b = best();
    for (int iter = 0; iter < 65 && t[3] - t[1] > T(0); iter++) {
        switch (b) {
        case 0: t[4] = t[1]; y[4] = y[1]; break;
        case 1: t[4] = t[2]; y[4] = y[2]; break;
        case 2: t[0] = t[1]; y[0] = y[1]; t[4] = t[3]; y[4] = y[3]; break;
        case 3: t[0] = t[2]; y[0] = y[2]; break;
        default: t[0] = t[3]; y[0] = y[3]; break;
        }
        q = (t[4] - t[0]) * T(0.25);
        t[1] = t[0] + q;
        t[2] = t[1] + q;
        t[3] = t[2] + q;
        for (int k = 1; k < 4; k++)
            OneBasisFun(i, *this, y[k], t[k]);
        b = best();
    }
    return t[b];
}

// Text

template <class T>
void BKnot<T>::ToStr(DynamicString<char>& str) const
{
    str.Printf(16, "[%d]", DAr<T>::Count());
    for (int i = 0; i < DAr<T>::Count(); i++) {
        const double v = DAr<T>::Get(i);
        // Sign, integer digits, point and two decimals, so one piece never grows twice.
        const double mag = std::fabs(v);
        const int digits = mag >= 10 && std::isfinite(mag) ? static_cast<int>(std::log10(mag)) + 1 : 1;
        str.AddPrintf(digits + 6, " %.2f", v);
    }
}

// Stream

template <class T>
bool BKnot<T>::Export(MemBlockWriter& writer) const
{
    // The bytes of DynamicArray's Export after the degree, in two writes.
    const std::int32_t head[2] = {m_p, DAr<T>::Count()};
    writer.WriteNextRaw(head, sizeof(head));
    if (DAr<T>::Count() > 0)
        writer.WriteNextRaw(this->m_array, ArrayBytes<T>(DAr<T>::Count()));
    return true;
}

template <class T>
bool BKnot<T>::Import(MemBlockReader& reader)
{
    std::int32_t p = 0;
    if (!reader.ReadNext(p) || p < 1 || p > 3)
        return false;
    // Read aside, so that a refused list leaves this vector untouched.
    BKnot<T> in;
    if (!in.DAr<T>::Import(reader))
        return false;
    in.m_p = p;
    if (!in.IsReadable())
        return false;
    std::swap(this->m_array, in.m_array);
    std::swap(this->m_count, in.m_count);
    std::swap(this->m_count_mem, in.m_count_mem);
    m_p = p;
    return true;
}

template <class T>
bool BKnot<T>::IsReadable() const
{
    const int p = m_p;
    const int C = DAr<T>::Count();
    if (p < 1 || p > 3 || C < 2 * p + 2)
        return false;
    const T* U = this->m_array;
    for (int i = 0; i < C; i++) {
        // Sums and differences of knots must stay finite in either precision.
        if (!(std::fabs(static_cast<double>(U[i])) <= 1e15) || (i > 0 && U[i] < U[i - 1]))
            return false;
        // A gap below the normal numbers leaves the basis ratios without precision.
        if (i > 0 && U[i] > U[i - 1] && !std::isnormal(U[i] - U[i - 1]))
            return false;
    }
    // A range within the knot tolerance is no curve.
    if (!(U[C - p - 1] - U[p] > PeriodTol()))
        return false;
    // IsValid on ordered knots: an end is clamped when its first and
    // (p + 1)th knots agree, and both ends are, or the vector is periodic.
    const bool clamped_start = U[0] == U[p];
    const bool clamped_end = U[C - 1 - p] == U[C - 1];
    if (clamped_start != clamped_end)
        return false;
    if (!clamped_start)
        return IsPeriodic();
    // A clamped end of more than p + 1 knots starts or ends the range with a
    // span of length 0, where the basis divides by 0.
    return U[p + 1] > U[p] && U[C - p - 2] < U[C - p - 1];
}

template class BKnot<double>;
template class BKnot<float>;
template int FindDivStep(const DynamicArray<double>&, double);
template int FindDivStep(const DynamicArray<float>&, float);
