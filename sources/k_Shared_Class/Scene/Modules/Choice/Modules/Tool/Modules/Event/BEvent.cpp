#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/BEvent.h"

#include <cmath>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

BEvent::BEvent()
{
    thisSM.MoveObjM(this);
}

BEvent::~BEvent() = default;

CSys<double> BEvent::ViewCs() const
{
    if (ex_vp.IsObj())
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
    const e_PAxis paxis = PAxis();
    if (paxis.IsPersp()) {
        IntersectCSysPersp(out, p);
        return;
    }
    const CSys<double> cs = ViewCs();
    const Vec3<double> v = p - cs.m_o;
    if (paxis.IsOrtho()) {
        // The two visible world coordinates by the axis table.
        const int k = paxis.e;
        out = Vec2<double>(v[Viewport::ViewAxisX(k)] * Viewport::ViewSignX(k),
                           v[Viewport::ViewAxisY(k)] * Viewport::ViewSignY(k));
        return;
    }
    out = Vec2<double>(cs.m_i.Dot(v), cs.m_j.Dot(v));
}

void BEvent::IntersectCSysPersp(Vec2<double>& out, const Vec3<double>& p) const
{
    const CSys<double> cs = ViewCs();
    const Vec3<double> c = CameraPos();
    const Vec3<double> d = p - c;
    const Vec3<double> v = c + d * (cs.m_k.Dot(cs.m_o - c) / cs.m_k.Dot(d)) - cs.m_o;
    out = Vec2<double>(cs.m_i.Dot(v), cs.m_j.Dot(v));
}

bool BEvent::IsBehindEye(const Vec3<double>& p) const
{
    if (!PAxis().IsPersp())
        return false;
    // The view frame's third axis points out of the screen, towards the eye.
    const Vec3<double> k = ViewCs().m_k;
    return (k.x != 0 || k.y != 0 || k.z != 0) && (p - CameraPos()).Dot(k) >= 0;
}

bool BEvent::IsIntersectBubble(const BBubble<double>& bubble, double tol2) const
{
    return BubbleWalk(*this).IsIntersect(bubble, tol2);
}

bool BEvent::IsIntersectBox(const BBox<double>& box, double tol) const
{
    ASRT(IsOrtho());
    ASRT(box.IsActive());
    return BoxWalk(*this).IsIntersect(box, tol);
}

bool BEvent::IsIntersectBox2D(const BBox2D<double>& box, double tol) const
{
    ASRT(IsOrtho());
    ASRT(box.active);
    const int kind = PAxis().e;
    const double x = m_ray.m_pnt[Viewport::ViewAxisX(kind)];
    const double y = m_ray.m_pnt[Viewport::ViewAxisY(kind)];
    return box.min.x - tol <= x && x <= box.max.x + tol && box.min.y - tol <= y && y <= box.max.y + tol;
}

double BEvent::Reach(const Vec3<double>& p) const
{
    if (!IsFreeParallel())
        return (CameraPos() - p).Length();
    const double nn = m_ray.m_norm.Dot(m_ray.m_norm);
    const double depth = nn == 0 ? 0 : (p - CameraPos()).Dot(m_ray.m_norm) / std::sqrt(nn);
    // Behind the eye's plane the picture shows nothing: such a point comes
    // after every one before it.
    return depth > 0 ? depth : std::numeric_limits<double>::max();
}

Vec3<double> BEvent::CameraPos() const
{
    return ViewportC().CameraRay().m_pnt;
}

e_PAxis BEvent::PAxis() const
{
    return ex_vp.IsObj() ? ex_vp->Proj() : e_PAxis(6);
}

double BEvent::PixSize() const
{
    return ex_vp.IsObj() ? ex_vp->PixSize() : kFreePixSize;
}

const Vec2<double>& BEvent::PixPnt() const
{
    return m_pix_pnt;
}

const BRay<double>& BEvent::Ray() const
{
    return m_ray;
}

bool BEvent::IsThisSM() const
{
    return true;
}

const SMaster<BEvent>& BEvent::ThisSM() const
{
    return thisSM;
}

SMaster<BEvent>& BEvent::ThisSMM()
{
    return thisSM;
}

const SMaster<BEvent>* BEvent::ThisSMP() const
{
    return &thisSM;
}

SMaster<BEvent>* BEvent::ThisSMMP()
{
    return &thisSM;
}

void BEvent::SetViewport(Viewport* vp)
{
    ex_vp = vp;
}

void BEvent::SetupFromViewport()
{
    const Viewport& vp = ViewportC();
    const e_PAxis paxis = vp.Proj();
    if (paxis.IsOrtho()) {
        m_ray.m_pnt[paxis.OrthoAxis()] = 0;
    } else if (!paxis.IsPersp()) {
        const double dd = m_ray.m_norm.Dot(m_ray.m_norm);
        const double t = dd == 0 ? 0 : (vp.CameraRay().m_pnt - m_ray.m_pnt).Dot(m_ray.m_norm) / dd;
        m_ray.m_pnt = m_ray.m_pnt + m_ray.m_norm * t;
    }
    switch (m_kind) {
    case 0:
        m_pix_pnt = vp.ViewCs().IntersectOrthoEventCSysCsFast(m_ray, paxis);
        m_down_pnt = m_pix_pnt;
        ClearPicks();
        break;
    case 2:
        m_pix_pnt = vp.ViewCs().IntersectOrthoEventCSysCsFast(m_ray, paxis);
        ClearPicks();
        break;
    case 3:
        m_pix_pnt = vp.ViewCs().IntersectOrthoEventCSysCsFast(m_ray, paxis);
        m_down_pnt = Vec2<double>(0, 0);
        break;
    default:
        m_pix_pnt = Vec2<double>(0, 0);
        m_down_pnt = Vec2<double>(0, 0);
        break;
    }
}

void BEvent::DropPicks(bool (*drop)(const EventPick<double>& pick, const BEvent& event))
{
    int kept = 0;
    for (int k = 0; k < m_picks.Count(); k++) {
        EventPick<double>* pick = m_picks.m_array[k];
        if (pick != nullptr && drop(*pick, *this)) {
            delete pick;
            continue;
        }
        m_picks.m_array[kept++] = pick;
    }
    m_picks.m_count = kept;
}

void BEvent::YieldPicks(bool (*yield)(const EventPick<double>& pick, const BEvent& event))
{
    for (int k = 0; k < m_picks.Count(); k++) {
        const EventPick<double>* pick = m_picks.m_array[k];
        if (pick != nullptr && !yield(*pick, *this)) {
            DropPicks(yield);
            return;
        }
    }
}

void BEvent::ClearPicks()
{
    m_picks.DeleteItems();
    m_chosen.ResetObj();
    for (SObject<BRay<double>>& line : m_ref_line)
        line.ResetObj();
    m_constr_csys.ResetObj();
    m_grid_x = 0;
    m_grid_y = 0;
    m_mark_pnts.Reset();
    m_mark_lines.Reset();
}

void BEvent::MovePick(EventPick<double>* pick)
{
    m_picks.m_array = MoveItemToCont(m_picks.m_array, m_picks.m_count, m_picks.m_count_mem, pick, 16);
}

const EventPick<double>* BEvent::ChoosePick() const
{
    // Along the ray: of two candidates alike in kind and screen distance
    // (the front and back faces of a wall in an axis view, which measures no
    // camera distance) the one nearer the viewer is the one under the cursor.
    const auto depth = [this](const EventPick<double>& p) { return (p.m_pnt - m_ray.m_pnt).Dot(m_ray.m_norm); };
    const EventPick<double>* best = nullptr;
    for (int i = 0; i < m_picks.Count(); i++) {
        const EventPick<double>* c = m_picks.GetP(i);
        if (c == nullptr)
            continue;
        if (best == nullptr) {
            best = c;
            continue;
        }
        const std::uint32_t bk = std::uint32_t(best->m_flags);
        const std::uint32_t ck = std::uint32_t(c->m_flags);
        // Two faces through one point of the ray (the edge they share): the
        // one seen nearer face-on is the one the press is on.
        if (bk == 0x1000u && ck == 0x1000u &&
            (c->m_pnt - best->m_pnt).Length() <= 1e-9 * (1 + c->m_pnt.Length()) &&
            c->m_pix_dist == best->m_pix_dist) {
            if (std::fabs(c->m_dir.Dot(m_ray.m_norm)) > std::fabs(best->m_dir.Dot(m_ray.m_norm)))
                best = c;
            continue;
        }
        if (best->m_cam_dist == c->m_cam_dist || bk >= 0x200000u) {
            if (ck != bk) {
                if (ck > bk)
                    best = c;
            } else if (c->m_pix_dist < best->m_pix_dist ||
                       (c->m_pix_dist == best->m_pix_dist && depth(*c) < depth(*best))) {
                best = c;
            }
        } else if (c->m_cam_dist < best->m_cam_dist) {
            best = c;
        }
    }
    return best;
}

void BEvent::SetChosenPick()
{
    m_chosen.ResetObj();
    const EventPick<double>* best = ChoosePick();
    if (best == nullptr)
        return;
    m_chosen.MoveObj(best->Clone());
    if ((std::uint32_t(best->m_flags) & 4u) == 0) {
        m_grid_x = 0;
        m_grid_y = 0;
        return;
    }
    const Vec3<double>& p = best->m_pnt;
    auto off = [&](const BRay<double>& line) {
        const double len = line.m_norm.Length();
        return len == 0 ? (line.m_pnt - p).Length() : line.m_norm.Cross(line.m_pnt - p).Length() / len;
    };
    if (m_ref_line[1].IsObj() && off(m_ref_line[1].Obj()) > 1e-10)
        m_grid_y = 0;
    if (m_ref_line[2].IsObj() && off(m_ref_line[2].Obj()) > 1e-10)
        m_grid_x = 0;
}

void BEvent::ScenePoint(Vec3<double>& out) const
{
    if (m_chosen.IsObj()) {
        out = m_chosen->m_pnt;
        return;
    }
    ViewportC().ViewCs().IntersectRayPlaneOrProject(m_ray, out);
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
    m_depth = m_k.Dot(cs.m_o - m_cam);
    m_view_o = cs.m_o;
    m_pix = event.PixPnt();
    const auto near = [](double a, double b) { return std::fabs(a - b) <= 1e-9; };
    const bool orthonormal = near(m_i.Dot(m_i), 1) && near(m_j.Dot(m_j), 1) && near(m_k.Dot(m_k), 1) &&
                             near(m_i.Dot(m_j), 0) && near(m_j.Dot(m_k), 0) && near(m_k.Dot(m_i), 0);
    m_cursor_dir = m_view_o + m_i * m_pix.x + m_j * m_pix.y - m_cam;
    const double cursor_len = std::sqrt(m_cursor_dir.Dot(m_cursor_dir));
    // The frame's third axis points either way of the camera: the bound
    // measures depth into the view.
    m_front = m_depth < 0 ? -m_k : m_k;
    m_front_depth = std::fabs(m_depth);
    m_bound = orthonormal && m_dd > 0 && m_front_depth > 0 && cursor_len > 0 && std::isfinite(cursor_len);
    if (m_bound)
        m_cursor_dir = m_cursor_dir * (1 / cursor_len);
    // The free parallel view sees along the ray, not from the camera.
    m_parallel = event.IsFreeParallel() && m_dd > 0;
}

namespace {

// The distance of p from the line through o along d (d·d = dd > 0).
double LineDistance(const Vec3<double>& p, const Vec3<double>& o, const Vec3<double>& d, double dd)
{
    const Vec3<double> op = p - o;
    const Vec3<double> w = op - d * (op.Dot(d) / dd);
    return std::sqrt(w.Dot(w));
}

} // namespace

bool BEvent::BubbleWalk::MayIntersect(const Vec3<double>& center, double radius, double tol) const
{
    if (m_parallel) {
        // As the run tests: the edge seen along the ray.
        const double line = LineDistance(center, m_o, m_d, m_dd);
        return line <= radius + std::fmax(tol, 0.0) + 1e-7 * (line + radius + 1);
    }
    if (!m_bound)
        return true;
    // A relative slack far above the rounding of the exact test: a bound
    // that passes too much costs one exact test, one that passes too little
    // loses a candidate.
    const Vec3<double> to_cam = center - m_cam;
    const double reach = std::sqrt(to_cam.Dot(to_cam)) + radius;
    const double eps = 1e-7 * (reach + LineDistance(center, m_o, m_d, m_dd) + 1);
    if (LineDistance(center, m_o, m_d, m_dd) <= radius + eps)
        return true;
    if (!(tol > 0))
        return false;
    // An edge point at depth z > 0 before the camera lands on the view
    // plane at least depth / z times its distance from the camera's line
    // through the cursor away from the cursor; behind the camera's plane
    // the projection lands anywhere.
    const double z = m_front.Dot(to_cam);
    if (z - radius <= eps)
        return true;
    const double gap = LineDistance(center, m_cam, m_cursor_dir, 1) - radius;
    return gap <= tol * (z + radius) / m_front_depth * (1 + 1e-7) + eps;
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

// Three components of two lanes each. The operations are written out
// component by component, so that they stay in registers.
struct Lanes2x3 {
    Lanes2 x, y, z;
};

Lanes2x3 BothLanes2x3(const Vec3<double>& v)
{
    return Lanes2x3{BothLanes2(v.x), BothLanes2(v.y), BothLanes2(v.z)};
}

Lanes2x3 SubLanes2x3(const Lanes2x3& a, const Lanes2x3& b)
{
    return Lanes2x3{a.x - b.x, a.y - b.y, a.z - b.z};
}

// a . b in Vec3::Dot's order.
Lanes2 DotLanes2(const Lanes2x3& a, const Lanes2x3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// a + b * s - c.
Lanes2x3 AlongLanes2x3(const Lanes2x3& a, const Lanes2x3& b, Lanes2 s, const Lanes2x3& c)
{
    return Lanes2x3{a.x + b.x * s - c.x, a.y + b.y * s - c.y, a.z + b.z * s - c.z};
}

} // namespace

void BEvent::BubbleWalk::IsIntersectRun(const BBubble<double>* bubbles, int n, double tol2, bool* hit) const
{
    ASRT(n>=1 && n<=kRun);
    const int pairs = (n + 1) / 2;
    const Lanes2x3 o = BothLanes2x3(m_o);
    const Lanes2x3 d = BothLanes2x3(m_d);
    // Per pair of bubbles (an odd run repeats its last): the centres, from
    // each the way to the point of the ray's line nearest it, and whether
    // that point lies in the bubble.
    Lanes2x3 c[kRun / 2], w[kRun / 2];
    Lanes2 w2[kRun / 2], radius[kRun / 2];
    for (int p = 0; p < pairs; p++) {
        const BBubble<double>& b0 = bubbles[2 * p];
        const bool two = 2 * p + 1 < n;
        const BBubble<double>& b1 = bubbles[two ? 2 * p + 1 : 2 * p];
        const Vec3<double>& c0 = b0.Center();
        const Vec3<double>& c1 = b1.Center();
        c[p] = Lanes2x3{Lanes2{c0.x, c1.x}, Lanes2{c0.y, c1.y}, Lanes2{c0.z, c1.z}};
        radius[p] = Lanes2{b0.m_radius, b1.m_radius};
        const Lanes2 t = m_dd != 0 ? DotLanes2(SubLanes2x3(c[p], o), d) / BothLanes2(m_dd) : BothLanes2(0);
        w[p] = AlongLanes2x3(o, d, t, c[p]);
        w2[p] = DotLanes2(w[p], w[p]);
        hit[2 * p] = w2[p][0] <= b0.m_radius2;
        if (two)
            hit[2 * p + 1] = w2[p][1] <= b1.m_radius2;
        if (m_parallel && tol2 > 0) {
            // Seen along the ray the edge towards it lies its distance less
            // the radius from the cursor.
            for (int m = 0; m < (two ? 2 : 1); m++) {
                const BBubble<double>& b = m == 0 ? b0 : b1;
                const double gap = std::sqrt(w2[p][m]) - b.m_radius;
                hit[2 * p + m] = hit[2 * p + m] || (b.m_radius > 0 && gap * gap <= tol2);
            }
        }
    }
    if (!(tol2 > 0) || m_parallel)
        return;
    // The edge towards the ray, seen from the camera on the view plane, and
    // its distance there from the cursor point. A bubble the ray met, or
    // one without extent, gets values here that nothing reads.
    const Lanes2x3 cam = BothLanes2x3(m_cam);
    const Lanes2x3 i = BothLanes2x3(m_i);
    const Lanes2x3 j = BothLanes2x3(m_j);
    const Lanes2x3 k = BothLanes2x3(m_k);
    const Lanes2x3 view_o = BothLanes2x3(m_view_o);
    for (int p = 0; p < pairs; p++) {
        const Lanes2 s = radius[p] / SqrtLanes2(w2[p]);
        const Lanes2x3 e = AlongLanes2x3(c[p], w[p], s, cam);
        const Lanes2 q = BothLanes2(m_depth) / DotLanes2(k, e);
        const Lanes2x3 v = AlongLanes2x3(cam, e, q, view_o);
        const Lanes2 x = DotLanes2(i, v) - BothLanes2(m_pix.x);
        const Lanes2 y = DotLanes2(j, v) - BothLanes2(m_pix.y);
        const Lanes2 dist2 = x * x + y * y;
        hit[2 * p] = hit[2 * p] || (radius[p][0] > 0 && dist2[0] <= tol2);
        if (2 * p + 1 < n)
            hit[2 * p + 1] = hit[2 * p + 1] || (radius[p][1] > 0 && dist2[1] <= tol2);
    }
}
