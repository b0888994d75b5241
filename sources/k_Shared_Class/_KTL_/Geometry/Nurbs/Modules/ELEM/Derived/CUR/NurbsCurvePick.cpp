// The curve's picks under a view event: its control points, or else the
// nearest places of its segments.
#include <cmath>

#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/BEvent.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/SegCut.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/NurbsCurve.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/PolyPick.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/EventPick.h"

template <class T>
void NurbsCurve<T>::CalcEventPicks(Container<GeomEventPick<T>>& picks, const BEvent& event, int flags, int elemI,
                                   T dist) const
{
    const int countplus = m_seg.Count();
    // Curve picks carry no normal.
    auto add = [&](const Vec3<T>& p, CurPick<T>* pick) {
        PolyPick::AddPick(picks, event, flags, p, Vec3<T>(), pick, countplus);
    };

    if ((flags & 0x40) != 0) {
        bool any = false;
        const Vec2<double> e = event.PixPnt();
        const double dist2 = double(dist) * double(dist);
        PntTopo pt;
        pt.ElemI = elemI;
        do {
            const Vec3<T>& p = this->Pnts().PntsArray().Get(Pnt(pt)).m_pos;
            Vec2<double> v;
            event.IntersectCSys(v, ToViewPnt(p));
            const double dx = v.x - e.x, dy = v.y - e.y;
            if (dx * dx + dy * dy <= dist2) {
                add(p, new CurPick<T>(elemI, pt.EdgI, pt.EdgPntI, CurPick<T>::NoT));
                any = true;
            }
        } while (IterEdgUniquePnt(pt));
        if (any)
            return;
    }

    if ((flags & 0x10) == 0)
        return;
    const Event<T> ev(event);
    const e_PAxis axis = ev.PAxis();
    const BRay<T> ray = ev.Ray();
    for (int i = 0; i < m_seg.Count(); i++) {
        const BaseSegment<T>& seg = m_seg.Get(i);
        SegCut<T> near;
        bool found;
        if (axis.IsPerspIso())
            found = seg.CalcNearRay(near, ray, ev.CalcScenePointThresh(seg.Box().CalcCenter(), dist), T(0));
        else
            found = seg.CalcNearPntAxis(near, ray.m_pnt, axis, dist, T(0));
        if (found)
            add(near.Pos(), new CurPick<T>(elemI, i, -1, near.m_t));
    }
}

template void NurbsCurve<double>::CalcEventPicks(Container<GeomEventPick<double>>&, const BEvent&, int, int,
                                                 double) const;
template void NurbsCurve<float>::CalcEventPicks(Container<GeomEventPick<float>>&, const BEvent&, int, int,
                                                float) const;
