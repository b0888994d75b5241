// The arc's computations from its handles: the centre, the tangent apex,
// the tangent handles around it and the signed sweep.
#include <cmath>

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ArcTool/ArcTool.h"
#include "_KTL_/Geometry/VecUnit.h"

namespace {

constexpr double kArcTwoPi = 6.283185307179586;

// The angle between a and b; -1 when either is zero.
double ArcAng(const Vec3<double>& a, const Vec3<double>& b)
{
    const double l = a.Length() * b.Length();
    if (l == 0)
        return -1;
    double q = a.Dot(b) / l;
    q = q < -1 ? -1 : (q > 1 ? 1 : q);
    return std::acos(q);
}

Vec3<double> ArcProjectOnPlane(const Vec3<double>& p, const Vec3<double>& o, const Vec3<double>& n)
{
    const double nn = n.Dot(n);
    return nn == 0 ? p : p - n * ((p - o).Dot(n) / nn);
}

bool ArcFinite(const Vec3<double>& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

bool ArcApex(const Vec3<double>& a, const Vec3<double>& dir, const Vec3<double>& b, const Vec3<double>& c, Vec3<double>& apex)
{
    if (a == b || a == c || b == c)
        return false;
    // The cosine straight from the dot product, so that a right angle
    // gives exactly 0.
    const Vec3<double> ac = c - a;
    const double l = dir.Length() * ac.Length();
    double cos_t = dir.Dot(ac) / l;
    cos_t = cos_t < -1 ? -1 : (cos_t > 1 ? 1 : cos_t);
    // A right angle puts the apex at infinity.
    if (cos_t == 0)
        return false;
    const Vec3<double> p = a + Unit(dir) * ((a - c).Length() * 0.5 / cos_t);
    if (!ArcFinite(p))
        return false;
    apex = p;
    return true;
}

int ArcSign(double v)
{
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

} // namespace

bool ArcTool::Coincide(const Vec3<double>& a, const Vec3<double>& b)
{
    const double tol = 9.999999747378752e-06;
    return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol;
}

bool CalcTangentApex(const Vec3<double>& a, const Vec3<double>& b, const Vec3<double>& c, Vec3<double>& apex)
{
    return ArcApex(a, b - a, b, c, apex);
}

bool CalcTangentApexBack(const Vec3<double>& a, const Vec3<double>& b, const Vec3<double>& c, Vec3<double>& apex)
{
    return ArcApex(a, a - b, b, c, apex);
}

void ArcTool::RefreshCenter(const Vec3<double>& apex)
{
    CSys<double> cs;
    if (!ToolCs(cs) || m_hnd_centre.IsEmpty())
        return;
    CsHnd& centre = m_hnd_centre.ObjM();
    const int mode = ModeValue();
    if (mode == kMode3Pnt || mode == kModeAngle) {
        if (m_hnd_start.IsEmpty() || m_hnd_end.IsEmpty() || m_hnd_mid.IsEmpty())
            return;
        const Vec3<double> s = m_hnd_start->Pos(), e = m_hnd_end->Pos(), m = m_hnd_mid->Pos();
        if (ArcTool::Coincide(s, e) || ArcTool::Coincide(e, m) || ArcTool::Coincide(s, m)) {
            centre.Deactivate();
            return;
        }
        const Vec3<double> n = cs.m_k;
        const Vec3<double> k = n.Cross(m - e);
        const double g = (s - m).Dot(k);
        const Vec3<double> mm = (m + e) * 0.5;
        // Three points on one line have no circle.
        if (g == 0) {
            centre.Deactivate();
            return;
        }
        const Vec3<double> cc = mm + k * ((s - m).Dot((s + m) * 0.5 - mm) / g);
        if (!ArcFinite(cc)) {
            centre.Deactivate();
            return;
        }
        centre.SetPos(ArcProjectOnPlane(cc, cs.m_o, n));
        centre.Activate();
        return;
    }
    if (mode != kModeTangent)
        return;
    if (m_hnd_start.IsEmpty() || m_hnd_end.IsEmpty() || m_hnd_start_front.IsEmpty() || m_hnd_end_back.IsEmpty())
        return;
    const Vec3<double> s = m_hnd_start->Pos(), e = m_hnd_end->Pos();
    if (ArcTool::Coincide(s, e)) {
        centre.Deactivate();
        return;
    }
    const Vec3<double> t1 = Unit(m_hnd_start_front->Pos() - s), t2 = Unit(m_hnd_end_back->Pos() - e);
    const CSys<double>& ucs = WorkUcs().CSysC();
    Vec3<double> cc = (s + e) * 0.5;
    if (ArcAng(t1, t2) >= 0.001) {
        const Vec3<double> q = (apex - s).Cross(ucs.m_k);
        const double a = q.Dot(apex - e);
        // The apex on the chord's line: the normals do not meet.
        if (a == 0) {
            centre.Deactivate();
            return;
        }
        cc = s + q * ((apex - e).Dot(e - s) / a);
    }
    if (!ArcFinite(cc)) {
        centre.Deactivate();
        return;
    }
    centre.SetPos(ArcProjectOnPlane(cc, ucs.m_o, ucs.m_k));
    centre.Activate();
}

void ArcTool::AlignTangentHnds(const Hnd* dragged, const Vec3<double>& apex, Vec3<double>* bisector)
{
    if (m_hnd_start_front.IsEmpty() || m_hnd_start.IsEmpty() || m_hnd_end.IsEmpty())
        return;
    const Vec3<double> s = m_hnd_start->Pos(), e = m_hnd_end->Pos();
    const double phi = ArcAng(m_hnd_start_front->Pos() - s, apex - s);
    const double third = (s - e).Length() / 3;
    const double l = phi < 1.5707963267948966 ? third : -third;
    const auto place = [dragged](SObject<CsHnd>& slot, const Vec3<double>& p) {
        if (slot.IsObj() && &slot.Obj() != dragged)
            slot->SetPos(p);
    };
    place(m_hnd_start_back, s + Unit(s - apex) * l);
    place(m_hnd_start_front, s + Unit(apex - s) * l);
    place(m_hnd_end_back, e + Unit(apex - e) * l);
    place(m_hnd_end_front, e + Unit(e - apex) * l);
    if (bisector != nullptr && m_hnd_end_back.IsObj())
        *bisector = Unit(m_hnd_start_front->Pos() - s) + Unit(m_hnd_end_back->Pos() - e);
}

double ArcTool::CalcArcAngle(const Vec3<double>& c, const Vec3<double>& s, const Vec3<double>& m, const Vec3<double>& e) const
{
    if (ArcTool::Coincide(s, m) || ArcTool::Coincide(m, e))
        return 0;
    const Vec3<double> u1 = Unit(s - c), u2 = Unit(m - c), u3 = Unit(e - c);
    const CSys<double>& ucs = WorkUcs().CSysC();
    const Vec2<double> p1 = ucs.CalcVectorWorldToCs(u1), p2 = ucs.CalcVectorWorldToCs(u2),
                       p3 = ucs.CalcVectorWorldToCs(u3);
    const auto cross = [](const Vec2<double>& p, const Vec2<double>& q) { return p.x * q.y - p.y * q.x; };
    const int sm = ArcSign(cross(p1, p2));
    const double c13 = cross(p1, p3);
    const int se = c13 != 0 ? ArcSign(c13) : ArcSign(cross(p2, p3));
    if (sm == 0 || se == 0)
        return 0;
    const double alpha = ArcAng(u1, u2), beta = ArcAng(u1, u3);
    if (sm > 0)
        return se > 0 ? (alpha < beta ? beta : -(kArcTwoPi - beta)) : kArcTwoPi - beta;
    return se > 0 ? -(kArcTwoPi - beta) : (alpha < beta ? -beta : kArcTwoPi - beta);
}
