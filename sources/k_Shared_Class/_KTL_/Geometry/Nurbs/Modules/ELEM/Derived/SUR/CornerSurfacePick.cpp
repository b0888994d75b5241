// Picks and ray hits of triangles and quads.
#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/BEvent.h"
#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/CornerSurface.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/PolyPick.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/EventPick.h"
#include "_KTL_/Geometry/Plane.h"
#include "_KTL_/Geometry/PntSeg2D.h"

namespace {

// The first triangle edge whose segment passes closer than r to the origin,
// -1 for none.
template <class T>
int IsPntInTriangleFnc(const Vec2<T> q[3], T r)
{
    const Vec2<T> origin(0, 0);
    for (int k = 0; k < 3; k++)
        if (PntSeg2DDetail::SegDist(origin, q[k], q[(k + 1) % 3]) < r)
            return k;
    return -1;
}

template <class T>
bool IsPntInProjTriangle(const Vec2<T>& p, const Vec2<T> s[3])
{
    return IsCcwTriangle2D(s[0], s[1], s[2]) ? IsPntInTriangle2D(p, s[0], s[1], s[2])
                                             : IsPntInTriangle2DRev(p, s[0], s[1], s[2]);
}

} // namespace

template <class T, int N>
void CornerSurface<T, N>::CalcEventPicks(Container<GeomEventPick<T>>& picks, const BEvent& event, int flags,
                                         int elemI, T dist) const
{
    Vec3<T> norm;
    if (!CalcNorm(norm))
        return;
    constexpr int countplus = N == 3 ? 7 : 9;
    Vec2<double> s[N];
    for (int k = 0; k < N; k++)
        event.IntersectCSys(s[k], ToViewPnt(m_corner.Get(k).m_pos));
    const Vec2<double> e = event.PixPnt();
    const double dist2 = double(dist) * double(dist);
    const auto near = [&](const Vec2<double>& v) { return (v - e).Dot(v - e) <= dist2; };

    if ((flags & 0x8000) != 0) {
        bool any = false;
        for (int k = 0; k < N; k++) {
            if (!near(s[k]))
                continue;
            PolyPick::AddPick(picks, event, flags, m_corner.Get(k).m_pos, norm,
                              new PolPick<T>(elemI, 0, k, 0, PolPick<T>::NoT), countplus);
            any = true;
        }
        if (any)
            return;
    }

    const BRay<T> ray = Event<T>(event).Ray();
    if ((flags & 0x4000) != 0) {
        bool any = false;
        for (int k = 0; k < N; k++) {
            const Vec3<T>& P = m_corner.Get(k).m_pos;
            const Vec3<T>& Q = m_corner.Get((k + 1) % N).m_pos;
            T t;
            if (!PolyPick::CalcEdgRayT(t, P, Q, ray) || t < 0 || t > 1)
                continue;
            const Vec3<T> H = P + (Q - P) * t;
            Vec2<double> v;
            event.IntersectCSys(v, ToViewPnt(H));
            if (!near(v))
                continue;
            PolyPick::AddPick(picks, event, flags, H, norm, new PolPick<T>(elemI, 0, k, -1, t), countplus);
            any = true;
        }
        if (any)
            return;
    }

    if ((flags & SurfPickFlags()) == 0)
        return;
    bool inside;
    if constexpr (N == 3)
        inside = IsPntInProjTriangle(e, s);
    else
        inside = IsPntInQuad2D(e, s, double(dist)) == 0;
    Vec3<T> H;
    if (!inside || !IntersectLinePlane(ray, m_corner.Get(0).m_pos, norm, H))
        return;
    PolPick<T>* pick = new PolPick<T>(elemI, -1, -1, -1, PolPick<T>::NoT);
    pick->m_pnt = H;
    PolyPick::AddPick(picks, event, flags, H, norm, pick, countplus);
}

template <class T, int N>
bool CornerSurface<T, N>::CalcRayDist(SurFoot<T>& out, const BRay<T>& ray, T tol) const
{
    ASRT(m_bubble.PAxis().IsPersp());
    if (m_bubble.CalcDist(ray) > tol)
        return false;
    CSys<T> cs;
    if (!this->CalcRayViewCSys(cs, ray))
        return false;
    Vec2<T> q[N];
    for (int k = 0; k < N; k++) {
        const Vec3<T> d = m_corner.Get(k).m_pos - cs.m_o;
        q[k] = Vec2<T>(d.Dot(cs.m_i), d.Dot(cs.m_j));
    }

    int k;
    if constexpr (N == 3) {
        k = IsPntInTriangleFnc(q, tol);
        // Through the inside, away from the edges, the ray meets the plane.
        if (k == -1 && !IsPntInProjTriangle(Vec2<T>(0, 0), q))
            return false;
    } else {
        if (!LocateOriginInQuad2D(k, q, tol * tol))
            return false;
    }

    Vec3<T> H;
    if (k >= 0) {
        const Vec3<T>& P = m_corner.Get(k).m_pos;
        const Vec3<T>& Q = m_corner.Get((k + 1) % N).m_pos;
        T t;
        if (!PolyPick::CalcEdgRayT(t, P, Q, ray))
            t = std::numeric_limits<T>::max();
        H = P + (Q - P) * t;
    } else {
        Vec3<T> norm;
        if (!CalcNorm(norm) || !IntersectLinePlane(ray, m_corner.Get(0).m_pos, norm, H))
            return false;
    }
    out.m_pnt = H;
    out.m_dist = (H - ray.m_pnt).Length();
    return true;
}

#define CORNER_SURFACE_PICK_(T, N)                                                                            \
    template void CornerSurface<T, N>::CalcEventPicks(Container<GeomEventPick<T>>&, const BEvent&, int, int, \
                                                      T) const;                                              \
    template bool CornerSurface<T, N>::CalcRayDist(SurFoot<T>&, const BRay<T>&, T) const;
CORNER_SURFACE_PICK_(double, 3)
CORNER_SURFACE_PICK_(float, 3)
CORNER_SURFACE_PICK_(double, 4)
CORNER_SURFACE_PICK_(float, 4)
#undef CORNER_SURFACE_PICK_
