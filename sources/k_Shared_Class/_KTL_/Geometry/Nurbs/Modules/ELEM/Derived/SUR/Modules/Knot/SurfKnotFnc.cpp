#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/Modules/Knot/SurfKnotFnc.h"

#include <type_traits>

#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"
#include "_KTL_/Data_Structures/Arrays/Modules/RepositionFunc.h"
#include "_KTL_/Data_Structures/Arrays/StaticArray.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/Interpolate/RefineSegFnc.h"

namespace {

// Row indexU of a grid, its columns as the line; every access checked.
template <class P>
class GridRow {
public:
    GridRow(DynamicGrid<P>& grid, int indexU) : m_grid(&grid), m_indexU(indexU) {}

    int Count() const { return m_grid->CountV(); }
    const P& Get(int i) const { return m_grid->Get(m_indexU, i); }
    P& GetM(int i) { return m_grid->GetM(m_indexU, i); }

private:
    DynamicGrid<P>* m_grid;
    int m_indexU;
};

// The knot interval k of one insertion of t, U[k] <= t < U[k + 1] over the
// whole vector, and the blend factors of its p new points.
template <class T>
int InsertAlphas(const BKnot<T>& U, T t, T (&alpha)[3])
{
    const int p = U.m_p;
    ASRT(p<=3);
    const int k = FindDivStep(U, t);
    for (int j = 0; j < p; j++) {
        const int i = k - p + 1 + j;
        alpha[j] = (t - U.Get(i)) / (U.Get(i + p) - U.Get(i));
    }
    return k;
}

// The p new points of one line, items k - p + 1 .. k, blended from the items
// before the writes into a scratch first, then written as free references.
template <class Line, class T>
void BlendLine(Line&& L, int k, int p, const T (&alpha)[3])
{
    using Pos = std::decay_t<decltype(RefinePos(L.Get(0)))>;
    Pos q[3];
    for (int j = 0; j < p; j++) {
        const int i = k - p + 1 + j;
        q[j] = RefinePos(L.Get(i - 1)) * (T(1) - alpha[j]) + RefinePos(L.Get(i)) * alpha[j];
    }
    for (int j = 0; j < p; j++)
        SetRefinePos(L.GetM(k - p + 1 + j), q[j]);
}

template <class T>
void InsertKnotValue(BKnot<T>& U, int k, T t, int countplus)
{
    U.m_array = ::InsertItemToArray(U.m_array, U.m_count, U.m_count_mem, k + 1, t, countplus);
}

// out (empty) becomes the transpose of in: out[v][u] = in[u][v].
template <class P>
void TransposeNet(DynamicGrid<P>& out, const DynamicGrid<P>& in)
{
    out.Alloc(in.CountV(), in.CountU());
    for (int u = 0; u < in.CountU(); u++)
        for (int v = 0; v < in.CountV(); v++)
            out[v][u] = in[u][v];
}

template <class P, class T>
void RemoveKnotAlongU(DynamicGrid<P>& net, BKnot<T>& U, int r)
{
    const int cols = net.CountV();
    for (int v = 0; v < cols; v++) {
        const int t = RemoveCurvKnotFnc(GridColumn<P>(net, v), U, r, 1, 1, v + 1 < cols ? 1 : 3);
        ASRT(t==1);
    }
    net.DeleteLastU();
}

} // namespace

template <class P, class T>
void InsertKnotU(DynamicGrid<P>& net, BKnot<T>& U, T u, int countplus)
{
    const int p = U.m_p;
    T alpha[3];
    const int k = InsertAlphas(U, u, alpha);
    net.AddEmptyU(countplus);
    net.ShiftInMaster(k, 1);
    for (int v = 0; v < net.CountV(); v++)
        BlendLine(GridColumn<P>(net, v), k, p, alpha);
    InsertKnotValue(U, k, u, countplus);
    if (U.IsClampedStart())
        return;
    for (int v = 0; v < net.CountV(); v++) {
        GridColumn<P> line(net, v);
        WrapPeriodicCurvFnc(line, net.CountU(), U, k - p + 1, k - p);
    }
}

template <class P, class T>
void InsertKnotV(DynamicGrid<P>& net, BKnot<T>& V, T v, int countplus)
{
    const int q = V.m_p;
    T alpha[3];
    const int k = InsertAlphas(V, v, alpha);
    net.AddEmptyV(countplus);
    const int n = net.CountV();
    for (int u = 0; u < net.CountU(); u++) {
        P* row = net[u];
        for (int c = n - 1; c > k; c--)
            row[c] = row[c - 1];
        BlendLine(GridRow<P>(net, u), k, q, alpha);
    }
    InsertKnotValue(V, k, v, countplus);
    if (V.IsClampedStart())
        return;
    for (int u = 0; u < net.CountU(); u++) {
        GridRow<P> line(net, u);
        WrapPeriodicCurvFnc(line, n, V, k - q + 1, k - q);
    }
}

template <class P, class T>
void RemoveSurKnotFnc(DynamicGrid<P>& net, BKnot<T>& U, int major_axis, int r)
{
    ASRT(r>=0);
    ASRT(major_axis>=0 && major_axis<2);
    if (major_axis == 0) {
        RemoveKnotAlongU(net, U, r);
        return;
    }
    // Along V: the columns become rows, lose the knot, and come back.
    DynamicGrid<P> t;
    TransposeNet(t, net);
    RemoveKnotAlongU(t, U, r);
    if (t.CountU() == 0) {
        net.ResetV(0);
        net.ResetU(0);
        return;
    }
    net.ResetV(t.CountU());
    for (int u = 0; u < net.CountU(); u++)
        for (int v = 0; v < net.CountV(); v++)
            net[u][v] = t[v][u];
}

template <class P>
void ShiftClosedNetU(DynamicGrid<P>& net, int m, int p, int spans)
{
    for (int v = 0; v < net.CountV(); v++) {
        GridColumn<P> column(net, v);
        ShiftArrayFnc(column, m, -spans);
        for (int j = 0; j < p; j++)
            net.GetM(m + j, v) = net.Get(j, v);
    }
}

template <class P>
void ShiftClosedNetV(DynamicGrid<P>& net, int m, int q, int spans)
{
    for (int u = 0; u < net.CountU(); u++) {
        GridRow<P> row(net, u);
        ShiftArrayFnc(row, m, -spans);
        for (int j = 0; j < q; j++)
            net.GetM(u, m + j) = net.Get(u, j);
    }
}

#define ORBAK_SURF_KNOT(P, T)                                                  \
    template void InsertKnotU(DynamicGrid<P<T>>&, BKnot<T>&, T, int);          \
    template void InsertKnotV(DynamicGrid<P<T>>&, BKnot<T>&, T, int);          \
    template void RemoveSurKnotFnc(DynamicGrid<P<T>>&, BKnot<T>&, int, int); \
    template void ShiftClosedNetU(DynamicGrid<P<T>>&, int, int, int);          \
    template void ShiftClosedNetV(DynamicGrid<P<T>>&, int, int, int);
ORBAK_SURF_KNOT(PntP, double)
ORBAK_SURF_KNOT(PntP, float)
ORBAK_SURF_KNOT(PntPw, double)
ORBAK_SURF_KNOT(PntPw, float)
#undef ORBAK_SURF_KNOT
