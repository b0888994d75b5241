#include "_KTL_/Geometry/PntSegDist.h"

#include <algorithm>

double CalcPntSegDist(const Vec3<double>& P, const Vec3<double>& A, const Vec3<double>& B)
{
    const Vec3<double> D = B - A;
    const double dd = D.Dot(D);
    const double t = dd != 0 ? (P - A).Dot(D) / dd : 1;
    if (t <= 0)
        return (P - A).Length();
    if (t >= 1)
        return (P - B).Length();
    return (P - (A + D * t)).Length();
}

double CalcSegSegDist(const Vec3<double>& a, const Vec3<double>& b, const Vec3<double>& c, const Vec3<double>& d)
{
    const Vec3<double> u = b - a, v = d - c, r = a - c;
    const double uu = u.Dot(u), vv = v.Dot(v), uv = u.Dot(v), ur = u.Dot(r), vr = v.Dot(r);
    const double den = uu * vv - uv * uv;
    double s = 0, t = 0;
    if (uu == 0 && vv == 0)
        return r.Length();
    if (uu == 0) {
        t = std::clamp(vr / vv, 0.0, 1.0);
    } else if (vv == 0) {
        s = std::clamp(-ur / uu, 0.0, 1.0);
    } else {
        s = den > 1e-14 * uu * vv ? std::clamp((uv * vr - vv * ur) / den, 0.0, 1.0) : 0.0;
        t = (uv * s + vr) / vv;
        if (t < 0) {
            t = 0;
            s = std::clamp(-ur / uu, 0.0, 1.0);
        } else if (t > 1) {
            t = 1;
            s = std::clamp((uv - ur) / uu, 0.0, 1.0);
        }
    }
    return (r + u * s - v * t).Length();
}
