#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/Modules/Interpolate/RefineSurFnc.h"

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/Interpolate/RefineSegFnc.h"

namespace {

// a = alpha a + (1 - alpha) b.
template <class T>
void BlendNetItem(Vec4<T>& a, const Vec4<T>& b, T alpha)
{
    a = a * alpha + b * (T(1) - alpha);
}
template <class T>
void BlendNetItem(PntPw<T>& a, const PntPw<T>& b, T alpha)
{
    SetRefinePos(a, a.m_posw * alpha + b.m_posw * (T(1) - alpha));
}

// The answer to an empty list: copies of the knots and of the net.
template <class Item, class T>
bool CopyUnrefined(DynamicGrid<Item>& Q, BKnot<T>& Ubar, const DynamicGrid<Item>& P, const BKnot<T>& U)
{
    Ubar.AllocArray(U.Count());
    for (int i = 0; i < U.Count(); i++)
        Ubar.GetM(i) = U.Get(i);
    Ubar.m_p = U.m_p;
    Q.Set(P);
    return false;
}

} // namespace

template <class Item, class T>
bool RefineSurKnotU_Legacy(DynamicGrid<Item>& Q, BKnot<T>& Ubar, const DynamicGrid<Item>& P, const BKnot<T>& U,
                           const DynamicArray<T>& X)
{
    if (X.Count() == 0)
        return CopyUnrefined(Q, Ubar, P, U);
    ASRT(X.IsSorted());
    ASRT(X.First()>=U.First() && X.First()<=U.Last());
    ASRT(X.Last()>=U.First() && X.Last()<=U.Last());
    Ubar.AllocArray(U.Count() + X.Count());
    const int c = P.CountV();
    Q.Alloc(P.CountU() + X.Count(), c);
    RefineKnotLegacyFnc(
        U, P.CountU() - 1, X, Ubar,
        [&](int q, int i) {
            Item* to = Q[q];
            const Item* from = P[i];
            for (int v = 0; v < c; v++)
                to[v] = from[v];
        },
        [&](int q, int i) {
            Item* to = Q[q];
            const Item* from = Q[i];
            for (int v = 0; v < c; v++)
                to[v] = from[v];
        },
        [&](int q, T alpha) {
            Item* to = Q[q];
            const Item* from = Q[q + 1];
            for (int v = 0; v < c; v++)
                BlendNetItem(to[v], from[v], alpha);
        });
    return true;
}

template <class Item, class T>
bool RefineSurKnotV_Legacy(DynamicGrid<Item>& Q, BKnot<T>& Vbar, const DynamicGrid<Item>& P, const BKnot<T>& V,
                           const DynamicArray<T>& X)
{
    if (X.Count() == 0)
        return CopyUnrefined(Q, Vbar, P, V);
    ASRT(X.IsSorted());
    ASRT(X.First()>=V.First() && X.First()<=V.Last());
    ASRT(X.Last()>=V.First() && X.Last()<=V.Last());
    Vbar.AllocArray(V.Count() + X.Count());
    const int rows = P.CountU();
    Q.Alloc(rows, P.CountV() + X.Count());
    RefineKnotLegacyFnc(
        V, P.CountV() - 1, X, Vbar,
        [&](int q, int i) {
            for (int u = 0; u < rows; u++)
                Q[u][q] = P[u][i];
        },
        [&](int q, int i) {
            for (int u = 0; u < rows; u++) {
                Item* row = Q[u];
                row[q] = row[i];
            }
        },
        [&](int q, T alpha) {
            for (int u = 0; u < rows; u++) {
                Item* row = Q[u];
                BlendNetItem(row[q], row[q + 1], alpha);
            }
        });
    return true;
}

ORBAK_REFINE_SUR_FNC(template, Vec4<double>, double)
ORBAK_REFINE_SUR_FNC(template, Vec4<float>, float)
ORBAK_REFINE_SUR_FNC(template, PntPw<double>, double)
ORBAK_REFINE_SUR_FNC(template, PntPw<float>, float)
