// The picks of grid surfaces under a view event: boundary control points,
// else boundary edges searched as curve segments, else every hit of the view
// ray on the face. The first kind that picks anything ends the search.
#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/BEvent.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/SegCut.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/GridSurface.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/PolyPick.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/EventPick.h"

template <class T>
void GridSurface<T>::CalcEventPicks(Container<GeomEventPick<T>>& picks, const BEvent& event, int flags, int elemI,
                                    T dist) const
{
    // A surface without items has nothing to pick.
    const int countplus = EdgCount();
    if (countplus == 0)
        return;
    const auto add = [&](const Vec3<T>& p, const Vec3<T>& norm, GeomPick<T>* pick) {
        PolyPick::AddPick(picks, event, flags, p, norm, pick, countplus);
    };

    if ((flags & 0x800) != 0) {
        bool any = false;
        const Vec2<double> e = event.PixPnt();
        const double dist2 = double(dist) * double(dist);
        PntTopo pt;
        pt.ElemI = elemI;
        pt.Pnt = -1;
        pt.Ih = 0;
        pt.EdgI = 0;
        pt.EdgPntI = 0;
        pt.U = 0;
        pt.V = 0;
        // A seam has no boundary points: with V closed the walk's start on
        // edge 0 would come again as the last point of edge 3.
        do {
            if (IsEdgInner(pt.EdgI))
                continue;
            const Vec3<T>& p = this->Pnts().PntsArray().Get(this->Pnt(pt)).m_pos;
            Vec2<double> v;
            event.IntersectCSys(v, ToViewPnt(p));
            if ((v - e).Dot(v - e) > dist2)
                continue;
            GSurPick<T>* pick = new GSurPick<T>(elemI, -1, -1, -1, GSurPick<T>::NoT);
            pick->m_cpU = pt.U;
            pick->m_cpV = pt.V;
            add(p, Vec3<T>(), pick);
            any = true;
        } while (IterEdgUniquePnt(pt));
        if (any)
            return;
    }

    const Event<T> ev(event);
    const e_PAxis axis = ev.PAxis();
    const BRay<T> ray = ev.Ray();
    if ((flags & 0x400) != 0) {
        bool any = false;
        for (int i = 0; i < 4; i++) {
            if (IsEdgSingular(EdgTopo(elemI, 0, i)))
                continue;
            const BaseSegment<T>& seg = CachedEdgSeg(i);
            SegCut<T> near;
            bool found;
            if (axis.IsPerspIso())
                found = seg.CalcNearRay(near, ray, ev.CalcScenePointThresh(seg.Box().CalcCenter(), dist), T(0));
            else
                found = seg.CalcNearPntAxis(near, ray.m_pnt, axis, dist, T(0));
            if (!found)
                continue;
            T u;
            T v;
            CalcEdgTtUV(u, v, i, near.m_t);
            BRay<T> norm;
            CalcRayNorm(norm, u, v);
            add(near.Pos(), norm.m_norm, new ESurPick<T>(elemI, 0, i, -1, near.m_t));
            any = true;
        }
        if (any)
            return;
    }

    if ((flags & 0x180) == 0 || !axis.IsPerspIso())
        return;
    DynamicArray<SurFoot<T>> hits;
    CalcRayHits(hits, ray, T(1e-10));
    for (int k = 0; k < hits.Count(); k++) {
        const SurFoot<T>& hit = hits.Get(k);
        BRay<T> norm;
        CalcRayNorm(norm, hit.m_u, hit.m_v);
        GSurPick<T>* pick = new GSurPick<T>(elemI, -1, -1, -1, GSurPick<T>::NoT);
        pick->m_u = hit.m_u;
        pick->m_v = hit.m_v;
        add(hit.m_pnt, norm.m_norm, pick);
    }
}

template void GridSurface<double>::CalcEventPicks(Container<GeomEventPick<double>>&, const BEvent&, int, int,
                                                  double) const;
template void GridSurface<float>::CalcEventPicks(Container<GeomEventPick<float>>&, const BEvent&, int, int,
                                                 float) const;
