// Picks of polygon islands: corners and edges loop by loop, and the inside
// of the outer loop outside every hole.
#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/BEvent.h"
#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Loops.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/PolyPick.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/PolygonIsland.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/EventPick.h"
#include "_KTL_/Geometry/Plane.h"

template <class T>
void PolygonIsland<T>::CalcEventPicks(Container<GeomEventPick<T>>& picks, const BEvent& event, int flags,
                                      int elemI, T dist) const
{
    Vec3<T> norm;
    if (!CalcNorm(norm))
        return;
    const int countplus = m_pnts.Count();
    // The projections of every reference, in reference order.
    DynamicArray<Vec2<double>> s;
    s.AllocArray(m_pnts.Count());
    for (int i = 0; i < m_pnts.Count(); i++)
        event.IntersectCSys(s.GetM(i), ToViewPnt(m_pnts.Get(i).m_pos));
    const Vec2<double> e = event.PixPnt();
    const double dist2 = double(dist) * double(dist);
    const auto near = [&](const Vec2<double>& v) { return (v - e).Dot(v - e) <= dist2; };

    if ((flags & 0x8000) != 0) {
        bool any = false;
        for (int ih = 0; ih < m_ih.Count(); ih++) {
            const Interval1D& loop = m_ih.Get(ih);
            for (int k = 0; k < loop.m_count; k++) {
                if (!near(s.Get(loop.ItemI(k))))
                    continue;
                PolyPick::AddPick(picks, event, flags, Pos(ih, k), norm,
                                  new PolPick<T>(elemI, ih, k, 0, PolPick<T>::NoT), countplus);
                any = true;
            }
        }
        if (any)
            return;
    }

    const BRay<T> ray = Event<T>(event).Ray();
    if ((flags & 0x4000) != 0) {
        bool any = false;
        for (int ih = 0; ih < m_ih.Count(); ih++) {
            for (int k = 0; k < m_ih.Get(ih).m_count; k++) {
                const Vec3<T>& P = Pos(ih, k);
                const Vec3<T>& Q = Pos(ih, k + 1);
                T t;
                if (!PolyPick::CalcEdgRayT(t, P, Q, ray) || t < 0 || t > 1)
                    continue;
                const Vec3<T> H = P + (Q - P) * t;
                Vec2<double> v;
                event.IntersectCSys(v, ToViewPnt(H));
                if (!near(v))
                    continue;
                PolyPick::AddPick(picks, event, flags, H, norm, new PolPick<T>(elemI, ih, k, -1, t), countplus);
                any = true;
            }
        }
        if (any)
            return;
    }

    if ((flags & 0x1000) == 0)
        return;
    int inside = 0;
    for (int ih = 0; ih < m_ih.Count(); ih++)
        if (IsPntInsideLoop2D(e, m_ih.Get(ih), s, double(dist)) == 0)
            inside++;
    Vec3<T> H;
    if (inside % 2 == 0 || !IntersectLinePlane(ray, m_pnts.Get(0).m_pos, norm, H))
        return;
    PolPick<T>* pick = new PolPick<T>(elemI, -1, -1, -1, PolPick<T>::NoT);
    pick->m_pnt = H;
    PolyPick::AddPick(picks, event, flags, H, norm, pick, countplus);
}

template void PolygonIsland<double>::CalcEventPicks(Container<GeomEventPick<double>>&, const BEvent&, int, int,
                                                    double) const;
template void PolygonIsland<float>::CalcEventPicks(Container<GeomEventPick<float>>&, const BEvent&, int, int,
                                                   float) const;
