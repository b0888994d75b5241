// Surfaces for tests: triangles, quads and islands whose corners are points
// of a store, given by index, and Bezier surfaces over nets of new store
// points (or free ones), with their boxes refreshed.
#pragma once

#include <initializer_list>
#include <vector>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/BezierSurface.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/CornerSurface.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/PolygonIsland.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"

namespace orbak_testing {

template <class S, class T>
S* NewCornerSurface(Points<T>& store, std::initializer_list<int> corners)
{
    S* s = new S(store);
    int k = 0;
    for (int i : corners) {
        s->m_corner.GetM(k).Alloc(store.PntsArray().Get(i).m_pos, i);
        k++;
    }
    s->RefreshBox();
    return s;
}

template <class T>
Triangle<T>* NewTriangle(Points<T>& store, int a, int b, int c)
{
    return NewCornerSurface<Triangle<T>>(store, {a, b, c});
}

template <class T>
Quad<T>* NewQuad(Points<T>& store, int a, int b, int c, int d)
{
    return NewCornerSurface<Quad<T>>(store, {a, b, c, d});
}

// Loop 0 is the outer loop, the others the holes.
template <class T>
PolygonIsland<T>* NewIsland(Points<T>& store, std::initializer_list<std::initializer_list<int>> loops)
{
    PolygonIsland<T>* s = new PolygonIsland<T>(store);
    for (const auto& loop : loops) {
        s->m_ih.AddItemToArray(Interval1D(s->m_pnts.Count(), int(loop.size())), 4);
        for (int i : loop) {
            PntP<T> ref;
            ref.Alloc(store.PntsArray().Get(i).m_pos, i);
            s->m_pnts.EnlargeSet(s->m_pnts.Count(), ref, 8);
        }
    }
    s->RefreshBox();
    return s;
}

// A Bezier surface of degrees pU, pV over the knots U, V; item (i, j) sits at
// pos(i, j) of the distinct rows and columns, a closed direction repeating
// its first rows. With stored, each distinct item is a new store point,
// else a free control point.
template <class T, class F>
BezierSurface<T>* NewBezierSurface(Points<T>& store, int pU, const std::vector<double>& U, int pV,
                                   const std::vector<double>& V, F pos, bool stored = true)
{
    BezierSurface<T>* s = new BezierSurface<T>(store);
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
            s->m_net.GetM(i, j).Alloc(p, stored ? store.AddPnt(p) : -1);
        }
    for (int i = 0; i < nU; i++)
        for (int j = 0; j < nV; j++)
            if (i >= dU || j >= dV)
                s->m_net.GetM(i, j) = s->m_net.Get(i % dU, j % dV);
    s->RefreshBox();
    return s;
}

} // namespace orbak_testing
