// NURBS surfaces for tests: nets of new store points (or free ones) with a
// weight per item, knots given per direction, the box refreshed.
#pragma once

#include <vector>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/NurbsSurface.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"

namespace orbak_testing {

// The clamped uniform knots 0 (p + 1 times), 1, ..., n - p (p + 1 times)
// of degree p for n points.
inline std::vector<double> ClampedUniformKnots(int p, int n)
{
    std::vector<double> k;
    for (int i = 0; i <= p; i++)
        k.push_back(0);
    for (int i = 1; i < n - p; i++)
        k.push_back(i);
    for (int i = 0; i <= p; i++)
        k.push_back(n - p);
    return k;
}

// A NURBS surface of degrees pU, pV over the knots U, V; item (i, j) of the
// distinct rows and columns sits at pos(i, j) with weight weight(i, j), a
// closed direction repeating its first rows. With stored, each distinct item
// is a new store point, else a free control point.
template <class T, class F, class W>
NurbsSurface<T>* NewNurbsSurface(Points<T>& store, int pU, const std::vector<double>& U, int pV,
                                 const std::vector<double>& V, F pos, W weight, bool stored = true)
{
    NurbsSurface<T>* s = new NurbsSurface<T>(store);
    s->m_U.m_p = pU;
    for (double k : U)
        s->m_U.AddItemToArray(T(k), int(U.size()));
    s->m_V.m_p = pV;
    for (double k : V)
        s->m_V.AddItemToArray(T(k), int(V.size()));
    s->RefreshClosed();
    const int nU = int(U.size()) - pU - 1;
    const int nV = int(V.size()) - pV - 1;
    s->m_net.Alloc(nU, nV);
    const int dU = nU - (s->IsClosedU() ? pU : 0);
    const int dV = nV - (s->IsClosedV() ? pV : 0);
    for (int i = 0; i < dU; i++)
        for (int j = 0; j < dV; j++) {
            const Vec3<T> p = pos(i, j);
            PntPw<T>& item = s->m_net.GetM(i, j);
            item.Alloc(p, stored ? store.AddPnt(p) : -1);
            item.ChangeWeight(T(weight(i, j)));
        }
    for (int i = 0; i < nU; i++)
        for (int j = 0; j < nV; j++)
            if (i >= dU || j >= dV)
                s->m_net.GetM(i, j) = s->m_net.Get(i % dU, j % dV);
    s->RefreshBox();
    return s;
}

} // namespace orbak_testing
