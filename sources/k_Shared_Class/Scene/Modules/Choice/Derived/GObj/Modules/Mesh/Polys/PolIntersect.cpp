// Pol: containment and intersection tests, in the polygon's projection.
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Pol.h"

#include <cmath>
#include <numbers>
#include <limits>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Legacy/PNTEDGPARAMPARAM.h"

namespace {

constexpr double kBig = std::numeric_limits<double>::max();

double Cross2(const Vec2<double>& a, const Vec2<double>& b)
{
    return a.x * b.y - a.y * b.x;
}

// acos of the clamped cosine; 0 when either vector has zero length.
double Angle(const Vec3<double>& a, const Vec3<double>& b)
{
    const double la = a.Length();
    const double lb = b.Length();
    if (la == 0 || lb == 0)
        return 0;
    double c = a.Dot(b) / (la * lb);
    c = c < -1 ? -1 : (c > 1 ? 1 : c);
    return std::acos(c);
}

// The distance of P from the line through A along d (|P - A| for d zero).
double LineDist(const Vec3<double>& P, const Vec3<double>& A, const Vec3<double>& d)
{
    const double l = d.Length();
    if (l == 0)
        return (P - A).Length();
    return (P - A).Cross(d).Length() / l;
}

// The parameter of P's foot on the line A + s d; 0 for d zero.
double FootParam(const Vec3<double>& P, const Vec3<double>& A, const Vec3<double>& d)
{
    const double dd = d.Dot(d);
    return dd > 0 ? (P - A).Dot(d) / dd : 0;
}

bool IsNear(const Vec3<double>& a, const Vec3<double>& b, double tol)
{
    return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol;
}

Vec2<double> Unit2(const Vec2<double>& d)
{
    const double l = d.Length();
    return l <= 1e-10 ? Vec2<double>(0, 0) : d / l;
}

} // namespace

Vec2<double> Pol::Project(const Vec3<double>& P) const
{
    const CSys<double>& cs = m_pol2D->m_cs;
    const Vec3<double> d = P - cs.m_o;
    return Vec2<double>(d.Dot(cs.m_i), d.Dot(cs.m_j));
}

bool Pol::IsProjInside(const Vec2<double>& q, double tol) const
{
    const Pol2D& p2 = *m_pol2D;
    const Vec2<double> end(p2.m_box.max.x + 1000 * tol, p2.m_box.max.y + 1234 * tol);
    if (Pol2D::CrossCount(p2, q, end, tol) % 2 == 0)
        return false;
    for (int i = 0; i < p2.polpntpos2D.Count(); i++)
        if (p2.polpntpos2D.Get(i) == q)
            return false;
    return true;
}

bool Pol::IsPntInsidePolygon(const Vec3<double>& P, double tol) const
{
    ASRT(m_pol2D.IsObj());
    return IsProjInside(Project(P), tol);
}

bool Pol::intersectPolygonAbscissa(Vec3<double>& out, const Vec3<double>& P0, const Vec3<double>& P1,
                                   double tol) const
{
    ASRT(m_pol2D.IsObj());
    const Vec3<double> d = P1 - P0;
    const Vec3<double>& n = m_pol2D->m_cs.m_k;
    const double ld = d.Length();
    const double ln = n.Length();
    const double c = ld == 0 || ln == 0 ? 0 : d.Dot(n) / (ld * ln);
    if (std::fabs(std::acos(c < -1 ? -1 : (c > 1 ? 1 : c)) - std::numbers::pi / 2) < 0.001)
        return false;
    const double dn = d.Dot(n);
    const double m = n.Dot(PntPos(0) - P0) / dn;
    out = P0 + d * m;
    if (!(1e-10 < m && m <= 1))
        return false;
    return IsProjInside(Project(out), tol);
}

void AddPolEdgCut(const Points<double>& store, const DynamicArray<int>& polpnt, int count,
                  DynamicArray<PNTEDGPARAMPARAM>& out, int edge, double cut, double param, double cut_tol,
                  double edge_tol)
{
    if (!(-cut_tol <= cut && cut <= 1 + cut_tol && -edge_tol <= param && param <= 1 + edge_tol))
        return;
    const auto& pnts = store.PntsArray();
    const int next = edge + 1 == count ? 0 : edge + 1;
    PNTEDGPARAMPARAM rec;
    rec.edg = edge;
    rec.param = param;
    rec.segparam = cut;
    int corner = -1;
    if (std::fabs(param) < edge_tol)
        corner = edge;
    else if (std::fabs(1 - param) < edge_tol)
        corner = next;
    if (corner >= 0) {
        for (int i = 0; i < out.Count(); i++)
            if (out.Get(i).polpnt == corner)
                return;
        rec.pnt = polpnt.Get(corner);
        rec.polpnt = corner;
        rec.pos = pnts.Get(rec.pnt).m_pos;
    } else {
        const Vec3<double>& A = pnts.Get(polpnt.Get(edge)).m_pos;
        const Vec3<double>& B = pnts.Get(polpnt.Get(next)).m_pos;
        rec.pnt = -1;
        rec.polpnt = -1;
        rec.pos = A + (B - A) * param;
    }
    out.AddItemToArray(rec, count);
}

bool Pol::intersectPolygonEdge(DynamicArray<PNTEDGPARAMPARAM>& out, const Vec3<double>& P, const Vec3<double>& Q,
                               double tol) const
{
    out.Reset(0);
    ASRT(m_pol2D.IsObj());
    const Pol2D& p2 = *m_pol2D;
    const int n = m_polpnt.Count();
    const Vec2<double> p = Project(P);
    const Vec2<double> q = Project(Q);
    const Vec3<double> PQ = Q - P;
    const double lpq = PQ.Length();
    const double v = lpq > 0 ? tol / lpq : kBig;
    const double gap = 11 * tol;
    const double lox = std::fmin(p.x, q.x) - gap;
    const double hix = std::fmax(p.x, q.x) + gap;
    const double loy = std::fmin(p.y, q.y) - gap;
    const double hiy = std::fmax(p.y, q.y) + gap;
    for (int i = 0; i < n && i < p2.m_edgbox.Count(); i++) {
        const BBox2D<double>& eb = p2.m_edgbox.Get(i);
        if (eb.max.x < lox || eb.min.x > hix || eb.max.y < loy || eb.min.y > hiy)
            continue;
        const int i1 = i + 1 == n ? 0 : i + 1;
        const Vec3<double>& A = PntPos(i);
        const Vec3<double>& B = PntPos(i1);
        const Vec3<double> AB = B - A;
        const double lab = AB.Length();
        const double S = lab > 0 ? tol / lab : kBig;
        const double J = FootParam(P, A, AB);
        const double K = FootParam(Q, A, AB);
        const bool p_in = -S <= J && J <= 1 + S;
        const bool q_in = -S <= K && K <= 1 + S;
        double dP;
        double dQ;
        const double ang = Angle(AB, PQ);
        if (0.01 < ang && ang < std::numbers::pi - 0.01) {
            dP = LineDist(P, A, AB);
            dQ = LineDist(Q, A, AB);
        } else if (p_in) {
            dP = LineDist(P, A, AB);
            dQ = q_in ? LineDist(Q, A, AB) : LineDist(K < 0 ? A : B, P, PQ);
        } else if (q_in) {
            dP = LineDist(J < 0 ? A : B, P, PQ);
            dQ = LineDist(Q, A, AB);
        } else {
            dP = LineDist(A, P, PQ);
            dQ = LineDist(B, P, PQ);
        }
        const double pA = FootParam(A, P, PQ);
        const double pB = FootParam(B, P, PQ);
        auto cut = [&](double c, double e) { AddPolEdgCut(*m_pnts, m_polpnt, n, out, i, c, e, v, S); };
        if (dP <= tol && dQ <= tol) {
            if (p_in && q_in) {
                cut(0, J);
                cut(1, K);
            } else if (p_in) {
                if (K < -S && !IsNear(P, A, tol)) {
                    cut(0, J);
                    cut(pA, 0);
                } else if (K > 1 + S && !IsNear(P, B, tol)) {
                    cut(0, J);
                    cut(pB, 1);
                }
            } else if (q_in) {
                if (J < -S && !IsNear(Q, A, tol)) {
                    cut(1, K);
                    cut(pA, 0);
                } else if (J > 1 + S && !IsNear(Q, B, tol)) {
                    cut(1, K);
                    cut(pB, 1);
                }
            } else if ((J < -S && K > 1 + S) || (K < -S && J > 1 + S)) {
                cut(pA, 0);
                cut(pB, 1);
            }
            continue;
        }
        if (dP <= tol) {
            if (IsNear(P, A, tol)) {
                cut(0, 0);
                continue;
            }
            if (IsNear(P, B, tol)) {
                cut(0, 1);
                continue;
            }
            if (p_in) {
                cut(0, J);
                continue;
            }
        }
        if (dQ <= tol) {
            if (IsNear(Q, A, tol)) {
                cut(1, 0);
                continue;
            }
            if (IsNear(Q, B, tol)) {
                cut(1, 1);
                continue;
            }
            if (q_in) {
                cut(1, K);
                continue;
            }
        }
        const Vec2<double>& a2 = p2.polpntpos2D.Get(i);
        const Vec2<double>& b2 = p2.polpntpos2D.Get(i1);
        const Vec2<double> s = q - p;
        const Vec2<double> w = b2 - a2;
        const double d = Cross2(s, w);
        if (d == 0)
            continue;
        const double t = Cross2(a2 - p, w) / d;
        const double u = Cross2(a2 - p, s) / d;
        if (-S <= u && u <= 1 + S && -v <= t && t <= 1 + v)
            cut(t, u);
    }
    return out.Count() > 0;
}

bool Pol::intersectPolygonPlanePrecise(DynamicArray<PNTEDGPARAMPARAM>& out, const CSys<double>& plane,
                                       double tol) const
{
    ASRT(m_pol2D.IsObj());
    out.Reset(0);
    const int n = m_polpnt.Count();
    const Vec3<double>& N = plane.m_k;
    const Vec3<double>& O = plane.m_o;
    const double nn = N.Dot(N);
    auto dist = [&](int i) { return nn > 0 ? (PntPos(i) - O).Dot(N) / nn : 0.0; };
    for (int i = 0; i < n; i++) {
        const int i1 = i + 1 == n ? 0 : i + 1;
        const double di = dist(i);
        const double dj = dist(i1);
        PNTEDGPARAMPARAM rec;
        rec.edg = i;
        rec.segparam = 0;
        if (-tol < di && di < tol) {
            rec.pnt = m_polpnt.Get(i);
            rec.polpnt = i;
            rec.pos = PntPos(i);
            rec.param = 0;
        } else if (-tol < dj && dj < tol) {
            continue;
        } else if (di * dj < 0) {
            const Vec3<double>& A = PntPos(i);
            const Vec3<double>& B = PntPos(i1);
            const double t = (O - A).Dot(N) / (B - A).Dot(N);
            rec.pnt = -1;
            rec.polpnt = -1;
            rec.pos = A + (B - A) * t;
            rec.param = t;
        } else {
            continue;
        }
        out.AddItemToArray(rec, n);
    }
    if (out.Count() == 0)
        return false;
    Vec3<double> u = m_pol2D->m_cs.m_k.Cross(N);
    const double lu = u.Length();
    u = lu > 0 ? u / lu : Vec3<double>(0, 0, 0);
    const Vec3<double> first = out.Get(0).pos;
    for (int i = 0; i < out.Count(); i++)
        out.GetM(i).segparam = (out.Get(i).pos - first).Dot(u);
    return true;
}

bool Pol::IsEdgTwin(int a, int b) const
{
    if (a == -1 || b == -1)
        return false;
    const int n = m_polpnt.Count();
    const int p = m_polpnt.Get(a);
    const int q = m_polpnt.Get(a + 1 == n ? 0 : a + 1);
    const int r = m_polpnt.Get(b);
    const int s = m_polpnt.Get(b + 1 == n ? 0 : b + 1);
    return (p == r && q == s) || (p == s && q == r);
}

bool Pol::IsCutEdgInsidePolygon(const PNTEDGPARAMPARAM& c0, const PNTEDGPARAMPARAM& c1, double tol) const
{
    ASRT(m_pol2D.IsObj());
    const Pol2D& p2 = *m_pol2D;
    const int n = m_polpnt.Count();
    auto is_free = [&](const PNTEDGPARAMPARAM& c) {
        if (c.polpnt != -1 || c.edg != -1)
            return false;
        for (int i = 0; i < n; i++)
            if (m_polpnt.Get(i) == c.pnt)
                return false;
        return true;
    };
    const bool free0 = is_free(c0);
    const bool free1 = is_free(c1);
    const bool is_edgpnt0_cut = !free0;
    const bool is_edgpnt1_cut = !free1;
    ASRT(is_edgpnt0_cut || is_edgpnt1_cut);
    const PNTEDGPARAMPARAM& E = free0 ? c1 : c0;
    const PNTEDGPARAMPARAM& F = free0 ? c0 : c1;
    // A free end and the other on a bridge: bridges run inside.
    if ((free0 || free1) && E.edg != -1)
        for (int j = 0; j < n; j++)
            if (j != E.edg && IsEdgTwin(E.edg, j))
                return true;
    Vec2<double> prev;
    Vec2<double> cur;
    Vec2<double> next;
    if (E.polpnt != -1) {
        const int k = E.polpnt;
        const int km = k == 0 ? n - 1 : k - 1;
        const int kp = k + 1 == n ? 0 : k + 1;
        if (m_polpnt.Get(km) == m_polpnt.Get(kp))
            return true;
        prev = p2.polpntpos2D.Get(km);
        cur = p2.polpntpos2D.Get(k);
        next = p2.polpntpos2D.Get(kp);
    } else {
        prev = p2.polpntpos2D.Get(E.edg);
        next = p2.polpntpos2D.Get(E.edg + 1 == n ? 0 : E.edg + 1);
        cur = Project(E.pos);
    }
    const Vec2<double> f = F.polpnt != -1 ? p2.polpntpos2D.Get(F.polpnt) : Project(F.pos);
    auto within = [tol](const Vec2<double>& a, const Vec2<double>& b) {
        return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol;
    };
    const Vec2<double> V = Unit2(within(cur, prev) ? prev - next : prev - cur);
    const Vec2<double> Y = Unit2(within(cur, next) ? next - prev : next - cur);
    const Vec2<double> W = Unit2(f - cur);
    // Angles from V turning against the polygon's sense, in [0, 2 pi].
    const bool ccw = p2.Orient();
    auto angle = [ccw](const Vec2<double>& a, const Vec2<double>& b) {
        if ((a.x == 0 && a.y == 0) || (b.x == 0 && b.y == 0))
            return -1.0;
        double c = a.Dot(b);
        c = c < -1 ? -1 : (c > 1 ? 1 : c);
        const double ac = std::acos(c);
        const double z = Cross2(a, b);
        const bool with_turn = ccw ? z <= 0 : z >= 0;
        return with_turn ? ac : 2 * std::numbers::pi - ac;
    };
    double aw = angle(V, W);
    if (aw > 6.283185307079586)
        aw = 0;
    const double ay = angle(V, Y);
    return -1e-10 < aw && aw < ay + 1e-10;
}
