// Knot removal on a control-point line (The NURBS Book, A5.8, without its
// tolerance test): every requested removal is carried out, whatever the
// deviation. The recurrences run on the stored position part, homogeneous
// with the weight for PntPw.
//
// A line is anything with Count(), Get(i) and GetM(i) over point references:
// a column of a control grid (GridColumn) or a segment's point array. Points
// that get a new position become free references; points shifted down keep
// their whole reference. With flag 1 the points are written and the later
// ones shifted (the last t of the line are then stale, for the caller to
// drop); with flag 2 the knots are shifted and the last t deleted.
// p - s + 2 * num <= 6 bounds the work array.
#pragma once

#include <type_traits>

#include "_KTL_/Data_Structures/Arrays/Grid/Grid.h"
#include "_KTL_/Data_Structures/Arrays/StaticArray.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Modules/KNOT/KNOT.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Modules/P/Derived/PntP.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Modules/P/Derived/PntPw.h"
#include "_KTL_/Lang/Asrt.h"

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

// Removes knot U[r] of multiplicity s num times; answers the removals made.
template <class Line, class T>
int RemoveCurvKnotFnc(Line P, BKnot<T>& U, int r, int s, int num, int flags)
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
    }
    if (flags & 2)
        U.DeleteLast(t);
    if (U.IsClampedStart())
        return t;
    // Periodic: the last p points repeat the first p, the end knots lie one
    // period from the interior ones.
    const int N = (flags & 1) ? P.Count() - t : P.Count();
    for (int k = 0; k < p; k++) {
        const int idx = r - 1 - p + k;
        if (idx < p)
            P.GetM(N - p + idx) = P.Get(idx);
        if (idx >= N - p)
            P.GetM(idx % (N - p)) = P.Get(idx);
    }
    const int K = U.Count();
    if (p > 0 && (r - 1 - p < p || K - 3 - (r - 1 - p) - 2 * p < p)) {
        const T F = U.Get(p);
        const T G = U.Get(K - 1 - p);
        const T period = G - F;
        for (int l = 0; l < p; l++)
            U.GetM(K - p + l) = U.Get(p + 1 + l) + period;
        for (int l = 0; l < p; l++)
            U.GetM(l) = F - (G - U.Get(K - 2 * p - 1 + l));
    }
    return t;
}

// The column instances live in RefineSegFnc.cpp.
extern template int RemoveCurvKnotFnc(GridColumn<PntP<double>>, BKnot<double>&, int, int, int, int);
extern template int RemoveCurvKnotFnc(GridColumn<PntPw<double>>, BKnot<double>&, int, int, int, int);
extern template int RemoveCurvKnotFnc(GridColumn<PntP<float>>, BKnot<float>&, int, int, int, int);
extern template int RemoveCurvKnotFnc(GridColumn<PntPw<float>>, BKnot<float>&, int, int, int, int);
