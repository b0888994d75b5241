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

BEvent::BubbleWalk::BubbleWalk(const BEvent& event)
{
    const CSys<double> cs = event.ViewCs();
    m_o = event.m_ray.m_pnt;
    m_d = event.m_ray.m_norm;
    m_dd = m_d.Dot(m_d);
    m_cam = event.CameraPos();
    m_i = cs.m_i;
    m_j = cs.m_j;
    m_k = cs.m_k;
    m_depth = m_k.Dot(m_o - m_cam);
}

void BEvent::BubbleWalk::IsIntersectRun(const BBubble<double>* bubbles, int n, double tol2, bool* hit) const
{
    ASRT(n>=1 && n<=kRun);
    // From each centre to the point of the ray's line nearest it.
    Vec3<double> w[kRun];
    double w2[kRun];
    for (int m = 0; m < n; m++) {
        const Vec3<double>& c = bubbles[m].Center();
        const double t = m_dd != 0 ? (c - m_o).Dot(m_d) / m_dd : 0;
        w[m] = m_o + m_d * t - c;
        w2[m] = w[m].Dot(w[m]);
        hit[m] = w2[m] <= bubbles[m].m_radius2;
    }
    if (!(tol2 > 0))
        return;
    // The edge towards the ray, from the camera; a bubble the ray met or one
    // without extent gets values here that nothing reads.
    Vec3<double> e[kRun];
    double across[kRun];
    for (int m = 0; m < n; m++) {
        const BBubble<double>& b = bubbles[m];
        e[m] = b.m_center + w[m] * (b.m_radius / std::sqrt(w2[m])) - m_cam;
        across[m] = m_k.Dot(e[m]);
    }
    // The edge seen on the plane through the ray origin, where the origin is
    // its own image.
    for (int m = 0; m < n; m++) {
        const Vec3<double> v = m_cam + e[m] * (m_depth / across[m]) - m_o;
        const double x = m_i.Dot(v);
        const double y = m_j.Dot(v);
        hit[m] = hit[m] || (bubbles[m].m_radius > 0 && x * x + y * y <= tol2);
    }
}
