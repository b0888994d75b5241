// BKnot<T>: the knot vector of one segment or one surface direction, the
// knot values U[0 .. C-1] (never decreasing) with the degree p.
//
// Invariants of a filled vector (IsValid): 1 <= p <= 3, C >= 2p, both ends
// clamped (p + 1 equal knots, exactly) or neither. An unclamped vector is
// closed (periodic): its first and last p spans continue the valid range
// [U[p], U[C-p-1]] with the period U[C-p-1] - U[p], within 1e-10 (1e-5 on
// float). The empty vector has degree 0 and no knots.
//
// The searches and the basis functions allocate nothing; the list builders
// reserve their final size first and then append without growing.
// ShiftClosed keeps one scratch array per thread, grown and never shrunk.
#pragma once

#include <cstdint>
#include <type_traits>

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/DataTypes/IdxItem.h"
#include "_KTL_/Data_Structures/DataTypes/Range.h"
#include "_KTL_/Lang/Asrt.h"

template <class T>
class DynamicString;

// The base name the knot checks are written with.
template <class T>
using DAr = DynamicArray<T>;

template <class T>
class BKnot : public DynamicArray<T> {
public:
    BKnot() : m_p(0) {}
    BKnot(const BKnot& src) : DynamicArray<T>(src), m_p(src.m_p) {}
    ~BKnot() override = default;

    // Degree 0 and no knots; the memory stays.
    void Reset() override
    {
        m_p = 0;
        DAr<T>::Reset();
    }

    int Degree() const { return m_p; }
    int Order() const { return m_p + 1; }

    bool IsEmptyKnot() const
    {
        ASRT((Degree()==0)==DAr<T>::IsEmpty());
        return DAr<T>::IsEmpty();
    }

    int SpanFirstI() const
    {
        ASRT(DAr<T>::Count()>=Order()*2);
        return m_p;
    }
    int SpanLastI() const
    {
        ASRT(DAr<T>::Count()>=Order()*2);
        return DAr<T>::Count() - m_p - 2;
    }

    // The control points the vector weighs.
    // The knot spans of the whole vector a periodic one counts too: C - 2p - 1.
    int SpanCount() const { return DAr<T>::Count() - 2 * m_p - 1; }
    // A tight box of the curve samples whole spans: C >= 2p + 2.
    void AsrtSpanSamples() const { ASRT(DAr<T>::Count()>=Order()*2); }
    int IsoOpenCount() const { return DAr<T>::Count() - m_p - 1; }

    // The span i with U[i] <= u < U[i + 1], held within p .. C-p-2: a u at or
    // beyond the end of the valid range gives the last span, a u at or below
    // its start the first. u may lie up to 1e-10 below the first knot. Every
    // answer is a span of non-zero length while the valid range has one: at
    // the ends those of zero length (a repeated knot at the seam of a closed
    // vector) are passed over, since their basis would divide by zero.
    int FindSpan(T u) const
    {
        ASRT((u+0.0000000001)>=DAr<T>::First());
        const int n = DAr<T>::Count() - m_p - 2;
        const T* U = this->m_array;
        const bool has_length = U[m_p] != U[n + 1];
        if (u >= U[n + 1]) {
            int i = n;
            while (has_length && U[i] == U[i + 1])
                i--;
            return i;
        }
        if (u <= U[m_p]) {
            int i = m_p;
            while (has_length && U[i] == U[i + 1])
                i++;
            return i;
        }
        int low = m_p;
        int high = n + 1;
        int mid = (low + high) / 2;
        while (u < U[mid] || u >= U[mid + 1]) {
            if (u < U[mid])
                high = mid;
            else
                low = mid;
            mid = (low + high) / 2;
        }
        return mid;
    }

    // The p + 1 non-zero basis functions of span i at u into N[0 .. p]; N[r]
    // weighs control point i - p + r. Two stack arrays of four values.
    template <class A>
    static void BasisFuns(A& N, int i, const BKnot& U, T u)
    {
        const int p = U.m_p;
        T n[4];
        BasisFunsP(n, i, U, u);
        for (int r = 0; r <= p; r++)
            N.GetM(r) = n[r];
    }

    // The same into a plain array of at least p + 1 values.
    static void BasisFunsP(T* N, int i, const BKnot& U, T u)
    {
        const int p = U.m_p;
        N[0] = T(1);
        if (p == 0)
            return;
        ASRT(p<=3);
        // The lowest and the highest knot the recurrence reads; all between are in range too.
        U.Get(i + 1 - p);
        U.Get(i + p);
        const T* K = U.m_array;
        // Cubic knots are the common case: a recurrence of fixed depth unrolls.
        if (p == 3)
            BasisRecurrence<3>(N, i, K, u);
        else if (p == 2)
            BasisRecurrence<2>(N, i, K, u);
        else
            BasisRecurrence<1>(N, i, K, u);
    }

    // The recurrence of BasisFunsP for degree P, N[0] already 1.
    template <int P>
    static void BasisRecurrence(T* N, int i, const T* K, T u)
    {
        T left[P + 1];
        T right[P + 1];
#pragma GCC unroll 4
        for (int j = 1; j <= P; j++) {
            left[j] = u - K[i + 1 - j];
            right[j] = K[i + j] - u;
            T saved = T(0);
#pragma GCC unroll 4
            for (int r = 0; r < j; r++) {
                const T temp = N[r] / (right[r + 1] + left[j - r]);
                N[r] = saved + right[r + 1] * temp;
                saved = left[j - r] * temp;
            }
            N[j] = saved;
        }
    }

    int KnotMultiplicity(int i) const;
    // The multiplicity of the value t among the knots (exact comparison); 0
    // when t is no knot or lies outside [U[0], U[C-1]].
    int ValueMultiplicity(T t) const;
    void AddFullMultKnots(DynamicArray<T>& out, const DynamicArray<T>& params) const;

    bool IsClampedStart() const;
    bool IsClampedEnd() const;
    bool IsClosed() const { return !IsClampedStart(); }
    bool IsValid() const;
    // U[p] = 0 and U[C-p-1] = 1 exactly.
    bool IsNormalized() const;

    void AllocEmpty(int p, int Pcount);
    void AllocDefKnot(int p, bool closed, int Pcount);
    void AllocLineKnot(T startT, T endT);
    // p <= 0 chooses the degree from the number of control points.
    void AllocKnotEq98(const DynamicArray<T>& params, int n, int p, bool closed, bool startDer, bool endDer);
    void AllocKnotEq969(const DynamicArray<T>& params, int n, int p);

    void ScaleParamRange(bool closed, T startT, T endT);
    // Knots strictly within tol of a value of ref become that value; each
    // value of ref takes at most one knot, both lists walked in order.
    void RoundNumErr(const DynamicArray<T>& ref, T tol);

    int CalcOverlapDivI(int i) const;
    int CalcOverlapModI(int i) const;
    T OverlapT(int i) const;
    void ShiftClosed(int shift);

    void CalcSpanDivT(DynamicArray<T>& out, int span_div, bool without_last) const;
    // t0, the span-division values strictly inside the steps of t0 and t1, t1.
    void CalcSpanDivTRange(DynamicArray<T>& params, int span_div, T t0, T t1) const;

    T IsoOpenT(int cpI) const;
    T IsoClosedT(int cpI) const;
    T IsoT(int cpI, bool closed) const { return closed ? IsoClosedT(cpI) : IsoOpenT(cpI); }
    void CalcIsoItems(IdxItemArray<T>& out, bool closed) const;
    // The ranges between the iso parameters of consecutive control points;
    // fewer than two iso points leave out untouched.
    void CalcIsoRanges(DynamicArray<Range<T>>& out) const;

    T CalcValidT(T t) const;
    void CalcCpDivT(DynamicArray<T>& out, int div, bool closed, bool without_last) const;
    // The number of parameters CalcCpDivT answers, counted in 64 bits so
    // that a division of any int asks nothing of memory before its caller
    // has weighed it.
    std::int64_t CpDivTCount(int div, bool closed, bool without_last) const
    {
        const std::int64_t C = DAr<T>::Count();
        const std::int64_t n = closed ? C - 2 * std::int64_t{m_p} - 1 : C - std::int64_t{m_p} - 2;
        const std::int64_t steps = n > 0 ? n * (div >= 2 ? div : 1) : 0;
        return steps + (without_last ? 0 : 1);
    }

    static void OneBasisFun(int i, const BKnot& U, T& N, T u);
    T CalcCpPeakT(int i, bool closed) const;

    // "[C]" and " %.2f" per knot.
    void ToStr(DynamicString<char>& str) const;

    // The knot list of a segment record: int32 p, int32 C, C values of T.
    bool Export(MemBlockWriter& writer) const override;
    // Document bytes are untrusted: a list is taken only when it is a vector
    // the kernel can work on (IsReadable); otherwise the answer is false and
    // the vector stays as it was.
    bool Import(MemBlockReader& reader) override;
    // A degree of 1 to 3, at least 2p + 2 knots within 1e15 of 0 that never decrease,
    // no gap below the normal numbers, a valid range longer than the knot
    // tolerance, and IsValid.
    bool IsReadable() const;

    int m_p;

private:
    // The first and last p spans continue the valid range periodically
    // (C >= 2p + 2); the test IsValid makes of an unclamped vector.
    bool IsPeriodic() const;
    // The tolerance of the periodic test.
    static constexpr T PeriodTol() { return std::is_same_v<T, float> ? T(1e-5f) : T(1e-10); }
};

static_assert(sizeof(BKnot<double>) == 32 && sizeof(BKnot<float>) == 32);

// The step of an ascending list that holds t: the last when t is at or past
// the last value, the first when t is before the first, otherwise the s with
// values[s] <= t < values[s + 1]. The list must not be empty.
template <class T>
int FindDivStep(const DynamicArray<T>& values, T t);

// The same knot values, compared exactly.
template <class T>
bool operator==(const BKnot<T>& a, const BKnot<T>& b)
{
    if (a.Count() != b.Count())
        return false;
    for (int i = 0; i < a.Count(); i++)
        if (a.Get(i) != b.Get(i))
            return false;
    return true;
}

extern template class BKnot<double>;
extern template class BKnot<float>;
