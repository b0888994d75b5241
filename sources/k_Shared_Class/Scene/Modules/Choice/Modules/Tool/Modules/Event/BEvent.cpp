#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/BEvent.h"

#include <cmath>

CSys<double> BEvent::ViewCs() const
{
    if (ex_vp != nullptr)
        return ex_vp->ViewCs();
    // Across the ray, through its origin; the in-plane axes start from the
    // world axis least aligned with the ray.
    Vec3<double> k = -m_ray.m_norm;
    k.Normalize();
    const double ax = std::fabs(k.x), ay = std::fabs(k.y), az = std::fabs(k.z);
    const Vec3<double> e = ax <= ay && ax <= az ? Vec3<double>(1, 0, 0)
                           : ay <= az          ? Vec3<double>(0, 1, 0)
                                               : Vec3<double>(0, 0, 1);
    Vec3<double> i = e.Cross(k);
    i.Normalize();
    return CSys<double>(i, k.Cross(i), k, m_ray.m_pnt);
}

void BEvent::IntersectCSys(Vec2<double>& out, const Vec3<double>& p) const
{
    if (PAxis().IsPersp()) {
        IntersectCSysPersp(out, p);
        return;
    }
    const CSys<double> cs = ViewCs();
    const Vec3<double> v = p - cs.m_o;
    out = Vec2<double>(cs.m_i.Dot(v), cs.m_j.Dot(v));
}

void BEvent::IntersectCSysPersp(Vec2<double>& out, const Vec3<double>& p) const
{
    const CSys<double> cs = ViewCs();
    const Vec3<double> c = CameraPos();
    const Vec3<double> d = p - c;
    const Vec3<double> v = c + d * (cs.m_k.Dot(m_ray.m_pnt - c) / cs.m_k.Dot(d)) - cs.m_o;
    out = Vec2<double>(cs.m_i.Dot(v), cs.m_j.Dot(v));
}

// One frame and one camera for both points: the snap walks call it for every
// bound the ray misses.
bool BEvent::IsNearEventPnt(const Vec3<double>& p, double tol2) const
{
    const CSys<double> cs = ViewCs();
    const Vec3<double> c = CameraPos();
    const Vec3<double> d = p - c;
    const Vec3<double> v = c + d * (cs.m_k.Dot(m_ray.m_pnt - c) / cs.m_k.Dot(d)) - m_ray.m_pnt;
    const double x = cs.m_i.Dot(v);
    const double y = cs.m_j.Dot(v);
    return x * x + y * y <= tol2;
}
