#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/BEvent.h"

#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

namespace {

// Two lanes of doubles: the run goes two bubbles at a time, since a division
// or a root of two lanes costs what one of a single lane does. Every lane
// operation rounds as the single one does, so the answers stay bit for bit.
typedef double Lanes2 __attribute__((vector_size(16)));

Lanes2 SqrtLanes2(Lanes2 x)
{
#if defined(__SSE2__)
    return Lanes2(_mm_sqrt_pd(__m128d(x)));
#else
    return Lanes2{std::sqrt(x[0]), std::sqrt(x[1])};
#endif
}

Lanes2 BothLanes2(double x)
{
    return Lanes2{x, x};
}

// a . b in Vec3::Dot's order.
Lanes2 DotLanes2(const Lanes2 a[3], const Lanes2 b[3])
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

} // namespace

void BEvent::BubbleWalk::IsIntersectRun(const BBubble<double>* bubbles, int n, double tol2, bool* hit) const
{
    ASRT(n>=1 && n<=kRun);
    const int pairs = (n + 1) / 2;
    const Lanes2 o[3] = {BothLanes2(m_o.x), BothLanes2(m_o.y), BothLanes2(m_o.z)};
    const Lanes2 d[3] = {BothLanes2(m_d.x), BothLanes2(m_d.y), BothLanes2(m_d.z)};
    // Per pair of bubbles (an odd run repeats its last): the centres, from
    // each the way to the point of the ray's line nearest it, and whether
    // that point lies in the bubble.
    Lanes2 c[kRun / 2][3], w[kRun / 2][3], w2[kRun / 2], radius[kRun / 2];
    bool near[kRun];
    for (int p = 0; p < pairs; p++) {
        const BBubble<double>& b0 = bubbles[2 * p];
        const BBubble<double>& b1 = bubbles[2 * p + 1 < n ? 2 * p + 1 : 2 * p];
        const Vec3<double>& c0 = b0.Center();
        const Vec3<double>& c1 = b1.Center();
        c[p][0] = Lanes2{c0.x, c1.x};
        c[p][1] = Lanes2{c0.y, c1.y};
        c[p][2] = Lanes2{c0.z, c1.z};
        radius[p] = Lanes2{b0.m_radius, b1.m_radius};
        const Lanes2 co[3] = {c[p][0] - o[0], c[p][1] - o[1], c[p][2] - o[2]};
        const Lanes2 t = m_dd != 0 ? DotLanes2(co, d) / BothLanes2(m_dd) : BothLanes2(0);
        for (int a = 0; a < 3; a++)
            w[p][a] = o[a] + d[a] * t - c[p][a];
        w2[p] = DotLanes2(w[p], w[p]);
        near[2 * p] = w2[p][0] <= b0.m_radius2;
        near[2 * p + 1] = w2[p][1] <= b1.m_radius2;
    }
    for (int m = 0; m < n; m++)
        hit[m] = near[m];
    if (!(tol2 > 0))
        return;
    // The edge towards the ray, seen from the camera on the plane through the
    // ray origin, where the origin is its own image. A bubble the ray met, or
    // one without extent, gets values here that nothing reads.
    const Lanes2 cam[3] = {BothLanes2(m_cam.x), BothLanes2(m_cam.y), BothLanes2(m_cam.z)};
    const Lanes2 i[3] = {BothLanes2(m_i.x), BothLanes2(m_i.y), BothLanes2(m_i.z)};
    const Lanes2 j[3] = {BothLanes2(m_j.x), BothLanes2(m_j.y), BothLanes2(m_j.z)};
    const Lanes2 k[3] = {BothLanes2(m_k.x), BothLanes2(m_k.y), BothLanes2(m_k.z)};
    for (int p = 0; p < pairs; p++) {
        const Lanes2 s = radius[p] / SqrtLanes2(w2[p]);
        Lanes2 e[3];
        for (int a = 0; a < 3; a++)
            e[a] = c[p][a] + w[p][a] * s - cam[a];
        const Lanes2 q = BothLanes2(m_depth) / DotLanes2(k, e);
        Lanes2 v[3];
        for (int a = 0; a < 3; a++)
            v[a] = cam[a] + e[a] * q - o[a];
        const Lanes2 x = DotLanes2(i, v);
        const Lanes2 y = DotLanes2(j, v);
        const Lanes2 dist2 = x * x + y * y;
        for (int l = 0; l < 2 && 2 * p + l < n; l++)
            hit[2 * p + l] = near[2 * p + l] || (radius[p][l] > 0 && dist2[l] <= tol2);
    }
}
