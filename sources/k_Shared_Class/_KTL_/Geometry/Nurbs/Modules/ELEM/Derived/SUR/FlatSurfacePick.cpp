// The inside test and the picks of flat surfaces: boundary points, then
// boundary segments searched as a curve's, then the face where the view ray
// meets the plane.
#include <cmath>

#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/BEvent.h"
#include "_KTL_/Geometry/CSys.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/CUTCUR.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/SegCut.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/FlatSurface.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/PolyPick.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/EventPick.h"

namespace {

// The view that looks along the normal's largest component: x only when
// strictly larger than both others, y only when strictly larger than z.
template <class T>
e_PAxis FlatNormAxis(const Vec3<T>& n)
{
    const T x = std::fabs(n.x), y = std::fabs(n.y), z = std::fabs(n.z);
    if (x > y && x > z)
        return e_PAxis(0);
    if (y > z)
        return e_PAxis(1);
    return e_PAxis(2);
}

} // namespace

template <class T>
bool FlatSurface<T>::IsPntInside(const Vec3<T>& p, e_PAxis axis, T tol) const
{
    if (m_cur.Count() == 0)
        return false;
    const BBox<T>& box = Cur(0).Box();
    const bool m_active = box.IsActive();
    ASRT(m_active);
    for (int a = 0; a < 3; a++)
        if (p[a] < box.m_min[a] - tol || p[a] > box.m_max[a] + tol)
            return false;
    // The test leaves its crossings on the cut curve: a new one per test.
    const auto inside = [&](int ih) {
        CutCurve<T> cut(Cur(ih));
        return CUTCUR::IsPntInsideBB(cut, p, axis, tol);
    };
    if (!inside(0))
        return false;
    for (int ih = 1; ih < m_cur.Count(); ih++)
        if (inside(ih))
            return false;
    return true;
}

template <class T>
void FlatSurface<T>::CalcEventPicks(Container<GeomEventPick<T>>& picks, const BEvent& event, int flags,
                                    int elemI, T dist) const
{
    Vec3<T> norm;
    if (!CalcNorm(norm))
        return;
    const int countplus = m_cur.Count();
    const Vec2<double> e = event.PixPnt();
    const double dist2 = double(dist) * double(dist);

    if ((flags & 0x800) != 0) {
        bool any = false;
        PntTopo pt;
        pt.ElemI = elemI;
        do {
            const Vec3<T> p = PntRefC(pt).Pos();
            Vec2<double> v;
            event.IntersectCSys(v, ToViewPnt(p));
            if ((v - e).Dot(v - e) <= dist2) {
                PolyPick::AddPick(picks, event, flags, p, norm,
                                  new ESurPick<T>(elemI, pt.Ih, pt.EdgI, pt.EdgPntI, ESurPick<T>::NoT), countplus);
                any = true;
            }
        } while (IterEdgUniquePnt(pt));
        if (any)
            return;
    }

    const Event<T> ev(event);
    const e_PAxis axis = ev.PAxis();
    const BRay<T> ray = ev.Ray();
    if ((flags & 0x400) != 0) {
        bool any = false;
        for (int ih = 0; ih < m_cur.Count(); ih++) {
            const Container<BaseSegment<T>>& segs = Cur(ih).Segs();
            for (int i = 0; i < segs.Count(); i++) {
                const BaseSegment<T>& seg = segs.Get(i);
                SegCut<T> near;
                bool found;
                if (axis.IsPerspIso())
                    found = seg.CalcNearRay(near, ray, ev.CalcScenePointThresh(seg.Box().CalcCenter(), dist), T(0));
                else
                    found = seg.CalcNearPntAxis(near, ray.m_pnt, axis, dist, T(0));
                if (!found)
                    continue;
                PolyPick::AddPick(picks, event, flags, near.Pos(), norm, new ESurPick<T>(elemI, ih, i, -1, near.m_t),
                                  countplus);
                any = true;
            }
        }
        if (any)
            return;
    }

    if ((flags & 0x80) == 0 || !axis.IsPerspIso())
        return;
    BRay<T> sray;
    CalcSurfRayI(sray);
    CSys<T> plane;
    plane.m_o = sray.m_pnt;
    plane.m_k = norm;
    // A ray along the plane meets it at its origin's foot; the float line
    // test may find it parallel without writing, so the foot comes first.
    Vec3<T> hit = ray.m_pnt - norm * ((ray.m_pnt - plane.m_o).Dot(norm) / norm.Dot(norm));
    plane.IntersectRayPlaneOrProject(ray, hit);
    if (!IsPntInside(hit, FlatNormAxis(norm), T(1e-10)))
        return;
    FSurPick<T>* pick = new FSurPick<T>(elemI, -1, -1, -1, FSurPick<T>::NoT);
    pick->m_foot = hit;
    PolyPick::AddPick(picks, event, flags, hit, norm, pick, countplus);
}

template bool FlatSurface<double>::IsPntInside(const Vec3<double>&, e_PAxis, double) const;
template bool FlatSurface<float>::IsPntInside(const Vec3<float>&, e_PAxis, float) const;
template void FlatSurface<double>::CalcEventPicks(Container<GeomEventPick<double>>&, const BEvent&, int, int,
                                                  double) const;
template void FlatSurface<float>::CalcEventPicks(Container<GeomEventPick<float>>&, const BEvent&, int, int,
                                                 float) const;
