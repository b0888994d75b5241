// Knot insertion, removal and refinement on control-point lines. Knots
// change, the curve does not (removal excepted: it has no tolerance test,
// every requested removal is carried out, whatever the deviation). Every
// blend runs on the stored position part: three values for PntP, the four
// homogeneous ones (x·w, y·w, z·w, w) for PntPw, so weights blend like
// coordinates.
//
// A line is anything with Count(), Get(i) and GetM(i) over point references:
// a column of a control grid (GridColumn) or a segment's point array. Points
// that get a computed position become free references; points that are
// copied or shifted keep their whole reference.
//
// A closed (periodic) line repeats its first p points in its last p and
// continues its knots by the period of the valid range; insertion and
// removal restore both with one wrap-up (WrapPeriodicCurvFnc).
#pragma once

#include <type_traits>

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Arrays/Grid/Grid.h"
#include "_KTL_/Data_Structures/Arrays/ObjectArray.h"
#include "_KTL_/Data_Structures/Arrays/StaticArray.h"
#include "_KTL_/Data_Structures/DataTypes/IdxItem.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Modules/KNOT/KNOT.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Modules/KNOT/Modules/KnotInsert.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Modules/P/Derived/PntP.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Modules/P/Derived/PntPw.h"
#include "_KTL_/Lang/Asrt.h"

template <class T>
class NurbsSegment;

// Column indexV of a grid, its rows as the line; every access checked.
template <class P>
class GridColumn {
public:
    GridColumn(DynamicGrid<P>& grid, int indexV) : m_grid(&grid), m_indexV(indexV) {}

    int Count() const { return m_grid->CountU(); }
    const P& Get(int i) const { return m_grid->Get(i, m_indexV); }
    P& GetM(int i) { return m_grid->GetM(i, m_indexV); }

private:
    DynamicGrid<P>* m_grid;
    int m_indexV;
};

template <class T>
const Vec3<T>& RefinePos(const PntP<T>& p)
{
    return p.m_pos;
}
template <class T>
const Vec4<T>& RefinePos(const PntPw<T>& p)
{
    return p.m_posw;
}
template <class T>
void SetRefinePos(PntP<T>& p, const Vec3<T>& pos)
{
    p.m_pos = pos;
    p.m_remap = -1;
    p.m_pnt = -1;
    p.m_duv = Interval1D();
}
template <class T>
void SetRefinePos(PntPw<T>& p, const Vec4<T>& pos)
{
    p.m_posw = pos;
    p.m_remap = -1;
    p.m_pnt = -1;
    p.m_duv = Interval1D();
}

// The periodic wrap-up of a closed line after an insertion or a removal: N
// points and U's knots count after the change, f the first index the change
// wrote, g its base index. Points f .. f + p - 1 that lie among the first p
// or the last p are copied to their repeats; the overlapping knots are
// rebuilt from the valid range when the change reached them.
template <class Line, class T>
void WrapPeriodicCurvFnc(Line& P, int N, BKnot<T>& U, int f, int g)
{
    const int p = U.m_p;
    for (int k = 0; k < p; k++) {
        const int d = f + k;
        if (d < p)
            P.GetM(d + (N - p)) = P.Get(d);
        if (d >= N - p)
            P.GetM(d % (N - p)) = P.Get(d);
    }
    const int C = U.Count();
    if (p > 0 && (g < p || C - g - 2 * p - 3 < p)) {
        const T first = U.Get(p);
        const T last = U.Get(C - 1 - p);
        const T period = last - first;
        for (int m = 0; m < p; m++)
            U.GetM(C - p + m) = U.Get(p + 1 + m) + period;
        for (int m = 0; m < p; m++)
            U.GetM(m) = first - (last - U.Get(C - 2 * p - 1 + m));
    }
}

// The points a removal of t knots leaves: a grid column keeps its rows (its
// caller deletes the last row of the grid), an array drops its last t.
template <class P>
int DropRemovedPnts(GridColumn<P>& line, int t)
{
    return line.Count() - t;
}
template <class P>
int DropRemovedPnts(ObjectArray<P>& line, int t)
{
    line.DeleteLast(t);
    return line.Count();
}

// Removes knot U[r] of multiplicity s num times (The NURBS Book, A5.8,
// without its tolerance test); answers the removals made. With flag 1 the
// points are written, the later ones shifted down and the last t dropped
// (DropRemovedPnts); with flag 2 the knots are shifted and the last t
// deleted. p - s + 2 * num <= 6 bounds the work array.
template <class Line, class T>
int RemoveCurvKnotFnc(Line&& P, BKnot<T>& U, int r, int s, int num, int flags)
{
    ASRT(r>=0 && r<U.Count());
    if (num <= 0)
        return 0;
    const int p = U.m_p;
    const int m = U.Count() - 1;
    const int n = U.Count() - p - 2;
    const T u = U.Get(r);
    const int ord = p + 1;
    const int fout = (2 * r - s - p) / 2;
    int last = r - s;
    int first = r - p;
    using Pos = std::decay_t<decltype(RefinePos(P.Get(0)))>;
    StaticArray<Pos, 7> work;
    int t = 0;
    for (; t < num; t++) {
        const int off = first - 1;
        work.GetM(0) = RefinePos(P.Get(off));
        work.GetM(last + 1 - off) = RefinePos(P.Get(last + 1));
        int i = first;
        int j = last;
        int ii = 1;
        int jj = last - off;
        while (j - i > t) {
            const T alfi = (u - U.Get(i)) / (U.Get(i + ord + t) - U.Get(i));
            const T alfj = (u - U.Get(j - t)) / (U.Get(j + ord) - U.Get(j - t));
            work.GetM(ii) = (RefinePos(P.Get(i)) - work.Get(ii - 1) * (T(1) - alfi)) / alfi;
            work.GetM(jj) = (RefinePos(P.Get(j)) - work.Get(jj + 1) * alfj) / (T(1) - alfj);
            i = i + 1;
            ii = ii + 1;
            j = j - 1;
            jj = jj - 1;
        }
        if (flags & 1) {
            i = first;
            j = last;
            while (j - i > t) {
                SetRefinePos(P.GetM(i), work.Get(i - off));
                SetRefinePos(P.GetM(j), work.Get(j - off));
                i = i + 1;
                j = j - 1;
            }
        }
        first = first - 1;
        last = last + 1;
    }
    if ((flags & 2) && r < m) {
        for (int k = r + 1; k <= m; k++)
            U.GetM(k - t) = U.Get(k);
    }
    int N = P.Count();
    if (flags & 1) {
        int j = fout;
        int i = fout;
        for (int k = 1; k < t; k++) {
            if (k % 2 == 1)
                i = i + 1;
            else
                j = j - 1;
        }
        for (int k = i + 1; k <= n; k++) {
            P.GetM(j) = P.Get(k);
            j = j + 1;
        }
        N = DropRemovedPnts(P, t);
    }
    if (flags & 2)
        U.DeleteLast(t);
    if (!U.IsClampedStart())
        WrapPeriodicCurvFnc(P, N, U, r - 1 - p, r - 1 - p);
    return t;
}

// The column instances and the segment instances live in RefineSegFnc.cpp.
// The instances by line type and real type.
#define ORBAK_REMOVE_CURV_KNOT(Line, T) \
    RemoveCurvKnotFnc<Line, T>(std::add_rvalue_reference_t<Line>, BKnot<T>&, int, int, int, int)
extern template int ORBAK_REMOVE_CURV_KNOT(GridColumn<PntP<double>>, double);
extern template int ORBAK_REMOVE_CURV_KNOT(GridColumn<PntPw<double>>, double);
extern template int ORBAK_REMOVE_CURV_KNOT(GridColumn<PntP<float>>, float);
extern template int ORBAK_REMOVE_CURV_KNOT(GridColumn<PntPw<float>>, float);
extern template int ORBAK_REMOVE_CURV_KNOT(ObjectArray<PntP<double>>&, double);
extern template int ORBAK_REMOVE_CURV_KNOT(ObjectArray<PntPw<double>>&, double);
extern template int ORBAK_REMOVE_CURV_KNOT(ObjectArray<PntP<float>>&, float);
extern template int ORBAK_REMOVE_CURV_KNOT(ObjectArray<PntPw<float>>&, float);

// Inserts u once into the points and knots of a segment (Boehm's insertion,
// The NURBS Book A5.1 with one insertion), in place; a full array grows by
// count_plus. u must lie in [U[0], U[C-1]). A closed line is wrapped up.
// Instances: PntP and PntPw, double and float.
template <class P, class T>
void InsertCurvKnotFnc(ObjectArray<P>& pnts, BKnot<T>& U, T u, int count_plus);

// Every knot of the list inserted once, in list order, with the results,
// capacities included, of InsertCurvKnotFnc called for each. Into an open
// line, a list inside the valid range costs one pass over the arrays
// instead of one per knot.
template <class P, class T>
void InsertCurvKnotsFnc(ObjectArray<P>& pnts, BKnot<T>& U, const DynamicArray<T>& knots, int count_plus);

// Every listed knot index (non-decreasing) removed once, s = 1, points and
// knots, from the last to the first, so that the smaller indices stay valid.
template <class P, class T>
void RemoveCurvKnotsFnc(ObjectArray<P>& pnts, BKnot<T>& U, const DynamicArray<int>& removeI);

// The NURBS Book A5.4 over lines of points: n + 1 points over U refined by
// the ascending knots of X into the caller's U.Count() + X.Count() knots of
// Ubar (given U's degree here) and n + X.Count() + 1 output points. A point
// is whatever the three steps move (a control point of a segment, a row or
// a column of a net): copyP (q, i) sets output point q to input point i,
// copyQ (q, i) output point q to output point i, and blend (q, alpha) output
// point q to alpha times itself plus 1 - alpha times output point q + 1. A
// blending factor of exactly 0 copies instead.
template <class T, class CopyP, class CopyQ, class Blend>
void RefineKnotLegacyFnc(const BKnot<T>& U, int n, const DynamicArray<T>& X, BKnot<T>& Ubar, CopyP&& copyP,
                         CopyQ&& copyQ, Blend&& blend)
{
    const int p = U.m_p;
    const int m = U.Count() - 1;
    const int r = X.Count() - 1;
    Ubar.m_p = p;
    const int a = U.FindSpan(X.Get(0));
    const int b = U.FindSpan(X.Get(r)) + 1;
    for (int j = 0; j <= a - p; j++)
        copyP(j, j);
    for (int j = b - 1; j <= n; j++)
        copyP(j + r + 1, j);
    for (int j = 0; j <= a; j++)
        Ubar.GetM(j) = U.Get(j);
    for (int j = b + p; j <= m; j++)
        Ubar.GetM(j + r + 1) = U.Get(j);
    int i = b + p - 1;
    int k = b + p + r;
    for (int j = r; j >= 0; j--) {
        while (X.Get(j) <= U.Get(i) && i > a) {
            copyP(k - p - 1, i - p - 1);
            Ubar.GetM(k) = U.Get(i);
            k = k - 1;
            i = i - 1;
        }
        copyQ(k - p - 1, k - p);
        for (int l = 1; l <= p; l++) {
            const int ind = k - p + l;
            T alfa = Ubar.Get(k + l) - X.Get(j);
            if (alfa == T(0)) {
                copyQ(ind - 1, ind);
            } else {
                alfa = alfa / (Ubar.Get(k + l) - U.Get(i - p + l));
                blend(ind - 1, alfa);
            }
        }
        Ubar.GetM(k) = X.Get(j);
        k = k - 1;
    }
}

// RefineKnotLegacyFnc on the points Pw into Qw, allocated once at its final
// size.
template <class T>
void RefineKnotCurvSegLegacy(const BKnot<T>& U, const ObjectArray<PntPw<T>>& Pw, const KnotInsert<T>& X,
                             BKnot<T>& Ubar, ObjectArray<PntPw<T>>& Qw);

// A new open segment of seg refined by X, trimmed by p points and knots at
// each end X clamped; null when X is empty. With drop_number false it keeps
// seg's number. Its box is left to the caller.
template <class T>
NurbsSegment<T>* InsertKnotsCloneLegacy(const NurbsSegment<T>& seg, const KnotInsert<T>& X, bool drop_number);

// 1 / R_b(t): the reciprocal of the rational basis value of the dominant
// control point at the item's parameter.
template <class T>
T CalcReposCpRatio(const NurbsSegment<T>& seg, const IdxItem<T>& item);

// Moves the item's control point (free points only) so that the curve point
// at the item's parameter moves onto target; answers their distance before
// the move. item_count is the number of distinct points the items address.
template <class T>
T ReposCP(NurbsSegment<T>& seg, const Vec3<T>& target, const IdxItem<T>& item, int item_count);
