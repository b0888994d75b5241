// Polygon surfaces for tests: triangles, quads and islands whose corners are
// points of a store, given by index, with their boxes refreshed.
#pragma once

#include <initializer_list>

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

} // namespace orbak_testing
