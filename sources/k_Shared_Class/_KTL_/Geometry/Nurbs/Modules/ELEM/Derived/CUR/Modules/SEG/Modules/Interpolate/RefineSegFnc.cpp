#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/Interpolate/RefineSegFnc.h"

#include <algorithm>
#include <cmath>

#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"
#include "_KTL_/Data_Structures/Arrays/Modules/RepositionFunc.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"

namespace {

// The raw knot interval of u over the whole vector: U[a] <= u < U[a + 1];
// -1 for no knots, C - 1 at or above the last knot, 0 below the first.
template <class T>
int FindKnotInterval(const BKnot<T>& U, T u)
{
    return U.Count() == 0 ? -1 : FindDivStep(U, u);
}

// The p new points a - p + 1 .. a of one insertion of u into interval a,
// blended from the points before the insertion (at(i), i <= a) over the
// knots before it (knot(i)), into a buffer first, then written as free
// points.
template <class P, class T, class PntAt, class KnotAt>
void BlendInsertedPnts(ObjectArray<P>& pnts, int a, int p, T u, PntAt at, KnotAt knot)
{
    using Pos = std::decay_t<decltype(RefinePos(pnts.Get(0)))>;
    StaticArray<Pos, 3> buf;
    for (int i = 0; i < p; i++) {
        const int j = a - p + 1 + i;
        const T alpha = (u - knot(j)) / (knot(j + p) - knot(j));
        buf.GetM(i) = RefinePos(at(j - 1)) * (T(1) - alpha) + RefinePos(at(j)) * alpha;
    }
    for (int i = 0; i < p; i++)
        SetRefinePos(pnts.GetM(a - p + 1 + i), buf.Get(i));
}

// The capacity a run of k single appends leaves, each growing a full array
// by count_plus.
int GrownCapacity(int count, int count_mem, int k, int count_plus)
{
    for (int i = 0; i < k; i++) {
        if (count == count_mem)
            count_mem = count_mem + count_plus;
        count = count + 1;
    }
    return count_mem;
}

// Moves the gap of an array from index from to index to: the items between
// cross it, so that the items before the gap stay the first ones.
template <class A>
void MoveGap(A& arr, int from, int to, int gap)
{
    for (int i = from; i < to; i++)
        arr.GetM(i) = arr.Get(i + gap);
    for (int i = from - 1; i >= to; i--)
        arr.GetM(i + gap) = arr.Get(i);
}

// The one-pass path: an open vector (it stays clamped at its start, so no
// wrap-up), every knot inside the valid range, so that no insertion reads
// past the points or knots it has, and a growth step.
template <class T>
bool IsOnePassInsert(const BKnot<T>& U, const DynamicArray<T>& knots, int count_plus)
{
    const int p = U.m_p;
    if (knots.Count() < 2 || count_plus < 1 || U.Count() <= p || !U.IsClampedStart())
        return false;
    const T lo = U.Get(p);
    const T hi = U.Get(U.Count() - p - 1);
    for (int i = 0; i < knots.Count(); i++) {
        const T u = knots.Get(i);
        if (!(u >= lo && u < hi))
            return false;
    }
    return true;
}

} // namespace

template <class P, class T>
void InsertCurvKnotFnc(ObjectArray<P>& pnts, BKnot<T>& U, T u, int count_plus)
{
    const int p = U.m_p;
    const int n = pnts.Count();
    const int a = FindKnotInterval(U, u);
    // The appended point arrives in the empty reference state.
    ::EnlargeArray(pnts.m_array, pnts.m_count, pnts.m_count_mem, n, count_plus);
    for (int i = n - 1; i >= a; i--)
        pnts.GetM(i + 1) = pnts.Get(i);
    BlendInsertedPnts(
        pnts, a, p, u, [&](int i) -> const P& { return pnts.Get(i); }, [&](int i) { return U.Get(i); });
    U.m_array = ::InsertItemToArray(U.m_array, U.m_count, U.m_count_mem, a + 1, u, count_plus);
    if (U.IsClampedStart())
        return;
    WrapPeriodicCurvFnc(pnts, pnts.Count(), U, a - p + 1, a - p);
}

// The arrays keep a gap of the insertions still to come after the last
// point and knot written: logical item i sits at i, or i + gap from the gap
// on. Each insertion moves the gap to just after its interval, so that a
// list in ascending order moves every item once, and closes the gap by one.
template <class P, class T>
void InsertCurvKnotsFnc(ObjectArray<P>& pnts, BKnot<T>& U, const DynamicArray<T>& knots, int count_plus)
{
    if (!IsOnePassInsert(U, knots, count_plus)) {
        for (int i = 0; i < knots.Count(); i++)
            InsertCurvKnotFnc(pnts, U, knots.Get(i), count_plus);
        return;
    }
    const int k = knots.Count();
    const int p = U.m_p;
    const int n = pnts.Count();
    const int C = U.Count();
    ::ReAllocArrayMem(pnts.m_array, pnts.m_count, pnts.m_count_mem,
                      GrownCapacity(n, pnts.m_count_mem, k, count_plus));
    ::ReAllocObjArray(pnts.m_array, n + k, pnts.m_count, pnts.m_count_mem);
    U.ReAllocArrayMem(GrownCapacity(C, U.m_count_mem, k, count_plus));
    U.SetCount(C + k);
    int gap = k;
    int pnt_gapI = n;
    int knot_gapI = C;
    for (int q = 0; q < k; q++) {
        const T u = knots.Get(q);
        // The last logical knot not above u, counted on both sides of the gap.
        const T* K = U.m_array;
        int a = int(std::upper_bound(K, K + knot_gapI, u) - K) - 1;
        if (a == knot_gapI - 1)
            a += int(std::upper_bound(K + knot_gapI + gap, K + C + k, u) - (K + knot_gapI + gap));
        MoveGap(pnts, pnt_gapI, a + 1, gap);
        MoveGap(U, knot_gapI, a + 1, gap);
        // Point a moves up one place: into the gap, which closes by one.
        pnts.GetM(a + 1) = pnts.Get(a);
        BlendInsertedPnts(
            pnts, a, p, u, [&](int i) -> const P& { return pnts.Get(i); },
            [&](int i) { return U.Get(i <= a ? i : i + gap); });
        U.GetM(a + 1) = u;
        gap = gap - 1;
        pnt_gapI = a + 2;
        knot_gapI = a + 2;
    }
}

template <class P, class T>
void RemoveCurvKnotsFnc(ObjectArray<P>& pnts, BKnot<T>& U, const DynamicArray<int>& removeI)
{
    for (int i = removeI.Count() - 1; i >= 0; i--)
        RemoveCurvKnotFnc(pnts, U, removeI.Get(i), 1, 1, 3);
}

template <class T>
void RefineKnotCurvSegLegacy(const BKnot<T>& U, const ObjectArray<PntPw<T>>& Pw, const KnotInsert<T>& X,
                             BKnot<T>& Ubar, ObjectArray<PntPw<T>>& Qw)
{
    ASRT(X.Count());
    ASRT(X.IsSorted());
    const int n = Pw.Count() - 1;
    Ubar.AllocArray(U.Count() + X.Count());
    ::AllocObjArray(Qw.m_array, Qw.m_count, Qw.m_count_mem, Pw.Count() + X.Count());
    RefineKnotLegacyFnc(
        U, n, X, Ubar, [&](int q, int i) { Qw.GetM(q) = Pw.Get(i); }, [&](int q, int i) { Qw.GetM(q) = Qw.Get(i); },
        [&](int q, T alfa) {
            SetRefinePos(Qw.GetM(q), Qw.Get(q).m_posw * alfa + Qw.Get(q + 1).m_posw * (T(1) - alfa));
        });
}

template <class T>
NurbsSegment<T>* InsertKnotsCloneLegacy(const NurbsSegment<T>& seg, const KnotInsert<T>& X, bool drop_number)
{
    if (X.Count() == 0)
        return nullptr;
    NurbsSegment<T>* new_seg = new NurbsSegment<T>();
    if (!drop_number && seg.m_number >= 0)
        new_seg->m_number = seg.m_number;
    RefineKnotCurvSegLegacy(seg.m_U, seg.m_pw, X, new_seg->m_U, new_seg->m_pw);
    const int p = seg.m_U.Degree();
    const int s = X.m_clamp_start ? p : 0;
    const int drop = (X.m_clamp_start ? p : 0) + (X.m_clamp_end ? p : 0);
    ::CropIntervalArray(new_seg->m_pw, s, new_seg->m_pw.Count() - drop);
    ::CropIntervalArray(new_seg->m_U, s, new_seg->m_U.Count() - drop);
    ASRT(new_seg->Knot().IsValid());
    return new_seg;
}

template <class T>
T CalcReposCpRatio(const NurbsSegment<T>& seg, const IdxItem<T>& item)
{
    const BKnot<T>& U = seg.m_U;
    const int p = U.Degree();
    const T t = item.m_t;
    const int s = U.FindSpan(t);
    StaticArray<T, 4> N;
    BKnot<T>::BasisFuns(N, s, U, t);
    int N_index = 0;
    for (int i = 1; i <= p; i++)
        if (N.Get(i) > N.Get(N_index))
            N_index = i;
    ASRT(N_index>=0 && N_index<=p);
    T sum = T(0);
    for (int i = 0; i <= p; i++)
        sum += N.Get(i) * seg.Weight(s - p + i);
    return sum / (N.Get(N_index) * seg.Weight(s - p + N_index));
}

template <class T>
T ReposCP(NurbsSegment<T>& seg, const Vec3<T>& target, const IdxItem<T>& item, int item_count)
{
    const int cpI = item.m_index;
    const Vec3<T> C = seg.CalcPnt(item.m_t);
    const T dist = (C - target).Length();
    const T ratio = CalcReposCpRatio(seg, item);
    const Vec3<T> V = target - C;
    const T len = V.Length();
    const Vec3<T> unit = len == T(0) ? Vec3<T>() : V / len;
    const Vec3<T> moved = seg.m_pw.Get(cpI).Pos() + unit * (ratio * dist);
    const int i = cpI % item_count;
    seg.m_pw.GetM(i).ChangeCp(moved);
    if (seg.m_closed && i < seg.m_U.Degree())
        seg.m_pw.GetM(i + seg.PntCount()).ChangeCp(moved);
    ASRT(dist>=0 && dist<=1.7976931348623157e+308);
    return dist;
}

template int ORBAK_REMOVE_CURV_KNOT(GridColumn<PntP<double>>, double);
template int ORBAK_REMOVE_CURV_KNOT(GridColumn<PntPw<double>>, double);
template int ORBAK_REMOVE_CURV_KNOT(GridColumn<PntP<float>>, float);
template int ORBAK_REMOVE_CURV_KNOT(GridColumn<PntPw<float>>, float);
template int ORBAK_REMOVE_CURV_KNOT(ObjectArray<PntP<double>>&, double);
template int ORBAK_REMOVE_CURV_KNOT(ObjectArray<PntPw<double>>&, double);
template int ORBAK_REMOVE_CURV_KNOT(ObjectArray<PntP<float>>&, float);
template int ORBAK_REMOVE_CURV_KNOT(ObjectArray<PntPw<float>>&, float);

#define ORBAK_REFINE_SEG_FNC(P, T)                                                                   \
    template void InsertCurvKnotFnc(ObjectArray<P<T>>&, BKnot<T>&, T, int);                         \
    template void InsertCurvKnotsFnc(ObjectArray<P<T>>&, BKnot<T>&, const DynamicArray<T>&, int); \
    template void RemoveCurvKnotsFnc(ObjectArray<P<T>>&, BKnot<T>&, const DynamicArray<int>&);
ORBAK_REFINE_SEG_FNC(PntP, double)
ORBAK_REFINE_SEG_FNC(PntPw, double)
ORBAK_REFINE_SEG_FNC(PntP, float)
ORBAK_REFINE_SEG_FNC(PntPw, float)
#undef ORBAK_REFINE_SEG_FNC

#define ORBAK_REFINE_SEG_LEGACY(T)                                                                             \
    template void RefineKnotCurvSegLegacy(const BKnot<T>&, const ObjectArray<PntPw<T>>&, const KnotInsert<T>&, \
                                          BKnot<T>&, ObjectArray<PntPw<T>>&);                                  \
    template NurbsSegment<T>* InsertKnotsCloneLegacy(const NurbsSegment<T>&, const KnotInsert<T>&, bool);      \
    template T CalcReposCpRatio(const NurbsSegment<T>&, const IdxItem<T>&);                                    \
    template T ReposCP(NurbsSegment<T>&, const Vec3<T>&, const IdxItem<T>&, int);
ORBAK_REFINE_SEG_LEGACY(double)
ORBAK_REFINE_SEG_LEGACY(float)
#undef ORBAK_REFINE_SEG_LEGACY
