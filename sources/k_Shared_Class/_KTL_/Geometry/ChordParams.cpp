#include "_KTL_/Geometry/ChordParams.h"

#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"

namespace {

// The normalised chord parameters of c points; chord(k) is the distance from
// point k - 1 to point k mod c.
template <class R, class Chord>
bool ChordParams(DynamicArray<R>& t, int c, bool closed, Chord chord)
{
    t.ReAllocArray(closed ? c + 1 : c);
    t.GetM(0) = 0;
    if (closed ? c == 0 : c < 2)
        return false;
    const int last = closed ? c : c - 1;
    for (int k = 1; k <= last; k++)
        t.GetM(k) = chord(k);
    R L = t.Get(1);
    for (int k = 2; k <= last; k++)
        L += t.Get(k);
    if (L == 0)
        return false;
    for (int k = 1; k < last; k++)
        t.GetM(k) = t.Get(k) / L + t.Get(k - 1);
    t.GetM(t.LastI()) = 1;
    return true;
}

// Adds every accepted line's parameters and divides by their number.
template <class Line>
void AverageChordParams(DynamicArray<double>& out, int lines, Line line)
{
    int accepted = 0;
    DynamicArray<double> params;
    for (int n = 0; n < lines; n++) {
        if (!line(params, n))
            continue;
        if (out.Count() == 0)
            out.m_array = AddArrayItemToArray(out.m_array, out.m_count, out.m_count_mem, 0.0, params.Count());
        ArrayAritmeticAddArray(out, params);
        accepted++;
    }
    if (accepted > 0) {
        const double w = 1.0 / accepted;
        for (int i = 0; i < out.Count(); i++)
            out.GetM(i) *= w;
    }
    params.ResetMemArray();
}

} // namespace

bool CalcChordParamsV(DynamicArray<double>& params, const DynamicGrid<Vec4<double> >& grid, int indexU, bool closed)
{
    const int c = grid.CountV();
    return ChordParams(params, c, closed,
                       [&](int k) { return (grid.Get(indexU, k % c) - grid.Get(indexU, k - 1)).Length(); });
}

bool CalcChordParamsU(DynamicArray<double>& params, const DynamicGrid<Vec4<double> >& grid, int indexV, bool closed)
{
    const int c = grid.CountU();
    return ChordParams(params, c, closed,
                       [&](int k) { return (grid.Get(k % c, indexV) - grid.Get(k - 1, indexV)).Length(); });
}

void AverageChordParamsV(DynamicArray<double>& out, const DynamicGrid<Vec4<double> >& grid, bool closed)
{
    AverageChordParams(out, grid.CountU(),
                       [&](DynamicArray<double>& params, int u) { return CalcChordParamsV(params, grid, u, closed); });
}

void AverageChordParamsU(DynamicArray<double>& out, const DynamicGrid<Vec4<double> >& grid, bool closed)
{
    AverageChordParams(out, grid.CountV(),
                       [&](DynamicArray<double>& params, int v) { return CalcChordParamsU(params, grid, v, closed); });
}

void CalcChordLengthParams(DynamicArray<double>& params, DynamicArray<double>& dists,
                           const DynamicArray<Vec3<double> >& pnts)
{
    const int n = pnts.Count();
    dists.ReAllocArray(n);
    dists.GetM(0) = 0;
    for (int i = 1; i < n; i++)
        dists.GetM(i) = (pnts.Get(i) - pnts.Get(i - 1)).Length();
    params.ReAllocArray(n);
    const double sum = ArrayCalculateSum(dists, 0, n - 1);
    params.GetM(0) = 0;
    // A NaN total is not 0 and spreads as it is.
    if (sum != 0) {
        for (int j = 1; j < n; j++)
            params.GetM(j) = params.Get(j - 1) + dists.Get(j) / sum;
    } else {
        const double step = 1.0 / (n - 1);
        for (int j = 1; j < n; j++)
            params.GetM(j) = params.Get(j - 1) + step;
    }
}

template <class R>
bool CalcPolyLengthParams(DynamicArray<R>& params, const DynamicArray<Vec3<R> >& pnts, bool closed)
{
    const int n = pnts.Count();
    return ChordParams(params, n, closed, [&](int k) { return (pnts.Get(k % n) - pnts.Get(k - 1)).Length(); });
}

template bool CalcPolyLengthParams<double>(DynamicArray<double>&, const DynamicArray<Vec3<double> >&, bool);
template bool CalcPolyLengthParams<float>(DynamicArray<float>&, const DynamicArray<Vec3<float> >&, bool);
